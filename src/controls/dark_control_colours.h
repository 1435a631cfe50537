#pragma once
// The stock controls' palette as GDI colours, with the brushes that WM_CTLCOLOR* answers hand
// to the system. The brushes are owned here and live as long as this object, which must outlive
// every control that is given one.
#include <windows.h>

#include "control_logic/control_look.h"
#include "control_logic/control_palette.h"
#include "controls/handles.h"

namespace vendrel::controls {

// A window's DC for a scope: the whole window's (frame included) or its client area's.
class WindowDc {
 public:
  WindowDc(HWND window, bool whole_window)
      : window_(window), dc_(whole_window ? ::GetWindowDC(window) : ::GetDC(window)) {}
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  ~WindowDc() {
    if (dc_ != nullptr) ::ReleaseDC(window_, dc_);
  }
  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

inline COLORREF ColourRef(control_logic::Rgb c) { return RGB(c.r, c.g, c.b); }

// Paints with a brush or pen of its own made for the call, so no GDI object outlives the paint.
void FillWith(HDC dc, const RECT& area, control_logic::Rgb colour);
// A frame one pixel wide just inside `area`.
void FrameWith(HDC dc, const RECT& area, control_logic::Rgb colour);
// A small solid triangle pointing down, centred in `area`: the drop-down's arrow.
void DrawDownArrow(HDC dc, const RECT& area, control_logic::Rgb colour);
// A check mark inside `box`.
void DrawCheckMark(HDC dc, const RECT& box, control_logic::Rgb colour);

class DarkColours {
 public:
  explicit DarkColours(const control_logic::ControlPalette& palette);
  DarkColours(const DarkColours&) = delete;
  DarkColours& operator=(const DarkColours&) = delete;

  const control_logic::ControlPalette& Palette() const { return palette_; }
  HBRUSH FieldBrush() const { return field_brush_.get(); }
  HBRUSH BackgroundBrush() const { return background_brush_.get(); }

  // Sets the DC's text and background colours for a field in `state` and returns the brush
  // behind its text: the whole answer to a WM_CTLCOLOR* message.
  HBRUSH PrepareField(HDC dc, control_logic::ControlState state) const;

 private:
  control_logic::ControlPalette palette_;
  UniqueBrush field_brush_;
  UniqueBrush background_brush_;
};

}  // namespace vendrel::controls
