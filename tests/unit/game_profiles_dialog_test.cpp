// The game profiles dialog's logic against a list as a person sees it, the registry profile in
// memory and an open dialog that answers as told.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/game_profiles/game_profiles_dialog_logic.h"
#include "app/program/resource_ids.h"
#include "platform/win32_values.h"
#include "support/memory_ini_profile.h"
#include "support/name_texts.h"
#include "texts/text_key.h"

namespace vendrel::app {
namespace {

using testing::MemoryIniProfile;
using testing::NameTexts;
using testing::Narrow;

// Drives GameProfilesDialogLogic through fakes. DialogView records what the logic shows and hands
// back the typed name and selection, AnsweringFileDialogs returns a set answer for the open
// dialog, and a MemoryIniProfile holds the registry values. NameTexts gives texts that appear in
// the expectations as key names in angle brackets. Open reads the GAME_PROFILES section into a
// copy that the On... handlers edit. Ok writes Enabled, Fallback and the rules as RuleNN values of
// the form program|profile, closes the view and passes the settings to the callback, while Cancel
// closes without writing.
constexpr char16_t kSection[] = u"GAME_PROFILES";

// Keeps every call's effect in public fields that tests check, and that tests set directly, such
// as typed and selected, before calling a handler.
class DialogView final : public GameProfilesDialogView {
 public:
  void ShowEnabled(bool on) override { enabled = on; }
  void ShowFallback(int choice) override { fallback = choice; }
  void ClearRows() override { rows.clear(); }
  void AppendRow(const GameRuleRowText& row) override { rows.push_back(row); }
  void SetRow(int row, const GameRuleRowText& text) override {
    // at throws on a row past the end, so a wrong index from the logic fails the test.
    rows.at(static_cast<std::size_t>(row)) = text;
  }
  void RemoveRow(int row) override {
    rows.erase(rows.begin() + row);
    selected = -1;  // as the list control drops the selection with its row
  }
  // -1 means no row is selected.
  int SelectedRow() const override { return selected; }
  void SelectRow(int row) override { selected = row; }
  std::u16string TypedName() const override { return typed; }
  void ClearTypedName() override { typed.clear(); }
  void ShowMessage(std::u16string_view text) override { messages.emplace_back(text); }
  // Counted rather than flagged, so a second close shows as 2.
  void EndDialog() override { ++closed; }

  bool enabled = false;
  int fallback = -1;
  std::vector<GameRuleRowText> rows;
  int selected = -1;
  std::u16string typed;
  std::vector<std::u16string> messages;
  int closed = 0;
};

// An empty answer is what a cancelled dialog returns; each request is kept so its filter and
// extension can be checked.
class AnsweringFileDialogs final : public platform::FileDialogs {
 public:
  std::optional<std::u16string> Choose(const platform::FileDialogRequest& request) override {
    requests.push_back(request);
    return answer;
  }
  std::optional<std::u16string> answer;
  std::vector<platform::FileDialogRequest> requests;
};

// A registry profile whose writes fail while told to, as a key without write access does.
class FailingRegistry final : public platform::IniProfile {
 public:
  std::uint32_t ReadString(const char16_t* section, const char16_t* key, const char16_t* def,
                           char16_t* buffer, std::uint32_t size, const char16_t* file) const override {
    // Reads always come from the in-memory values, so only writes fail.
    return memory.ReadString(section, key, def, buffer, size, file);
  }
  int WriteString(const char16_t* section, const char16_t* key, const char16_t* value,
                  const char16_t* file) override {
    // 0 is the failure result the logic must notice, returned for every write while failing is
    // set.
    if (failing) return 0;
    return memory.WriteString(section, key, value, file);
  }
  MemoryIniProfile memory;
  // Starts out failing, so the first Ok fails.
  bool failing = true;
};

// Returns "<absent>" for a missing value, so an empty stored value and no value can be told apart.
std::u16string Stored(const MemoryIniProfile& registry, const std::u16string& key) {
  const auto found = registry.values.find({kSection, key});
  return found == registry.values.end() ? u"<absent>" : found->second;
}

class GameProfilesDialogTest : public ::testing::Test {
 protected:
  void Store(const std::u16string& key, const std::u16string& value) {
    registry.values[{kSection, key}] = value;
  }
  // Stores each rule under GameRuleValueName of its position, Rule00 upwards, then opens. Enabled
  // and Fallback must be stored before this for Open to read them.
  void OpenWith(std::initializer_list<std::u16string> rules) {
    std::size_t i = 0;
    for (const std::u16string& rule : rules) Store(GameRuleValueName(i++), rule);
    logic.Open();
  }
  void AddTyped(std::u16string_view name) {
    view.typed = std::u16string(name);
    logic.OnAdd();
  }
  std::vector<std::u16string> Programs() const {
    std::vector<std::u16string> programs;
    for (const GameRuleRowText& row : view.rows) programs.push_back(row.program);
    return programs;
  }

