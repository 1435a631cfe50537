/*
 * Exercises MacroEditor against an in-memory working store and a RecordingMacroEditorView, which
 * records what the editor shows and answers its Yes/No questions. Each test first seeds the
 * store's macro list and key table under a hold. It then calls Fill to copy the macros into the
 * editor and opens one with SelectForOpening. After that it drives the user's actions: box
 * selection and typing, the cycles field, cell edits, row moves, and adding or deleting macros.
 * Edits live only in the editor's records until SaveAndCommit writes them to the store and resets
 * keys that used deleted macros, or Discard drops them.
 */
#include "app/key_dialog/macro_editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/key_dialog/action_list_aim.h"
#include "app/key_dialog/decimal_text.h"
#include "keys/key_table.h"
#include "support/fake_sleeper.h"
#include "support/memory_ini_profile.h"
#include "support/recording_macro_editor_view.h"

namespace vendrel::app {
namespace {

using keys::AssignmentType;
using keys::KeyAssignment;
using macros::ActionKind;
using macros::MacroAction;
using macros::MacroRecord;
using testing::RecordingMacroEditorView;

// Distinct key codes that mark rows, so that after a move or delete a test can tell which action
// ended where; only their being different matters here.
constexpr keys::KeyCode kA = 0x01E;
constexpr keys::KeyCode kB = 0x030;
constexpr keys::KeyCode kC = 0x02E;
constexpr keys::KeyCode kD = 0x020;
constexpr keys::KeyCode kE = 0x012;

// Builds a record with the given id, name, actions and cycle count; fields not set here keep
// whatever MacroRecord defaults to.
MacroRecord Macro(macros::MacroId id, std::u16string name, std::vector<MacroAction> actions = {},
                  std::uint8_t cycles = 1) {
  MacroRecord m;
  m.id = id;
  m.name = std::move(name);
  m.cycles = cycles;
  m.actions = std::move(actions);
  return m;
}

// Lists the names in order, for comparing the editor's records or the view's box against an
// expected sequence.
std::vector<std::u16string> Names(std::span<const MacroRecord> records) {
  std::vector<std::u16string> names;
  for (const MacroRecord& m : records) names.push_back(m.name);
  return names;
}

// Shares one store, text table, sleeper, profile and recording view with an editor built on them.
// Tests that need a fresh editor per case build their own view and editor over the same store, so
// each case overwrites the store's macros before calling Fill.
class MacroEditorTest : public ::testing::Test {
 protected:
  // Puts macros into the store and opens the tab on the first of them.
  void Open(std::vector<MacroRecord> macros) {
    {
      // The inner scope ends the hold before Fill, so the editor never runs while the test still
      // holds the store.
      const auto held = store.Hold();
      held.Macros() = std::move(macros);
    }
    editor.Fill();
    // SelectForOpening takes a macro id, and 0 matches none, so the first entry becomes current.
    editor.SelectForOpening(0);
    // Resetting the flag lets each test see only what its own steps turn on.
    view.apply_enabled = false;
  }
  // Every row the view shows matches the editor's action at that row.
  void ExpectViewMatchesRows() {
    // Checks each row's three texts against the same formatting the editor uses (key name, kind
    // label, decimal delay), and checks that the view's highlighted row is the list's selection.
    const auto& actions = editor.Rows().Actions();
    ASSERT_EQ(view.rows.size(), actions.size());
    for (std::size_t i = 0; i < actions.size(); ++i) {
      EXPECT_EQ(view.rows[i].key, keys::KeyName(actions[i].key, texts)) << i;
      EXPECT_EQ(view.rows[i].kind, ActionRows::KindLabel(actions[i].kind)) << i;
      EXPECT_EQ(view.rows[i].delay, std::u16string(DecimalText(actions[i].delay))) << i;
    }
    EXPECT_EQ(view.row_selected, editor.Rows().Selected());
  }

