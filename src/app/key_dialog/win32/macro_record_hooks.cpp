#include "app/key_dialog/win32/macro_record_hooks.h"

namespace vendrel::app {

MacroRecorder* MacroRecordHooks::target_ = nullptr;

namespace {

// Keys typed while another program is in front are that program's.
bool OurWindowInFront() {
  HWND front = ::GetForegroundWindow();
  return front != nullptr && ::GetWindowThreadProcessId(front, nullptr) == ::GetCurrentThreadId();
}

}  // namespace

bool MacroRecordHooks::Install(MacroRecorder& recorder) {
  recorder_ = &recorder;
  target_ = &recorder;
  if (!thread_hook_) {
    thread_hook_.reset(::SetWindowsHookExW(WH_KEYBOARD, &ThreadProc, ::GetModuleHandleW(nullptr),
                                           ::GetCurrentThreadId()));
  }
  if (!low_level_hook_) {
    low_level_hook_.reset(
        ::SetWindowsHookExW(WH_KEYBOARD_LL, &LowLevelProc, ::GetModuleHandleW(nullptr), 0));
  }
  return static_cast<bool>(low_level_hook_);
}

void MacroRecordHooks::Remove() {
  thread_hook_.reset();
  low_level_hook_.reset();
  if (recorder_ != nullptr && target_ == recorder_) target_ = nullptr;
  recorder_ = nullptr;
}

LRESULT CALLBACK MacroRecordHooks::ThreadProc(int code, WPARAM wparam, LPARAM lparam) {
  if (code == HC_ACTION && target_ != nullptr &&
      target_->OnThreadKey(static_cast<std::uint32_t>(wparam), static_cast<std::uint32_t>(lparam),
                           ::GetTickCount())) {
    return 1;
  }
  return ::CallNextHookEx(nullptr, code, wparam, lparam);
}

LRESULT CALLBACK MacroRecordHooks::LowLevelProc(int code, WPARAM wparam, LPARAM lparam) {
  if (code == HC_ACTION && target_ != nullptr && OurWindowInFront()) {
    const auto* event = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lparam);
    const LowLevelKeystroke keystroke{
        event->vkCode, event->scanCode, (event->flags & LLKHF_EXTENDED) != 0,
        wparam == WM_KEYDOWN || wparam == WM_SYSKEYDOWN,
        // Some systems leave the event's time empty; the hook runs as the key happens.
        event->time != 0 ? static_cast<std::uint32_t>(event->time) : ::GetTickCount()};
    if (target_->OnLowLevelKey(keystroke)) return 1;
  }
  return ::CallNextHookEx(nullptr, code, wparam, lparam);
}

}  // namespace vendrel::app