  DialogView view;
  AnsweringFileDialogs dialogs;
  MemoryIniProfile registry;
  NameTexts texts;
  std::vector<GameProfileSettings> saved;
  // Declared after view, dialogs, registry, texts and saved, so all of them are constructed when
  // the logic takes them.
  GameProfilesDialogLogic logic{view, dialogs, registry, texts,
                                [this](const GameProfileSettings& s) { saved.push_back(s); }};
};

TEST_F(GameProfilesDialogTest, OpenShowsTheStoredSettingsAndKeepsAValueThatIsNoRule) {
  Store(u"Enabled", u"1");
  Store(u"Fallback", u"2");
  // The middle value has no bar, so it is no rule.
  OpenWith({u"game.exe|2", u"no bar here", u"Other.EXE|3"});

  EXPECT_TRUE(view.enabled);
  EXPECT_EQ(view.fallback, 2);
  ASSERT_EQ(view.rows.size(), 3u);
  // The third field tells whether the row is a rule.
  EXPECT_EQ(view.rows[0], (GameRuleRowText{u"game.exe", u"<GAME_PROFILE_CHOICE>", true}));
  // The stored text is shown as it stands, marked, so the user knows what OK will keep.
  EXPECT_EQ(view.rows[1], (GameRuleRowText{u"no bar here", u"<GAME_RULE_NOT_VALID>", false}));
  EXPECT_EQ(view.rows[2].program, u"Other.EXE");
  // Open selects the first row.
  EXPECT_EQ(view.selected, 0);
  EXPECT_TRUE(logic.IsOpen());

  logic.Ok();
  // Ok writes the value that is no rule back, unchanged, under its own position.
  EXPECT_EQ(Stored(registry, u"Rule01"), u"no bar here");
}

TEST_F(GameProfilesDialogTest, TypedNamesAreAddedWithProfileOneAndWrittenInOrderOnOk) {
  OpenWith({u"first.exe|3"});
  AddTyped(u"  Second Game.exe ");  // blanks around a typed name are no part of it

  EXPECT_EQ(Programs(), (std::vector<std::u16string>{u"first.exe", u"Second Game.exe"}));
  // The added row is selected and the field is cleared.
  EXPECT_EQ(view.selected, 1);
  EXPECT_TRUE(view.typed.empty());
  EXPECT_TRUE(view.messages.empty());
  EXPECT_TRUE(dialogs.requests.empty());  // a typed name needs no open dialog

  logic.OnEnabled(true);
  logic.OnFallback(3);
  logic.Ok();

  EXPECT_EQ(Stored(registry, u"Enabled"), u"1");
  EXPECT_EQ(Stored(registry, u"Fallback"), u"3");
  EXPECT_EQ(Stored(registry, u"Rule00"), u"first.exe|3");
  // A new rule gets profile 1 and the next value name.
  EXPECT_EQ(Stored(registry, u"Rule01"), u"Second Game.exe|1");
  EXPECT_EQ(view.closed, 1);
  EXPECT_FALSE(logic.IsOpen());
  // The callback gets what a fresh read of the registry gives: what the follower would see.
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0], ReadGameProfileSettings(registry));
}

