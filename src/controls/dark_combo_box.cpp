/*
 * Restyles a combo box in the skin's colours by hooking its window and answering its owner-draw
 * requests. Attach reads whether the combo has an edit field and sets item heights from its font.
 * The hook paints the closed control (fill, frame, divider, arrow, and the selected text for a
 * drop-down list) through a buffer, leaving the edit field's area to the edit control. It also
 * tracks hover, and repaints after focus, enable, selection and drop-down changes. DrawItem and
 * MeasureItem serve the list entries. The DarkColours passed to Attach is held by pointer and read
 * at every paint.
 */
#include "controls/dark_combo_box.h"

#include <string>

#include "controls/buffered_paint.h"
#include "controls/paint_scope.h"

namespace vendrel::controls {
namespace {

constexpr int kTextInset = 4;
constexpr int kFacePadding = 4;   // above and below the text of the closed face, together
constexpr int kEntryPadding = 6;  // the same for an entry of the opened list

// Height of the combo's current font, or of the stock GUI font when it has none. Zero means
// unknown, and callers then leave heights alone.
int FontHeight(HWND window) {
  const WindowDc dc(window, false);
  if (dc.get() == nullptr) return 0;
  const auto font = reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0));
  const ScopedSelect select(dc.get(), font ? static_cast<HGDIOBJ>(font)
                                           : ::GetStockObject(DEFAULT_GUI_FONT));
  TEXTMETRICW metrics{};
  return ::GetTextMetricsW(dc.get(), &metrics) ? metrics.tmHeight : 0;
}

std::wstring EntryText(HWND combo, UINT index) {
  const auto length = ::SendMessageW(combo, CB_GETLBTEXTLEN, index, 0);
  // An index out of range yields CB_ERR, which becomes an empty text.
  if (length == CB_ERR || length < 0) return {};
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const auto copied =
      ::SendMessageW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  if (copied == CB_ERR || copied < 0) return {};
  // Trims to the characters actually copied, dropping the room kept for the terminator.
  text.resize(static_cast<std::size_t>(copied));
  return text;
}

void DrawEntryText(HDC dc, RECT area, const std::wstring& text, control_logic::Rgb colour) {
  // Keeps the text 4 px clear of both sides; DT_END_ELLIPSIS shortens text that still does not
  // fit.
  area.left += kTextInset;
  area.right -= kTextInset;
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, ColourRef(colour));
  ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

}  // namespace

bool DarkComboBox::Attach(HWND combo, const DarkColours& colours) {
  combo_ = combo;
  colours_ = &colours;
  if (combo_ == nullptr) return false;
  id_ = ::GetDlgCtrlID(combo_);
  const auto style = static_cast<DWORD>(::GetWindowLongPtrW(combo_, GWL_STYLE));
  // The low two style bits give the combo kind. CBS_SIMPLE (1) and CBS_DROPDOWN (2) have an edit
  // field; CBS_DROPDOWNLIST (3) does not.
  editable_ = (style & 0x3) == CBS_DROPDOWN || (style & 0x3) == CBS_SIMPLE;
  // The heights an owner-drawn combo asks its owner for are asked before the dialog can answer,
  // at the combo's creation, so they are set here from the font it has now.
  const int font_height = FontHeight(combo_);
  if (font_height > 0 && (style & CBS_OWNERDRAWFIXED)) {
    ::SendMessageW(combo_, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), font_height + kFacePadding);
    ::SendMessageW(combo_, CB_SETITEMHEIGHT, 0, font_height + kEntryPadding);
  }
  const bool hooked =
      hook_.Install(combo_, [this](UINT m, WPARAM w, LPARAM l) { return OnMessage(m, w, l); });
  ::InvalidateRect(combo_, nullptr, FALSE);
  return hooked;
}

