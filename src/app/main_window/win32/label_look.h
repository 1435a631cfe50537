#pragma once
// The colour of the text the main window writes on its skinned buttons: the link, the version,
// the profile and colour-keys switch captions and the G buttons' bank labels.
#include <windows.h>

namespace vendrel::app {

inline constexpr COLORREF kLabelGrey = RGB(0xE4, 0xE4, 0xE4);

}  // namespace vendrel::app