TEST_F(GameProfilesDialogTest, NamesThatAreNoProgramFileNameAreRefusedAndStayInTheField) {
  const std::u16string too_long(kMaxGameProgramLength + 1, u'a');
  // Each of these is refused: paths with either slash or a drive, the bar that separates program
  // from profile, wildcards, quotes, angle brackets, the parent folder name, a control character
  // and a name one past the length limit.
  const std::u16string cases[] = {
      u"C:\\Games\\game.exe", u"games/game.exe", u"C:game.exe", u"game|2.exe", u"ga*me.exe",
      u"what?.exe", u"\"game\".exe", u"a<b>.exe", u"..", std::u16string(u"tab\x01.exe"), too_long,
  };
  OpenWith({u"kept.exe|2"});
  for (const std::u16string& name : cases) {
    view.messages.clear();
    AddTyped(name);
    ASSERT_EQ(view.messages.size(), 1u) << Narrow(name);
    EXPECT_EQ(view.messages[0], u"<GAME_RULE_NAME_REFUSED>") << Narrow(name);
    // The refused text stays in the field for the user to correct.
    EXPECT_EQ(view.typed, name) << Narrow(name);
  }
  EXPECT_EQ(Programs(), std::vector<std::u16string>{u"kept.exe"});
  logic.Ok();
  // Rule01 is absent, so none of the refused names reached the registry.
  EXPECT_EQ(Stored(registry, u"Rule01"), u"<absent>");
}

TEST_F(GameProfilesDialogTest, ANameThatHasARuleInAnyLetterCaseChangesNothingAndSaysSo) {
  // A broken first value puts the matching rule at row 1, so the selection shows which row was
  // found.
  OpenWith({u"broken", u"Game.exe|3", u"other.exe|2"});
  for (const std::u16string_view name : {u"game.exe", u"GAME.EXE", u"Game.exe"}) {
    view.messages.clear();
    // Cleared before each try, so a selection of 1 afterwards comes from the logic.
    view.selected = -1;
    AddTyped(name);
    ASSERT_EQ(view.messages.size(), 1u) << Narrow(name);
    EXPECT_EQ(view.messages[0], u"<GAME_RULE_DUPLICATE>");
    EXPECT_EQ(view.selected, 1) << "the rule the name already has is shown";
  }
  EXPECT_EQ(view.rows.size(), 3u);
  EXPECT_EQ(view.rows[1].profile, u"<GAME_PROFILE_CHOICE>");
  logic.Ok();
  // Ok keeps the existing rule with its own letter case and profile 3, and no fourth value is
  // written.
  EXPECT_EQ(Stored(registry, u"Rule01"), u"Game.exe|3");
  EXPECT_EQ(Stored(registry, u"Rule03"), u"<absent>");
}

TEST_F(GameProfilesDialogTest, AHundredStoredValuesLeaveNoRoomForAnotherRule) {
  for (std::size_t i = 0; i < kMaxGameRules; ++i) {
    // A value that is no rule still takes a value name.
    const std::u16string n = GameRuleValueName(i);
    // Each value is named after its value name, for example Rule07.exe|2, so the stored values
    // show where each rule went after Ok.
    Store(n, i == 50 ? u"damaged" : n + u".exe|2");
  }
  logic.Open();
  ASSERT_EQ(view.rows.size(), kMaxGameRules);

  AddTyped(u"one-more.exe");
  ASSERT_EQ(view.messages.size(), 1u);
  EXPECT_EQ(view.messages[0], u"<GAME_RULE_LIMIT>");
  EXPECT_EQ(view.rows.size(), kMaxGameRules);
  // The name stays in the field after the refusal.
  EXPECT_EQ(view.typed, u"one-more.exe");

  // With one removed there is room again.
  view.selected = 50;
  // Removes the value that is no rule at row 50.
  logic.OnRemove();
  AddTyped(u"one-more.exe");
  EXPECT_EQ(view.rows.size(), kMaxGameRules);
  logic.Ok();
  // The later rules move down one place, so Rule51's value is now written as Rule50, and the added
  // rule takes the last name, Rule99.
  EXPECT_EQ(Stored(registry, u"Rule50"), u"Rule51.exe|2");
  EXPECT_EQ(Stored(registry, u"Rule99"), u"one-more.exe|1");
}

