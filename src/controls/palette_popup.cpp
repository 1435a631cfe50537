/*
 * Shows a colour palette as a popup window owned by another window and reports a single choice.
 * Open registers the window class once, creates the window tied to this object through
 * GWLP_USERDATA, and shows it with focus; WindowProc then routes messages to Handle. Keys and the
 * pointer move highlighted_ or call Pick, while Escape, deactivation and WM_CANCELMODE finish with
 * an empty outcome. Finish runs once: it stores the outcome, hides the window and posts
 * done_message to report_to with the request's serial. The window itself stays until the object is
 * destroyed.
 */
#include "controls/palette_popup.h"

#include <optional>
#include <utility>

#include "control_logic/palette_geometry.h"
#include "controls/paint_scope.h"

namespace vendrel::controls {
namespace {

namespace geometry = control_logic;

constexpr wchar_t kClassName[] = L"VendrelColourPalette";

// Registered on first use, once for the process.
bool RegisterPaletteClass(WNDPROC procedure) {
  // The function-local static runs its initialiser once per process, so the procedure passed on
  // the first call is the one registered. If registration fails, the atom stays 0 and every later
  // call also returns false.
  static const ATOM atom = [procedure] {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof(window_class);
    window_class.style = CS_DROPSHADOW;
    window_class.lpfnWndProc = procedure;
    window_class.hInstance = ::GetModuleHandleW(nullptr);
    window_class.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    window_class.lpszClassName = kClassName;
    return ::RegisterClassExW(&window_class);
  }();
  return atom != 0;
}

RECT ToRect(const geometry::Rect& r) { return {r.left, r.top, r.right, r.bottom}; }

// DC_BRUSH paints with the colour set by SetDCBrushColor, so no brush is created or deleted for
// each fill.
void Fill(HDC dc, const RECT& area, COLORREF colour) {
  ::SetDCBrushColor(dc, colour);
  ::FillRect(dc, &area, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
}

void Frame(HDC dc, const RECT& area, COLORREF colour) {
  ::SetDCBrushColor(dc, colour);
  ::FrameRect(dc, &area, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
}

RECT Inset(RECT r, int by) {
  ::InflateRect(&r, -by, -by);
  return r;
}

geometry::Point PointOf(LPARAM lparam) {
  // The casts to short keep positions to the left of or above the window negative; for example, a
  // low word of 0xFFFB gives -5.
  return {static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
}

std::optional<geometry::PaletteKey> KeyOf(WPARAM virtual_key) {
  switch (virtual_key) {
    case VK_LEFT: return geometry::PaletteKey::Left;
    case VK_RIGHT: return geometry::PaletteKey::Right;
    case VK_UP: return geometry::PaletteKey::Up;
    case VK_DOWN: return geometry::PaletteKey::Down;
    case VK_HOME: return geometry::PaletteKey::Home;
    case VK_END: return geometry::PaletteKey::End;
    default: return std::nullopt;
  }
}

}  // namespace

PalettePopup::PalettePopup(PaletteRequest request)
    : request_(std::move(request)),
      highlighted_(geometry::PaletteIndexOf(static_cast<std::uint32_t>(request_.current))) {}

std::unique_ptr<PalettePopup> PalettePopup::Open(PaletteRequest request) {
  if (!RegisterPaletteClass(&PalettePopup::WindowProc)) return nullptr;
  std::unique_ptr<PalettePopup> popup(new PalettePopup(std::move(request)));
  const geometry::Size size = geometry::PaletteSize();
  // Its window is known to the popup from WM_NCCREATE on (window_ is set there).
  ::CreateWindowExW(WS_EX_TOOLWINDOW, kClassName, L"", WS_POPUP, popup->request_.at.x,
                    popup->request_.at.y, size.width, size.height, popup->request_.owner,
                    nullptr, ::GetModuleHandleW(nullptr), popup.get());
  // window_ is set only in WM_NCCREATE, so a failed creation leaves it empty, and returning
  // deletes the popup.
  if (!popup->window_) return nullptr;
  ::ShowWindow(popup->Hwnd(), SW_SHOW);
  ::SetForegroundWindow(popup->Hwnd());
  ::SetFocus(popup->Hwnd());
  return popup;
}

PalettePopup::~PalettePopup() {
  finished_ = true;  // its deactivation while it goes is no choice
  // finished_ is already set at this point, so a WM_ACTIVATE sent while the window goes cannot
  // post a report.
  window_.reset();
}

LRESULT CALLBACK PalettePopup::WindowProc(HWND hwnd, UINT message, WPARAM wparam,
                                          LPARAM lparam) {
  // Messages that arrive before WM_NCCREATE find no object in GWLP_USERDATA and go to
  // DefWindowProcW below.
  if (message == WM_NCCREATE) {
    auto* self = static_cast<PalettePopup*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->window_.reset(hwnd);
  }
  auto* self = reinterpret_cast<PalettePopup*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (self == nullptr) return ::DefWindowProcW(hwnd, message, wparam, lparam);
  if (message == WM_NCDESTROY) {
    // Gone with its owner, or destroyed by the popup's end: either way nothing to destroy later.
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    // This uses release rather than reset because the window is already being destroyed and must
    // not be destroyed a second time.
    self->window_.release();
    return ::DefWindowProcW(hwnd, message, wparam, lparam);
  }
  return self->Handle(message, wparam, lparam);
}

LRESULT PalettePopup::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
  HWND hwnd = Hwnd();
  switch (message) {
    case WM_PAINT: {
      const PaintScope paint(hwnd);
      Paint(paint.Dc());
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_GETDLGCODE:
      // The program's message loop runs every top window's keys through the dialog manager;
      // the palette keeps all of them.
      return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN:
      // Arrows, Home and End move the highlight through PaletteMove; keys other than these and
      // Enter, Space or Escape are ignored.
      if (const std::optional<geometry::PaletteKey> key = KeyOf(wparam)) {
        Highlight(geometry::PaletteMove(highlighted_, *key));
      } else if (wparam == VK_RETURN || wparam == VK_SPACE) {
        Pick(highlighted_);
      } else if (wparam == VK_ESCAPE) {
        Finish({});
      }
      return 0;
    case WM_MOUSEMOVE: {
      const int item = geometry::PaletteItemAt(PointOf(lparam));
      // When the pointer is over a gap between items, the last highlight stays.
      if (item != geometry::kPaletteNone) Highlight(item);
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // A pick needs the press to land on the popup, so a button release whose press happened
      // elsewhere chooses nothing.
      pressed_ = true;
      return 0;
    case WM_LBUTTONUP:
      // Pick ignores kPaletteNone, so releasing over a gap leaves the popup open.
      if (pressed_) Pick(geometry::PaletteItemAt(PointOf(lparam)));
      pressed_ = false;
      return 0;
    case WM_ACTIVATE:
      // Activating another window, for example by clicking outside, ends the popup with nothing
      // chosen.
      if (LOWORD(wparam) == WA_INACTIVE) Finish({});
      return 0;
    case WM_CANCELMODE:
      Finish({});
      return 0;
    default:
      return ::DefWindowProcW(hwnd, message, wparam, lparam);
  }
}

void PalettePopup::Paint(HDC dc) const {
  RECT client{};
  ::GetClientRect(Hwnd(), &client);
  Fill(dc, client, ::GetSysColor(COLOR_MENU));
  Frame(dc, client, ::GetSysColor(COLOR_3DSHADOW));
  const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
  for (int k = 0; k < geometry::kPaletteCellCount; ++k) {
    const RECT cell = ToRect(geometry::PaletteCellRect(k));
    if (k == highlighted_) {
      Frame(dc, cell, highlight);
      // Two frames at insets 0 and 1 make a highlight ring two pixels wide around the swatch,
      // which starts at inset 2.
      Frame(dc, Inset(cell, 1), highlight);
    }
    const RECT swatch = Inset(cell, 2);
    Fill(dc, swatch, static_cast<COLORREF>(geometry::kPaletteColours[static_cast<std::size_t>(k)]));
    Frame(dc, swatch, ::GetSysColor(COLOR_3DDKSHADOW));
  }

  RECT other = ToRect(geometry::PaletteOtherRect());
  ::DrawFrameControl(dc, &other, DFC_BUTTON, DFCS_BUTTONPUSH);
  // Without a font in the request, the stock GUI font is used; ScopedSelect puts the DC's previous
  // font back at the end of Paint.
  HFONT font = request_.font ? request_.font : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
  ScopedSelect select(dc, font);
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
  RECT text = Inset(other, 2);
  ::DrawTextW(dc, request_.other_label.c_str(), static_cast<int>(request_.other_label.size()),
              &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  // The Other button shows its highlight as a focus rectangle inside its frame rather than as a
  // coloured ring.
  if (highlighted_ == geometry::kPaletteOther) {
    const RECT focus = Inset(other, 3);
    ::DrawFocusRect(dc, &focus);
  }
}

void PalettePopup::Highlight(int item) {
  if (item == highlighted_) return;
  highlighted_ = item;
  ::InvalidateRect(Hwnd(), nullptr, FALSE);
}

// Items that are neither Other nor a cell index, such as kPaletteNone, are ignored and do not
// finish the popup.
void PalettePopup::Pick(int item) {
  if (item == geometry::kPaletteOther) {
    Finish({PaletteOutcome::Kind::Other, 0});
  } else if (item >= 0 && item < geometry::kPaletteCellCount) {
    Finish({PaletteOutcome::Kind::Colour,
            static_cast<COLORREF>(geometry::kPaletteColours[static_cast<std::size_t>(item)])});
  }
}

void PalettePopup::Finish(PaletteOutcome outcome) {
  // Hiding the active popup deactivates it, which brings WM_ACTIVATE back here, and finished_
  // keeps this to a single report.
  if (finished_) return;
  finished_ = true;
  // The message is posted, so report_to handles it after this handler has returned; the serial in
  // wparam identifies which request finished.
  outcome_ = outcome;
  ::ShowWindow(Hwnd(), SW_HIDE);
  ::PostMessageW(request_.report_to, request_.done_message, request_.serial, 0);
}

}  // namespace vendrel::controls
