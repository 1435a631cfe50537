// The main window's tray icon and the menu it opens.
#include "app/main_window/win32/main_dialog.h"

#include "app/main_window/main_window_commands.h"
#include "app/main_window/main_window_menus.h"
#include "app/main_window/win32/popup_items.h"
#include "app/program/window_messages.h"
#include "controls/popup_menu.h"
#include "platform/win32/wide_text.h"

namespace vendrel::app {

void COrvaneDlg::AddTrayIcon(int icon_id, std::u16string_view tooltip) {
  tray_.Add(Hwnd(), kTrayIconId, kMsgTrayCallback, icon_id, platform::win32::WideFrom(tooltip));
}

void COrvaneDlg::ChangeTrayIcon(int icon_id) { tray_.SetIcon(icon_id); }

void COrvaneDlg::RemoveTrayIcon() { tray_.Remove(); }

// The device events call this from their own threads; the logic changes the icon only when it
// differs.
void COrvaneDlg::SetTrayIcon(int icon_id) { logic_.SetTrayIcon(icon_id); }

void COrvaneDlg::OnTrayNotification(std::uintptr_t mouse_message) {
  switch (ClassifyTrayNotification(mouse_message)) {
    case TrayAction::ShowMenu: ShowTrayMenu(); break;
    case TrayAction::Open: ::SendMessageW(Hwnd(), WM_COMMAND, kCmdOpen, 0); break;
    case TrayAction::None: break;
  }
}

void COrvaneDlg::ShowTrayMenu() {
  controls::ShowPopupMenu(Hwnd(), kTrayMenuId, PopupItems(kTrayMenuItems, services_.Texts()),
                          controls::PopupStyle::Tray);
}

}  // namespace vendrel::app
