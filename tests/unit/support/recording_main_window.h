/*
 * Implements both window interfaces on one object. Most calls append a short text, such as "icons
 * 5" or "ask-child 2", to the shared calls list, and each answer comes from a public field the
 * test sets beforehand. Side-effect-free reads such as IsConnected, ActiveProfile and
 * KeyboardSettingsKnown leave no entry. RunTransfer runs its work on a fresh thread and joins it.
 * Service calls made inside that work probe the stores from yet another thread, recording whether
 * each store was held at that moment. The stores are real members, so the code under test takes
 * and releases them as the program would.
 */
#pragma once
// The main window's view and services in one, recording every call in order as one list, so that
// tests see the order across both. Subclasses change single answers (a read, a box).
#include <algorithm>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/main_window/main_window_view.h"
#include "store/key_store.h"
#include "support/name_texts.h"

namespace vendrel::testing {

class RecordingMainWindow : public app::MainWindowView, public app::MainWindowServices {
 public:
  // One entry per recorded call, in the order made; an entry is the call's name followed by its
  // arguments, separated by spaces.
  std::vector<std::string> calls;
  bool skin_ok = true;
  bool device_ok = true;
  bool layered_ok = true;
  int presence = 1;
  int active_profile = 2;
  bool connected = true;
  bool answer_yes = true;
  // Each write answers with the next of these; the last one repeats.
  std::vector<app::KeyboardWrite> write_results{app::KeyboardWrite::Written};
  // Counts ReportActiveProfileWrite calls and picks the entry of write_results; setting it back to
  // zero replays the sequence from the start.
  std::size_t writes = 0;
  app::KeyboardRead read_result = app::KeyboardRead::Read;
  // Answer of KeyboardSettingsKnown; ConnectRefresh sets it to true on any result but Unreadable,
  // so a test that starts it false can tell whether a readable refresh happened.
  bool known = true;
  // ChildAgreesToClose refuses only this child, and only while a_child_refuses is true.
  app::ChildDialog refusing_child = app::ChildDialog::About;
  bool a_child_refuses = false;
  store::WorkingStore working;
  store::DeviceStore device;
  // Set by SendActiveProfile, RunTransfer and ReleaseDeviceStore respectively; each keeps only the
  // value from its latest call.
  bool working_locked_during_write = false;
  bool write_off_window_thread = false;
  bool device_locked_during_release = false;

  void Call(std::string what) { calls.push_back(std::move(what)); }

  // True when another thread cannot take the store, that is when this thread holds it.
  static bool HeldElsewhere(const store::KeyStore& s) {
    return std::async(std::launch::async, [&s] { return !s.TryHold().has_value(); }).get();
  }

