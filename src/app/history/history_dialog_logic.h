#pragma once
// The history dialog, apart from Win32: the entries newest first (time, action, what the write
// after each changed), Restore (asked first, then written through the Import path, so that it is
// kept in the history itself and can be undone), Export to a chosen file, Delete and Close. A
// damaged entry can be deleted but neither restored nor exported; Restore waits for a keyboard.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_dialog.h"
#include "store/history_keeper.h"
#include "texts/text_source.h"

namespace vendrel::app {

struct HistoryRow {
  std::u16string time;
  std::u16string action;
  std::u16string change;  // or why the entry cannot be restored
  friend bool operator==(const HistoryRow&, const HistoryRow&) = default;
};

// The list's columns in order: time, action, what changed.
struct HistoryListColumn {
  std::u16string header;
  int width;
};
std::vector<HistoryListColumn> HistoryListColumns(const texts::TextSource& texts);

// The buttons' states.
struct HistoryButtons {
  bool restore = false;
  bool export_entry = false;
  bool remove = false;
  friend bool operator==(const HistoryButtons&, const HistoryButtons&) = default;
};

class HistoryDialogView {
 public:
  virtual ~HistoryDialogView() = default;
  virtual void ShowRows(const std::vector<HistoryRow>& rows) = 0;
  virtual int SelectedRow() const = 0;  // -1 when none
  virtual void SelectRow(int row) = 0;  // -1 clears the selection
  virtual void EnableButtons(const HistoryButtons& buttons) = 0;
  virtual void ShowMessage(std::u16string_view text) = 0;
  virtual bool AskYesNo(std::u16string_view text) = 0;
  virtual void EndDialog() = 0;
};

// What the dialog asks of the main window.
class HistoryDialogHost {
 public:
  virtual ~HistoryDialogHost() = default;
  virtual bool KeyboardConnected() = 0;
  // Writes the entry to the keyboard through the Import path, with the lighting kept beside it,
  // and tells the user what there is to tell.
  virtual void RestoreEntry(const std::u16string& stem) = 0;
};

class HistoryDialogLogic {
 public:
  // Every reference outlives the logic.
  HistoryDialogLogic(HistoryDialogView& view, HistoryDialogHost& host,
                     store::HistoryKeeper& keeper, platform::FileDialogs& dialogs,
                     const texts::TextSource& texts);

  void Open();
  void OnSelectionChanged();
  void OnRestore();
  void OnExport();
  void OnDelete();
  void Close();
  // A keyboard came or went while the dialog is open.
  void OnKeyboardChanged() { UpdateButtons(); }

  bool IsOpen() const { return open_; }
  const std::vector<store::HistoryEntry>& Entries() const { return entries_; }

 private:
  // The entries read again, the row selected before kept selected where it still exists.
  void Reload(int select);
  void UpdateButtons();
  // The selected entry; null when none.
  const store::HistoryEntry* Selected() const;

  HistoryDialogView& view_;
  HistoryDialogHost& host_;
  store::HistoryKeeper& keeper_;
  platform::FileDialogs& dialogs_;
  const texts::TextSource& texts_;
  std::vector<store::HistoryEntry> entries_;
  bool open_ = false;
};

}  // namespace vendrel::app
