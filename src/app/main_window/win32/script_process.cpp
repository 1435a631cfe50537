#include "app/main_window/win32/script_process.h"

#include <windows.h>

#include <atomic>
#include <memory>
#include <thread>

#include "app/main_window/win32/script_target.h"
#include "app/profiles/scene_switcher.h"
#include "app/profiles/script_runner.h"
#include "app/program/window_messages.h"
#include "controls/handles.h"

namespace vendrel::app {
namespace {

// A keyboard that is there answers within a second or two; this is for one that never does.
constexpr UINT kConnectTimeoutMs = 20000;
constexpr UINT_PTR kTimerGiveUp = 1;
constexpr wchar_t kWindowClass[] = L"VendrelScriptHost";

// The process's stand-in for the main window: the device link's reports, a switch of profile
// without any window to keep in step, and import's transfer without a progress picture.
class ScriptHost final : public HostWindow, public SceneView, public SettingsTransferHost {
 public:
  ScriptHost(const ScriptCommand& command, ProgramServices& services)
      : command_(command), services_(services) {}

  ScriptResult Run();

  // HostWindow
  void SendToWindow(std::uint32_t message, std::uint32_t first, std::uint32_t second) override {
    ::SendMessageW(window_.get(), message, first, second);
  }
  void PostToWindow(std::uint32_t message, std::uint32_t first, std::uint32_t second) override {
    ::PostMessageW(window_.get(), message, first, second);
  }
  void HideWindow() override {}
  void SetTrayIcon(int) override {}
  bool IsReady() const override { return true; }
  // The window never opens by itself.
  bool StartFlag() const override { return true; }
  void SetStartFlag() override {}

  // SceneView: nothing is shown, nothing is asked.
  void ShowMessage(std::u16string_view) override {}
  bool AskYesNo(std::u16string_view) override { return false; }
  bool EditorOpen() override { return false; }
  bool MainSettingsChanged() override { return false; }
  void ApplyMainSettings() override {}
  void SetSettingsChanged(bool) override {}
  void RedrawKeyButtons() override {}
  void ShowProfileMenu(const ProfileMenu&) override {}
  void MarkActiveProfile(int) override {}
  void ColourKeysModeOff() override {}
  void ShowLightingOf(int) override {}
  bool ProfileDialogChanged() override { return false; }
  void MarkProfileDialogRow(int) override {}

  // SettingsTransferHost
  std::optional<KeyboardLink> KeyboardForWrite() override { return services_.KeyboardForWrite(); }
  void RefreshKeyButtons() override {}
  void StartBusy() override {}
  void StopBusy() override {}
  void RunTransfer(std::function<void()> work) override;

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT OnMessage(UINT message, WPARAM wparam, LPARAM lparam);
  void Finish(ScriptResult result);
  ScriptState State();

  const ScriptCommand& command_;
  ProgramServices& services_;
  controls::UniqueWindow window_;
  std::unique_ptr<SceneSwitcher> scenes_;
  std::unique_ptr<WiredScriptTarget> target_;
  bool read_ = false;          // the connect refresh read the keyboard
  bool transferring_ = false;  // a write runs on its own thread
  bool finished_ = false;
  ScriptResult result_ = ScriptResult::NoKeyboard;
};

ScriptResult ScriptHost::Run() {
  WNDCLASSW window_class{};
  window_class.lpfnWndProc = &ScriptHost::WindowProc;
  window_class.hInstance = ::GetModuleHandleW(nullptr);
  window_class.lpszClassName = kWindowClass;
  ::RegisterClassW(&window_class);
  window_.reset(::CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  window_class.hInstance, this));
  if (!window_) return ScriptResult::NoKeyboard;

  services_.SetHost(this, nullptr);
  services_.ReportLibraryFailure();
  if (!services_.StartDeviceLink()) return ScriptResult::NoKeyboard;
  if (device::CommandSet* commands = services_.Commands()) {
    scenes_ = std::make_unique<SceneSwitcher>(*this, services_.Texts(), *commands,
                                              services_.Settings(), services_.Working(),
                                              [this] { return services_.FactoryKeyMap(); });
  }
  target_ = std::make_unique<WiredScriptTarget>(
      services_, *this,
      ScriptTargetWiring{[this] { return State(); },
                         [this](int profile) { return scenes_ && scenes_->SelectProfile(profile); }});

  services_.ResetSettings();
  const int count = services_.PresenceCheck();
  if (count == 0) {
    // Nothing to wait for; an export without a keyboard still says why it did nothing.
    return RunScript(command_, *target_);
  }
  services_.StartConnectionWorker(count);
  ::SetTimer(window_.get(), kTimerGiveUp, kConnectTimeoutMs, nullptr);
  MSG msg;
  while (!finished_ && ::GetMessageW(&msg, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  return result_;
}

ScriptState ScriptHost::State() {
  ScriptState state;
  state.connected = read_ && services_.IsConnected();
  state.settings_known = read_ && services_.KeyboardSettingsKnown();
  state.active_profile = services_.ActiveProfile() + 1;
  return state;
}

void ScriptHost::RunTransfer(std::function<void()> work) {
  // The device library reports to this thread while the write runs (a reply's event, an unplug):
  // the write goes to its own thread, and this one keeps taking messages until it is done.
  std::atomic<bool> done{false};
  transferring_ = true;
  std::thread writer([&] {
    work();
    done = true;
    ::PostMessageW(window_.get(), WM_NULL, 0, 0);
  });
  MSG msg;
  while (!done) {
    if (::GetMessageW(&msg, nullptr, 0, 0) <= 0) break;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  writer.join();
  transferring_ = false;
}

void ScriptHost::Finish(ScriptResult result) {
  if (finished_) return;
  finished_ = true;
  result_ = result;
  ::KillTimer(window_.get(), kTimerGiveUp);
  ::PostMessageW(window_.get(), WM_NULL, 0, 0);
}

LRESULT CALLBACK ScriptHost::WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<ScriptHost*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr || self->window_.get() != window) {
    return ::DefWindowProcW(window, message, wparam, lparam);
  }
  return self->OnMessage(message, wparam, lparam);
}

LRESULT ScriptHost::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_TIMER && wparam == kTimerGiveUp) {
    Finish(ScriptResult::NoKeyboard);
    return 0;
  }
  // Reports that arrive while the write runs change nothing here: the write's outcome says it.
  if (transferring_ || finished_) return ::DefWindowProcW(window_.get(), message, wparam, lparam);
  switch (ClassifyPrivateMessage(message, static_cast<std::uintptr_t>(wparam))) {
    case PrivateMessage::Profile:
      read_ = services_.ConnectRefresh() != KeyboardRead::Unreadable;
      return 0;
    case PrivateMessage::Detach:
      read_ = false;
      return 0;
    case PrivateMessage::Quiet:
      // The keyboard is attached and every plug reported so far was handled: do the command.
      Finish(RunScript(command_, *target_));
      return 0;
    default:
      break;
  }
  return ::DefWindowProcW(window_.get(), message, wparam, lparam);
}

}  // namespace

ScriptResult RunScriptAlone(const ScriptCommand& command, ProgramServices& services) {
  ScriptHost host(command, services);
  return host.Run();
}

}  // namespace vendrel::app
