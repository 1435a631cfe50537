// The main window's controls placed from its skin, and the texts, labels and tooltips they show.
#include "app/main_window/win32/main_dialog.h"

#include "app/main_window/main_window_commands.h"
#include "app/main_window/main_window_controls.h"
#include "app/main_window/win32/label_look.h"
#include "platform/win32/wide_text.h"

namespace vendrel::app {
namespace {

using controls::ImageButton;
using platform::win32::WideFrom;

// Used when the SCREEN section has no Link entry.
constexpr std::u16string_view kDefaultLink = u"https://corvasse.example/vendrel";

}  // namespace

void COrvaneDlg::LoadStateSheets() {
  picture_.LoadSheets(Background(), BackgroundFile(), paths_.skin_folder);
}

void COrvaneDlg::ReadLink() {
  // When GetString yields nothing, the link becomes empty. An existing About dialog is updated so
  // that both windows show the same link.
  link_ = WideFrom(Ini().GetString(u"SCREEN", u"Link", kDefaultLink).value_or(u""));
  if (about_) about_->SetLink(link_);
}

// Buttons are placed first so that the Button lookups below find them, and each step is skipped
// when the skin has no such button. The link label and tooltip use whatever link_ ReadLink last
// stored.
void COrvaneDlg::PlaceControls() {
  picture_.PlaceButtons();
  if (ImageButton* link = picture_.Button(kIdLink)) {
    link->SetLabel(link_, picture_.Font(L"Tahoma", 8), kLabelGrey);
    picture_.AddTooltip(link->Hwnd(), link_);
  }
  if (ImageButton* version = picture_.Button(kIdVersion)) {
    version->SetLabel(TextW(texts::TextKey::MAIN_BUTTON_KORVEL_VER), picture_.Font(L"Verdana", 8),
                      kLabelGrey);
    ::EnableWindow(version->Hwnd(), FALSE);
  }
  if (ImageButton* profiles = picture_.Button(kIdProfiles)) {
    // Empty until ShowProfileMenu gives the button the menu's caption and tooltip.
    profiles->SetLabel(L"", picture_.Font(L"Arial", 10), kLabelGrey);
  }
  picture_.ShowStartState();
}

void COrvaneDlg::SetColourKeysSwitchText(std::u16string_view text) {
  picture_.SetColourKeysSwitchText(text);
}

// Every labelled control gets the same white Tahoma 9 label. Tooltips come from a separate table,
// so a control can have one without a label.
void COrvaneDlg::ApplyLabels() {
  HFONT label_font = picture_.Font(L"Tahoma", 9);
  for (const LabelledControl& c : kLabelledControls) {
    if (ImageButton* b = picture_.Button(c.id)) {
      b->SetLabel(TextW(c.text), label_font, RGB(255, 255, 255));
    }
  }
  for (const TooltipControl& c : kTooltipControls) {
    if (ImageButton* b = picture_.Button(c.id)) picture_.AddTooltip(b->Hwnd(), TextW(c.text));
  }
}

void COrvaneDlg::SetCaption(std::u16string_view caption) {
  ::SetWindowTextW(Hwnd(), WideFrom(caption).c_str());
}

// Without a system menu nothing is added; otherwise a separator goes in, followed by the About
// item that carries kSysCommandAbout.
void COrvaneDlg::AddAboutToSystemMenu() {
  HMENU system = ::GetSystemMenu(Hwnd(), FALSE);
  if (system == nullptr) return;
  ::AppendMenuW(system, MF_SEPARATOR, 0, nullptr);
  ::AppendMenuW(system, MF_STRING, kSysCommandAbout,
                TextW(texts::LiveTextKey::MENU_SYSTEM_ABOUT).c_str());
}

std::wstring COrvaneDlg::TextW(texts::TextKey key) { return WideFrom(services_.Texts().Text(key)); }

std::wstring COrvaneDlg::TextW(texts::LiveTextKey key) {
  return WideFrom(services_.Texts().Text(key));
}

}  // namespace vendrel::app
