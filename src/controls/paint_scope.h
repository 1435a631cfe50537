#pragma once
// A window's WM_PAINT for one scope: BeginPaint when made, EndPaint when the scope ends, so the
// update region is validated on every way out of a handler.
#include <windows.h>

namespace vendrel::controls {

class PaintScope {
 public:
  explicit PaintScope(HWND window) : window_(window), dc_(::BeginPaint(window, &paint_)) {}
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;
  ~PaintScope() { ::EndPaint(window_, &paint_); }

  // Null when the window could not be painted.
  HDC Dc() const { return dc_; }

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
  HDC dc_;
};

}  // namespace vendrel::controls
