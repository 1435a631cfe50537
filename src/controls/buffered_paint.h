#pragma once
// Paints an area off screen and puts it on the target in one copy when the scope ends. A list row
// or a control face drawn in many small steps then reaches the screen whole: no flicker, and on
// a slow display no half-drawn row to be seen. Drawing uses the target's coordinates and font.
#include <windows.h>

#include "controls/handles.h"

namespace vendrel::controls {

class BufferedPaint {
 public:
  BufferedPaint(HDC target, const RECT& area);
  BufferedPaint(const BufferedPaint&) = delete;
  BufferedPaint& operator=(const BufferedPaint&) = delete;
  ~BufferedPaint();

  // The off-screen DC, or the target itself when none could be made.
  HDC Dc() const { return buffered_ ? memory_.get() : target_; }

 private:
  HDC target_;
  RECT area_;
  UniqueMemoryDc memory_;
  UniqueBitmap bitmap_;
  HGDIOBJ previous_bitmap_ = nullptr;
  HGDIOBJ previous_font_ = nullptr;
  bool buffered_ = false;
};

}  // namespace vendrel::controls
