#pragma once
// What the main window does with each device event: which message it gets, which tray icon shows,
// when it hides, and its one chance to open by itself when a keyboard is there at start-up.
#include <atomic>
#include <mutex>

#include "app/program/host_window.h"
#include "app/program/tray_icons.h"
#include "device/connection_events.h"

namespace vendrel::app {

class DeviceEventPolicy final : public device::ConnectionEvents {
 public:
  explicit DeviceEventPolicy(HostWindow& window) : window_(window) {}

  void Attached() override;
  void Detached() override;
  bool ReadyForConnection() const override { return window_.IsReady(); }
  void ConnectionSettled(bool connected) override;
  void ConnectionQuiet(bool connected) override;
  void BankChanged() override;
  void LightingChanged() override;
  void MacroStarted() override;
  void MacroEnded() override;

  // The tray icon that stands for the connection (what the end of a macro restores).
  int ConnectionIcon() const { return connection_icon_.load(); }

 private:
  HostWindow& window_;
  // Setting the connection icon and remembering it is one step against the macro events, which
  // come on the indicator's thread: an end of playback read between the two would put back the
  // icon of a connection that is gone.
  std::mutex icon_mutex_;
  std::atomic<int> connection_icon_{kIconDisconnected};
};

}  // namespace vendrel::app
