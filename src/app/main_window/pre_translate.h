#pragma once
// The main window's look at each message before dispatch: Enter and Escape never reach the
// dialog manager (the window must not close by keyboard), arrows stay out of the lighting-mode list
// handling while it has focus, and the posted Apply message runs Apply.
#include <cstdint>

#include "platform/win32_values.h"

namespace vendrel::app {

using platform::kVkDown;
using platform::kVkEscape;
using platform::kVkLeft;
using platform::kVkReturn;
using platform::kWmKeyDown;
using platform::kWmKeyUp;

enum class PreTranslate { Normal, Swallow, RunApply };

PreTranslate ClassifyPreTranslate(std::uint32_t message, std::uintptr_t key,
                                  bool mode_list_has_focus);

}  // namespace vendrel::app
