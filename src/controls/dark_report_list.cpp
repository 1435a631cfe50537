/*
 * Paints a report list view through its custom-draw notifications, and its header through the
 * header's own custom draw, which the header sends to the list. DrawDarkRows answers the list's
 * prepaint by filling the area no row covers and asking for notifications per item. It then paints
 * each row whole into a buffered DC and skips the default drawing. DarkReportList::Attach sets the
 * list's background and text colours, frames its border with a DarkFrame, and hooks the list to
 * answer its header and to repaint when the focus changes. Its rows are painted this way only when
 * the dialog forwards the list's custom draw to DrawRows.
 */
#include "controls/dark_report_list.h"

#include <algorithm>
#include <string>
#include <vector>

#include "controls/buffered_paint.h"

namespace vendrel::controls {
namespace {

constexpr int kCellInset = 6;        // text from a cell's edges, as the list itself draws it
constexpr int kFirstCellInset = 2;   // the first column's text starts at its label already
// The box's side in pixels, shrunk to the row's height when the row is lower.
constexpr int kCheckBoxSize = 13;

// Reads through a 260-character buffer. The returned length is clamped to 259, so a longer text is
// cut there and a negative result gives an empty string.
std::wstring CellText(HWND list, int row, int column) {
  std::wstring text(260, L'\0');
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = text.data();
  item.cchTextMax = static_cast<int>(text.size());
  const auto length = ::SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                                     reinterpret_cast<LPARAM>(&item));
  text.resize(static_cast<std::size_t>(std::clamp<LRESULT>(length, 0, 259)));
  return text;
}

void DrawCellText(HDC dc, RECT area, const std::wstring& text, control_logic::Rgb colour,
                  UINT align) {
  // A cell that its insets have squeezed to nothing draws no text.
  if (area.right <= area.left) return;
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, ColourRef(colour));
  ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area,
              align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// The box of a list with check boxes, where the list itself hit-tests it (left of the label).
void DrawRowCheckBox(HDC dc, const RECT& room, UINT check, const control_logic::ControlPalette& p,
                     bool enabled) {
  // check is the row's state image index. With list check boxes, 1 is unchecked and 2 is checked.
  if (check == 0) return;  // this row offers no box
  const int size = std::min<int>(kCheckBoxSize, room.bottom - room.top);
  // The box is centred in the room left of the label. For example, a room 20 pixels wide and a
  // 13-pixel box give a 3-pixel offset; a narrower room puts the box at its left edge.
  const int left = room.left + std::max<int>(0, (room.right - room.left - size) / 2);
  const int top = room.top + (room.bottom - room.top - size) / 2;
  const RECT box{left, top, left + size, top + size};
  const control_logic::ControlLook look =
      control_logic::FieldLook(p, control_logic::ControlState{.enabled = enabled});
  FillWith(dc, box, look.fill);
  FrameWith(dc, box, look.frame);
  if (check == 2) DrawCheckMark(dc, box, enabled ? p.accent : p.text_dim);
}

void DrawRow(HWND list, HDC target, int row, const DarkColours& colours, const QuietColumn& quiet) {
  const control_logic::ControlPalette& p = colours.Palette();
  RECT bounds{};
  // LVM_GETITEMRECT reads from left which rectangle to return, so left is set before the call.
  bounds.left = LVIR_BOUNDS;
  if (!::SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row),
                      reinterpret_cast<LPARAM>(&bounds))) {
    // A row whose rectangle cannot be had is not drawn.
    return;
  }
  // All of the row's drawing below goes to the buffer's DC, not to the target.
  const BufferedPaint buffer(target, bounds);
  HDC dc = buffer.Dc();
  RECT label{};
  label.left = LVIR_LABEL;
  ::SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&label));
  // Asks only for the selection, focus and state-image bits. The check index sits in the state
  // image bits and is shifted down by 12 below.
  const UINT state = static_cast<UINT>(::SendMessageW(
      list, LVM_GETITEMSTATE, static_cast<WPARAM>(row),
      LVIS_SELECTED | LVIS_FOCUSED | LVIS_STATEIMAGEMASK));
  const bool enabled = ::IsWindowEnabled(list) != FALSE;
  const control_logic::ControlState row_state{.enabled = enabled,
                                              .focused = (state & LVIS_FOCUSED) != 0,
                                              .selected = (state & LVIS_SELECTED) != 0};
  // The look depends on whether the list itself has the focus as well as on the row's state, which
  // is why OnMessage repaints on focus changes.
  const control_logic::ControlLook look =
      control_logic::EntryLook(p, row_state, ::GetFocus() == list);
  FillWith(dc, bounds, look.fill);

  const auto header = reinterpret_cast<HWND>(::SendMessageW(list, LVM_GETHEADER, 0, 0));
  // With no header there are no columns, so only the fill, the bottom line and the outline are
  // drawn.
  const int columns = header ? static_cast<int>(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
  const control_logic::Rgb line = control_logic::Mix(p.field, p.edge, 128);
  // Cells are laid out from the row's left edge, each as wide as its column's width, in column
  // index order.
  int x = bounds.left;
  for (int column = 0; column < columns; ++column) {
    const int width = static_cast<int>(::SendMessageW(list, LVM_GETCOLUMNWIDTH, column, 0));
    RECT cell{x, bounds.top, x + width, bounds.bottom};
    x += width;
    // The first column's room left of the label holds the check box, and its text starts 2 pixels
    // after the label. For example, a label at 20 puts the text at 22.
    if (column == 0) {
      DrawRowCheckBox(dc, RECT{cell.left, cell.top, label.left, cell.bottom},
                      (state & LVIS_STATEIMAGEMASK) >> 12, p, enabled);
      cell.left = std::max(cell.left, label.left) + kFirstCellInset;
    } else {
      cell.left += kCellInset;
    }
    const RECT separator{x - 1, bounds.top, x, bounds.bottom};
    // Selected rows get no column separators or bottom line.
    if (!row_state.selected) FillWith(dc, separator, line);
    cell.right -= kCellInset;
    // Dimming needs a quiet predicate that says so for this column; DrawRows passes none.
    const bool dim = !row_state.selected && quiet && quiet(column);
    DrawCellText(dc, cell, CellText(list, row, column), dim ? p.text_dim : look.text, DT_LEFT);
  }
  const RECT bottom{bounds.left, bounds.bottom - 1, bounds.right, bounds.bottom};
  if (!row_state.selected) FillWith(dc, bottom, line);
  // The outline is drawn only when the look's frame colour differs from its fill.
  if (look.frame != look.fill) FrameWith(dc, bounds, look.frame);
}

