/*
 * Sets up an off-screen DC holding a bitmap the size of the area, with the target's font selected.
 * Its viewport is shifted so that target coordinates land on the bitmap. The destructor copies the
 * bitmap to the target and gives the DC back its own objects. If any step fails, buffered_ stays
 * false and Dc hands out the target, so drawing goes straight to it.
 */
#include "controls/buffered_paint.h"

namespace vendrel::controls {

BufferedPaint::BufferedPaint(HDC target, const RECT& area) : target_(target), area_(area) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  if (target == nullptr || width <= 0 || height <= 0) return;
  memory_.reset(::CreateCompatibleDC(target));
  if (!memory_) return;
  bitmap_.reset(::CreateCompatibleBitmap(target, width, height));
  if (!bitmap_) return;
  previous_bitmap_ = ::SelectObject(memory_.get(), bitmap_.get());
  previous_font_ = ::SelectObject(memory_.get(), ::GetCurrentObject(target, OBJ_FONT));
  ::SetViewportOrgEx(memory_.get(), -area.left, -area.top, nullptr);
  buffered_ = true;
}

BufferedPaint::~BufferedPaint() {
  if (!buffered_) return;
  ::SetViewportOrgEx(memory_.get(), 0, 0, nullptr);
  ::BitBlt(target_, area_.left, area_.top, area_.right - area_.left, area_.bottom - area_.top,
           memory_.get(), 0, 0, SRCCOPY);
  // the DC goes back to its own bitmap and font before either is deleted
  ::SelectObject(memory_.get(), previous_font_);
  ::SelectObject(memory_.get(), previous_bitmap_);
}

}  // namespace vendrel::controls