  bool InitialiseSkin() override { Call("skin"); return skin_ok; }
  void AddAboutToSystemMenu() override { Call("about-menu"); }
  void SetWindowIcons(int id) override { Call("icons " + std::to_string(id)); }
  void PublishMainWindow() override { Call("publish"); }
  bool LoadLayeredWindowFunction() override { Call("layered"); return layered_ok; }
  void LoadStateSheets() override { Call("sheets"); }
  void ReadLink() override { Call("link"); }
  void PlaceControls() override { Call("place"); }
  void LayOutLightingPanel() override { Call("lighting-panel"); }
  void PrepareFrame() override { Call("frame"); }
  void SetCaption(std::u16string_view c) override { Call("caption " + Narrow(c)); }
  void CreateNamedEvents() override { Call("create-events"); }
  void SetColourKeysSwitchText(std::u16string_view t) override { Call("switch " + Narrow(t)); }
  void PostInitMessage() override { Call("post-init"); }
  void ApplyLabels() override { Call("labels"); }
  void AddTrayIcon(int id, std::u16string_view tip) override {
    Call("tray-add " + std::to_string(id) + " " + Narrow(tip));
  }
  void ChangeTrayIcon(int id) override { Call("tray-icon " + std::to_string(id)); }
  void RemoveTrayIcon() override { Call("tray-remove"); }
  void Hide() override { Call("hide"); }
  void ShowAsApplicationWindow() override { Call("show"); }
  void ShowMessage(std::u16string_view t) override { Call("message " + Narrow(t)); }
  bool AskYesNo(std::u16string_view t) override { Call("ask " + Narrow(t)); return answer_yes; }
  void EnableApply(bool on) override { Call(on ? "apply-on" : "apply-off"); }
  void StartBusy() override { Call("busy-start"); }
  void StopBusy() override { Call("busy-stop"); }
  // Like the window: the work runs on another thread while this one waits.
  void RunTransfer(std::function<void()> work) override {
    // Captured by reference: the join keeps work and window_thread alive until the worker ends,
    // and makes the flag visible to the caller once RunTransfer returns. The flag is set after
    // work finishes, so it reports the thread of the whole work.
    const std::thread::id window_thread = std::this_thread::get_id();
    std::thread([&] {
      work();
      write_off_window_thread = std::this_thread::get_id() != window_thread;
    }).join();
  }
  void RefreshKeyButtons() override { Call("refresh-keys"); }
  void MarkActiveProfile(int p) override { Call("mark-profile " + std::to_string(p)); }
  void CloseChildDialogs() override { Call("close-children"); }
  void RestoreDefaultLighting() override { Call("default-lighting"); }
  void LoadLightingOnConnect(int p) override { Call("lighting-connect " + std::to_string(p)); }
  bool ChildAgreesToClose(app::ChildDialog child) override {
    // Records the child by its underlying integer value.
    Call("ask-child " + std::to_string(static_cast<int>(child)));
    return !(a_child_refuses && child == refusing_child);
  }
  void CloseInstanceMutex() override { Call("close-mutex"); }
  void CloseNamedEvents() override { Call("close-events"); }
  void ReleaseSkinBitmaps() override { Call("release-bitmaps"); }
  void EndModalLoop() override { Call("end-loop"); }
  void ExitProcess() override { Call("exit"); }

  const texts::TextSource& Texts() override { return names_; }
  void SetActiveProfileCache(int p) override { Call("active-profile " + std::to_string(p)); }
  bool StartDeviceLink() override { Call("device-link"); return device_ok; }
  int PresenceCheck() override { Call("presence"); return presence; }
  void StartConnectionWorker(int count) override { Call("worker " + std::to_string(count)); }
  bool IsConnected() override { return connected; }
  store::WorkingStore::Held HoldWorkingStore() override { return working.Hold(); }
  store::DeviceStore::Held HoldDeviceStore() override { return device.Hold(); }
  void ResetSettings() override { Call("reset-settings"); }
  void SendActiveProfile() override {
    Call("write");
    // Checked while the send is in progress, so true means the code under test kept the working
    // store held across the send.
    working_locked_during_write = HeldElsewhere(working);
  }
  app::KeyboardWrite ReportActiveProfileWrite() override {
    // Clamps the index to the last entry: with entries {A, B}, calls one and two get A then B, and
    // every later call gets B again.
    const app::KeyboardWrite result = write_results[std::min(writes, write_results.size() - 1)];
    ++writes;
    return result;
  }
  void ClearActiveProfileAssignments() override { Call("clear-keys"); }
  app::KeyboardRead ConnectRefresh() override {
    Call("connect-refresh");
    // Unreadable leaves known as the test set it; any other result marks the settings known.
    if (read_result != app::KeyboardRead::Unreadable) known = true;
    return read_result;
  }
  bool KeyboardSettingsKnown() override { return known; }
  int ActiveProfile() override { return active_profile; }
  void RefreshProfileMenu() override { Call("profile-menu"); }
  void ReleaseWorkingStore() override { Call("release-working"); }
  void ReleaseDeviceStore() override {
    Call("release-device");
    // True only if both stores are held at release time; the && skips the working-store probe when
    // the device store is already free.
    device_locked_during_release = HeldElsewhere(device) && HeldElsewhere(working);
  }

  NameTexts names_;
};

}  // namespace vendrel::testing
