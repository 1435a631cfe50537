/*
 * Runs a Win32 dialog from a resource template and, when given a skin file, draws it as a
 * picture-shaped window: InitialiseSkin on WM_INITDIALOG loads the background and the mask, sizes
 * the window to the picture and clips it to the mask's region. DialogProc ties the window to its
 * object through DWLP_USER and hands messages to Dispatch, which offers them to the overridable
 * handlers before the skin's own painting and dragging. DoModal runs its own message loop until
 * EndModal clears modal_running_. The background bitmap is dropped while the window is hidden and
 * loaded again when it is shown or painted.
 */
#include "skin/ui/base_dialog.h"

#include <algorithm>
#include <vector>

#include "controls/paint_scope.h"
#include "controls/sheet_surface.h"
#include "platform/win32/process_fatal_exit.h"
#include "skin/mask_region.h"

namespace vendrel::skin {

using controls::UniqueRegion;
using platform::win32::WideFrom;

// ini_ built in place makes the dialog skinned throughout Dispatch.
CBaseDialog::CBaseDialog(int resource_id, HWND parent, platform::IniProfile& ini,
                         const std::u16string& skin_file, const std::u16string& skin_folder)
    : resource_id_(resource_id), parent_(parent), ini_(std::in_place, ini, skin_file),
      skin_folder_(skin_folder) {}

// ini_ stays empty: the system paints and moves this dialog.
CBaseDialog::CBaseDialog(int resource_id, HWND parent) : resource_id_(resource_id), parent_(parent) {}

// DWLP_USER is cleared first, so messages sent during DestroyWindow find no object and DialogProc
// answers them with FALSE.
CBaseDialog::~CBaseDialog() {
  if (hwnd_ != nullptr && ::IsWindow(hwnd_)) {
    ::SetWindowLongPtrW(hwnd_, DWLP_USER, 0);
    ::DestroyWindow(hwnd_);
  }
}

// hwnd_ is set by DialogProc on WM_INITDIALOG, inside CreateDialogParamW, so it is still null here
// when creation failed; a second call returns the existing window.
HWND CBaseDialog::Create() {
  if (hwnd_ != nullptr) return hwnd_;
  ::CreateDialogParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resource_id_), parent_,
                       &CBaseDialog::DialogProc, reinterpret_cast<LPARAM>(this));
  return hwnd_;
}

