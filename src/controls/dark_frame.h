#pragma once
// A control's border drawn flat in the skin's colours instead of the system's 3-D or themed edge:
// the frame colour of its state (accent while it has the focus), the field colour inside. The
// control's own non-client painting runs first, so its scroll bars stay.
#include <windows.h>

#include <optional>

#include "controls/dark_control_colours.h"
#include "controls/window_hook.h"

namespace vendrel::controls {

class DarkFrame {
 public:
  DarkFrame() = default;
  DarkFrame(const DarkFrame&) = delete;
  DarkFrame& operator=(const DarkFrame&) = delete;

  // colours must outlive this object.
  bool Attach(HWND control, const DarkColours& colours);

 private:
  std::optional<LRESULT> OnMessage(UINT message, WPARAM wparam, LPARAM lparam);
  void Paint();

  HWND control_ = nullptr;
  const DarkColours* colours_ = nullptr;
  WindowHook hook_;
};

// The width of the border a window's styles give it, in pixels (0 without one).
int BorderWidth(HWND window);

}  // namespace vendrel::controls