// The list's client area that no row covers: below the last row and right of the columns. The
// list leaves it to its background erase, which a repaint without erase (after a window above
// it closed) skips, so whatever was on the screen there would stay.
void FillOutsideRows(HWND list, HDC dc, const control_logic::ControlPalette& p) {
  RECT client{};
  ::GetClientRect(list, &client);
  int top = client.top;
  const auto header = reinterpret_cast<HWND>(::SendMessageW(list, LVM_GETHEADER, 0, 0));
  // Rows start below a visible header, so the header window's height is added to the top.
  if (header != nullptr && ::IsWindowVisible(header)) {
    RECT area{};
    ::GetWindowRect(header, &area);
    top += area.bottom - area.top;
  }
  const auto count = static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  RECT last{};
  last.left = LVIR_BOUNDS;
  // With no rows, or no rectangle for the last row, everything below the header is filled.
  if (count <= 0 || !::SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(count - 1),
                                    reinterpret_cast<LPARAM>(&last))) {
    FillWith(dc, RECT{client.left, top, client.right, client.bottom}, p.field);
    return;
  }
  // The clamp keeps the fill inside the client area when the last row lies above the header or
  // past the bottom.
  const int below = std::clamp<int>(last.bottom, top, client.bottom);
  FillWith(dc, RECT{client.left, below, client.right, client.bottom}, p.field);
  // This fills right of the columns only down to below, since the strip below the last row is
  // already filled.
  if (last.right < client.right) FillWith(dc, RECT{last.right, top, client.right, below}, p.field);
}

}  // namespace

LRESULT DrawDarkRows(NMLVCUSTOMDRAW& draw, const DarkColours& colours, const QuietColumn& quiet) {
  switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
      FillOutsideRows(draw.nmcd.hdr.hwndFrom, draw.nmcd.hdc, colours.Palette());
      // Asking for item notifications is what brings a CDDS_ITEMPREPAINT for each row.
      return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
      DrawRow(draw.nmcd.hdr.hwndFrom, draw.nmcd.hdc, static_cast<int>(draw.nmcd.dwItemSpec),
              colours, quiet);
      // The row has been painted whole, so the list's own drawing of it is skipped.
      return CDRF_SKIPDEFAULT;
    default:
      return CDRF_DODEFAULT;
  }
}