INT_PTR CBaseDialog::DoModal() {
  // Set before Create, so an EndModal called while the dialog is created clears it; the window is
  // then never shown and the loop never runs.
  modal_running_ = true;
  if (Create() == nullptr) return -1;
  if (modal_running_) ::ShowWindow(hwnd_, SW_SHOW);
  MSG msg;
  // GetMessageW gives 0 on WM_QUIT and -1 on error; both end the loop.
  while (modal_running_ && ::GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (PreTranslateMessage(msg)) continue;
    // Modeless dialogs of the program (the about box) share this loop: each gets its keyboard
    // handling (Enter, Escape, Tab) from its own top-level window.
    HWND top = msg.hwnd ? ::GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    if (::IsDialogMessageW(top ? top : hwnd_, &msg)) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  return modal_result_;
}

INT_PTR CBaseDialog::DoModalOverOwner() {
  // The owner is disabled for the whole loop and enabled again before it is brought to the front.
  if (parent_ != nullptr) ::EnableWindow(parent_, FALSE);
  const INT_PTR result = DoModal();
  if (parent_ != nullptr) {
    ::EnableWindow(parent_, TRUE);
    ::SetForegroundWindow(parent_);
  }
  return result;
}

// Loads only when no picture is held and InitialiseSkin has recorded a file name.
void CBaseDialog::ReloadBackground() {
  if (background_ || background_file_.empty()) return;
  // A picture that cannot be read any more leaves the window without a background, not the
  // program without a window.
  background_ = controls::LoadPictureFile(WideFrom(skin_folder_ + background_file_));
}

void CBaseDialog::PaintBackground(HDC dc) {
  // Shown some other way than through ShowWindow: the picture comes with the first paint.
  ReloadBackground();
  if (!background_ || dc == nullptr) return;
  controls::UniqueMemoryDc source(::CreateCompatibleDC(dc));
  controls::ScopedSelect select(source.get(), background_.get());
  BITMAP info{};
  ::GetObjectW(background_.get(), sizeof(info), &info);
  ::BitBlt(dc, 0, 0, info.bmWidth, info.bmHeight, source.get(), 0, 0, SRCCOPY);
}

void CBaseDialog::EndModal(INT_PTR result) {
  modal_result_ = result;
  modal_running_ = false;
  // Wakes the loop so that it sees the end at once.
  if (hwnd_) ::PostMessageW(hwnd_, WM_NULL, 0, 0);
}

bool CBaseDialog::InitialiseSkin() {
  const std::u16string main = Ini().GetString(u"SCREEN", u"Main").value_or(u"");
  // The mask defaults to the main picture.
  const std::u16string mask = Ini().GetString(u"SCREEN", u"Mask", main).value_or(u"");
  int width = 0, height = 0;
  background_ = controls::LoadPictureFile(WideFrom(skin_folder_ + main), &width, &height);
  background_file_ = main;
  // The mask gives the window its shape and is not needed after that.
  const controls::UniqueBitmap mask_picture = controls::LoadPictureFile(WideFrom(skin_folder_ + mask));
  // All three are checked after both loads; false makes OnInitDialog end the process.
  if (main.empty() || !background_ || !mask_picture) return false;

  // The template's size is a placeholder: the background sets it. Keep the window's centre where
  // the template put it (centred dialogs stay centred) and keep it on the work area.
  RECT r{};
  ::GetWindowRect(hwnd_, &r);
  RECT work{};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  // For example, a template spanning x 700 to 1100 has its centre at 900; a 600-wide picture gives
  // left 600, and a work area ending at 1024 moves it to min(600, 424) = 424.
  int left = (r.left + r.right) / 2 - width / 2;
  int top = (r.top + r.bottom) / 2 - height / 2;
  left = std::max<int>(work.left, std::min<int>(left, work.right - width));
  top = std::max<int>(work.top, std::min<int>(top, work.bottom - height));
  ::SetWindowPos(hwnd_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  UniqueRegion shape = RegionFromMask(mask_picture.get());
  // When no region can be built from the mask, an empty region is set instead.
  if (!shape) shape.reset(::CreateRectRgn(0, 0, 0, 0));
  // The window owns the region from here on.
  ::SetWindowRgn(hwnd_, shape.release(), TRUE);
  return true;
}

// Only the background is held; the mask picture was freed at the end of InitialiseSkin.
void CBaseDialog::ReleaseBitmaps() { background_.reset(); }

// Reads the mask as 32-bit top-down pixels and hands MaskRuns only the low 24 colour bits. The
// runs become one-row rectangles, turned into regions piece by piece through RegionPieces and
// joined with RGN_OR.
UniqueRegion RegionFromMask(HBITMAP mask) {
  BITMAP info{};
  if (::GetObjectW(mask, sizeof(info), &info) == 0) return {};
  const int width = info.bmWidth;
  // A negative height marks a bitmap stored top-down; its absolute value is the row count.
  const int height = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
  if (width <= 0 || height <= 0) return {};

  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
  bi.bmiHeader.biWidth = width;
  bi.bmiHeader.biHeight = -height;  // top-down rows
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  // The pixel count is multiplied in size_t, not int.
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  HDC screen = ::GetDC(nullptr);
  const int rows = ::GetDIBits(screen, mask, 0, static_cast<UINT>(height), pixels.data(), &bi,
                               DIB_RGB_COLORS);
  ::ReleaseDC(nullptr, screen);
  // Fewer rows than asked for gives no region.
  if (rows != height) return {};

  const std::vector<MaskRun> runs = MaskRuns(width, height, [&](int x, int y) {
    return pixels[static_cast<std::size_t>(y) * width + x] & 0xFFFFFFu;
  });
  if (runs.empty()) return {};

  UniqueRegion whole;
  std::vector<std::uint8_t> buffer;
  for (const auto piece : RegionPieces(runs)) {
    // RGNDATA is a header followed by nCount RECTs; the zeroed buffer is sized for exactly that.
    buffer.assign(sizeof(RGNDATAHEADER) + piece.size() * sizeof(RECT), 0);
    auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
    data->rdh.dwSize = sizeof(RGNDATAHEADER);
    data->rdh.iType = RDH_RECTANGLES;
    data->rdh.nCount = static_cast<DWORD>(piece.size());
    data->rdh.rcBound = {0, 0, width, height};
    auto* rects = reinterpret_cast<RECT*>(data->Buffer);
    for (std::size_t i = 0; i < piece.size(); ++i) {
      // A run on row 5 gives a rectangle from y 5 to y 6, one pixel high.
      rects[i] = {piece[i].left, piece[i].y, piece[i].right, piece[i].y + 1};
    }
    UniqueRegion part(::ExtCreateRegion(nullptr, static_cast<DWORD>(buffer.size()), data));
    // A piece whose region cannot be made is left out, and the shape is built from the rest.
    if (!part) continue;
    if (!whole) {
      whole = std::move(part);
    } else {
      ::CombineRgn(whole.get(), whole.get(), part.get(), RGN_OR);
    }
  }
  return whole;
}

BOOL CBaseDialog::OnInitDialog() {
  // A skinned dialog whose skin cannot load ends the process; TRUE lets the system set the default
  // focus.
  if (ini_ && !InitialiseSkin()) platform::win32::ExitFatally();
  return TRUE;
}

// Only OK drops the background before closing.
void CBaseDialog::OnOK() {
  ReleaseBitmaps();
  if (modal_running_) {
    EndModal(IDOK);
  } else {
    ::ShowWindow(hwnd_, SW_HIDE);
  }
}

void CBaseDialog::OnCancel() {
  if (modal_running_) {
    EndModal(IDCANCEL);
  } else {
    ::ShowWindow(hwnd_, SW_HIDE);
  }
}

bool CBaseDialog::PreTranslateMessage(MSG&) { return false; }

// OK is handled only for BN_CLICKED; Cancel for any notification code.
bool CBaseDialog::OnCommand(int id, int code, HWND) {
  if (id == IDOK && code == BN_CLICKED) {
    OnOK();
    return true;
  }
  if (id == IDCANCEL) {
    OnCancel();
    return true;
  }
  return false;
}

bool CBaseDialog::OnTimer(UINT_PTR) { return false; }

bool CBaseDialog::OnNotify(int, NMHDR&, LRESULT&) { return false; }

bool CBaseDialog::OnSysCommand(UINT) { return false; }

bool CBaseDialog::OnClose() {
  OnCancel();
  return true;
}

INT_PTR CBaseDialog::HandleMessage(UINT, WPARAM, LPARAM, bool&) { return 0; }

INT_PTR CALLBACK CBaseDialog::DialogProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  CBaseDialog* self = nullptr;
  // WM_INITDIALOG carries the object pointer passed to CreateDialogParamW; messages sent before it
  // find DWLP_USER still 0.
  if (message == WM_INITDIALOG) {
    self = reinterpret_cast<CBaseDialog*>(lparam);
    self->hwnd_ = hwnd;
    ::SetWindowLongPtrW(hwnd, DWLP_USER, reinterpret_cast<LONG_PTR>(self));
  } else {
    self = reinterpret_cast<CBaseDialog*>(::GetWindowLongPtrW(hwnd, DWLP_USER));
  }
  if (self == nullptr) return FALSE;
  return self->Dispatch(message, wparam, lparam);
}

// A dialog procedure returns TRUE for a handled message and leaves the real result in
// DWLP_MSGRESULT, which handled_with sets.
INT_PTR CBaseDialog::Dispatch(UINT message, WPARAM wparam, LPARAM lparam) {
  // Marks a typed handler's answer as handled (0 as the message's result unless it gave one).
  const auto handled_with = [this](LRESULT result) {
    ::SetWindowLongPtrW(hwnd_, DWLP_MSGRESULT, result);
    return TRUE;
  };
  switch (message) {
    case WM_COMMAND:
      return OnCommand(LOWORD(wparam), HIWORD(wparam), reinterpret_cast<HWND>(lparam))
                 ? handled_with(0)
                 : FALSE;
    case WM_TIMER:
      return OnTimer(static_cast<UINT_PTR>(wparam)) ? handled_with(0) : FALSE;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lparam);
      LRESULT result = 0;
      if (header == nullptr || !OnNotify(static_cast<int>(wparam), *header, result)) return FALSE;
      return handled_with(result);
    }
    case WM_SYSCOMMAND:
      // The low four bits of a system command are used by the system, so they are masked off
      // before the handler compares it.
      return OnSysCommand(static_cast<UINT>(wparam & 0xFFF0)) ? handled_with(0) : FALSE;
    case WM_CLOSE:
      return OnClose() ? handled_with(0) : FALSE;
    default:
      break;
  }

  // For a skinned dialog the background is loaded before HandleMessage sees a show and dropped
  // after it sees a hide, so a hidden dialog holds no bitmap.
  const bool skinned_show = ini_.has_value() && message == WM_SHOWWINDOW;
  if (skinned_show && wparam != FALSE) ReloadBackground();
  bool handled = false;
  const INT_PTR result = HandleMessage(message, wparam, lparam, handled);
  if (skinned_show && wparam == FALSE) background_.reset();
  if (handled) {
    // A dialog procedure answers the colour messages with the brush itself.
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) return result;
    return handled_with(result);
  }
  // Reached only when HandleMessage left WM_INITDIALOG unhandled.
  if (message == WM_INITDIALOG) return OnInitDialog();
  if (!ini_) return FALSE;  // plain windows: the system paints and moves them

  switch (message) {
    // A nonzero result says the background is erased, leaving all drawing to WM_PAINT.
    case WM_ERASEBKGND:
      ::SetWindowLongPtrW(hwnd_, DWLP_MSGRESULT, 1);
      return TRUE;
    // The frame is not drawn; the skin is the whole window.
    case WM_NCPAINT:
      return TRUE;
    case WM_PAINT: {
      const controls::PaintScope paint(hwnd_);
      PaintBackground(paint.Dc());
      return TRUE;
    }
    case WM_PRINTCLIENT:
      // Children without a background of their own ask for the skin behind them.
      PaintBackground(reinterpret_cast<HDC>(wparam));
      return TRUE;
    // WM_NCLBUTTONDOWN with HTCAPTION starts the system's own move loop; capture is released first
    // so the system can take it.
    case WM_LBUTTONDOWN:
      // Dragging by the window's own surface, as if by a caption.
      ::ReleaseCapture();
      ::SendMessageW(hwnd_, WM_NCLBUTTONDOWN, HTCAPTION, 0);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace vendrel::skin
