/*
 * Builds skin fonts with a fixed pixel size and gives one font to every child window.
 */
#include "controls/skin_font.h"

namespace vendrel::controls {
namespace {

BOOL CALLBACK SetFontOnChild(HWND child, LPARAM font) {
  ::SendMessageW(child, WM_SETFONT, static_cast<WPARAM>(font), FALSE);
  // Returning TRUE lets the enumeration go on to every descendant.
  return TRUE;
}

}  // namespace

UniqueFont CreateSkinFont(const wchar_t* face, int points) {
  // A negative height asks for the character height in pixels, so 9 points gives -MulDiv(9, 96,
  // 72) = -12 whatever the screen's DPI.
  const int height = -::MulDiv(points, kSkinDpi, 72);
  return UniqueFont(::CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                  OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                                  DEFAULT_PITCH | FF_DONTCARE, face));
}

void SetFontOnChildren(HWND window, HFONT font) {
  if (window == nullptr || font == nullptr) return;
  ::EnumChildWindows(window, &SetFontOnChild, reinterpret_cast<LPARAM>(font));
}

}  // namespace vendrel::controls
