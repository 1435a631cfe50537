#pragma once
// The game profiles dialog, apart from Win32: an editable copy of the game profile settings (on or
// off, the rules, the profile for programs without a rule), Add by a typed file name or by the open
// dialog, Remove, the profile of a rule chosen in place, and OK, which writes the copy to the
// registry profile, or Cancel, which drops it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_profiles/game_profile_rules.h"
#include "platform/file_dialog.h"
#include "platform/ini_profile.h"
#include "texts/text_source.h"

namespace vendrel::app {

// The profile a new rule starts with; the user picks another in the list.
inline constexpr int kNewGameRuleProfile = 1;

// What a row of the list shows: the program and its profile, or for a value that is not a rule
// its stored text and a "not valid" mark, so that the user sees what will be kept.
struct GameRuleRowText {
  std::u16string program;
  std::u16string profile;
  bool valid = false;
  friend bool operator==(const GameRuleRowText&, const GameRuleRowText&) = default;
};
GameRuleRowText GameRuleRowTextOf(const GameRule& rule, const texts::TextSource& texts);

// "Profile 1".."Profile 3" in the chosen language; the text of profile 0 is the fallback's "keep
// the current profile".
std::u16string GameProfileChoiceText(int profile, const texts::TextSource& texts);

// The caption of the dialog's control id (buttons, the check box, labels) in the chosen language;
// empty for any other control.
std::u16string GameProfilesDialogCaption(int id, const texts::TextSource& texts);

struct GameRuleColumn {
  std::u16string header;
  int width;
};
// Program, then Profile.
std::vector<GameRuleColumn> GameRuleColumns(const texts::TextSource& texts);

class GameProfilesDialogView {
 public:
  virtual ~GameProfilesDialogView() = default;
  // These set what is shown without reporting it back as the user's change.
  virtual void ShowEnabled(bool enabled) = 0;
  virtual void ShowFallback(int fallback) = 0;  // 0 keep current, 1..3
  virtual void ClearRows() = 0;
  virtual void AppendRow(const GameRuleRowText& row) = 0;
  virtual void SetRow(int row, const GameRuleRowText& text) = 0;
  virtual void RemoveRow(int row) = 0;
  virtual int SelectedRow() const = 0;  // -1 when none
  virtual void SelectRow(int row) = 0;  // -1 clears the selection
  // The file name field beside Add.
  virtual std::u16string TypedName() const = 0;
  virtual void ClearTypedName() = 0;
  virtual void ShowMessage(std::u16string_view text) = 0;
  virtual void EndDialog() = 0;
};

class GameProfilesDialogLogic {
 public:
  using SavedCallback = std::function<void(const GameProfileSettings&)>;

  GameProfilesDialogLogic(GameProfilesDialogView& view, platform::FileDialogs& dialogs,
                          platform::IniProfile& registry, const texts::TextSource& texts,
                          SavedCallback on_saved);

  // Reads the settings from the registry profile into the copy and shows them.
  void Open();
  void OnEnabled(bool enabled);
  void OnFallback(int fallback);
  // Adds the typed name; with nothing typed, asks the open dialog for a program.
  void OnAdd();
  void OnRemove();
  // The profile 1..3 chosen in place for a row; rows that are not valid rules keep their text.
  void OnRowProfile(int row, int profile);
  // Writes the copy; on success hands it to the callback and closes, otherwise says so and stays.
  void Ok();
  void Cancel();  // also the close box, Esc and the program closing

  bool IsOpen() const { return open_; }
  const GameProfileSettings& Settings() const { return settings_; }

 private:
  // True when the rule was added.
  bool AddProgram(std::u16string_view name);
  void Refuse(texts::TextKey text, std::u16string_view name);

  GameProfilesDialogView& view_;
  platform::FileDialogs& dialogs_;
  platform::IniProfile& registry_;
  const texts::TextSource& texts_;
  SavedCallback on_saved_;

  GameProfileSettings settings_;
  bool open_ = false;
};

}  // namespace vendrel::app
