#include "app/key_dialog/key_dialog_position.h"

#include <algorithm>

namespace vendrel::app {

using control_logic::Point;
using control_logic::Rect;
using control_logic::Size;

namespace {

// The start, moved back into [low, high - length] when it sticks out; low wins over high, so
// that on a too small area the start stays visible.
int Within(int start, int length, int low, int high) {
  return std::max(low, std::min(start, high - length));
}

}  // namespace

Point KeyDialogPosition(Size dialog, const Rect& key, const Rect& work_area) {
  int left = key.right;
  const bool fits_right = key.right + dialog.width <= work_area.right;
  const bool fits_left = key.left - dialog.width >= work_area.left;
  if (!fits_right && fits_left) left = key.left - dialog.width;
  return Point{Within(left, dialog.width, work_area.left, work_area.right),
               Within(key.top, dialog.height, work_area.top, work_area.bottom)};
}

}  // namespace vendrel::app
