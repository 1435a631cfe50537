/*
 * Drives the key-setting dialog without Win32. Open reads the slot's stored assignment, remembers
 * its type and value, and shows the tab for it. Tab buttons, captured keys and Clear change a
 * pending type and enable Apply. Apply builds a record from the pending type and the tab's inputs,
 * writes it to the store, and tells the host. Capture hooks are installed only while the
 * single-key tab shows, and a flag keeps each install and each removal to one call. Apart from
 * Open and the two hook callbacks, every public entry point returns at once while the dialog is
 * closed.
 */
#include "app/key_dialog/composite_dialog_logic.h"

#include <algorithm>
#include <optional>

#include "keys/assignment_tables.h"
#include "keys/profile_key_table.h"
#include "store/assignment_model.h"

namespace vendrel::app {
namespace {

using keys::AssignmentType;

using platform::kKeyDataReleased;
using platform::kKeyDataWasDown;
// Compared in OnCaptureKey so that Print Screen is taken even though it arrives as a release.
constexpr keys::KeyCode kPrintScreen = 0x137;
// The low-level hook's virtual keys and the keys they stand for.
using platform::kVkApps;
using platform::kVkLeftWindows;
// ORed onto the low byte of a Windows or App virtual key to form the key code that TakeKey stores.
constexpr keys::KeyCode kExtended = 0x100;

// Media keys are matched by code against the table so that single-key capture does not take them.
bool IsMediaKey(keys::KeyCode key) {
  return std::any_of(keys::kMediaTable.begin(), keys::kMediaTable.end(),
                     [key](const keys::MediaFunction& m) { return m.code == key; });
}

// The types this dialog makes; a record of any other type is only replaced on purpose.
bool MadeByDialog(AssignmentType type) {
  return type == AssignmentType::Default || type == AssignmentType::Key ||
         type == AssignmentType::Macro || type == AssignmentType::Media ||
         type == AssignmentType::Function;
}

// Turns a stored value into a box position: 3 with a count of 10 gives 3, while 12 gives -1, so
// the box shows no selection.
int PositionIn(std::uint32_t value, std::size_t count) {
  return value < count ? static_cast<int>(value) : -1;
}

}  // namespace

// Key, Default and every other unlisted type land on the single-key tab.
CompositeTab TabOfType(AssignmentType type) {
  switch (type) {
    case AssignmentType::Macro: return CompositeTab::Macro;
    case AssignmentType::Media: return CompositeTab::Media;
    case AssignmentType::Function: return CompositeTab::Function;
    default: return CompositeTab::SingleKey;
  }
}

CompositeDialogLogic::CompositeDialogLogic(CompositeDialogView& view, CompositeMacroTab& macro_tab,
                                           CompositeDialogHost& host, store::WorkingStore& store,
                                           const texts::TextTable& texts)
    : view_(view), macro_tab_(macro_tab), host_(host), store_(store), texts_(texts) {}

void CompositeDialogLogic::Open(std::size_t block, std::size_t slot, int control_id) {
  open_ = true;
  block_ = block;
  slot_ = slot;
  control_id_ = control_id;
  // Macro-edit mode is set only for the last id in kGKeyControlIds.
  macro_edit_ = control_id == keys::kGKeyControlIds.back();
  macro_tab_chosen_ = false;

  // The boxes are reset and the macro tab is refilled before the record is read, so a previous
  // opening's choices are not left showing.
  view_.SelectMedia(0);
  view_.SelectFunction(0);
  macro_tab_.Fill();

  const keys::KeyAssignment current = store::ReadAssignment(store_, block, slot);
  // pending_ is what Apply would write; opened_type_ and initial_value_ keep the stored record,
  // both to compare against and to restore values the inputs cannot show.
  pending_ = current.type;
  opened_type_ = current.type;
  initial_value_ = current.parameter;

  view_.ShowMode(macro_edit_);
  // Macro-edit mode forces the macro tab whatever the key held, while opened_type_ keeps the
  // stored type.
  if (macro_edit_) pending_ = AssignmentType::Macro;
  // Cleared because a later switch to the single-key tab leaves chosen_key_ as it is, so a key
  // from an earlier opening would otherwise be written.
  chosen_key_ = keys::kNoKey;
  ShowPendingTab(true);
  view_.EnableApply(false);
}

void CompositeDialogLogic::ShowPendingTab(bool opening) {
  const CompositeTab tab = TabOfType(pending_);
  switch (tab) {
    case CompositeTab::Macro:
      RemoveHooks();
      if (opening) {
        // SelectFirstSavingCurrent runs only on the first switch to this tab after opening, and
        // only when the stored value is 0; later switches leave the macro choice alone.
        macro_tab_.SelectForOpening(initial_value_);
      } else if (!macro_tab_chosen_ && initial_value_ == 0) {
        macro_tab_.SelectFirstSavingCurrent();
      }
      if (!opening) macro_tab_chosen_ = true;
      break;
    case CompositeTab::Media:
    case CompositeTab::Function:
      RemoveHooks();
      macro_tab_.StopRecording();
      if (opening) {
        if (tab == CompositeTab::Media) {
          // A stored value outside the table selects nothing, and BuildAssignment reads that as
          // keeping the value.
          view_.SelectMedia(PositionIn(initial_value_, keys::kMediaCount));
        } else {
          view_.SelectFunction(PositionIn(initial_value_, keys::kFunctionCount));
        }
      }
      break;
    case CompositeTab::SingleKey:
      macro_tab_.StopRecording();
      InstallHooks();
      if (opening) {
        // Only a Key record's value is a key code; the others hold nothing or a text's place,
        // which taken for a key would send whatever key has that code.
        chosen_key_ = pending_ == AssignmentType::Key ? static_cast<keys::KeyCode>(initial_value_)
                                                      : keys::kNoKey;
        const bool shows_key = chosen_key_ != keys::kNoKey;
        view_.SetKeyField(shows_key ? keys::KeyName(chosen_key_, texts_) : std::u16string());
      }
      break;
  }
  view_.ShowTab(tab);
}

void CompositeDialogLogic::OnTabButton(CompositeTab tab) {
  if (!open_) return;
  AssignmentType type = AssignmentType::Key;
  switch (tab) {
    case CompositeTab::SingleKey:
      // Default also shows here, so nothing changes. A program or text type also shows on this tab
      // but is not caught here, so clicking the tab turns pending into Key and enables Apply.
      if (pending_ == AssignmentType::Key || pending_ == AssignmentType::Default) return;
      type = AssignmentType::Key;
      break;
    case CompositeTab::Macro: type = AssignmentType::Macro; break;
    case CompositeTab::Media: type = AssignmentType::Media; break;
    case CompositeTab::Function: type = AssignmentType::Function; break;
  }
  if (pending_ == type) return;
  pending_ = type;
  ShowPendingTab(false);
  view_.EnableApply(true);
}

bool CompositeDialogLogic::OnCaptureKey(std::uint32_t vk, std::uint32_t key_data) {
  const keys::KeyCode key = keys::HookKeyCode(vk, key_data);
  // Keys with no code and media keys return false and are left untaken.
  if (key == keys::kNoKey || IsMediaKey(key)) return false;
  // Auto-repeat and releases choose nothing; Print Screen arrives only as a release.
  const bool fresh_press = (key_data & (kKeyDataReleased | kKeyDataWasDown)) == 0;
  if (fresh_press || key == kPrintScreen) TakeKey(key);
  return true;
}

bool CompositeDialogLogic::OnLowLevelKey(std::uint32_t message, std::uint32_t vk) {
  const bool keyboard_message = message == kMsgKeyDown || message == kMsgKeyUp ||
                                message == kMsgSysKeyDown || message == kMsgSysKeyUp;
  if (!keyboard_message || vk < kVkLeftWindows || vk > kVkApps) return false;
  // Key-ups of the Windows and App keys are taken too, but they choose nothing.
  if (message == kMsgKeyDown || message == kMsgSysKeyDown) {
    TakeKey(static_cast<keys::KeyCode>(kExtended | (vk & 0xFF)));
  }
  return true;
}

void CompositeDialogLogic::TakeKey(keys::KeyCode key) {
  chosen_key_ = key;
  view_.SetKeyField(keys::KeyName(key, texts_));
  pending_ = AssignmentType::Key;
  view_.EnableApply(true);
}

void CompositeDialogLogic::OnClear() {
  if (!open_) return;
  // After this call pending is Key or Default. If it is Default, the key is already cleared and
  // nothing more is done.
  OnTabButton(CompositeTab::SingleKey);
  if (pending_ != AssignmentType::Key) return;
  view_.SetKeyField(u"");
  pending_ = AssignmentType::Default;
  view_.EnableApply(true);
}

std::optional<keys::KeyAssignment> CompositeDialogLogic::BuildAssignment() const {
  keys::KeyAssignment a;
  a.type = pending_;
  // Only G records carry a key_field. The offset from kFirstGRecord splits into bank (offset /
  // kGKeyCount) and key (offset % kGKeyCount): with N keys to a bank, offset N+2 gives bank 1, key
  // 2.
  if (slot_ >= keys::kFirstGRecord && slot_ < keys::kFirstGRecord + keys::kGKeyCount * keys::kGBankCount) {
    const std::size_t index = slot_ - keys::kFirstGRecord;
    a.key_field = keys::GKeyFieldCode(index / keys::kGKeyCount, index % keys::kGKeyCount);
  }
  switch (pending_) {
    case AssignmentType::Key:
      // A program or a text is not given up for a key nobody pressed.
      if (chosen_key_ == keys::kNoKey && keys::CarriesText(opened_type_)) return std::nullopt;
      // Writing no key at all, or a key whose Fold equals this slot, stores Default instead of a
      // parameter.
      if (chosen_key_ == keys::kNoKey || keys::Fold(chosen_key_) == slot_) {
        a.type = AssignmentType::Default;
      } else {
        a.parameter = chosen_key_;
      }
      break;
    case AssignmentType::Macro:
      // With no macros at all, the key goes back to Default.
      if (macro_tab_.Empty()) {
        a.type = AssignmentType::Default;
      } else if (!macro_tab_.HasCurrent()) {
        // Macros to choose from but none chosen: the key keeps what it does.
        return std::nullopt;
      } else {
        a.parameter = macro_tab_.CurrentMacroId();
        // For a macro, key_field holds the cycle count and replaces the G-key field set above.
        a.key_field = macro_tab_.Cycles();
      }
      break;
    case AssignmentType::Media:
    case AssignmentType::Function: {
      const int position =
          pending_ == AssignmentType::Media ? view_.SelectedMedia() : view_.SelectedFunction();
      // A value the box cannot show (from a settings file) stays as it was.
      const bool kept = position < 0 && opened_type_ == pending_;
      // Otherwise an unselected box writes 0. For example, a Media record opened with a value
      // outside the table gives position -1, so the original value is written back.
      a.parameter = kept ? initial_value_ : static_cast<std::uint32_t>(std::max(position, 0));
      break;
    }
    // Default and other types are written with their type only and a default-constructed
    // parameter.
    default:
      break;
  }
  return a;
}

void CompositeDialogLogic::Apply() {
  if (!open_) return;
  // Macro edits are finished and committed before any check, so macro changes are saved even when
  // the key's own record stays as it is.
  macro_tab_.EndCellEdit();
  macro_tab_.StopRecording();
  macro_tab_.SaveAndCommit();
  view_.EnableApply(false);
  // A type this dialog cannot make (a program, a text, a disabled key) is kept until the user
  // chooses something else: writing it back would lose its value or its text.
  if (pending_ == opened_type_ && !MadeByDialog(pending_)) return;

  const std::optional<keys::KeyAssignment> built = BuildAssignment();
  // No record means nothing is written, yet Apply stays disabled.
  if (!built) return;
  const keys::KeyAssignment& a = *built;
  // A failed write leaves the baseline and the host untouched.
  if (store::WriteAssignment(store_, block_, slot_, a) != store::AssignResult::Ok) return;
  // The written record becomes the new baseline that later Apply calls compare against.
  opened_type_ = a.type;
  initial_value_ = a.parameter;
  host_.ShowAssignment(control_id_, store::IsAssignmentSet(a));
  host_.SettingsChanged();
}

void CompositeDialogLogic::Ok() {
  // OK closes even when Apply wrote nothing or the write failed.
  Apply();
  Close();
}

void CompositeDialogLogic::Close() {
  if (!open_) return;
  // Cleared first so that a repeated Close returns at once.
  open_ = false;
  RemoveHooks();
  macro_tab_.StopRecording();
  // Macro edits not already committed by Apply are thrown away.
  macro_tab_.Discard();
  view_.EnableApply(false);
  view_.EndDialog();
}

void CompositeDialogLogic::InstallHooks() {
  // The flag makes repeated calls harmless, since ShowPendingTab calls these on every tab change.
  if (hooks_installed_) return;
  view_.InstallCaptureHooks();
  hooks_installed_ = true;
}

void CompositeDialogLogic::RemoveHooks() {
  if (!hooks_installed_) return;
  view_.RemoveCaptureHooks();
  hooks_installed_ = false;
}

}  // namespace vendrel::app