LRESULT DrawDarkHeader(NMCUSTOMDRAW& draw, const DarkColours& colours) {
  const control_logic::ControlPalette& p = colours.Palette();
  const control_logic::Rgb face = control_logic::Mix(p.background, p.edge, 96);
  switch (draw.dwDrawStage) {
    case CDDS_PREPAINT:
      // Post-paint is asked for so the strip right of the last column can be filled after the
      // header has drawn it.
      return CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
    case CDDS_ITEMPREPAINT: {
      const RECT area = draw.rc;
      const bool pressed = (draw.uItemState & CDIS_SELECTED) != 0;
      // A pressed column's face is mixed further toward the edge colour.
      FillWith(draw.hdc, area, pressed ? control_logic::Mix(face, p.edge, 128) : face);
      // The column separator is inset 3 pixels at the top and bottom, while the bottom line runs
      // the full width.
      FillWith(draw.hdc, RECT{area.right - 1, area.top + 3, area.right, area.bottom - 3}, p.edge);
      FillWith(draw.hdc, RECT{area.left, area.bottom - 1, area.right, area.bottom}, p.edge);
      // The header text is read into 128 characters, so longer text is cut.
      wchar_t text[128] = {};
      HDITEMW item{};
      item.mask = HDI_TEXT;
      item.pszText = text;
      item.cchTextMax = static_cast<int>(std::size(text));
      ::SendMessageW(draw.hdr.hwndFrom, HDM_GETITEMW, draw.dwItemSpec,
                     reinterpret_cast<LPARAM>(&item));
      RECT label{area.left + kCellInset, area.top, area.right - kCellInset, area.bottom};
      const bool enabled = ::IsWindowEnabled(draw.hdr.hwndFrom) != FALSE;
      DrawCellText(draw.hdc, label, text, enabled ? p.text : p.text_dim, DT_LEFT);
      return CDRF_SKIPDEFAULT;
    }
    case CDDS_POSTPAINT: {
      // the stretch right of the last column, which the header fills in its own colour
      RECT client{};
      ::GetClientRect(draw.hdr.hwndFrom, &client);
      const int count = static_cast<int>(::SendMessageW(draw.hdr.hwndFrom, HDM_GETITEMCOUNT, 0, 0));
      RECT last{};
      if (count > 0) {
        ::SendMessageW(draw.hdr.hwndFrom, HDM_GETITEMRECT, static_cast<WPARAM>(count - 1),
                       reinterpret_cast<LPARAM>(&last));
      }
      // With no columns, the whole header width is filled.
      const RECT rest{count > 0 ? last.right : client.left, client.top, client.right,
                      client.bottom};
      if (rest.right > rest.left) {
        FillWith(draw.hdc, rest, face);
        FillWith(draw.hdc, RECT{rest.left, rest.bottom - 1, rest.right, rest.bottom}, p.edge);
      }
      return CDRF_DODEFAULT;
    }
    default:
      return CDRF_DODEFAULT;
  }
}

void UseDarkListBackground(HWND list, const DarkColours& colours) {
  const COLORREF field = ColourRef(colours.Palette().field);
  ::SendMessageW(list, LVM_SETBKCOLOR, 0, field);
  ::SendMessageW(list, LVM_SETTEXTBKCOLOR, 0, field);
  ::SendMessageW(list, LVM_SETTEXTCOLOR, 0, ColourRef(colours.Palette().text));
  ::SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_GRIDLINES, 0);
  ::InvalidateRect(list, nullptr, TRUE);
}

bool DarkReportList::Attach(HWND list, const DarkColours& colours) {
  list_ = list;
  colours_ = &colours;
  if (list_ == nullptr) return false;
  UseDarkListBackground(list_, colours);
  frame_.Attach(list_, colours);
  return hook_.Install(list_, [this](UINT m, WPARAM w, LPARAM l) { return OnMessage(m, w, l); });
}

LRESULT DarkReportList::DrawRows(NMLVCUSTOMDRAW& draw) const {
  // Lists drawn here have no quiet columns.
  return DrawDarkRows(draw, *colours_, nullptr);
}

std::optional<LRESULT> DarkReportList::OnMessage(UINT message, WPARAM, LPARAM lparam) {
  switch (message) {
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lparam);
      const auto own_header = reinterpret_cast<HWND>(::SendMessageW(list_, LVM_GETHEADER, 0, 0));
      // Only custom draw from the list's own header is answered; every other notification passes
      // on.
      if (header == nullptr || header->code != NM_CUSTOMDRAW || header->hwndFrom != own_header) {
        return std::nullopt;
      }
      return DrawDarkHeader(*reinterpret_cast<NMCUSTOMDRAW*>(lparam), *colours_);
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // the selection's strength follows the focus
      ::InvalidateRect(list_, nullptr, FALSE);
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

}  // namespace vendrel::controls
