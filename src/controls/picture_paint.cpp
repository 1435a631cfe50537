/*
 * Helpers for picture controls. They stretch a bitmap over a rectangle, hide a control behind an
 * empty window region, and paint a control's picture with a focus rectangle while keyboard cues
 * are shown.
 */
#include "controls/picture_paint.h"

#include "controls/handles.h"
#include "controls/paint_scope.h"

namespace vendrel::controls {

void PaintStretched(HDC dc, const RECT& area, HBITMAP picture) {
  if (picture == nullptr) return;
  BITMAP info{};
  // GetObjectW supplies the bitmap's own size, which StretchBlt uses as the source rectangle.
  if (::GetObjectW(picture, sizeof(info), &info) == 0) return;
  UniqueMemoryDc source(::CreateCompatibleDC(dc));
  if (!source) return;
  ScopedSelect select(source.get(), picture);
  // Skin pictures are drawn pixel for pixel; no blending when a control is sized differently.
  const int previous_mode = ::SetStretchBltMode(dc, COLORONCOLOR);
  ::StretchBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top,
               source.get(), 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
  // SetStretchBltMode returns 0 on failure, and in that case there is no earlier mode to restore.
  if (previous_mode != 0) ::SetStretchBltMode(dc, previous_mode);
}

void SetSeeThrough(HWND control, bool see_through) {
  if (control == nullptr) return;
  if (!see_through) {
    ::SetWindowRgn(control, nullptr, TRUE);
    return;
  }
  // An empty region leaves no part of the window to draw or hit-test, while passing nullptr above
  // gives the window back its full area.
  UniqueRegion nothing(::CreateRectRgn(0, 0, 0, 0));
  // The window owns the region once it takes it.
  if (nothing && ::SetWindowRgn(control, nothing.get(), TRUE) != 0) nothing.release();
}

bool ShowsFocusCue(HWND control) {
  if (control == nullptr || ::GetFocus() != control) return false;
  const LRESULT ui_state = ::SendMessageW(control, WM_QUERYUISTATE, 0, 0);
  // UISF_HIDEFOCUS is set while the window's keyboard cues are hidden, and then no focus rectangle
  // is drawn.
  return (ui_state & UISF_HIDEFOCUS) == 0;
}

void PaintPictureControl(HWND control, HBITMAP picture) {
  const PaintScope paint(control);
  HDC dc = paint.Dc();
  RECT client{};
  ::GetClientRect(control, &client);
  PaintStretched(dc, client, picture);
  // The focus rectangle is drawn only over a picture, never over an empty control.
  if (picture != nullptr && ShowsFocusCue(control)) ::DrawFocusRect(dc, &client);
}

}  // namespace vendrel::controls
