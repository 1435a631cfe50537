/*
 * Passes the single-key capture hooks' keystrokes to the dialog logic, narrowing the thread hook's
 * key data and the low-level event's virtual-key code to 32 bits; the logic's answer decides
 * whether the keystroke is taken.
 */
#include "app/key_dialog/win32/key_capture_hooks.h"

#include <cstdint>

namespace vendrel::app {

bool KeyCaptureListener::ThreadKey(CompositeDialogLogic& logic, WPARAM wparam, LPARAM lparam) {
  return logic.OnCaptureKey(static_cast<std::uint32_t>(wparam), static_cast<std::uint32_t>(lparam));
}

bool KeyCaptureListener::LowLevelKey(CompositeDialogLogic& logic, WPARAM wparam,
                                     const KBDLLHOOKSTRUCT& event) {
  return logic.OnLowLevelKey(static_cast<std::uint32_t>(wparam), event.vkCode);
}

}  // namespace vendrel::app