TEST_F(GameProfilesDialogTest, AddWithAnEmptyFieldAsksForAProgramAndKeepsItsFileNameAlone) {
  OpenWith({});
  // A field of only blanks counts as empty, so Add asks for a program.
  view.typed = u"   ";
  dialogs.answer = u"C:\\Program Files\\Some Studio\\Quest\\Quest.exe";
  logic.OnAdd();

  ASSERT_EQ(dialogs.requests.size(), 1u);
  const platform::FileDialogRequest& request = dialogs.requests[0];
  EXPECT_FALSE(request.save);
  // The filter holds a description and a pattern separated by a bar and ended by a double bar.
  EXPECT_EQ(request.filter, u"<GAME_PROGRAM_FILES>|*.exe||");
  EXPECT_EQ(request.default_extension, u"exe");
  EXPECT_EQ(request.proposed, u"*.exe");
  // Only the file name of the chosen path is kept.
  EXPECT_EQ(Programs(), std::vector<std::u16string>{u"Quest.exe"});

  // A program picked twice is refused like a typed one.
  dialogs.answer = u"D:\\other\\QUEST.EXE";
  // The same file name in another folder and another letter case.
  logic.OnAdd();
  EXPECT_EQ(view.messages, std::vector<std::u16string>{u"<GAME_RULE_DUPLICATE>"});

  // A cancelled dialog adds nothing and says nothing.
  dialogs.answer.reset();
  logic.OnAdd();
  EXPECT_EQ(view.rows.size(), 1u);
  // Still the one duplicate message from before.
  EXPECT_EQ(view.messages.size(), 1u);

  logic.Ok();
  EXPECT_EQ(Stored(registry, u"Rule00"), u"Quest.exe|1");
}

TEST_F(GameProfilesDialogTest, RemoveTakesTheSelectedRowAndOkRemovesTheValuesLeftBehind) {
  OpenWith({u"a.exe|1", u"damaged", u"c.exe|3"});
  view.selected = 1;  // a value that is no rule goes only when removed
  logic.OnRemove();
  EXPECT_EQ(Programs(), (std::vector<std::u16string>{u"a.exe", u"c.exe"}));
  EXPECT_EQ(view.selected, 1);  // the next row, so Delete can go on

  logic.OnRemove();
  EXPECT_EQ(Programs(), std::vector<std::u16string>{u"a.exe"});
  // Removing the last row selects the row before it, here row 0.
  EXPECT_EQ(view.selected, 0);

  view.selected = -1;
  logic.OnRemove();  // nothing selected: nothing removed
  EXPECT_EQ(view.rows.size(), 1u);

  logic.Ok();
  EXPECT_EQ(Stored(registry, u"Rule00"), u"a.exe|1");
  EXPECT_EQ(Stored(registry, u"Rule01"), u"<absent>");
  EXPECT_EQ(Stored(registry, u"Rule02"), u"<absent>");
}

