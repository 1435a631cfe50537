/*
 * Runs the game profiles dialog against an abstract view, on a private copy of the settings. Open
 * reads the copy from the registry profile and fills the view, and each user event edits the copy
 * and redraws the affected rows. Ok writes the copy and, only if every write succeeds, closes the
 * view and hands the copy to the saved callback; Cancel discards it. The open_ flag makes Ok and
 * Cancel do nothing once the dialog has been closed. The free functions here turn rules, profiles
 * and control ids into the texts the view shows.
 */
#include "app/game_profiles/game_profiles_dialog_logic.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "app/program/resource_ids.h"
#include "platform/win32_values.h"
#include "texts/text_format.h"

namespace vendrel::app {
namespace {

using texts::TextKey;

struct Caption {
  int id;
  TextKey text;
};
// Looked up by GameProfilesDialogCaption; ids not in this table get an empty caption.
constexpr Caption kCaptions[] = {
    {platform::kIdOk, TextKey::GAME_DLG_OK},  // the dialog's OK and Cancel carry the system's ids
    {platform::kIdCancel, TextKey::GAME_DLG_CANCEL},
    {IDC_GPR_TITLE, TextKey::GAME_DLG_TITLE},
    {IDC_GPR_ENABLED, TextKey::GAME_DLG_ENABLED},
    {IDC_GPR_NAME_LABEL, TextKey::GAME_DLG_PROGRAM_NAME},
    {IDC_GPR_ADD, TextKey::GAME_DLG_ADD},
    {IDC_GPR_REMOVE, TextKey::GAME_DLG_REMOVE},
    {IDC_GPR_FALLBACK_LABEL, TextKey::GAME_DLG_FALLBACK},
};

// Used as both the open dialog's filter pattern and its proposed file name.
constexpr char16_t kProgramPattern[] = u"*.exe";
constexpr char16_t kProgramExtension[] = u"exe";

std::u16string_view TrimBlanks(std::u16string_view s) {
  const auto blank = [](char16_t c) { return c == u' ' || c == u'\t'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// Whether two valid program names are the same program, letter case aside, as the follower
// matches them.
bool SameProgram(const GameRule& rule, std::u16string_view name) {
  GameProfileSettings one;
  one.rules.push_back(rule);
  // Using MatchGameRule keeps the duplicate check identical to how the follower matches. The name
  // has no separator, so it is compared whole.
  return MatchGameRule(one, name).has_value();
}

// A text with one argument; a text from the language file whose conversions do not fit is shown
// as it stands rather than filled.
std::u16string Filled(const std::u16string& format, texts::FormatArg arg) {
  std::u16string out;
  // A language text whose placeholders do not take this argument is shown unfilled rather than
  // dropped.
  return texts::FormatChecked(format, {arg}, out) ? out : format;
}

}  // namespace

GameRuleRowText GameRuleRowTextOf(const GameRule& rule, const texts::TextSource& texts) {
  // An invalid rule shows its raw text in the program column and the not-valid mark in the profile
  // column.
  if (!rule.valid) return {rule.raw, texts.Text(TextKey::GAME_RULE_NOT_VALID), false};
  return {rule.program, GameProfileChoiceText(rule.profile, texts), true};
}

std::u16string GameProfileChoiceText(int profile, const texts::TextSource& texts) {
  // Profile 0 only occurs as the fallback, where it means keeping the current profile.
  if (profile == 0) return texts.Text(TextKey::GAME_FALLBACK_KEEP);
  return Filled(texts.Text(TextKey::GAME_PROFILE_CHOICE), static_cast<std::int64_t>(profile));
}

std::u16string GameProfilesDialogCaption(int id, const texts::TextSource& texts) {
  for (const Caption& c : kCaptions) {
    if (c.id == id) return texts.Text(c.text);
  }
  return {};
}

std::vector<GameRuleColumn> GameRuleColumns(const texts::TextSource& texts) {
  return {{texts.Text(TextKey::GAME_LIST_PROGRAM), 250},
          {texts.Text(TextKey::GAME_LIST_PROFILE), 110}};
}

GameProfilesDialogLogic::GameProfilesDialogLogic(GameProfilesDialogView& view,
                                                 platform::FileDialogs& dialogs,
                                                 platform::IniProfile& registry,
                                                 const texts::TextSource& texts,
                                                 SavedCallback on_saved)
    : view_(view),
      dialogs_(dialogs),
      registry_(registry),
      texts_(texts),
      on_saved_(std::move(on_saved)) {}

void GameProfilesDialogLogic::Open() {
  open_ = true;
  settings_ = ReadGameProfileSettings(registry_);
  view_.ShowEnabled(settings_.enabled);
  view_.ShowFallback(settings_.fallback);
  view_.ClearRows();
  // Invalid values get rows too, so row i always matches settings_.rules[i]; Remove and
  // OnRowProfile depend on this.
  for (const GameRule& rule : settings_.rules) view_.AppendRow(GameRuleRowTextOf(rule, texts_));
  view_.SelectRow(settings_.rules.empty() ? -1 : 0);
  view_.ClearTypedName();
}

void GameProfilesDialogLogic::OnEnabled(bool enabled) { settings_.enabled = enabled; }

void GameProfilesDialogLogic::OnFallback(int fallback) {
  // An out-of-range choice is refused by putting the stored fallback back into the view.
  if (fallback < 0 || fallback > 3) {
    view_.ShowFallback(settings_.fallback);
    return;
  }
  settings_.fallback = fallback;
}

void GameProfilesDialogLogic::OnAdd() {
  const std::u16string typed = view_.TypedName();
  // A field holding only blanks counts as empty and opens the file dialog instead.
  if (!TrimBlanks(typed).empty()) {
    // A refused name stays in the field, for the user to correct.
    if (AddProgram(TrimBlanks(typed))) view_.ClearTypedName();
    return;
  }
  platform::FileDialogRequest request;
  const std::u16string description = texts_.Text(TextKey::GAME_PROGRAM_FILES);
  // The description and the pattern are joined with bars as the request's filter.
  request.filter = description + u"|" + kProgramPattern + u"||";
  request.default_extension = kProgramExtension;
  request.proposed = kProgramPattern;
  request.hide_read_only = true;
  const std::optional<std::u16string> path = dialogs_.Choose(request);
  // A cancelled dialog and an empty path both leave the list unchanged.
  if (!path || path->empty()) return;
  // The rule names the program wherever it lies, so only its file name is kept.
  AddProgram(ProgramFileName(*path));
}

bool GameProfilesDialogLogic::AddProgram(std::u16string_view name) {
  if (!IsGameProgramName(name)) {
    Refuse(TextKey::GAME_RULE_NAME_REFUSED, name);
    return false;
  }
  for (std::size_t i = 0; i < settings_.rules.size(); ++i) {
    const GameRule& rule = settings_.rules[i];
    // Invalid rows are ignored here, so a name may be added alongside an invalid value that
    // mentions it. A duplicate selects the existing row before the message is shown.
    if (rule.valid && SameProgram(rule, name)) {
      view_.SelectRow(static_cast<int>(i));
      Refuse(TextKey::GAME_RULE_DUPLICATE, rule.program);
      return false;
    }
  }
  // Every stored value takes one of the value names, a value that is not a rule too.
  if (settings_.rules.size() >= kMaxGameRules) {
    view_.ShowMessage(Filled(texts_.Text(TextKey::GAME_RULE_LIMIT),
                             static_cast<std::int64_t>(kMaxGameRules)));
    return false;
  }
  settings_.rules.push_back(MakeGameRule(name, kNewGameRuleProfile));
  view_.AppendRow(GameRuleRowTextOf(settings_.rules.back(), texts_));
  // The new row is selected, so the user can change its profile at once.
  view_.SelectRow(static_cast<int>(settings_.rules.size()) - 1);
  return true;
}

void GameProfilesDialogLogic::Refuse(TextKey text, std::u16string_view name) {
  view_.ShowMessage(Filled(texts_.Text(text), name));
}

void GameProfilesDialogLogic::OnRemove() {
  const int row = view_.SelectedRow();
  // A row of -1, meaning nothing is selected, is ignored.
  if (row < 0 || row >= static_cast<int>(settings_.rules.size())) return;
  settings_.rules.erase(settings_.rules.begin() + row);
  view_.RemoveRow(row);
  const int count = static_cast<int>(settings_.rules.size());
  // The selection stays at the same index, or moves to the new last row: removing row 2 of 3
  // selects row 1, and removing the only row clears the selection.
  view_.SelectRow(count == 0 ? -1 : std::min(row, count - 1));
}

void GameProfilesDialogLogic::OnRowProfile(int row, int profile) {
  if (row < 0 || row >= static_cast<int>(settings_.rules.size())) return;
  if (profile < 1 || profile > 3) return;
  GameRule& rule = settings_.rules[static_cast<std::size_t>(row)];
  if (!rule.valid) return;  // kept as stored until removed
  // The rule is rebuilt rather than its profile changed, so raw, which is what gets written,
  // follows the new profile.
  rule = MakeGameRule(rule.program, profile);
  view_.SetRow(row, GameRuleRowTextOf(rule, texts_));
}

void GameProfilesDialogLogic::Ok() {
  if (!open_) return;
  // A failed write keeps the dialog open and open_ set, so the user can retry with OK or leave
  // with Cancel.
  if (!WriteGameProfileSettings(registry_, settings_)) {
    view_.ShowMessage(texts_.Text(TextKey::GAME_RULES_NOT_SAVED));
    return;
  }
  open_ = false;
  view_.EndDialog();
  // The callback runs after the view has ended and receives the settings as they were written.
  if (on_saved_) on_saved_(settings_);
}

void GameProfilesDialogLogic::Cancel() {
  if (!open_) return;
  open_ = false;
  // The discarded copy is emptied; the next Open reads the registry afresh.
  settings_ = {};
  view_.EndDialog();
}

}  // namespace vendrel::app
