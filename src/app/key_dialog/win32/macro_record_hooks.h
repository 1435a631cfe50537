#pragma once
// The recorder's keyboard hooks (keyboard_hooks.h): each keystroke goes to the MacroRecorder,
// which keeps it from the system when it says so. The low-level hook reports only while a window
// of the dialog's thread is in front. Only one recorder records at a time.
#include <windows.h>

#include "app/key_dialog/macro_recorder.h"
#include "app/key_dialog/win32/keyboard_hooks.h"

namespace vendrel::app {

struct MacroRecordListener {
  using Target = MacroRecorder;
  static bool ThreadKey(MacroRecorder& recorder, WPARAM wparam, LPARAM lparam);
  static bool LowLevelKey(MacroRecorder& recorder, WPARAM wparam, const KBDLLHOOKSTRUCT& event);
};

using MacroRecordHooks = KeyboardHooks<MacroRecordListener>;

}  // namespace vendrel::app