COMBOBOXINFO DarkComboBox::Info() const {
  COMBOBOXINFO info{};
  info.cbSize = sizeof(info);
  // A fallback when GetComboBoxInfo fails: the button is as wide as a scroll bar at the right, and
  // the item is inset 2 px. hwndItem and hwndList stay null, so IsPart is false and no edit area
  // is excluded.
  if (!::GetComboBoxInfo(combo_, &info)) {
    RECT client{};
    ::GetClientRect(combo_, &client);
    const int button = ::GetSystemMetrics(SM_CXVSCROLL);
    info.rcButton = {client.right - button, client.top, client.right, client.bottom};
    info.rcItem = {client.left + 2, client.top + 2, client.right - button, client.bottom - 2};
  }
  return info;
}

bool DarkComboBox::IsPart(HWND window) const {
  if (window == nullptr || combo_ == nullptr) return false;
  const COMBOBOXINFO info = Info();
  return window == info.hwndItem || window == info.hwndList;
}

control_logic::ControlState DarkComboBox::State() const {
  const HWND focus = ::GetFocus();
  // An open list counts as hot, so the frame stays highlighted while the list is down.
  const bool dropped = ::SendMessageW(combo_, CB_GETDROPPEDSTATE, 0, 0) != FALSE;
  return control_logic::ControlState{
      .enabled = ::IsWindowEnabled(combo_) != FALSE,
      .focused = focus == combo_ || IsPart(focus),
      .hot = hot_ || dropped,
  };
}

int DarkComboBox::EntryHeight() const {
  const int font_height = FontHeight(combo_);
  return font_height > 0 ? font_height + kEntryPadding : 0;
}

void DarkComboBox::Refresh() const {
  if (combo_ != nullptr) ::InvalidateRect(combo_, nullptr, FALSE);
}

std::optional<LRESULT> DarkComboBox::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_PAINT: {
      // A nonzero wParam is taken as a ready DC to paint into, in place of BeginPaint.
      if (wparam != 0) {
        Paint(reinterpret_cast<HDC>(wparam));
        return 0;
      }
      const PaintScope paint(combo_);
      Paint(paint.Dc());
      return 0;
    }
    case WM_PRINTCLIENT:
      Paint(reinterpret_cast<HDC>(wparam));
      return 0;
    case WM_ERASEBKGND:
      // Reporting the background as erased prevents a flash of the system colour before the paint.
      return 1;  // the paint covers every pixel
    case WM_MOUSEMOVE:
      // TrackMouseEvent is armed only on the first move after entering. WM_MOUSELEAVE then comes
      // once and resets hot_ for the next entry.
      if (!hot_) {
        hot_ = true;
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, combo_, 0};
        ::TrackMouseEvent(&track);
        Refresh();
      }
      // Returning nullopt lets the combo handle the mouse itself as well.
      return std::nullopt;
    case WM_MOUSELEAVE:
      hot_ = false;
      Refresh();
      return std::nullopt;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
    case WM_COMMAND:  // the edit field's: it took or lost the focus
    case CB_SETCURSEL:
    case CB_SHOWDROPDOWN: {
      // The message is passed on first, so the combo's focus, selection or drop state has changed
      // before the repaint reads it.
      const LRESULT result = hook_.PassOn(message, wparam, lparam);
      Refresh();
      return result;
    }
    default:
      return std::nullopt;
  }
}

