#pragma once
// WiredScriptTarget: what a command-line command works on, wired to the program's stores and the
// keyboard. The running instance's main window and the process that runs for one command alone
// each give it their state, their profile switch and their transfer host; Import and Export go
// through the main menu's own logic, with boxes that show nothing.
#include <functional>
#include <string>

#include "app/main_window/win32/program_services.h"
#include "app/profiles/script_runner.h"
#include "app/profiles/settings_transfer_logic.h"
#include "platform/silent_message_boxes.h"
#include "platform/win32/win32_file_dialogs.h"

namespace vendrel::app {

struct ScriptTargetWiring {
  std::function<ScriptState()> state;
  std::function<bool(int)> select_profile;  // profile 0..2; true when the keyboard is on it
};

class WiredScriptTarget final : public ScriptTarget {
 public:
  // Every reference must outlive this object.
  WiredScriptTarget(ProgramServices& services, SettingsTransferHost& host,
                    ScriptTargetWiring wiring);

  ScriptState State() override { return wiring_.state(); }
  bool SwitchProfile(int profile) override { return wiring_.select_profile(profile - 1); }
  bool FileReadable(const std::u16string& path) override;
  ImportResult ImportFile(const std::u16string& path) override;
  ExportResult ExportFile(const std::u16string& path) override;

 private:
  platform::SilentMessageBoxes boxes_;
  platform::win32::Win32FileDialogs no_dialogs_{nullptr};  // never opened: the paths are given
  SettingsTransferLogic transfer_;
  ScriptTargetWiring wiring_;
};

}  // namespace vendrel::app
