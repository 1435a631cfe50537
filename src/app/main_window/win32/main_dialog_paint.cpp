// What the main window paints itself, and the looks it holds only while it is on the screen.
#include "app/main_window/win32/main_dialog.h"

#include "controls/paint_scope.h"

namespace vendrel::app {

bool COrvaneDlg::PaintMinimised() {
  if (!::IsIconic(Hwnd())) return false;
  const controls::PaintScope paint(Hwnd());
  RECT r{};
  ::GetClientRect(Hwnd(), &r);
  const int cx = ::GetSystemMetrics(SM_CXICON), cy = ::GetSystemMetrics(SM_CYICON);
  if (paint.Dc() != nullptr) {
    ::DrawIcon(paint.Dc(), (r.right - cx + 1) / 2, (r.bottom - cy + 1) / 2, big_icon_);
  }
  return true;
}

void COrvaneDlg::OnShowWindow(bool shown) {
  if (shown) {
    LoadStateSheets();  // the background is back already; the other looks at their first draw
  } else {
    // Going to the tray (the base drops the background itself right after).
    picture_.Rest();
  }
}

}  // namespace vendrel::app
