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

  // colours must outlive this object. An edit made with WS_BORDER takes the style off and draws
  // that border inside its client area itself: `in_client` frames the client area instead,
  // after each of the edit's paints.
  bool Attach(HWND control, const DarkColours& colours, bool in_client = false);

 private:
  std::optional<LRESULT> OnMessage(UINT message, WPARAM wparam, LPARAM lparam);
  void Paint();
  void PaintInClient();
  control_logic::ControlLook Look() const;

  HWND control_ = nullptr;
  const DarkColours* colours_ = nullptr;
  bool in_client_ = false;
  WindowHook hook_;
};

// The width of the border a window's styles give it, in pixels (0 without one).
int BorderWidth(HWND window);

}  // namespace vendrel::controls
