#pragma once
// CHistoryDlg: the history dialog, the door the main window opens it through. It wears the
// profile dialog's template and a skin of its own (History.ini): Restore, Export and Delete where
// that dialog has Add, Load and Delete, Close on Cancel, the rest hidden. One object owned by the
// main window and reused for every opening.
#include <windows.h>

#include <string_view>
#include <vector>

#include "app/history/history_dialog_logic.h"
#include "app/program/app_paths.h"
#include "controls/dark_controls.h"
#include "platform/win32/win32_file_dialogs.h"
#include "skin/ui/base_dialog.h"
#include "skin/ui/skinned_buttons.h"
#include "store/history_keeper.h"
#include "texts/text_source.h"

namespace vendrel::app {

class CHistoryDlg final : public skin::CBaseDialog, public HistoryDialogView {
 public:
  CHistoryDlg(HWND owner, platform::IniProfile& ini, const AppPaths& paths,
              HistoryDialogHost& host, store::HistoryKeeper& keeper,
              const texts::TextSource& texts);
  ~CHistoryDlg() override;

  // Opens modally; returns when the dialog has closed.
  void Open();
  void CloseIfOpen() { logic_.Close(); }
  // A keyboard came or went: Restore follows it.
  void OnKeyboardChanged() {
    if (logic_.IsOpen()) logic_.OnKeyboardChanged();
  }

  // HistoryDialogView
  void ShowRows(const std::vector<HistoryRow>& rows) override;
  int SelectedRow() const override;
  void SelectRow(int row) override;
  void EnableButtons(const HistoryButtons& buttons) override;
  void ShowMessage(std::u16string_view text) override;
  bool AskYesNo(std::u16string_view text) override;
  void EndDialog() override;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override {}  // no default button: Enter must not restore or delete anything
  void OnCancel() override { logic_.Close(); }
  bool OnClose() override;
  bool OnCommand(int id, int code, HWND control) override;
  bool OnNotify(int id, NMHDR& header, LRESULT& result) override;

 private:
  void PlaceControls();
  void SetUpList();
  void FitChangeColumn();
  HWND List() const;

  const texts::TextSource& texts_;
  platform::win32::Win32FileDialogs dialogs_;
  HistoryDialogLogic logic_;
  skin::SkinnedButtons buttons_;
  controls::UniqueFont label_font_;
  controls::DarkControls dark_controls_;
  int quiet_ = 0;  // >0 while the dialog itself changes the selection
};

}  // namespace vendrel::app
