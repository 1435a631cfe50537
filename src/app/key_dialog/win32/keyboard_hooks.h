#pragma once
// A dialog's two keyboard hooks: one on the dialog's thread and a low-level one, which alone sees
// the Windows and App keys before the system acts on them and sees every key as it is typed. Both
// procedures are thin: they hand the keystroke to the Listener together with its target and take
// the keystroke when the Listener says so. Hook procedures carry no pointer of their own, so one
// target per Listener receives keystrokes at a time: the one of the latest Install.
//
// A Listener provides
//   using Target = ...;
//   static bool ThreadKey(Target&, WPARAM, LPARAM);                     // true: taken
//   static bool LowLevelKey(Target&, WPARAM, const KBDLLHOOKSTRUCT&);   // true: taken
#include <windows.h>

#include "controls/handles.h"

namespace vendrel::app {

template <typename Listener>
class KeyboardHooks {
 public:
  using Target = typename Listener::Target;

  KeyboardHooks() = default;
  KeyboardHooks(const KeyboardHooks&) = delete;
  KeyboardHooks& operator=(const KeyboardHooks&) = delete;
  ~KeyboardHooks() { Remove(); }

  // The thread's hook first, then the low-level one; a hook that cannot be installed is left out,
  // one already in place stays. True when the low-level hook is in place.
  bool Install(Target& target) {
    installed_for_ = &target;
    target_ = &target;
    if (!thread_hook_) {
      // A hook on a thread of this process, with its procedure in this process, names no module.
      thread_hook_.reset(
          ::SetWindowsHookExW(WH_KEYBOARD, &ThreadProc, nullptr, ::GetCurrentThreadId()));
    }
    if (!low_level_hook_) {
      low_level_hook_.reset(
          ::SetWindowsHookExW(WH_KEYBOARD_LL, &LowLevelProc, ::GetModuleHandleW(nullptr), 0));
    }
    return static_cast<bool>(low_level_hook_);
  }

  // Another object's hooks installed since keep their target.
  void Remove() {
    thread_hook_.reset();
    low_level_hook_.reset();
    if (installed_for_ != nullptr && target_ == installed_for_) target_ = nullptr;
    installed_for_ = nullptr;
  }

 private:
  using UniqueHook = controls::UniqueHook;

  static LRESULT CALLBACK ThreadProc(int code, WPARAM wparam, LPARAM lparam) {
    if (code == HC_ACTION && target_ != nullptr && Listener::ThreadKey(*target_, wparam, lparam)) {
      return 1;
    }
    return ::CallNextHookEx(nullptr, code, wparam, lparam);
  }

  static LRESULT CALLBACK LowLevelProc(int code, WPARAM wparam, LPARAM lparam) {
    if (code == HC_ACTION && target_ != nullptr &&
        Listener::LowLevelKey(*target_, wparam, *reinterpret_cast<const KBDLLHOOKSTRUCT*>(lparam))) {
      return 1;
    }
    return ::CallNextHookEx(nullptr, code, wparam, lparam);
  }

  // What the hook procedures report to while hooks of this Listener exist.
  static inline Target* target_ = nullptr;

  Target* installed_for_ = nullptr;
  UniqueHook thread_hook_;
  UniqueHook low_level_hook_;
};

}  // namespace vendrel::app
