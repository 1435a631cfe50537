// Scenes and profiles: the profile buttons, the profile menu and switching (SceneView), and what the
// profile dialog asks of the main window (ProfileDialogHost).
#include "app/main_window/win32/main_dialog.h"

#include <iterator>

#include "app/main_window/main_window_commands.h"
#include "app/main_window/win32/label_look.h"
#include "platform/win32/wide_text.h"
#include "keys/profile_key_table.h"

namespace vendrel::app {
namespace {

using controls::ImageButton;
using platform::win32::WideFrom;

// A button's index in this array is the profile it selects, so kIdProfile1 stands for profile 0.
constexpr int kProfileButtons[] = {kIdProfile1, kIdProfile2, kIdProfile3};
// Keeps the array length equal to the device's profile count, so the indexes used below stay
// within the keyboard's profiles.
static_assert(std::size(kProfileButtons) == keys::kDeviceProfileCount, "one button per profile");

}  // namespace

// Returns false while scenes_ is missing, so OnCommand falls back to OnKeyboardCommand. A profile
// button passes its index, e.g. kIdProfile2 calls OnProfileButton(1). The profile menu button
// opens the popup, and any other id is left to the switcher, whose answer is returned.
bool COrvaneDlg::OnProfileMenuCommand(int id) {
  if (!scenes_) return false;
  for (std::size_t i = 0; i < std::size(kProfileButtons); ++i) {
    if (id == kProfileButtons[i]) {
      scenes_->OnProfileButton(static_cast<int>(i));
      return true;
    }
  }
  if (id == kIdProfileMenu) {
    profile_menu_.Show(Hwnd());
    return true;
  }
  return scenes_->OnProfileMenuCommand(id);
}

// Only the button whose index equals profile is selected. Passing -1, the no-link value of
// ActiveProfile, deselects all three.
void COrvaneDlg::MarkActiveProfile(int profile) {
  for (std::size_t i = 0; i < std::size(kProfileButtons); ++i) {
    if (ImageButton* b = picture_.Button(kProfileButtons[i])) {
      b->SetSelected(static_cast<int>(i) == profile);
    }
  }
}

// ---- SceneView ------------------------------------------------------------------------------

bool COrvaneDlg::EditorOpen() { return composite_ && composite_->IsOpen(); }

// Reads the shared atomic flag that the script state and the game following also read.
bool COrvaneDlg::MainSettingsChanged() { return flags_.settings_changed.load(); }

void COrvaneDlg::ApplyMainSettings() { logic_.Apply(); }

void COrvaneDlg::SetSettingsChanged(bool changed) { logic_.SetSettingsChanged(changed); }

void COrvaneDlg::RedrawKeyButtons() { picture_.Logic().RefreshCaptions(); }

// The popup is rebuilt first, then the profiles button's caption and tooltip are replaced with the
// menu's.
void COrvaneDlg::ShowProfileMenu(const ProfileMenu& menu) {
  profile_menu_.Rebuild(menu);
  if (ImageButton* profiles = picture_.Button(kIdProfiles)) {
    profiles->SetLabel(WideFrom(menu.caption), picture_.Font(L"Arial", 10), kLabelGrey);
    picture_.AddTooltip(profiles->Hwnd(), WideFrom(menu.tooltip));
  }
}

// When colour keys mode is on, it is toggled off. Otherwise only the switch text is reset to the
// function text.
void COrvaneDlg::ColourKeysModeOff() {
  KeyboardViewLogic& keyboard = picture_.Logic();
  if (keyboard.ColourKeysMode()) {
    keyboard.ToggleColourKeysMode();
  } else {
    SetColourKeysSwitchText(services_.Texts().Text(texts::TextKey::MAIN_SWITCH_FUNCTION_TEXT));
  }
}

void COrvaneDlg::ShowLightingOf(int profile) {
  if (lighting_) lighting_->Logic().ShowProfile(profile);
}

// False while the profile dialog has not been made.
bool COrvaneDlg::ProfileDialogChanged() {
  return profile_ && profile_->Logic().HasUnappliedChanges();
}

void COrvaneDlg::MarkProfileDialogRow(int profile) {
  if (profile_) profile_->Logic().OnSceneSwitched(profile);
}

// ---- ProfileDialogHost ----------------------------------------------------------------------

std::u16string COrvaneDlg::UserFolder() {
  // Returns an empty string when the user folder cannot be ensured, so callers must treat empty as
  // failure.
  store::SettingsFiles& settings = services_.Settings();
  return settings.EnsureUserFolder() ? settings.UserFolder() : std::u16string();
}

bool COrvaneDlg::CreateDefaultSettingsFile(const std::u16string& path) {
  return services_.Settings().CreateDefaultSettings(path, false);
}

// The keyboard is read first, then captions and the selected profile button follow the refreshed
// cache. write_pending_ remembers whether an unsent write was kept, so SettingsWritten can leave
// Apply enabled. An unreadable keyboard is reported in a message box.
void COrvaneDlg::RefreshCache() {
  const KeyboardRead read = services_.ConnectRefresh();
  picture_.Logic().RefreshCaptions();
  MarkActiveProfile(services_.ActiveProfile());
  write_pending_ = read == KeyboardRead::PendingKept;
  if (read == KeyboardRead::Unreadable) {
    ShowMessage(services_.Texts().Text(texts::TextKey::KEYBOARD_READ_FAILED));
  }
}

// The profile menu belongs to scene switching; its builder is reached through the services.
void COrvaneDlg::RebuildProfileMenu() { services_.RefreshProfileMenu(); }

// An unfinished write that the refresh kept is still to be sent: Apply stays for it.
void COrvaneDlg::SettingsWritten() { logic_.SetSettingsChanged(write_pending_); }

}  // namespace vendrel::app
