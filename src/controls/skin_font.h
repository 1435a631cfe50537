#pragma once
// Fonts for text that sits in the skin's fixed rectangles. The skin's bitmaps and places are drawn
// for 96 DPI, and the program declares itself unaware of DPI, so Windows scales the whole window
// instead. A system that hands an unaware program its real DPI (Wine does) would otherwise grow
// the text alone and clip it in its places; these fonts keep to the skin's pixels whatever the
// screen reports.
#include <windows.h>

#include "controls/handles.h"

namespace vendrel::controls {

inline constexpr int kSkinDpi = 96;

UniqueFont CreateSkinFont(const wchar_t* face, int points);

// Gives every child of window the font: a template's controls otherwise keep the template's own
// font, which the system sizes from the DPI it reports.
void SetFontOnChildren(HWND window, HFONT font);

}  // namespace vendrel::controls