TEST_F(GameProfilesDialogTest, TheProfileOfARuleIsChosenInPlace) {
  // Profile 7 makes the middle value no rule.
  OpenWith({u"a.exe|1", u"damaged|7", u"c.exe|3"});
  logic.OnRowProfile(0, 3);
  logic.OnRowProfile(2, 2);
  EXPECT_EQ(view.rows[0], (GameRuleRowText{u"a.exe", u"<GAME_PROFILE_CHOICE>", true}));

  // Ignored: a value that is no rule, a profile the keyboard does not have, a row that is not.
  logic.OnRowProfile(1, 2);
  // Profiles outside 1 to 3 are ignored.
  logic.OnRowProfile(0, 0);
  logic.OnRowProfile(0, 4);
  // Rows 3 and -1 lie outside the three rows.
  logic.OnRowProfile(3, 1);
  logic.OnRowProfile(-1, 1);
  EXPECT_EQ(view.rows[1], (GameRuleRowText{u"damaged|7", u"<GAME_RULE_NOT_VALID>", false}));

  logic.Ok();
  EXPECT_EQ(Stored(registry, u"Rule00"), u"a.exe|3");
  EXPECT_EQ(Stored(registry, u"Rule01"), u"damaged|7");
  EXPECT_EQ(Stored(registry, u"Rule02"), u"c.exe|2");
}

TEST_F(GameProfilesDialogTest, TheFallbackTakesKeepCurrentOrAProfileAndNothingElse) {
  Store(u"Fallback", u"3");
  OpenWith({});
  logic.OnFallback(7);  // not a choice the box has: the box shows the copy's again
  EXPECT_EQ(view.fallback, 3);
  logic.OnFallback(-1);
  EXPECT_EQ(view.fallback, 3);
  // 0 keeps the current profile, as GameProfileChoiceText(0) shows, and is accepted.
  logic.OnFallback(0);
  logic.Ok();
  EXPECT_EQ(Stored(registry, u"Fallback"), u"0");
  // Enabled was never stored or changed, yet Ok still writes it, as 0.
  EXPECT_EQ(Stored(registry, u"Enabled"), u"0");
}

TEST_F(GameProfilesDialogTest, CancelDropsTheCopyAndWritesNothing) {
  Store(u"Enabled", u"1");
  OpenWith({u"a.exe|2"});
  // One edit of each kind follows, and Cancel must drop all of them.
  logic.OnEnabled(false);
  AddTyped(u"b.exe");
  logic.OnRowProfile(0, 1);
  view.selected = 0;
  logic.OnRemove();
  logic.Cancel();

  EXPECT_EQ(view.closed, 1);
  EXPECT_FALSE(logic.IsOpen());
  // Neither a write nor a removal reached the registry.
  EXPECT_TRUE(registry.writes.empty());
  EXPECT_TRUE(registry.removals.empty());
  EXPECT_TRUE(saved.empty());

  logic.Open();  // the next opening shows the registry again, not the dropped edits
  EXPECT_TRUE(view.enabled);
  EXPECT_EQ(Programs(), std::vector<std::u16string>{u"a.exe"});
  EXPECT_EQ(view.rows[0].program, u"a.exe");
  logic.Cancel();
  logic.Cancel();  // the program closing after the user did: nothing more happens
  // The second Cancel did not close the view again.
  EXPECT_EQ(view.closed, 2);
}

// With the registry refusing writes, Ok reports the failure and keeps the dialog and its copy
// open.
TEST(GameProfilesDialogWriteTest, AFailedWriteIsToldAndTheDialogStaysOpenWithTheEdits) {
  DialogView view;
  AnsweringFileDialogs dialogs;
  FailingRegistry registry;
  NameTexts texts;
  int saved = 0;
  GameProfilesDialogLogic logic(view, dialogs, registry, texts,
                                [&](const GameProfileSettings&) { ++saved; });
  logic.Open();
  view.typed = u"game.exe";
  logic.OnAdd();
  logic.Ok();

  // One message, with no close and no callback.
  EXPECT_EQ(view.messages, std::vector<std::u16string>{u"<GAME_RULES_NOT_SAVED>"});
  EXPECT_EQ(view.closed, 0);
  EXPECT_TRUE(logic.IsOpen());
  EXPECT_EQ(saved, 0);
  // The added row is still there for the next try.
  EXPECT_EQ(view.rows.size(), 1u);

  registry.failing = false;  // the user tries again once the registry takes writes
  logic.Ok();
  EXPECT_EQ(view.closed, 1);
  EXPECT_EQ(saved, 1);
  // Once writes go through, the same copy is written and the dialog closes.
  EXPECT_EQ(Stored(registry.memory, u"Rule00"), u"game.exe|1");
}

