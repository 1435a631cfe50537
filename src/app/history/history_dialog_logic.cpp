/*
 * Drives the history dialog through an abstract view and host, so no Win32 call appears here. Open
 * and every change read the keeper's entries into entries_, turn each into a row and hand the rows
 * to the view. The row number the view reports indexes that snapshot, so it is only valid against
 * the list last shown by Reload. Restore, Export and Delete each act on the selected entry.
 * Restore and Delete then read the list again, because the keeper's contents have changed. The
 * button states follow the selection and whether a keyboard is connected.
 */
#include "app/history/history_dialog_logic.h"

#include <algorithm>

#include "app/history/history_texts.h"
#include "texts/text_format.h"

namespace vendrel::app {
namespace {

using texts::TextKey;

constexpr char16_t kFilter[] = u"(*.fwc)|*.fwc|(*.*)|*.*||";
constexpr char16_t kExtension[] = u"fwc";

// A damaged entry shows the damaged text in place of its change summary, whatever that summary
// holds.
HistoryRow RowOf(const store::HistoryEntry& entry, const texts::TextSource& texts) {
  HistoryRow row;
  row.time = HistoryTimeText(entry.name.time);
  row.action = HistoryActionText(entry.name.action, texts);
  row.change = entry.damaged ? texts.Text(TextKey::HISTORY_DAMAGED)
                             : HistoryChangeText(entry.summary, texts);
  return row;
}

}  // namespace

std::vector<HistoryListColumn> HistoryListColumns(const texts::TextSource& texts) {
  // Wide enough for a whole "yyyy-mm-dd hh:mm:ss" and "Restore from history" in the skin's
  // font: a time cut after the minute cannot tell two entries of one minute apart. The view
  // widens the last column to its longest summary.
  return {{texts.Text(TextKey::HISTORY_LIST_TIME), 138},
          {texts.Text(TextKey::HISTORY_LIST_ACTION), 134},
          {texts.Text(TextKey::HISTORY_LIST_CHANGE), 230}};
}

HistoryDialogLogic::HistoryDialogLogic(HistoryDialogView& view, HistoryDialogHost& host,
                                       store::HistoryKeeper& keeper,
                                       platform::FileDialogs& dialogs,
                                       const texts::TextSource& texts)
    : view_(view), host_(host), keeper_(keeper), dialogs_(dialogs), texts_(texts) {}

void HistoryDialogLogic::Open() {
  open_ = true;
  Reload(0);
}

void HistoryDialogLogic::Reload(int select) {
  entries_ = keeper_.List();
  std::vector<HistoryRow> rows;
  rows.reserve(entries_.size());
  for (const store::HistoryEntry& entry : entries_) rows.push_back(RowOf(entry, texts_));
  view_.ShowRows(rows);
  const int count = static_cast<int>(entries_.size());
  // The wanted row is clamped into the new list: deleting row 4 of 5 leaves 4 entries, so
  // Reload(4) selects row 3. An empty list clears the selection with -1.
  view_.SelectRow(count == 0 ? -1 : std::clamp(select, 0, count - 1));
  UpdateButtons();
}

const store::HistoryEntry* HistoryDialogLogic::Selected() const {
  const int row = view_.SelectedRow();
  // A selection of -1, or one past the end of the snapshot, yields null rather than an
  // out-of-range read.
  if (row < 0 || row >= static_cast<int>(entries_.size())) return nullptr;
  return &entries_[static_cast<std::size_t>(row)];
}

void HistoryDialogLogic::UpdateButtons() {
  HistoryButtons buttons;
  if (const store::HistoryEntry* entry = Selected()) {
    // Restore needs an undamaged entry and a connected keyboard, Export only an undamaged entry,
    // and Delete any selected entry. With no selection all three keep HistoryButtons' false
    // defaults.
    buttons.restore = !entry->damaged && host_.KeyboardConnected();
    buttons.export_entry = !entry->damaged;
    buttons.remove = true;
  }
  view_.EnableButtons(buttons);
}

void HistoryDialogLogic::OnSelectionChanged() { UpdateButtons(); }

void HistoryDialogLogic::OnRestore() {
  const store::HistoryEntry* entry = Selected();
  if (entry == nullptr || entry->damaged) return;
  // The keyboard may have gone since the buttons were last set, so the check is repeated and the
  // buttons are refreshed to match.
  if (!host_.KeyboardConnected()) {
    view_.ShowMessage(texts_.Text(TextKey::MAIN_NO_DEVICE_PROMPT));
    UpdateButtons();
    return;
  }
  const std::u16string when = HistoryTimeText(entry->name.time);
  const std::u16string ask = texts_.Text(TextKey::HISTORY_RESTORE_ASK);
  std::u16string question;
  // The time is filled in only when the translated question takes the same conversions as the
  // built-in one. Otherwise, or if formatting fails, the question is shown as it stands.
  if (!texts::SameConversions(ask, texts::BuiltInText(TextKey::HISTORY_RESTORE_ASK)) ||
      !texts::FormatChecked(ask, {std::u16string_view(when)}, question)) {
    question = ask;
  }
  if (!view_.AskYesNo(question)) return;
  const std::u16string stem = entry->stem;  // the list is read again below
  host_.RestoreEntry(stem);
  // The restore kept an entry of its own, newest of all.
  Reload(0);
}

void HistoryDialogLogic::OnExport() {
  const store::HistoryEntry* entry = Selected();
  if (entry == nullptr || entry->damaged) return;
  platform::FileDialogRequest request;
  request.save = true;
  request.filter = kFilter;
  request.default_extension = kExtension;
  request.proposed = entry->stem + u".fwc";
  request.overwrite_prompt = true;
  const std::optional<std::u16string> target = dialogs_.Choose(request);
  // A cancelled chooser or an empty path writes nothing.
  if (!target || target->empty()) return;
  if (!keeper_.Export(entry->stem, *target)) {
    view_.ShowMessage(texts_.Text(TextKey::HISTORY_EXPORT_FAILED));
  }
}

void HistoryDialogLogic::OnDelete() {
  // The row is taken before the delete so that Reload keeps the selection at the same position,
  // which now holds the entry that followed it.
  const int row = view_.SelectedRow();
  const store::HistoryEntry* entry = Selected();
  if (entry == nullptr) return;
  if (!keeper_.Delete(entry->stem)) view_.ShowMessage(texts_.Text(TextKey::HISTORY_DELETE_FAILED));
  // The list is read again even when the delete failed, so the view always matches what the keeper
  // now holds.
  Reload(row);
}

void HistoryDialogLogic::Close() {
  // Both the Close button and the window's close message end up here; open_ makes a second call do
  // nothing until the next Open.
  if (!open_) return;
  open_ = false;
  view_.EndDialog();
}

}  // namespace vendrel::app