  store::WorkingStore store;
  texts::TextTable texts;
  testing::FakeSleeper sleeper;
  testing::MemoryIniProfile profile;
  RecordingMacroEditorView view;
  // Members are built in declaration order, so everything the editor is given exists before it is
  // constructed.
  MacroEditor editor{store, view, texts, sleeper, profile, u""};
};

// Opening.

TEST_F(MacroEditorTest, FillCopiesEveryMacroWithTheNewFlagClearedAndSelectsNothing) {
  // Fill must hand back this record with its new flag cleared, so a macro counts as new only when
  // it is added during this editing, as the deletion test relies on.
  MacroRecord fresh = Macro(4, u"Fresh");
  fresh.new_flag = 1;
  {
    const auto held = store.Hold();
    held.Macros() = {Macro(2, u"One", {{10, kA, ActionKind::Press}}), fresh};
  }
  editor.Fill();
  EXPECT_EQ(view.box, (std::vector<std::u16string>{u"One", u"Fresh"}));
  // With nothing current, Current is -1, the id is 0 and Cycles is 0, and the action controls stay
  // off until a macro is opened.
  EXPECT_EQ(editor.Current(), -1);
  EXPECT_EQ(editor.CurrentMacroId(), 0);
  EXPECT_EQ(editor.Cycles(), 0);
  EXPECT_FALSE(view.action_controls_enabled);
  ASSERT_EQ(editor.Records().size(), 2u);
  EXPECT_EQ(editor.Records()[1].new_flag, 0);
  EXPECT_FALSE(view.apply_enabled);
}

TEST_F(MacroEditorTest, CyclesFieldShowsOneWheneverNoMacroIsCurrent) {
  // Three ways to end with no current macro: before any selection, with an empty store, and after
  // deleting the only macro.
  enum class Step { FillOnly, FillEmptyStore, DeleteTheOnlyMacro };
  const struct {
    const char* what;
    std::vector<MacroRecord> stored;
    Step step;
  } cases[] = {
      {"macros in the box, none current yet", {Macro(3, u"Three", {}, 9), Macro(5, u"Five", {}, 200)},
       Step::FillOnly},
      {"no macros at all", {}, Step::FillEmptyStore},
      {"the last macro deleted", {Macro(3, u"Three", {}, 9)}, Step::DeleteTheOnlyMacro},
  };
  // Each case uses its own view and editor but the fixture's store, which it overwrites first.
  for (const auto& c : cases) {
    RecordingMacroEditorView v;
    MacroEditor e{store, v, texts, sleeper, profile, u""};
    {
      const auto held = store.Hold();
      held.Macros() = c.stored;
    }
    e.Fill();
    if (c.step == Step::DeleteTheOnlyMacro) {
      // Id 3 opens Three, whose 9 cycles must show before the delete, so the later "1" really
      // comes from losing the current macro.
      e.SelectForOpening(3);
      ASSERT_EQ(v.cycles_text, u"9") << c.what;
      e.DeleteMacro();
    }
    EXPECT_FALSE(e.HasCurrent()) << c.what;
    // The field shows 1 while Cycles reports 0, so with nothing current there is no count to
    // apply.
    EXPECT_EQ(v.cycles_text, u"1") << c.what;
    EXPECT_EQ(e.Cycles(), 0) << c.what << ": no macro's count to apply";
    EXPECT_EQ(e.CurrentMacroId(), 0) << c.what;
  }
}

TEST_F(MacroEditorTest, OpeningSelectsTheMacroOfTheInitialValueOrTheFirst) {
  struct Case {
    std::uint32_t initial;
    int current;
  };
  // {initial id, expected position}: id 7 is the second entry, id 3 the first, and 0 or the
  // unknown 99 fall back to the first.
  const Case cases[] = {{7, 1}, {3, 0}, {0, 0}, {99, 0}};
  for (const Case& c : cases) {
    RecordingMacroEditorView v;
    MacroEditor e{store, v, texts, sleeper, profile, u""};
    {
      const auto held = store.Hold();
      held.Macros() = {Macro(3, u"Three", {}, 9), Macro(7, u"Seven", {{0, kB, ActionKind::Release}}, 4)};
    }
    e.Fill();
    e.SelectForOpening(c.initial);
    EXPECT_EQ(e.Current(), c.current) << c.initial;
    EXPECT_EQ(v.box_selected, c.current) << c.initial;
    // Seven has cycles 4 and one action, Three has cycles 9 and none, so the shown count and the
    // row count prove which one was loaded.
    EXPECT_EQ(v.cycles_text, c.current == 1 ? u"4" : u"9") << c.initial;
    EXPECT_EQ(v.rows.size(), c.current == 1 ? 1u : 0u) << c.initial;
    EXPECT_TRUE(v.action_controls_enabled) << c.initial;
  }
}

TEST_F(MacroEditorTest, LoadShowsStoredOddValuesTheWayTheListKeepsThem) {
  // A settings file may carry cycles 0 and kinds other than press and release.
  Open({Macro(1, u"Odd", {{30, kA, static_cast<ActionKind>(7)}, {0, kA, ActionKind::Release}}, 0)});
  // A stored count of 0 is shown and kept as 1, and the unknown kind 7 becomes Press in the row
  // list.
  EXPECT_EQ(view.cycles_text, u"1");
  EXPECT_EQ(editor.Cycles(), 1);
  EXPECT_EQ(editor.Rows().Actions()[0].kind, ActionKind::Press);
  EXPECT_TRUE(view.grey);
  ExpectViewMatchesRows();
}

TEST_F(MacroEditorTest, SelectingAnotherMacroSavesTheEditsOfThePreviousOne) {
  Open({Macro(1, u"One", {{10, kA, ActionKind::Press}}), Macro(2, u"Two")});
  // Edits go to the working copy of the open macro: cycles 12, and its only action removed.
  editor.OnCyclesTextChanged(u"12");
  editor.OnRowSelected(0);
  editor.DeleteAction();
  // Changing the box selection saves those edits into the records before loading the macro with id
  // 2.
  editor.OnBoxSelectionChanged(1);
  EXPECT_EQ(editor.Records()[0].cycles, 12);
  EXPECT_TRUE(editor.Records()[0].actions.empty());
  EXPECT_EQ(editor.CurrentMacroId(), 2);
  // Returning to the first entry reloads it from the saved record, so the field shows 12 again.
  editor.SelectFirstSavingCurrent();
  EXPECT_EQ(editor.Current(), 0);
  EXPECT_EQ(view.cycles_text, u"12");
}

// Adding.

TEST_F(MacroEditorTest, AddingNamesWithTheCounterSkippingNamesThatAnEntryBeginsWith) {
  struct Case {
    const char* what;
    std::vector<std::u16string> existing;
    int adds;
    std::vector<std::u16string> added;
    std::size_t pauses;
  };
  // {existing names, adds, names added, pauses}. Each candidate MacroN is skipped while any
  // existing entry begins with it, ignoring letter case, and each skip costs one kNameRetryPause
  // on the sleeper. For example, MACRO1 blocks Macro1 and "macro2 old" blocks Macro2, which gives
  // Macro3 after two pauses.
  const Case cases[] = {
      {"empty box", {}, 3, {u"Macro1", u"Macro2", u"Macro3"}, 0},
      {"Macro10 blocks Macro1", {u"Macro10"}, 1, {u"Macro2"}, 1},
      {"letter case ignored", {u"MACRO1", u"macro2 old"}, 1, {u"Macro3"}, 2},
      {"only the start counts", {u"Old Macro1"}, 1, {u"Macro1"}, 0},
  };
  // Three adds into an empty box give Macro1 to Macro3 with no pause, so the counter carries on
  // past names this editor has just used instead of retrying them.
  for (const Case& c : cases) {
    RecordingMacroEditorView v;
    // A fresh sleeper per case, so its recorded pauses belong to this case only.
    testing::FakeSleeper s;
    MacroEditor e{store, v, texts, s, profile, u""};
    std::vector<MacroRecord> macros;
    for (std::size_t i = 0; i < c.existing.size(); ++i) {
      macros.push_back(Macro(static_cast<macros::MacroId>(i + 1), c.existing[i]));
    }
    {
      const auto held = store.Hold();
      held.Macros() = macros;
    }
    e.Fill();
    for (int i = 0; i < c.adds; ++i) e.AddMacro();
    const auto names = Names(e.Records());
    // Adding appends, so the names after the pre-existing ones are exactly the added ones.
    EXPECT_EQ(std::vector<std::u16string>(names.begin() + static_cast<std::ptrdiff_t>(c.existing.size()),
                                          names.end()),
              c.added)
        << c.what;
    EXPECT_EQ(v.box, names) << c.what;
    EXPECT_EQ(s.Sleeps(), std::vector<std::chrono::milliseconds>(c.pauses, kNameRetryPause)) << c.what;
  }
}

TEST_F(MacroEditorTest, AddedMacroIsNewTakesTheLowestFreeIdAndBecomesCurrent) {
  // Ids 1 and 3 are taken, so the added macro gets id 2 although it is appended last, at position
  // 2.
  Open({Macro(1, u"One", {{10, kA, ActionKind::Press}}, 5), Macro(3, u"Three")});
  // An unsaved cycles edit on the open macro, which adding must save first.
  editor.OnCyclesTextChanged(u"8");
  editor.AddMacro();
  const MacroRecord& added = editor.Records().back();
  EXPECT_EQ(added.id, 2);
  // A new macro is marked new and has cycles 1, repeat mode 0 and no actions; opening it shows an
  // empty list and the field shows 1.
  EXPECT_EQ(added.new_flag, 1);
  EXPECT_EQ(added.cycles, 1);
  EXPECT_EQ(added.repeat_mode, 0);
  EXPECT_TRUE(added.actions.empty());
  EXPECT_EQ(editor.Current(), 2);
  EXPECT_EQ(view.box_selected, 2);
  EXPECT_TRUE(view.rows.empty());
  EXPECT_EQ(view.cycles_text, u"1");
  EXPECT_TRUE(view.apply_enabled);
  EXPECT_EQ(editor.Records()[0].cycles, 8);  // the previous macro was saved first
}

TEST_F(MacroEditorTest, TheHundredAndFirstMacroIsRefusedWithTheLimit) {
  std::vector<MacroRecord> full;
  // Ids 1 to 100 fill the list to its limit.
  for (macros::MacroId id = 1; id <= 100; ++id) full.push_back(Macro(id, u"M" + DecimalText(id)));
  Open(full);
  editor.AddMacro();
  EXPECT_EQ(editor.Records().size(), 100u);
  // The refusal shows the limit message and leaves apply off, since nothing changed.
  EXPECT_EQ(view.shown, std::vector<std::u16string>{u"The maximum number of macro: 100   "});
  EXPECT_FALSE(view.apply_enabled);
}

// Deleting.

TEST_F(MacroEditorTest, DeletingMakesTheEntryBeforeCurrentOrTheFirst) {
  struct Case {
    int deleted;
    std::vector<std::u16string> left;
    std::u16string current;
  };
  // {deleted position, names left, name made current}: deleting the first entry makes the new
  // first current; deleting any other makes the entry before it current, so deleting position 2
  // leaves Two.
  const Case cases[] = {
      {0, {u"Two", u"Three"}, u"Two"},
      {1, {u"One", u"Three"}, u"One"},
      {2, {u"One", u"Two"}, u"Two"},
  };
  for (const Case& c : cases) {
    RecordingMacroEditorView v;
    MacroEditor e{store, v, texts, sleeper, profile, u""};
    {
      const auto held = store.Hold();
      held.Macros() = {Macro(1, u"One", {{0, kA, ActionKind::Press}}), Macro(2, u"Two", {}, 2),
                      Macro(3, u"Three", {{0, kC, ActionKind::Press}, {0, kC, ActionKind::Release}})};
    }
    e.Fill();
    // Ids here are positions plus one, so this opens the entry that is about to be deleted.
    e.SelectForOpening(static_cast<std::uint32_t>(c.deleted + 1));
    e.DeleteMacro();
    EXPECT_EQ(Names(e.Records()), c.left) << c.deleted;
    EXPECT_EQ(v.box, c.left) << c.deleted;
    // After the delete, the view must show the new current macro's rows, its cycle count and its
    // box selection.
    const MacroRecord& now = e.Records()[static_cast<std::size_t>(e.Current())];
    EXPECT_EQ(now.name, c.current) << c.deleted;
    EXPECT_EQ(v.box_selected, e.Current()) << c.deleted;
    EXPECT_EQ(v.rows.size(), now.actions.size()) << c.deleted;
    EXPECT_EQ(v.cycles_text, DecimalText(now.cycles)) << c.deleted;
    // Each of these deletions enables apply.
    EXPECT_TRUE(v.apply_enabled) << c.deleted;
  }
}

TEST_F(MacroEditorTest, DeletingTheLastMacroLeavesNothingCurrent) {
  Open({Macro(1, u"Only", {{0, kA, ActionKind::Press}})});
  // Deleting the only entry leaves the same state as a Fill of an empty store: nothing current, no
  // rows, action controls off, id 0.
  editor.DeleteMacro();
  EXPECT_TRUE(editor.Empty());
  EXPECT_EQ(editor.Current(), -1);
  EXPECT_TRUE(view.box.empty());
  EXPECT_TRUE(view.rows.empty());
  EXPECT_FALSE(view.action_controls_enabled);
  EXPECT_EQ(editor.CurrentMacroId(), 0);
}

TEST_F(MacroEditorTest, DeletingAMacroThatKeysUseAsksFirstWhereverTheKeyIs) {
  struct Case {
    const char* what;
    std::size_t block;  // 4: no key uses the macro
    std::uint16_t new_flag;
    bool answer_yes;
    bool asked;
    bool deleted;
  };
  // {block whose key uses macro 1, new flag, answer, asked?, deleted?}. Any of blocks 0 to 3
  // holding a Macro assignment with value 1 triggers the question, and answering No keeps the
  // macro.
  const Case cases[] = {
      {"no key uses it", 4, 0, false, false, true},
      {"profile 1 key, No", 0, 0, false, true, false},
      {"profile 1 key, Yes", 0, 0, true, true, true},
      {"profile 3 key, No", 2, 0, false, true, false},
      {"file-only block, No", 3, 0, false, true, false},
      {"new macro is not asked about", 1, 1, false, false, true},
  };
  for (const Case& c : cases) {
    RecordingMacroEditorView v;
    v.answer_yes = c.answer_yes;
    MacroEditor e{store, v, texts, sleeper, profile, u""};
    MacroRecord target = Macro(1, u"Used");
    {
      const auto held = store.Hold();
      // Clears the table so that only the assignments below exist.
      held.Table() = {};
      // Another macro's key and a non-macro key holding the same number must not count.
      held.Table().At(0, 0x10) = KeyAssignment{AssignmentType::Macro, 0, 6, 0, 0};
      held.Table().At(1, 0x11) = KeyAssignment{AssignmentType::Key, 0, 1, 0, 0};
      // The assignment under test: type Macro with value 1, the target's id.
      if (c.block < 4) held.Table().At(c.block, 0x1E) = KeyAssignment{AssignmentType::Macro, 0, 1, 0, 0};
      held.Macros() = {Macro(6, u"Other"), target};
    }
    e.Fill();
    // Opens the target by its id 1.
    e.SelectForOpening(1);
    if (c.new_flag != 0) {
      // A macro created in this editing with the id of one deleted earlier.
      v.answer_yes = true;
      // The first delete is answered Yes. The add then reuses id 1 and marks it new, while the key
      // table still points at id 1.
      e.DeleteMacro();
      e.AddMacro();
      ASSERT_EQ(e.CurrentMacroId(), 1) << c.what;
      // Forgets that first question, so only the delete under test is counted.
      v.asked.clear();
      v.answer_yes = c.answer_yes;
    }
    e.DeleteMacro();
    EXPECT_EQ(v.asked.size(), c.asked ? 1u : 0u) << c.what;
    if (c.asked) EXPECT_EQ(v.asked[0], texts.Text(texts::TextKey::MACRO_DELETE_CONFIRM_OF_KEYS)) << c.what;
    // Other is never deleted, so one record left means the target went.
    EXPECT_EQ(e.Records().size(), c.deleted ? 1u : 2u) << c.what;
  }
}

// Typing a name.

TEST_F(MacroEditorTest, TypingIntoTheEmptyBoxCreatesMacroOne) {
  // Opening an empty list leaves nothing current.
  Open({});
  // With nothing current, typing creates a macro instead of renaming one: id 1, cycles 1, marked
  // new, and current.
  editor.OnBoxTextChanged(u"Combo");
  ASSERT_EQ(editor.Records().size(), 1u);
  const MacroRecord& m = editor.Records()[0];
  EXPECT_EQ(m.name, u"Combo");
  EXPECT_EQ(m.id, 1);
  EXPECT_EQ(m.cycles, 1);
  EXPECT_EQ(m.new_flag, 1);
  EXPECT_EQ(editor.Current(), 0);
  EXPECT_EQ(view.box, std::vector<std::u16string>{u"Combo"});
  EXPECT_TRUE(view.action_controls_enabled);
  EXPECT_TRUE(view.apply_enabled);
}

TEST_F(MacroEditorTest, TypingRenamesTheCurrentMacroKeepingItsRecord) {
  Open({Macro(4, u"One", {{20, kA, ActionKind::Press}}), Macro(9, u"Two")});
  // Renaming applies to the current macro, here Two at position 1, whose id 9 stays.
  editor.OnBoxSelectionChanged(1);
  editor.OnBoxTextChanged(u"One");  // the same name as another macro is accepted
  EXPECT_EQ(Names(editor.Records()), (std::vector<std::u16string>{u"One", u"One"}));
  EXPECT_EQ(view.box, (std::vector<std::u16string>{u"One", u"One"}));
  EXPECT_EQ(editor.Records()[1].id, 9);
  EXPECT_TRUE(view.apply_enabled);

  const std::u16string long_name(300, u'x');
  editor.OnBoxTextChanged(long_name);
  // A name longer than kMaxNameLength is cut to that length rather than refused.
  EXPECT_EQ(editor.Records()[1].name, long_name.substr(0, macros::kMaxNameLength));
}

// Like the Win32 controls, this view reports the editor's own changes of the box and the cycles
// field back to the editor, while the editor is still making them.
class EchoingView final : public RecordingMacroEditorView {
 public:
  // Reports a selection of the other entry, so an echo taken as the user's would switch macros.
  void SelectBoxEntry(int position) override {
    RecordingMacroEditorView::SelectBoxEntry(position);
    ++echoes;
    if (editor) editor->OnBoxSelectionChanged(position == 0 ? 1 : 0);
  }
  // Reports a different name, so an echo taken as the user's would rename the macro to "echo".
  void ReplaceBoxEntry(int position, std::u16string_view name) override {
    RecordingMacroEditorView::ReplaceBoxEntry(position, name);
    ++echoes;
    if (editor) editor->OnBoxTextChanged(u"echo");
  }
  // Reports 77, so an echo taken as the user's would change the cycle count.
  void SetCyclesText(std::u16string_view text) override {
    RecordingMacroEditorView::SetCyclesText(text);
    ++echoes;
    if (editor) editor->OnCyclesTextChanged(u"77");
  }
  // Set after the editor is constructed, since the editor needs the view first; while it is null
  // the view only records.
  MacroEditor* editor = nullptr;
  // Counts echoes, so the test can show that the editor's guard was actually exercised.
  int echoes = 0;
};

TEST_F(MacroEditorTest, TheTabsOwnChangesOfBoxAndCyclesAreNotTakenForTheUsers) {
  EchoingView echo;
  MacroEditor e{store, echo, texts, sleeper, profile, u""};
  echo.editor = &e;
  {
    const auto held = store.Hold();
    held.Macros() = {Macro(1, u"One", {}, 3), Macro(2, u"Two", {}, 4)};
  }
  e.Fill();
  // Opening id 2 selects its box entry and writes 4 into the field. Both echoes must be ignored,
  // or Current would become 0 and Cycles 77.
  e.SelectForOpening(2);
  EXPECT_EQ(e.Current(), 1);
  EXPECT_EQ(e.Cycles(), 4);
  EXPECT_EQ(echo.cycles_text, u"4");
  // Opening is not an edit, and its echoes must not count as one either.
  EXPECT_FALSE(echo.apply_enabled);

  // ReplaceBoxEntry echoes "echo" while the rename is in progress; the record must keep "Typed".
  e.OnBoxTextChanged(u"Typed");
  EXPECT_EQ(e.Records()[1].name, u"Typed");
  e.OnCyclesTextChanged(u"0");  // the write-back of 1 is not read again as the user's
  EXPECT_EQ(e.Cycles(), 1);
  EXPECT_EQ(echo.cycles_text, u"1");
  // Proves the view did echo, so the checks above did not pass merely because no echoes happened.
  EXPECT_GT(echo.echoes, 0);
}

// The cycles field.

TEST_F(MacroEditorTest, CyclesAreClampedAndWrittenBack) {
  struct Case {
    std::u16string typed;
    std::uint16_t cycles;
    bool written_back;
  };
  // {typed, resulting cycles, written back?}: empty text, text that is not a number, and values
  // outside 1 to 255 are clamped. So 0, empty and abc become 1, and 300 and the overflowing
  // 99999999999 become 255, and the clamped value is written back to the field. A value already in
  // range is left as typed.
  const Case cases[] = {
      {u"0", 1, true},    {u"", 1, true},      {u"300", 255, true}, {u"abc", 1, true},
      {u"17", 17, false}, {u"255", 255, false}, {u"1", 1, false},    {u"99999999999", 255, true},
  };
  // One macro with cycles 3. The cases run in sequence on it, so each starts from the previous
  // case's value.
  Open({Macro(1, u"One", {}, 3)});
  for (const Case& c : cases) {
    const int writes = view.cycles_writes;
    // Cleared per case to show that every typing enables apply, even when the value stays the
    // same, as when empty text follows 0 and leaves 1.
    view.apply_enabled = false;
    editor.OnCyclesTextChanged(c.typed);
    EXPECT_EQ(editor.Cycles(), c.cycles) << std::string(c.typed.begin(), c.typed.end());
    EXPECT_EQ(view.cycles_writes - writes, c.written_back ? 1 : 0);
    if (c.written_back) EXPECT_EQ(view.cycles_text, DecimalText(c.cycles));
    EXPECT_TRUE(view.apply_enabled);
  }
  // The last case's 255 is what reaches the store.
  editor.SaveAndCommit();
  const auto held = store.Hold();
  EXPECT_EQ(held.Macros()[0].cycles, std::end(cases)[-1].cycles);
}

// Cell editing.

TEST_F(MacroEditorTest, DelayEditRoundsDownToTenAndCapsAtTheMaximumWithAMessage) {
  struct Case {
    std::u16string typed;
    std::uint32_t delay;
    bool message;
  };
  // {typed, stored delay, message?}: the value is rounded down to a multiple of 10 (12345 to
  // 12340, 39999 to 39990, 7 to 0), and empty text gives 0. Anything above 40000, overflow
  // included, becomes 40000 and shows the maximum message.
  const Case cases[] = {
      {u"12345", 12340, false}, {u"40000", 40000, false}, {u"40001", 40000, true},
      {u"99999999999", 40000, true}, {u"", 0, false}, {u"7", 0, false}, {u"39999", 39990, false},
  };
  Open({Macro(1, u"One", {{100, kA, ActionKind::Press}, {0, kA, ActionKind::Release}})});
  for (const Case& c : cases) {
    const std::string what(c.typed.begin(), c.typed.end());
    view.shown.clear();
    view.apply_enabled = false;
    // The row is selected and the delay editor opened anew for each case, since ending the edit
    // closes it.
    editor.OnRowSelected(0);
    editor.BeginCellEdit(0, kDelayColumn);
    ASSERT_EQ(view.editor, RecordingMacroEditorView::Editor::Delay) << what;
    // The typed text is read from the view when the edit ends.
    view.delay_text = c.typed;
    editor.EndCellEdit();
    EXPECT_EQ(view.editor, RecordingMacroEditorView::Editor::None) << what;
    EXPECT_EQ(editor.Rows().Actions()[0].delay, c.delay) << what;
    EXPECT_EQ(view.rows[0].delay, DecimalText(c.delay)) << what;
    EXPECT_EQ(view.shown, c.message ? std::vector<std::u16string>{u"Maximum delay time is: 40000(ms) "}
                                    : std::vector<std::u16string>{})
        << what;
    // Ending the edit enables apply even when the value does not change, as when 40001 follows
    // 40000.
    EXPECT_TRUE(view.apply_enabled) << what;
  }
}

TEST_F(MacroEditorTest, DelayEditStopsRecordingFirst) {
  Open({Macro(1, u"One", {{100, kA, ActionKind::Press}})});
  editor.OnRecordClicked(1000);
  ASSERT_TRUE(editor.Recording());
  // Opening the delay editor while recording must first end the recording and remove the view's
  // hooks. The editor is then filled with the row's current delay.
  editor.BeginCellEdit(0, kDelayColumn);
  EXPECT_FALSE(editor.Recording());
  EXPECT_FALSE(view.hooks_installed);
  EXPECT_EQ(view.delay_text, u"100");
}

TEST_F(MacroEditorTest, KeyPickerOffersTheKeyListAndRightShiftGivesItsPlainCode) {
  Open({Macro(1, u"One", {{10, kA, ActionKind::Press}})});
  editor.BeginCellEdit(0, kKeyColumn);
  ASSERT_EQ(view.editor, RecordingMacroEditorView::Editor::Key);
  // The picker holds the whole key list, indexed by list code, and starts on the row's key.
  ASSERT_EQ(view.picker.size(), keys::kKeyListSize);
  EXPECT_EQ(view.picker[0x67], u"Right hand Shift");
  EXPECT_EQ(view.picker_selected, keys::ListCodeOf(kA));

  editor.OnKeyChosen(keys::ListCodeOf(kA));  // the same key changes nothing
  EXPECT_FALSE(view.apply_enabled);
  EXPECT_EQ(view.editor, RecordingMacroEditorView::Editor::None);

  editor.BeginCellEdit(0, kKeyColumn);
  // List code 0x67 is stored as key 0x036, and the row then shows the picker's name for it.
  editor.OnKeyChosen(0x67);
  EXPECT_EQ(editor.Rows().Actions()[0].key, 0x036);
  EXPECT_EQ(view.rows[0].key, u"Right hand Shift");
  EXPECT_TRUE(view.apply_enabled);

  editor.OnKeyChosen(0);  // no picker open any more
  EXPECT_EQ(editor.Rows().Actions()[0].key, 0x036);
}

TEST_F(MacroEditorTest, KindPickerSwitchesBetweenPressAndRelease) {
  Open({Macro(1, u"One", {{10, kA, ActionKind::Press}})});
  editor.BeginCellEdit(0, kKindColumn);
  ASSERT_EQ(view.editor, RecordingMacroEditorView::Editor::Kind);
  // Two entries, position 0 for Press and 1 for Release; the picker starts on the row's kind.
  EXPECT_EQ(view.picker, (std::vector<std::u16string>{u"\u2193", u"  \u2191"}));
  EXPECT_EQ(view.picker_selected, 0);
  editor.OnKindChosen(1);
  EXPECT_EQ(editor.Rows().Actions()[0].kind, ActionKind::Release);
  EXPECT_EQ(view.rows[0].kind, u"  \u2191");
  EXPECT_TRUE(view.apply_enabled);
}

TEST_F(MacroEditorTest, OtherColumnsAndMissingRowsAreNotEditable) {
  Open({Macro(1, u"One", {{10, kA, ActionKind::Press}})});
  // Column 3 lies past the key, kind and delay columns, so the editor refuses with a message and
  // opens nothing.
  editor.BeginCellEdit(0, 3);
  EXPECT_EQ(view.shown, std::vector<std::u16string>{u"You can not edit, use the macro record button. "});
  EXPECT_EQ(view.editor, RecordingMacroEditorView::Editor::None);
  // Rows outside the list, 5 past the only row or -1, open no editor and change nothing.
  editor.BeginCellEdit(5, kKeyColumn);
  editor.BeginCellEdit(-1, kDelayColumn);
  EXPECT_EQ(view.editor, RecordingMacroEditorView::Editor::None);
  EXPECT_FALSE(view.apply_enabled);
}

TEST_F(MacroEditorTest, AClickBeyondTheColumnsOrTypingOnTheSelectedRowIsRefused) {
  // Column widths in pixels: key covers 0..67, kind 68..112 and delay 113..182, so 183 is the
  // first pixel beyond them.
  const int widths[] = {68, 45, 70};
  const int narrowed[] = {68, 0, 70};  // the kind column dragged to nothing
  const struct {
    const char* what;
    std::span<const int> widths;
    int x;
    std::optional<int> cell;
  } clicks[] = {
      {"key column's left edge", widths, 0, kKeyColumn},
      {"key column's last pixel", widths, 67, kKeyColumn},
      {"kind column", widths, 68, kKindColumn},
      {"delay column's last pixel", widths, 182, kDelayColumn},
      {"first pixel right of the columns", widths, 183, kBeyondActionColumns},
      {"far right of the columns", widths, 600, kBeyondActionColumns},
      {"left of the row", widths, -1, std::nullopt},
      {"a column of no width takes no click", narrowed, 68, kDelayColumn},
  };
  // Each click maps to the column whose span covers x, to kBeyondActionColumns right of all
  // columns, and to no cell for a negative x. With a zero-width kind column, x 68 already falls in
  // the delay column.
  for (const auto& c : clicks) EXPECT_EQ(ActionCellAt(c.widths, c.x), c.cell) << c.what;

  // Printable characters, including space and accented letters, count as typing into the row; tab,
  // return, escape, backspace and delete do not.
  const struct {
    char16_t typed;
    bool into_row;
  } typing[] = {{u'a', true}, {u'7', true}, {u' ', true}, {u'\u00E9', true}, {u'\t', false},
                {u'\r', false}, {u'\x1B', false}, {u'\b', false}, {u'\x7F', false}};
  for (const auto& t : typing) EXPECT_EQ(IsTypedIntoRow(t.typed), t.into_row) << int{t.typed};

  Open({Macro(1, u"One", {{10, kA, ActionKind::Press}})});
  // A click at x 300 lands beyond the columns; starting an edit there gives the same refusal as
  // column 3 and leaves the row unchanged.
  editor.BeginCellEdit(0, *ActionCellAt(widths, 300));
  EXPECT_EQ(view.shown, std::vector<std::u16string>{u"You can not edit, use the macro record button. "});
  EXPECT_EQ(view.editor, RecordingMacroEditorView::Editor::None);
  EXPECT_EQ(editor.Rows().Actions()[0], (MacroAction{10, kA, ActionKind::Press}));
  EXPECT_FALSE(view.apply_enabled);
}

// Row operations.

TEST_F(MacroEditorTest, MovingARowTakesItsDelayWithIt) {
  // Each key has its own delay, 10 to 50, so a move that shifted delays between rows would show.
  const std::vector<MacroAction> five = {{10, kA, ActionKind::Press}, {20, kB, ActionKind::Press},
                                         {30, kC, ActionKind::Press}, {40, kD, ActionKind::Press},
                                         {50, kE, ActionKind::Press}};
  struct Case {
    const char* what;
    // The move method under test, called through (editor.*c.move)().
    void (MacroEditor::*move)();
    int selected;
    std::vector<keys::KeyCode> order;
    int now_selected;
    bool changed;
  };
  // {move, selected row, resulting key order, selection after, changed?}: from row 2 (kC), top
  // gives row 0, up 1, down 3 and bottom 4. Moves that cannot go further, and any move with
  // nothing selected (-1), change nothing and leave apply off.
  const Case cases[] = {
      {"top", &MacroEditor::MoveToTop, 2, {kC, kA, kB, kD, kE}, 0, true},
      {"up", &MacroEditor::MoveUp, 2, {kA, kC, kB, kD, kE}, 1, true},
      {"down", &MacroEditor::MoveDown, 2, {kA, kB, kD, kC, kE}, 3, true},
      {"bottom", &MacroEditor::MoveToBottom, 2, {kA, kB, kD, kE, kC}, 4, true},
      {"up at the top", &MacroEditor::MoveUp, 0, {kA, kB, kC, kD, kE}, 0, false},
      {"top at the top", &MacroEditor::MoveToTop, 0, {kA, kB, kC, kD, kE}, 0, false},
      {"down at the bottom", &MacroEditor::MoveDown, 4, {kA, kB, kC, kD, kE}, 4, false},
      {"nothing selected", &MacroEditor::MoveToBottom, -1, {kA, kB, kC, kD, kE}, -1, false},
  };
  for (const Case& c : cases) {
    // Reopened per case, so each starts from the original five rows.
    Open({Macro(1, u"Five", five)});
    editor.OnRowSelected(c.selected);
    // Keeps the view's highlight in step with the selection, as ExpectViewMatchesRows compares the
    // two.
    view.row_selected = c.selected;
    (editor.*c.move)();
    std::vector<keys::KeyCode> order;
    for (const MacroAction& a : editor.Rows().Actions()) {
      order.push_back(a.key);
      // Each key kept its own delay: A 10, B 20, ...
      const auto original = std::find_if(five.begin(), five.end(), [&a](const MacroAction& f) { return f.key == a.key; });
      EXPECT_EQ(a.delay, original->delay) << c.what;
    }
    EXPECT_EQ(order, c.order) << c.what;
    EXPECT_EQ(editor.Rows().Selected(), c.now_selected) << c.what;
    EXPECT_EQ(view.apply_enabled, c.changed) << c.what;
    // A move that changes the list also scrolls the view to the moved row.
    if (c.changed) EXPECT_EQ(view.visible_row, c.now_selected) << c.what;
    ExpectViewMatchesRows();
  }
}

TEST_F(MacroEditorTest, DeleteActionRemovesOnlyTheSelectedRow) {
  Open({Macro(1, u"One", {{10, kA, ActionKind::Press}, {20, kB, ActionKind::Press}})});
  // Open leaves no row selected, so this first delete does nothing and leaves apply off.
  editor.DeleteAction();
  EXPECT_EQ(editor.Rows().Size(), 2u);
  EXPECT_FALSE(view.apply_enabled);
  // With row 1 selected, only kB is removed.
  editor.OnRowSelected(1);
  editor.DeleteAction();
  ASSERT_EQ(editor.Rows().Size(), 1u);
  EXPECT_EQ(editor.Rows().Actions()[0].key, kA);
  EXPECT_TRUE(view.apply_enabled);
  ExpectViewMatchesRows();
}

TEST_F(MacroEditorTest, ClearActionsAsksAndClearsOnlyOnYes) {
  // Each pass reopens the two-row macro. The question is asked whatever the answer, and only Yes
  // empties the rows and enables apply.
  for (const bool yes : {false, true}) {
    Open({Macro(1, u"One", {{10, kA, ActionKind::Press}, {20, kB, ActionKind::Press}})});
    view.asked.clear();
    view.answer_yes = yes;
    editor.ClearActions();
    EXPECT_EQ(view.asked, std::vector<std::u16string>{u"Really need to clear the macro action? "});
    EXPECT_EQ(editor.Rows().Size(), yes ? 0u : 2u);
    EXPECT_EQ(view.rows.size(), yes ? 0u : 2u);
    EXPECT_EQ(view.apply_enabled, yes);
  }
  view.asked.clear();
  editor.ClearActions();  // the list is empty now: nothing to ask
  EXPECT_TRUE(view.asked.empty());
}

// Apply and Cancel.

TEST_F(MacroEditorTest, SaveAndCommitStoresTheEditedListAndRepairsKeys) {
  {
    const auto held = store.Hold();
    held.Table().At(2, 0x20) = KeyAssignment{AssignmentType::Macro, 0, 2, 0, 0};  // uses "Two"
    held.Table().At(0, 0x21) = KeyAssignment{AssignmentType::Macro, 0, 1, 0, 0};  // uses "One"
  }
  // Answers Yes to the question that deleting Two raises, since the key in block 2 uses it.
  view.answer_yes = true;
  Open({Macro(1, u"One", {{10, kA, ActionKind::Press}}), Macro(2, u"Two")});
  editor.OnBoxTextChanged(u"Renamed");
  editor.OnCyclesTextChanged(u"6");
  // Switching entries saves One's rename and cycles before Two is opened.
  editor.OnBoxSelectionChanged(1);
  editor.DeleteMacro();  // the key of profile 3 loses it
  editor.AddMacro();     // takes id 2 again, and must not inherit that key
  // Commit writes the records to the store and clears the new flag in both the store and the
  // records. It resets the key that used the deleted id to Default even though a new macro now has
  // that id, and tells the view once that assignments changed.
  editor.SaveAndCommit();

  const auto held = store.Hold();
  ASSERT_EQ(held.Macros().size(), 2u);
  EXPECT_EQ(held.Macros()[0].name, u"Renamed");
  EXPECT_EQ(held.Macros()[0].cycles, 6);
  EXPECT_EQ(held.Macros()[1].id, 2);
  EXPECT_EQ(held.Macros()[1].new_flag, 0);
  EXPECT_EQ(editor.Records()[1].new_flag, 0);
  EXPECT_EQ(held.Table().At(2, 0x20).type, AssignmentType::Default);
  EXPECT_EQ(held.Table().At(0, 0x21).type, AssignmentType::Macro);
  EXPECT_EQ(view.assignments_changed, 1);
}

TEST_F(MacroEditorTest, DiscardLeavesTheWorkingStoreAsItWas) {
  {
    const auto held = store.Hold();
    // A key using macro 1, which the delete below would reset if it were committed.
    held.Table().At(1, 0x30) = KeyAssignment{AssignmentType::Macro, 0, 1, 0, 0};
  }
  Open({Macro(1, u"One", {{10, kA, ActionKind::Press}}), Macro(2, u"Two")});
  macros::MacroList before_macros;
  keys::ProfileKeyTable before_table;
  {
    const auto held = store.Hold();
    // Snapshot taken after Open, so the comparison covers only what follows.
    before_macros = held.Macros();
    before_table = held.Table();
  }
  view.answer_yes = true;
  editor.OnBoxTextChanged(u"Changed");
  editor.OnCyclesTextChanged(u"9");
  editor.DeleteMacro();
  editor.AddMacro();
  // Recording is left running, so Discard must stop it too.
  editor.OnRecordClicked(0);
  // Discard drops every edit. The store's macros and key table must match the snapshot, the editor
  // is emptied, recording stops with the hooks removed, and the view hears of no assignment
  // change.
  editor.Discard();

  EXPECT_TRUE(editor.Empty());
  EXPECT_FALSE(editor.Recording());
  EXPECT_FALSE(view.hooks_installed);
  const auto held = store.Hold();
  EXPECT_EQ(held.Macros(), before_macros);
  EXPECT_TRUE(held.Table() == before_table);
  EXPECT_EQ(view.assignments_changed, 0);
}

}  // namespace
}  // namespace vendrel::app
