/*
 * Draws a flat border for a control by hooking its window procedure. Attach sends SWP_FRAMECHANGED
 * so the control repaints its non-client area through the hook at once. On each non-client paint
 * the control paints itself first, then the border ring is covered: the outer pixel in the state's
 * frame colour, and any inner rings in the fill colour. In in-client mode the frame is instead
 * drawn at the edge of the client area after each WM_PAINT. Focus and enable changes force a
 * redraw, because they change the frame colour.
 */
#include "controls/dark_frame.h"

namespace vendrel::controls {

int BorderWidth(HWND window) {
  const auto style = static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_STYLE));
  const auto ex_style = static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_EXSTYLE));
  // A client edge wins when both styles are set. With a 2-pixel edge, Paint draws one frame ring
  // and one fill ring.
  if (ex_style & WS_EX_CLIENTEDGE) return ::GetSystemMetrics(SM_CXEDGE);
  if (style & WS_BORDER) return ::GetSystemMetrics(SM_CXBORDER);
  return 0;
}

bool DarkFrame::Attach(HWND control, const DarkColours& colours, bool in_client) {
  control_ = control;
  colours_ = &colours;
  in_client_ = in_client;
  if (control_ == nullptr) return false;
  const bool hooked =
      hook_.Install(control_, [this](UINT m, WPARAM w, LPARAM l) { return OnMessage(m, w, l); });
  ::SetWindowPos(control_, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  return hooked;
}

std::optional<LRESULT> DarkFrame::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_NCPAINT: {
      // The control paints first, so its scroll bars and its own edge are in place before the ring
      // is drawn over them.
      const LRESULT result = hook_.PassOn(message, wparam, lparam);
      if (!in_client_) Paint();
      return result;
    }
    case WM_PAINT: {
      if (!in_client_) return std::nullopt;
      const LRESULT result = hook_.PassOn(message, wparam, lparam);
      PaintInClient();
      return result;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE: {
      // The message is passed on first, so the new focus or enabled state is already in effect
      // when the redraw calls Look. RDW_FRAME brings the WM_NCPAINT for the border.
      const LRESULT result = hook_.PassOn(message, wparam, lparam);
      ::RedrawWindow(control_, nullptr, nullptr,
                     RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN | (in_client_ ? RDW_ERASE : 0));
      return result;
    }
    default:
      return std::nullopt;
  }
}

control_logic::ControlLook DarkFrame::Look() const {
  const control_logic::ControlState state{.enabled = ::IsWindowEnabled(control_) != FALSE,
                                          .focused = ::GetFocus() == control_};
  return control_logic::FieldLook(colours_->Palette(), state);
}

void DarkFrame::PaintInClient() {
  const WindowDc client_dc(control_, false);
  if (client_dc.get() == nullptr) return;
  RECT client{};
  ::GetClientRect(control_, &client);
  FrameWith(client_dc.get(), client, Look().frame);
}

void DarkFrame::Paint() {
  const int width = BorderWidth(control_);
  if (width <= 0) return;
  const WindowDc window_dc(control_, true);
  HDC dc = window_dc.get();
  if (dc == nullptr) return;
  RECT window{};
  ::GetWindowRect(control_, &window);
  // A window DC's origin is the window's top-left corner, so the ring starts at 0,0 and spans the
  // window's size.
  RECT ring{0, 0, window.right - window.left, window.bottom - window.top};
  const control_logic::ControlLook look = Look();
  FrameWith(dc, ring, look.frame);
  // Each inner ring is one pixel further in. For example, a width of 2 draws the frame at the
  // outer pixel and the field colour just inside it.
  for (int i = 1; i < width; ++i) {
    ::InflateRect(&ring, -1, -1);
    FrameWith(dc, ring, look.fill);
  }
}

}  // namespace vendrel::controls
