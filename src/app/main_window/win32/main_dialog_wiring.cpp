// What the main window hands to and asks of the parts it hosts: the lighting panel, the keyboard
// picture's refresh, the child dialogs and the message boxes.
#include "app/main_window/win32/main_dialog.h"

#include "platform/win32/wide_text.h"
#include "texts/language_file.h"

namespace vendrel::app {

using platform::win32::WideFrom;

// ---- lighting panel -------------------------------------------------------------------------

void COrvaneDlg::LayOutLightingPanel() {
  LightingParts* parts = services_.Lighting();
  if (parts == nullptr || lighting_) return;
  const int language = texts::LanguageValue(ini_, paths_.language_file);
  lighting_ = std::make_unique<CLightingPanel>(Hwnd(), Ini(), paths_.skin_folder, language,
                                               picture_, services_, *parts);
  lighting_->Logic().ReportUnwrittenFilesTo(
      [this](std::u16string_view path) { logic_.OnProgramFileNotWritten(path); });
}

void COrvaneDlg::RestoreDefaultLighting() {
  if (lighting_) lighting_->Logic().RestoreDefaults();
}

void COrvaneDlg::LoadLightingOnConnect(int active_profile) {
  if (lighting_) lighting_->Logic().LoadOnConnect(active_profile);
}

// ---- keyboard picture -----------------------------------------------------------------------

void COrvaneDlg::RefreshKeyButtons() { picture_.Logic().RefreshCaptions(); }

// ---- child dialogs --------------------------------------------------------------------------

void COrvaneDlg::CloseChildDialogs() {
  if (about_) about_->CanClose();
  if (composite_) composite_->CloseIfOpen();
  if (history_) history_->OnKeyboardChanged();  // Restore waits for a keyboard
  if (profile_) profile_->CloseIfOpen();
}

bool COrvaneDlg::ChildAgreesToClose(ChildDialog child) {
  if (child == ChildDialog::About) return about_ ? about_->CanClose() : true;
  // The history dialog is modal: its loop must end before the main window's can.
  if (child == ChildDialog::Composite && history_) history_->CloseIfOpen();
  if (child == ChildDialog::Composite && composite_) composite_->CloseIfOpen();
  if (child == ChildDialog::Profile && profile_) profile_->CloseIfOpen();
  // The update dialog is modal too: its loop must end before the main window's can.
  if (child == ChildDialog::Composite && update_) update_->CloseIfOpen();
  // So is the game profiles dialog; it needs no keyboard, so an unplug leaves it open.
  if (child == ChildDialog::Composite && game_profiles_) game_profiles_->CloseIfOpen();
  return true;
}

// ---- message boxes --------------------------------------------------------------------------

HWND COrvaneDlg::MessageOwner() const {
  return composite_ && composite_->IsOpen() && composite_->Hwnd() ? composite_->Hwnd() : Hwnd();
}

void COrvaneDlg::ShowMessage(std::u16string_view text) {
  ::MessageBoxW(MessageOwner(), WideFrom(text).c_str(), L"", MB_OK);
}

bool COrvaneDlg::AskYesNo(std::u16string_view text) {
  return ::MessageBoxW(MessageOwner(), WideFrom(text).c_str(),
                       TextW(texts::TextKey::MAIN_BOX_CAPTION).c_str(),
                       MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) == IDYES;
}

}  // namespace vendrel::app
