// The main window's commands: buttons, menu items and accelerators, sent on to whoever serves them.
#include "app/main_window/win32/main_dialog.h"

#include <shellapi.h>

#include "app/main_window/main_window_commands.h"
#include "app/main_window/main_window_controls.h"
#include "app/main_window/win32/popup_items.h"
#include "controls/popup_menu.h"
#include "platform/win32/wide_text.h"
#include "keys/key_table.h"

namespace vendrel::app {

bool COrvaneDlg::OnCommand(int id, int code, HWND) {
  if (lighting_ && lighting_->OnCommand(id, code)) return true;
  // Clicks and menu or accelerator commands; other notifications keep their default treatment.
  if (code != BN_CLICKED && code != 0) return false;
  switch (ClassifyCommand(id)) {
    case MainWindowCommand::Apply: logic_.Apply(); break;
    case MainWindowCommand::Ok: OnOK(); break;
    case MainWindowCommand::Cancel: OnCancel(); break;
    case MainWindowCommand::RestoreDefaults: logic_.RestoreDefaults(); break;
    case MainWindowCommand::MainMenu: ShowMainMenu(); break;
    case MainWindowCommand::OpenLink: OpenLink(); break;
    case MainWindowCommand::Help: OpenHelp(); break;
    case MainWindowCommand::Minimise: ::PostMessageW(Hwnd(), WM_SYSCOMMAND, SC_MINIMIZE, 0); break;
    case MainWindowCommand::CloseProgram: logic_.CloseProgram(); break;
    case MainWindowCommand::Show: logic_.Show(); break;
    case MainWindowCommand::About: if (about_) about_->Show(); break;
    case MainWindowCommand::Profiles: if (profile_) profile_->Open(); break;
    case MainWindowCommand::Update: if (update_) update_->Open(); break;
    case MainWindowCommand::Import: if (transfer_) transfer_->Import(); break;
    case MainWindowCommand::Export: if (transfer_) transfer_->Export(); break;
    case MainWindowCommand::History: OpenHistory(); break;
    case MainWindowCommand::GameProfiles: OpenGameProfiles(); break;
    default:
      if (!OnProfileMenuCommand(id)) OnKeyboardCommand(id);
      break;
  }
  return true;
}

bool COrvaneDlg::OnKeyboardCommand(int id) {
  // While the light switch is on, the panel paints the key buttons and the Fn key.
  if (lighting_ && lighting_->Logic().OnKeyClick(id)) return true;
  KeyboardViewLogic& keyboard = picture_.Logic();
  const bool key_button = id >= kFirstKeyButtonId && id <= kLastKeyButtonId;
  if (key_button || keys::GKeyIndexOf(id)) {
    keyboard.KeyClick(id);
    return true;
  }
  switch (id) {
    case kIdMacroEdit: keyboard.OnMacroEditButton(); return true;
    case kIdColourSwitch: keyboard.ToggleColourKeysMode(); return true;
    case kIdFlip1:
    case kIdFlip2: keyboard.ToggleFlip(); return true;
    default: return false;
  }
}

void COrvaneDlg::ShowMainMenu() {
  controls::ShowPopupMenu(Hwnd(), kMainMenuId, PopupItems(kMainMenuItems, services_.Texts()),
                          controls::PopupStyle::Window);
}

void COrvaneDlg::OpenHelp() {
  // The parameters are the text "NULL", not a null pointer, and that is intended: the help viewer
  // that opens index.html has always been started from the main window with this very text as its
  // parameter and expects it there. Do not replace it with nullptr.
  ::ShellExecuteW(Hwnd(), L"open", L"index.html", L"NULL",
                  platform::win32::WideFrom(paths_.help_folder).c_str(), SW_SHOWNORMAL);
}

void COrvaneDlg::OpenLink() {
  ::ShellExecuteW(Hwnd(), L"open", link_.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace vendrel::app
