/*
 * Turns a dialog button into a colour swatch that opens a palette popup and reports the user's
 * choice. Attach hooks both the button and its dialog. The dialog hook swallows this button's
 * BN_CLICKED and calls OpenPalette, which places a PalettePopup below the button and tags it with
 * a fresh serial. The popup posts kMsgPaletteDone back to the button. PaletteDone checks the
 * serial, then takes the chosen colour or asks the standard colour dialog, and Choose repaints and
 * notifies the dialog. Paint draws the frame, the ring, the swatch and the focus cue.
 */
#include "controls/colour_button.h"

#include <commdlg.h>

#include <array>

#include "control_logic/palette_geometry.h"
#include "controls/control_messages.h"
#include "controls/owner_drawn_button.h"
#include "controls/paint_scope.h"
#include "controls/picture_paint.h"

namespace vendrel::controls {
namespace {

// The colour dialog's sixteen custom colours, shared by every colour button for the run.
std::array<COLORREF, 16>& CustomColours() {
  // A function-local static, zero-initialised, so it starts all black. ChooseColorW reads and
  // rewrites it, so custom colours the user adds persist across buttons for the run.
  static std::array<COLORREF, 16> colours{};
  return colours;
}

void Fill(HDC dc, const RECT& area, COLORREF colour) {
  ::SetDCBrushColor(dc, colour);
  ::FillRect(dc, &area, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
}

void Frame(HDC dc, const RECT& area, COLORREF colour) {
  ::SetDCBrushColor(dc, colour);
  ::FrameRect(dc, &area, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
}

control_logic::Rect FromRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace

ColourButton::~ColourButton() { popup_.reset(); }

bool ColourButton::Attach(HWND dialog, int control_id) {
  // Re-attaching first drops any open popup and both earlier hooks, so a previous button or dialog
  // no longer reaches this object.
  popup_.reset();
  hook_.Remove();
  dialog_hook_.Remove();
  hwnd_ = ::GetDlgItem(dialog, control_id);
  id_ = control_id;
  if (hwnd_ == nullptr) return false;
  MakeOwnerDrawn(hwnd_);
  const bool hooked =
      hook_.Install(hwnd_, [this](UINT m, WPARAM w, LPARAM l) { return Handle(m, w, l); }) &&
      dialog_hook_.Install(dialog, [this](UINT m, WPARAM w, LPARAM l) {
        return OnDialogMessage(m, w, l);
      });
  // The && skips the dialog hook if the button hook fails. On either failure the button hook comes
  // off and hwnd_ is cleared, so SetColour and OpenPalette then do nothing.
  if (!hooked) {
    hook_.Remove();
    hwnd_ = nullptr;
    return false;
  }
  ::InvalidateRect(hwnd_, nullptr, FALSE);
  return true;
}

void ColourButton::SetColour(COLORREF colour) {
  if (colour == colour_) return;
  colour_ = colour;
  if (hwnd_) ::InvalidateRect(hwnd_, nullptr, FALSE);
}

void ColourButton::OpenPalette() {
  if (hwnd_ == nullptr || !::IsWindowEnabled(hwnd_)) return;
  // At most one popup at a time; an open one is closed before the new one is made.
  popup_.reset();
  RECT bounds{};
  ::GetWindowRect(hwnd_, &bounds);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  // If the monitor lookup fails, this empty rectangle is what PalettePlacement receives as the
  // work area.
  control_logic::Rect work{};
  if (::GetMonitorInfoW(::MonitorFromRect(&bounds, MONITOR_DEFAULTTONEAREST), &monitor)) {
    work = FromRect(monitor.rcWork);
  }
  const control_logic::Point at =
      control_logic::PalettePlacement(FromRect(bounds), control_logic::PaletteSize(), work);
  PaletteRequest request;
  request.owner = ::GetAncestor(hwnd_, GA_ROOT);
  request.at = {at.x, at.y};
  request.current = colour_;
  request.other_label = other_label_;
  request.font = reinterpret_cast<HFONT>(::SendMessageW(hwnd_, WM_GETFONT, 0, 0));
  request.report_to = hwnd_;
  request.done_message = kMsgPaletteDone;
  // Each open gets a higher serial. A done message from a popup that was since replaced carries an
  // older number and is ignored by PaletteDone.
  request.serial = ++serial_;
  popup_ = PalettePopup::Open(std::move(request));
}

void ColourButton::PaletteDone(WPARAM serial) {
  if (!popup_ || popup_->Serial() != serial) return;  // an older popup's late word
  // The outcome is copied before the reset, because the reset destroys the popup. The modal colour
  // dialog then runs with no popup open.
  const PaletteOutcome outcome = popup_->Outcome();
  popup_.reset();
  switch (outcome.kind) {
    case PaletteOutcome::Kind::Colour:
      Choose(outcome.colour);
      break;
    case PaletteOutcome::Kind::Other:
      if (const std::optional<COLORREF> colour = AskColourDialog()) Choose(*colour);
      break;
    case PaletteOutcome::Kind::Dismissed:
      break;
  }
}

std::optional<COLORREF> ColourButton::AskColourDialog() const {
  CHOOSECOLORW choice{};
  choice.lStructSize = sizeof(choice);
  choice.hwndOwner = ::GetAncestor(hwnd_, GA_ROOT);
  choice.rgbResult = colour_;
  choice.lpCustColors = CustomColours().data();
  // CC_RGBINIT starts the dialog on rgbResult, the current colour. CC_FULLOPEN shows the
  // custom-colour part already open.
  choice.Flags = CC_FULLOPEN | CC_RGBINIT;
  // Cancel returns nothing, so the button keeps its colour and sends no notice.
  if (::ChooseColorW(&choice) == FALSE) return std::nullopt;
  return choice.rgbResult;
}

void ColourButton::Choose(COLORREF colour) {
  // The window may have gone while the colour dialog was open.
  if (hwnd_ == nullptr) return;
  // There is no comparison with the old colour, unlike SetColour, so choosing the shown colour
  // still notifies the dialog.
  colour_ = colour;
  ::InvalidateRect(hwnd_, nullptr, FALSE);
  ::SendMessageW(::GetParent(hwnd_), WM_COMMAND, MAKEWPARAM(id_, kColourButtonChanged),
                 reinterpret_cast<LPARAM>(hwnd_));
}

void ColourButton::Paint(HDC dc) const {
  RECT client{};
  ::GetClientRect(hwnd_, &client);
  // BST_PUSHED is set while the button is held down, whether by mouse or key.
  const bool pressed = (::SendMessageW(hwnd_, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
  const bool enabled = ::IsWindowEnabled(hwnd_) != FALSE;
  // A dark frame and a light ring keep any colour, black or white, apart from the skin; pressed,
  // the ring darkens.
  Frame(dc, client, RGB(48, 48, 48));
  RECT ring = client;
  ::InflateRect(&ring, -1, -1);
  Frame(dc, ring, pressed ? RGB(96, 96, 96) : RGB(224, 224, 224));
  RECT swatch = ring;
  ::InflateRect(&swatch, -1, -1);
  // A disabled button hides its colour behind the system button-face colour.
  Fill(dc, swatch, enabled ? colour_ : ::GetSysColor(COLOR_BTNFACE));
  // The focus rectangle sits one pixel inside the swatch. Fixed black text and white background
  // colours are set for DrawFocusRect, which draws with XOR.
  if (ShowsFocusCue(hwnd_)) {
    RECT focus = swatch;
    ::InflateRect(&focus, -1, -1);
    ::SetTextColor(dc, RGB(0, 0, 0));
    ::SetBkColor(dc, RGB(255, 255, 255));
    ::DrawFocusRect(dc, &focus);
  }
}

std::optional<LRESULT> ColourButton::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_PAINT: {
      const PaintScope paint(hwnd_);
      Paint(paint.Dc());
      return 0;
    }
    case kMsgPaletteDone:
      PaletteDone(wparam);
      return 0;
    // Clearing hwnd_ makes a Choose that returns from a still-open colour dialog do nothing.
    // Returning nullopt lets the window's own destruction continue.
    case WM_NCDESTROY:
      popup_.reset();
      hwnd_ = nullptr;
      return std::nullopt;
    default:
      return HandleButtonMessage(hook_, message, wparam, lparam);
  }
}

std::optional<LRESULT> ColourButton::OnDialogMessage(UINT message, WPARAM wparam,
                                                     LPARAM lparam) {
  // Only this button's BN_CLICKED is taken. Every other dialog message, including other buttons'
  // commands, passes on untouched.
  if (message != WM_COMMAND || hwnd_ == nullptr || reinterpret_cast<HWND>(lparam) != hwnd_ ||
      HIWORD(wparam) != BN_CLICKED) {
    return std::nullopt;
  }
  OpenPalette();
  return 0;
}

}  // namespace vendrel::controls
