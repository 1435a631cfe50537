/*
 * Turns the update dialog's actions into file dialogs, settings backups and the start of an
 * update, reaching the window and the system only through the view and host interfaces. The chosen
 * program path is the one state kept between calls: ChooseProgram sets it, StartUpdate takes it,
 * CancelUpdate clears it, and OnOpen shows it again when the window reopens. StartUpdate checks
 * the file, then puts the keyboard into update mode, and only then starts the program.
 */
#include "app/update/update_dialog_logic.h"

#include <algorithm>
#include <utility>

#include "app/update/update_dialog_controls.h"

namespace vendrel::app {

using texts::LiveTextKey;
using texts::TextKey;

platform::FileDialogRequest BackupRequest() {
  platform::FileDialogRequest r;
  r.save = true;
  // Description and pattern pairs are separated by '|' and the list ends with '||': here .fwc
  // files, then all files.
  r.filter = u"(*.fwc)|*.fwc|(*.*)|*.*||";
  r.default_extension = u"fwc";
  r.proposed = u"*.fwc";
  r.overwrite_prompt = true;
  return r;
}

platform::FileDialogRequest UpdateProgramRequest(const std::u16string& package_folder,
                                                 const texts::TextSource& texts) {
  platform::FileDialogRequest r;
  // A '|' in an edited language file would split the description into a pattern of its own.
  std::u16string description = texts.Text(LiveTextKey::UPDATE_PROGRAM_FILES);
  std::replace(description.begin(), description.end(), u'|', u' ');
  // A description reading "Programs" gives the filter "Programs|*.exe||".
  r.filter = description + u"|*.exe||";
  r.default_extension = u"exe";
  // A pattern inside the folder opens the dialog there, showing the programs it holds.
  r.proposed = platform::JoinPath(package_folder, u"*.exe");
  return r;
}

std::u16string UpdateDialogCaption(int id, const texts::TextSource& texts) {
  for (const UpdateDialogControl& c : kUpdateDialogControls) {
    // Controls without a caption key, and ids missing from the table, fall through to an empty
    // string.
    if (c.id == id && c.caption) return texts.Text(*c.caption);
  }
  return {};
}

UpdateDialogLogic::UpdateDialogLogic(UpdateDialogView& view, UpdateDialogHost& host,
                                     platform::FileDialogs& dialogs,
                                     const platform::FileSystem& files,
                                     store::SettingsFiles& settings,
                                     const texts::TextSource& texts, std::u16string package_folder)
    : view_(view),
      host_(host),
      dialogs_(dialogs),
      files_(files),
      settings_(settings),
      texts_(texts),
      package_folder_(std::move(package_folder)) {}

void UpdateDialogLogic::OnOpen() { view_.ShowProgramPath(program_path_); }

void UpdateDialogLogic::Backup() {
  const auto path = dialogs_.Choose(BackupRequest());
  // A cancelled dialog or an empty path saves nothing and shows no message.
  if (!path || path->empty()) return;
  const bool saved = settings_.SaveSettingsFile(*path);
  view_.ShowMessage(texts_.Text(saved ? TextKey::MAIN_UPDATE_BACKUP_OK : TextKey::MAIN_UPDATE_BACKUP_NG));
}

void UpdateDialogLogic::ChooseProgram() {
  // A cancelled choice keeps the program chosen earlier.
  if (const auto path = dialogs_.Choose(UpdateProgramRequest(package_folder_, texts_))) {
    program_path_ = *path;
  }
  // The current folder is set to the package folder whether or not a program was chosen.
  host_.SetCurrentFolder(package_folder_);
  view_.ShowProgramPath(program_path_);
}

void UpdateDialogLogic::StartUpdate() {
  // Checked before the keyboard is touched, so a missing file never leaves it in update mode.
  if (program_path_.empty() || !files_.FileExists(program_path_)) {
    view_.ShowMessage(texts_.Text(TextKey::MAIN_UPDATE_ERROR_TEXT));
    return;
  }
  device::CommandSet* commands = host_.Commands();
  // No device link and a refused update mode give the same message; the chosen program stays for
  // another try.
  if (commands == nullptr || commands->EnterUpdateMode() != device::kOk) {
    view_.ShowMessage(texts_.Text(TextKey::MAIN_BOOT_ERROR_TEXT));
    return;
  }
  // The keyboard has left its normal operation: whatever the shell answers, this program is not
  // started a second time by another click.
  const std::u16string program = std::exchange(program_path_, std::u16string());
  // The label shows the now empty path before the shell is asked.
  view_.ShowProgramPath(program_path_);
  if (host_.StartProgram(program)) {
    // The dialog closes only when the shell started the program; otherwise it stays open with no
    // program chosen.
    view_.CloseDialog();
  } else {
    view_.ShowMessage(texts_.Text(TextKey::MAIN_SHELL_ERROR_TEXT));
  }
}

void UpdateDialogLogic::CancelUpdate() {
  // Only the Cancel button forgets the program; Escape and CloseIfOpen go through CloseDialog
  // alone and keep it.
  program_path_.clear();
  view_.CloseDialog();
}

}  // namespace vendrel::app
