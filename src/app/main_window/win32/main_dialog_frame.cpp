// The main window's frame: its style bits, its icons, its tag, showing and hiding it.
#include "app/main_window/win32/main_dialog.h"

#include "app/program/window_messages.h"

namespace vendrel::app {

void COrvaneDlg::ChangeFrameStyle(int which, LONG_PTR add, LONG_PTR remove) {
  const LONG_PTR style = ::GetWindowLongPtrW(Hwnd(), which);
  ::SetWindowLongPtrW(Hwnd(), which, (style & ~remove) | add);
}

void COrvaneDlg::PrepareFrame() {
  // A tool window has no taskbar button: the window waits in the tray.
  ChangeFrameStyle(GWL_EXSTYLE, WS_EX_TOOLWINDOW, WS_EX_APPWINDOW);
  // The tag a second instance looks for when it hands over its command line.
  ::SetWindowLongPtrW(Hwnd(), GWLP_USERDATA, static_cast<LONG_PTR>(kTagMain));
  ChangeFrameStyle(GWL_STYLE, WS_MINIMIZEBOX | WS_SYSMENU, 0);
}

void COrvaneDlg::SetWindowIcons(int icon_id) {
  HINSTANCE module = ::GetModuleHandleW(nullptr);
  big_icon_ = static_cast<HICON>(::LoadImageW(module, MAKEINTRESOURCEW(icon_id), IMAGE_ICON,
                                              ::GetSystemMetrics(SM_CXICON),
                                              ::GetSystemMetrics(SM_CYICON), LR_SHARED));
  small_icon_ = static_cast<HICON>(::LoadImageW(module, MAKEINTRESOURCEW(icon_id), IMAGE_ICON,
                                                ::GetSystemMetrics(SM_CXSMICON),
                                                ::GetSystemMetrics(SM_CYSMICON), LR_SHARED));
  ::SendMessageW(Hwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big_icon_));
  ::SendMessageW(Hwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small_icon_));
}

void COrvaneDlg::Hide() { ::ShowWindow(Hwnd(), SW_HIDE); }

void COrvaneDlg::HideWindow() { ::ShowWindow(Hwnd(), SW_HIDE); }

void COrvaneDlg::ShowAsApplicationWindow() {
  ChangeFrameStyle(GWL_EXSTYLE, WS_EX_APPWINDOW, WS_EX_TOOLWINDOW);
  ::ShowWindow(Hwnd(), ::IsIconic(Hwnd()) ? SW_RESTORE : SW_SHOW);
  ::SetForegroundWindow(Hwnd());
  // Apply runs on the busy worker: made now, while the user looks at the window, its thread
  // start is not paid between the click and the first packet, nor at start-up.
  Busy();
}

}  // namespace vendrel::app
