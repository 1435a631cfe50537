#pragma once
// The single-key capture of the key-setting dialog: the dialog's keyboard hooks
// (keyboard_hooks.h) ask its logic whether a keystroke is taken; the low-level hook is there for
// the Windows and App keys. Only one dialog captures at a time.
#include <windows.h>

#include "app/key_dialog/composite_dialog_logic.h"
#include "app/key_dialog/win32/keyboard_hooks.h"

namespace vendrel::app {

struct KeyCaptureListener {
  using Target = CompositeDialogLogic;
  static bool ThreadKey(CompositeDialogLogic& logic, WPARAM wparam, LPARAM lparam);
  static bool LowLevelKey(CompositeDialogLogic& logic, WPARAM wparam, const KBDLLHOOKSTRUCT& event);
};

using KeyCaptureHooks = KeyboardHooks<KeyCaptureListener>;

}  // namespace vendrel::app
