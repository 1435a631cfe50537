/*
 * Runs the about box. Show creates the window, fills its caption, button, both text fields and the
 * link from the text source, and then brings it to the front. OK, Cancel and CanClose only hide
 * the window; they never destroy it. A command from the link control hands link_ to the shell's
 * "open" verb, and every other command goes to the base dialog.
 */
#include "app/about/win32/about_dialog.h"

#include <shellapi.h>

#include "app/program/resource_ids.h"
#include "platform/win32/wide_text.h"

namespace vendrel::app {

CAboutDlg::CAboutDlg(const texts::TextSource& texts, std::wstring link)
    : CBaseDialog(IDD_ABOUTBOX, nullptr), texts_(texts), link_(std::move(link)) {}

void CAboutDlg::Show() {
  // If Create returns null, Show returns without filling or showing anything. Otherwise Fill runs
  // on every Show, so a changed link or changed texts appear the next time the box opens.
  if (Create() == nullptr) return;
  Fill();
  ::ShowWindow(Hwnd(), SW_SHOW);
  ::SetForegroundWindow(Hwnd());
}

bool CAboutDlg::CanClose() {
  if (Hwnd()) ::ShowWindow(Hwnd(), SW_HIDE);
  return true;
}

void CAboutDlg::Fill() {
  using platform::win32::WideFrom;
  ::SetWindowTextW(Hwnd(), WideFrom(texts_.Text(texts::LiveTextKey::ABOUT_CAPTION)).c_str());
  ::SetDlgItemTextW(Hwnd(), IDOK, WideFrom(texts_.Text(texts::LiveTextKey::ABOUT_OK)).c_str());
  ::SetDlgItemTextW(Hwnd(), IDC_ABOUT_TEXT1,
                    WideFrom(texts_.Text(texts::LiveTextKey::GUANYU_JIESHAO)).c_str());
  ::SetDlgItemTextW(Hwnd(), IDC_ABOUT_TEXT2,
                    WideFrom(texts_.Text(texts::LiveTextKey::GUANYU_BANQUAN)).c_str());
  ::SetDlgItemTextW(Hwnd(), IDC_ABOUT_LINK, link_.c_str());
}

BOOL CAboutDlg::OnInitDialog() {
  ::SendDlgItemMessageW(Hwnd(), IDC_ABOUT_ICON, STM_SETICON,
                        reinterpret_cast<WPARAM>(::LoadIconW(::GetModuleHandleW(nullptr),
                                                             MAKEINTRESOURCEW(IDI_DISCONNECTED))),
                        0);
  return TRUE;
}

void CAboutDlg::OnOK() { ::ShowWindow(Hwnd(), SW_HIDE); }

void CAboutDlg::OnCancel() { ::ShowWindow(Hwnd(), SW_HIDE); }

// IDOK hides the box through OnOK. The link control opens link_ with the shell's "open" verb.
// Every other id, Cancel included, goes to the base dialog.
bool CAboutDlg::OnCommand(int id, int code, HWND control) {
  switch (id) {
    case IDOK:
      OnOK();
      return true;
    case IDC_ABOUT_LINK:
      ::ShellExecuteW(nullptr, L"open", link_.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
      return true;
    default:
      return CBaseDialog::OnCommand(id, code, control);
  }
}

}  // namespace vendrel::app