void DarkComboBox::Paint(HDC target) const {
  if (target == nullptr) return;
  const control_logic::ControlPalette& palette = colours_->Palette();
  const auto font = reinterpret_cast<HFONT>(::SendMessageW(combo_, WM_GETFONT, 0, 0));
  const ScopedSelect select(target, font ? static_cast<HGDIOBJ>(font)
                                         : ::GetStockObject(DEFAULT_GUI_FONT));
  const COMBOBOXINFO info = Info();
  const control_logic::ControlState state = State();
  const control_logic::ControlLook look = control_logic::FieldLook(palette, state);
  // SaveDC and RestoreDC undo the clip exclusion below, so the target leaves with its clip region
  // as it came.
  const int saved = ::SaveDC(target);
  if (editable_ && info.hwndItem != nullptr) {
    // the edit field paints itself; painting under it would flicker
    RECT edit{};
    ::GetWindowRect(info.hwndItem, &edit);
    ::MapWindowPoints(nullptr, combo_, reinterpret_cast<POINT*>(&edit), 2);
    ::ExcludeClipRect(target, edit.left, edit.top, edit.right, edit.bottom);
  }
  RECT client{};
  ::GetClientRect(combo_, &client);
  {
    const BufferedPaint buffer(target, client);
    HDC dc = buffer.Dc();
    FillWith(dc, client, look.fill);
    FrameWith(dc, client, look.frame);
    RECT button = info.rcButton;
    // Shrinks the button rectangle so the arrow area stays inside the 1 px frame.
    button.top = client.top + 1;
    button.bottom = client.bottom - 1;
    // The divider is one pixel wide and stops 4 px short of the top and bottom. Its colour is
    // 160/255 of the way from fill to frame.
    const RECT divider{button.left, client.top + 4, button.left + 1, client.bottom - 4};
    FillWith(dc, divider, control_logic::Mix(look.fill, look.frame, 160));
    const bool dropped = ::SendMessageW(combo_, CB_GETDROPPEDSTATE, 0, 0) != FALSE;
    DrawDownArrow(dc, button, dropped && state.enabled ? palette.accent : look.text);
    // Only a drop-down list draws its selected text here; an editable combo shows it in the edit
    // field.
    if (!editable_) DrawFace(dc, info.rcItem);
  }
  ::RestoreDC(target, saved);
}

void DarkComboBox::DrawFace(HDC dc, const RECT& face) const {
  const control_logic::ControlLook look =
      control_logic::FieldLook(colours_->Palette(), State());
  FillWith(dc, face, look.fill);
  const auto selected = ::SendMessageW(combo_, CB_GETCURSEL, 0, 0);
  // With no selection, the face stays filled and blank.
  if (selected == CB_ERR || selected < 0) return;
  DrawEntryText(dc, face, EntryText(combo_, static_cast<UINT>(selected)), look.text);
}

void DarkComboBox::DrawItem(const DRAWITEMSTRUCT& item) const {
  if (item.hDC == nullptr) return;
  // ODS_COMBOBOXEDIT marks the selection field of an owner-drawn combo, which is drawn exactly
  // like the closed face.
  if (item.itemState & ODS_COMBOBOXEDIT) {
    DrawFace(item.hDC, item.rcItem);
    return;
  }
  const control_logic::ControlState state{
      .enabled = (item.itemState & ODS_DISABLED) == 0,
      .focused = (item.itemState & ODS_FOCUS) != 0,
      .selected = (item.itemState & ODS_SELECTED) != 0,
  };
  // The open list is always treated as focused, so the selected entry shows the full selection
  // colour.
  const control_logic::ControlLook look =
      control_logic::EntryLook(colours_->Palette(), state, true);
  FillWith(item.hDC, item.rcItem, look.fill);
  // EntryLook returns a frame different from the fill only for the focus row, so only that row
  // gets an outline.
  if (look.frame != look.fill) FrameWith(item.hDC, item.rcItem, look.frame);
  if (item.itemID == static_cast<UINT>(-1)) return;  // an empty list: the focus only
  DrawEntryText(item.hDC, item.rcItem, EntryText(combo_, item.itemID), look.text);
}

void DarkComboBox::MeasureItem(MEASUREITEMSTRUCT& item) const {
  const int height = EntryHeight();
  // When the font height is unknown, the height the system proposed is kept.
  if (height <= 0) return;
  // Index −1 is the selection field: height − 6 + 4 is the font height plus 4. That matches the
  // face height Attach set, for example 20 px for a 16 px font.
  item.itemHeight = static_cast<UINT>(item.itemID == static_cast<UINT>(-1)
                                          ? height - kEntryPadding + kFacePadding
                                          : height);
}

}  // namespace vendrel::controls
