/*
 * Sorts each message before dispatch: the posted Apply message is tested first; Enter and Escape
 * presses are swallowed, arrows only while the mode list has focus.
 */
#include "app/main_window/pre_translate.h"

#include "app/program/window_messages.h"

namespace vendrel::app {

PreTranslate ClassifyPreTranslate(std::uint32_t message, std::uintptr_t key,
                                  bool mode_list_has_focus) {
  if (message == kMsgPostedApply) return PreTranslate::RunApply;
  if (message != kWmKeyDown && message != kWmKeyUp) return PreTranslate::Normal;
  if (key == kVkReturn || key == kVkEscape) return PreTranslate::Swallow;
  // The range also takes Up and Right, whose key codes lie between Left and Down.
  if (mode_list_has_focus && key >= kVkLeft && key <= kVkDown) return PreTranslate::Swallow;
  return PreTranslate::Normal;
}

}  // namespace vendrel::app
