/*
 * Paints a check box whole at the custom-draw prepaint stage, into a BufferedPaint over its client
 * area. It reads enabled, focus, hover, pushed and checked from the button, gets colours from
 * FieldLook, and draws the background, the box, the mark and the label in that order. Returning
 * CDRF_SKIPDEFAULT keeps the system from painting over the result.
 */
#include "controls/dark_check_box.h"

#include <algorithm>
#include <string>

#include "controls/buffered_paint.h"

namespace vendrel::controls {
namespace {

constexpr int kBoxSize = 13;
constexpr int kTextGap = 5;

}  // namespace

LRESULT DrawDarkCheckBox(NMCUSTOMDRAW& draw, const DarkColours& colours) {
  // All painting happens at prepaint. Later stages are left to their defaults, which the skip
  // answer already makes empty.
  if (draw.dwDrawStage != CDDS_PREPAINT) return CDRF_DODEFAULT;
  HWND button = draw.hdr.hwndFrom;
  RECT client{};
  ::GetClientRect(button, &client);
  const BufferedPaint buffer(draw.hdc, client);
  HDC dc = buffer.Dc();
  const control_logic::ControlPalette& p = colours.Palette();
  const auto button_state = static_cast<UINT>(::SendMessageW(button, BM_GETSTATE, 0, 0));
  const control_logic::ControlState state{
      .enabled = ::IsWindowEnabled(button) != FALSE,
      .focused = ::GetFocus() == button,
      .hot = (draw.uItemState & CDIS_HOT) != 0 || (button_state & BST_HOT) != 0,
  };
  const bool pressed = (button_state & BST_PUSHED) != 0;
  const bool checked = (button_state & BST_CHECKED) != 0;
  const control_logic::ControlLook look = control_logic::FieldLook(p, state);

  FillWith(dc, client, p.background);
  // The box is 13 px, or the client height if that is less, and never under 1. With a client 20 px
  // high, size is 13 and the box top is (20 − 13) / 2 = 3.
  const int size = std::max(1, std::min<int>(kBoxSize, client.bottom - client.top));
  const int top = client.top + (client.bottom - client.top - size) / 2;
  const RECT box{client.left, top, client.left + size, top + size};
  // While the button is held down, the box fill moves halfway towards the edge colour; a disabled
  // box never shows this.
  FillWith(dc, box, pressed && state.enabled ? control_logic::Mix(look.fill, p.edge, 128)
                                             : look.fill);
  FrameWith(dc, box, look.frame);
  if (checked) DrawCheckMark(dc, box, state.enabled ? p.accent : p.text_dim);

  const int length = ::GetWindowTextLengthW(button);
  if (length > 0) {
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    // GetWindowTextW returns the count copied, so the string shrinks to the real text and drops
    // the room kept for the terminator.
    text.resize(static_cast<std::size_t>(::GetWindowTextW(button, text.data(), length + 1)));
    RECT label{box.right + kTextGap, client.top, client.right, client.bottom};
    const auto font = reinterpret_cast<HFONT>(::SendMessageW(button, WM_GETFONT, 0, 0));
    const ScopedSelect select(dc, font ? static_cast<HGDIOBJ>(font)
                                       : ::GetStockObject(DEFAULT_GUI_FONT));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ColourRef(look.text));
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &label,
                DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
  }
  return CDRF_SKIPDEFAULT;
}

}  // namespace vendrel::controls
