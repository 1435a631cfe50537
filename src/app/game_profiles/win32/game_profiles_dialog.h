#pragma once
// CGameProfilesDlg: the game profiles dialog, the door of its room. One object owned by the main
// window and reused for every opening; its skinned controls forward to GameProfilesDialogLogic,
// which holds the copy of the settings the user edits.
#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string_view>

#include "app/game_profiles/game_profile_rules.h"
#include "app/game_profiles/game_profiles_dialog_logic.h"
#include "app/program/app_paths.h"
#include "controls/dark_controls.h"
#include "controls/handles.h"
#include "controls/transparent_label.h"
#include "platform/ini_profile.h"
#include "platform/win32/win32_file_dialogs.h"
#include "skin/ui/base_dialog.h"
#include "skin/ui/skinned_buttons.h"
#include "texts/text_source.h"

namespace vendrel::app {

class CGameProfilesDlg final : public skin::CBaseDialog, public GameProfilesDialogView {
 public:
  // on_saved runs after OK wrote the settings, with what was written.
  CGameProfilesDlg(HWND owner, platform::IniProfile& ini, const AppPaths& paths,
                   platform::IniProfile& registry, const texts::TextSource& texts,
                   std::function<void(const GameProfileSettings&)> on_saved);
  ~CGameProfilesDlg() override;

  void Open();  // modal over the owner; returns when closed
  bool IsOpen() const;
  void CloseIfOpen();  // as Cancel, when the program closes

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override { logic_.Cancel(); }
  bool OnClose() override;
  bool OnCommand(int id, int code, HWND control) override;
  bool OnNotify(int id, NMHDR& header, LRESULT& result) override;
  INT_PTR HandleMessage(UINT message, WPARAM wparam, LPARAM lparam, bool& handled) override;

 private:
  // GameProfilesDialogView
  void ShowEnabled(bool enabled) override;
  void ShowFallback(int fallback) override;
  void ClearRows() override;
  void AppendRow(const GameRuleRowText& row) override;
  void SetRow(int row, const GameRuleRowText& text) override;
  void RemoveRow(int row) override;
  int SelectedRow() const override;
  void SelectRow(int row) override;
  std::u16string TypedName() const override;
  void ClearTypedName() override;
  void ShowMessage(std::u16string_view text) override;
  void EndDialog() override;

  void PlaceControls();
  void SetUpList();
  void FillFallback();
  void AddTooltip(int id, std::u16string_view text);
  // The profile popup of a row, under its Profile cell; the choice goes to the logic.
  void ChooseProfile(int row);
  bool OnListKey(WORD key);
  HWND Item(int id) const { return ::GetDlgItem(Hwnd(), id); }

  const AppPaths& paths_;
  const texts::TextSource& texts_;
  platform::win32::Win32FileDialogs dialogs_;
  GameProfilesDialogLogic logic_;
  skin::SkinnedButtons buttons_;
  std::map<int, std::unique_ptr<controls::TransparentLabel>> labels_;
  controls::UniqueFont label_font_;
  controls::DarkControls dark_controls_;
  HWND tooltip_ = nullptr;  // owned by the dialog's window, which destroys it with itself
  int quiet_ = 0;           // >0 while the dialog itself sets what a control shows
};

}  // namespace vendrel::app