// The texts in each built-in language, as a language file without the dialog's keys reads.
class BuiltInLanguage final : public texts::TextSource {
 public:
  // Gives each key's built-in text for one language, as MissingText returns it.
  explicit BuiltInLanguage(texts::Language language) : language_(language) {}
  std::u16string Text(texts::TextKey key) const override {
    return std::u16string(texts::MissingText(key, language_));
  }
  // Live texts come back empty.
  std::u16string Text(texts::LiveTextKey) const override { return {}; }

 private:
  texts::Language language_;
};

TEST(GameProfilesDialogTextsTest, EveryShownTextFollowsTheLanguage) {
  const BuiltInLanguage english(texts::Language::English);
  const BuiltInLanguage chinese(texts::Language::Chinese);

  EXPECT_EQ(GameProfileChoiceText(2, english), u"Profile 2");
  EXPECT_EQ(GameProfileChoiceText(3, chinese), u"\u914D\u7F6E 3");
  EXPECT_EQ(GameProfileChoiceText(0, english), u"Keep the current profile");
  EXPECT_EQ(GameRuleColumns(english)[0].header, u"Program");
  EXPECT_EQ(GameRuleColumns(chinese)[1].header, u"\u914D\u7F6E");
  EXPECT_EQ(GameProfilesDialogCaption(IDC_GPR_ADD, english), u"Add");
  EXPECT_EQ(GameProfilesDialogCaption(IDC_GPR_REMOVE, chinese), u"\u79FB\u9664");
  // The list has no caption.
  EXPECT_EQ(GameProfilesDialogCaption(IDC_GPR_LIST, english), u"");

  // Every control with a caption has a text in both languages, and the two texts differ.
  for (const int id : {platform::kIdOk, platform::kIdCancel, IDC_GPR_TITLE, IDC_GPR_ENABLED,
                       IDC_GPR_NAME_LABEL, IDC_GPR_ADD, IDC_GPR_REMOVE, IDC_GPR_FALLBACK_LABEL}) {
    const std::u16string en = GameProfilesDialogCaption(id, english);
    const std::u16string zh = GameProfilesDialogCaption(id, chinese);
    EXPECT_FALSE(en.empty()) << id;
    EXPECT_FALSE(zh.empty()) << id;
    EXPECT_NE(en, zh) << id;
  }

  // A refusal names what was refused, in the chosen language.
  DialogView view;
  AnsweringFileDialogs dialogs;
  MemoryIniProfile registry;
  // No callback is passed; this test never calls Ok.
  GameProfilesDialogLogic logic(view, dialogs, registry, chinese, nullptr);
  logic.Open();
  view.typed = u"C:\\x.exe";
  logic.OnAdd();
  ASSERT_EQ(view.messages.size(), 1u);
  // rfind from position 0 returning 0 checks that the message starts with the quoted name.
  EXPECT_EQ(view.messages[0].rfind(u"\"C:\\x.exe\"\u4E0D\u662F", 0), 0u) << "starts with the name";
  // The open dialog's filter is in the language too.
  view.typed.clear();
  // An empty field opens the file dialog, whose filter text also comes from the language.
  logic.OnAdd();
  ASSERT_EQ(dialogs.requests.size(), 1u);
  EXPECT_EQ(dialogs.requests[0].filter, u"\u7A0B\u5E8F (*.exe)|*.exe||");
}

}  // namespace
}  // namespace vendrel::app
