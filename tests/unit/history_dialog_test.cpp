// The history dialog's logic over a real history folder: the rows and their summaries in both
// languages' built-in texts, which buttons a damaged entry and a missing keyboard leave, and what
// Restore, Export and Delete do and refuse.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/history/history_dialog_logic.h"
#include "app/history/history_texts.h"
#include "platform/file_dialog.h"
#include "platform/file_system.h"
#include "profiles/settings_file_codec.h"
#include "store/history_keeper.h"
#include "store/key_store.h"
#include "store/settings_store.h"
#include "support/temp_folder.h"
#include "texts/text_table.h"

namespace vendrel::app {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using store::ChangeSummary;
using store::HistoryAction;

// The built-in English texts, as a program without a language file shows them.
class BuiltInTexts final : public texts::TextSource {
 public:
  // Ordinary keys come from a text table built without a language file; live keys come from the
  // built-in English.
  std::u16string Text(texts::TextKey key) const override { return table_.Text(key); }
  std::u16string Text(texts::LiveTextKey key) const override {
    return std::u16string(texts::LiveTextBuiltIn(key, texts::Language::English));
  }

 private:
  texts::TextTable table_;
};

struct SummaryLineCase {
  HistoryAction action;
  std::optional<ChangeSummary> summary;
  const char16_t* line;
};

// A line is the action's name, a middle dot, then either profile N, where N is the stored index
// plus one (index 1 shows as profile 2), or all profiles. Key and macro counts follow with
// singular and plural and are left out when zero, and "; lighting" is added when set. With
// everything zero and no lighting it says no keys or macros, and with no summary it says not
// known.
TEST(HistorySummaryLine, SaysWhereAndHowMuchTheWriteChanged) {
  const BuiltInTexts texts;
  const SummaryLineCase cases[] = {
      {HistoryAction::Apply, ChangeSummary{1, 3, 1, false}, u"Apply \u00B7 profile 2: 3 keys, 1 macro"},
      {HistoryAction::Import, ChangeSummary{std::nullopt, 41, 5, true},
       u"Import \u00B7 all profiles: 41 keys, 5 macros; lighting"},
      {HistoryAction::Apply, ChangeSummary{0, 1, 0, false}, u"Apply \u00B7 profile 1: 1 key"},
      {HistoryAction::Apply, ChangeSummary{2, 0, 2, false}, u"Apply \u00B7 profile 3: 2 macros"},
      {HistoryAction::Defaults, ChangeSummary{0, 0, 0, true},
       u"Restore defaults \u00B7 profile 1: lighting"},
      {HistoryAction::Restore, ChangeSummary{std::nullopt, 0, 0, false},
       u"Restore from history \u00B7 all profiles: no keys or macros"},
      {HistoryAction::Apply, std::nullopt, u"Apply \u00B7 not known"},
  };
  for (const SummaryLineCase& c : cases) {
    EXPECT_EQ(HistorySummaryLine(c.action, c.summary, texts), c.line);
  }
  // Every field is zero-padded into a fixed year-month-day and hours:minutes:seconds form.
  EXPECT_EQ(HistoryTimeText(store::EntryTime{2026, 1, 2, 3, 4, 5}), u"2026-01-02 03:04:05");
}

class RecordingView final : public HistoryDialogView {
 public:
  void ShowRows(const std::vector<HistoryRow>& shown) override { rows = shown; }
  // selected is -1 for no row; SelectRow writes it, so the test can read where the logic moved the
  // selection.
  int SelectedRow() const override { return selected; }
  void SelectRow(int row) override { selected = row; }
  void EnableButtons(const HistoryButtons& state) override { buttons = state; }
  void ShowMessage(std::u16string_view text) override { messages.emplace_back(text); }
  // Records every question and gives the same preset answer to each.
  bool AskYesNo(std::u16string_view text) override {
    asked.emplace_back(text);
    return answer_yes;
  }
  void EndDialog() override { ended = true; }

  std::vector<HistoryRow> rows;
  int selected = -1;
  HistoryButtons buttons;
  std::vector<std::u16string> messages;
  std::vector<std::u16string> asked;
  bool answer_yes = true;
  bool ended = false;
};

class RecordingHost final : public HistoryDialogHost {
 public:
  bool KeyboardConnected() override { return connected; }
  // Only records the stem it was asked to restore.
  void RestoreEntry(const std::u16string& stem) override { restored.push_back(stem); }
  bool connected = true;
  std::vector<std::u16string> restored;
};

class OneAnswerDialogs final : public platform::FileDialogs {
 public:
  // Records each request and returns the same preset answer every time.
  std::optional<std::u16string> Choose(const platform::FileDialogRequest& request) override {
    requests.push_back(request);
    return answer;
  }
  std::optional<std::u16string> answer;
  std::vector<platform::FileDialogRequest> requests;
};

// A serialised default table, identical on each call, so an exported copy can be compared with it.
Bytes SettingsBytes() {
  profiles::SettingsContent s;
  profiles::MakeDefaultTable(s.table);
  Bytes bytes;
  EXPECT_EQ(store::SerializeStore(s, bytes), profiles::SettingsCodecResult::Ok);
  return bytes;
}

// Three entries: an Apply, a damaged Import and a Restore defaults, oldest first.
class HistoryDialog : public ::testing::Test {
 protected:
  // The history lives in the temp folder, and the clock returns now. Each Keep's name therefore
  // follows from the time and action: 07:00:00 and Apply give 20261213-070000-apply. The seconds
  // are bumped between entries so the names differ.
  HistoryDialog()
      : keeper(platform::PortableFileSystem(), [this] { return temp.U16(); },
               [this] { return now; }),
        logic(view, host, keeper, dialogs, texts) {
    keeper.Keep(HistoryAction::Apply, SettingsBytes(), ChangeSummary{1, 3, 1, false}, nullptr);
    now.second = 1;
    keeper.Keep(HistoryAction::Import, SettingsBytes(), ChangeSummary{std::nullopt, 41, 5, false},
                nullptr);
    // The Import entry's file is overwritten with its first 100 bytes, so it no longer decodes and
    // the dialog shows it as damaged.
    Bytes broken = SettingsBytes();
    broken.resize(100);
    std::ofstream(fs::path(keeper.PathOf(u"20261213-070001-import")), std::ios::binary)
        .write(reinterpret_cast<const char*>(broken.data()), static_cast<std::streamsize>(broken.size()));
    now.second = 2;
    const store::HistoryLighting lighting;
    // Passing a lighting block gives this entry a companion .lighting file beside it, which the
    // delete test checks.
    keeper.Keep(HistoryAction::Defaults, SettingsBytes(), ChangeSummary{0, 12, 0, true}, &lighting);
  }

  testing::TempFolder temp;
  store::EntryTime now{2026, 12, 13, 7, 0, 0};
  store::HistoryKeeper keeper;
  RecordingView view;
  RecordingHost host;
  OneAnswerDialogs dialogs;
  BuiltInTexts texts;
  HistoryDialogLogic logic;
};

// Rows come newest first as time, action name and the summary without the action. The damaged
// entry shows a delete-only note instead of a summary. The newest row is selected and all three
// buttons, restore, export and delete, are on.
TEST_F(HistoryDialog, ListsNewestFirstWithWhatEachWriteChanged) {
  logic.Open();
  EXPECT_EQ(view.rows,
            (std::vector<HistoryRow>{
                {u"2026-12-13 07:00:02", u"Restore defaults", u"profile 1: 12 keys; lighting"},
                {u"2026-12-13 07:00:01", u"Import", u"damaged: it can only be deleted"},
                {u"2026-12-13 07:00:00", u"Apply", u"profile 2: 3 keys, 1 macro"}}));
  EXPECT_EQ(view.selected, 0);
  EXPECT_EQ(view.buttons, (HistoryButtons{true, true, true}));
}

// A damaged entry leaves only delete: Restore and Export do nothing, asking no question, restoring
// nothing and opening no file dialog. Without a keyboard only restore is off, and
// OnKeyboardChanged re-evaluates it. With no row selected, every button is off.
TEST_F(HistoryDialog, ADamagedEntryCanOnlyBeDeletedAndRestoreWaitsForAKeyboard) {
  logic.Open();
  view.selected = 1;
  logic.OnSelectionChanged();
  EXPECT_EQ(view.buttons, (HistoryButtons{false, false, true}));
  logic.OnRestore();
  logic.OnExport();
  EXPECT_TRUE(view.asked.empty());
  EXPECT_TRUE(host.restored.empty());
  EXPECT_TRUE(dialogs.requests.empty());

  view.selected = 2;
  host.connected = false;
  logic.OnSelectionChanged();
  EXPECT_EQ(view.buttons, (HistoryButtons{false, true, true}));
  host.connected = true;
  logic.OnKeyboardChanged();
  EXPECT_EQ(view.buttons, (HistoryButtons{true, true, true}));

  view.selected = -1;
  logic.OnSelectionChanged();
  EXPECT_EQ(view.buttons, (HistoryButtons{false, false, false}));
}

// The question includes the entry's time. Answering no writes nothing, and answering yes hands the
// entry's name to the host.
TEST_F(HistoryDialog, RestoreAsksFirstAndWritesOnlyOnYes) {
  logic.Open();
  view.selected = 2;
  view.answer_yes = false;
  logic.OnRestore();
  ASSERT_EQ(view.asked.size(), 1u);
  EXPECT_NE(view.asked[0].find(u"2026-12-13 07:00:00"), std::u16string::npos);
  EXPECT_TRUE(host.restored.empty());

  view.answer_yes = true;
  logic.OnRestore();
  EXPECT_EQ(host.restored, (std::vector<std::u16string>{u"20261213-070000-apply"}));
  EXPECT_EQ(view.selected, 0) << "the restore's own entry is the newest";

  // The keyboard went after the dialog opened: nothing is written, and the user hears why.
  host.connected = false;
  view.selected = 0;
  logic.OnRestore();
  EXPECT_EQ(host.restored.size(), 1u);
  EXPECT_EQ(view.messages.size(), 1u);
  EXPECT_FALSE(view.buttons.restore);
}

// Export opens a save dialog with an overwrite prompt and proposes the entry's name plus .fwc. The
// chosen file is a byte-for-byte copy, and success shows no message.
TEST_F(HistoryDialog, ExportCopiesTheEntryWhereTheUserChose) {
  logic.Open();
  view.selected = 2;
  dialogs.answer = temp.File("kept.fwc");
  logic.OnExport();
  ASSERT_EQ(dialogs.requests.size(), 1u);
  EXPECT_TRUE(dialogs.requests[0].save);
  EXPECT_TRUE(dialogs.requests[0].overwrite_prompt);
  EXPECT_EQ(dialogs.requests[0].proposed, u"20261213-070000-apply.fwc");
  Bytes copied;
  ASSERT_EQ(platform::PortableFileSystem().ReadWholeFile(*dialogs.answer, 1 << 24, copied),
            platform::kReadOk);
  EXPECT_EQ(copied, SettingsBytes());
  EXPECT_TRUE(view.messages.empty());

  // A target that cannot be written is said so.
  dialogs.answer = temp.File("no such folder/kept.fwc");
  logic.OnExport();
  EXPECT_EQ(view.messages.size(), 1u);
}

// Deleting row 1 of three removes its file, and the Apply row moves up from index 2 and stays
// selected at index 1. Deleting the Restore defaults row also removes its .lighting file. Deleting
// the last row leaves no selection and every button off, and Close ends the dialog.
TEST_F(HistoryDialog, DeleteRemovesTheEntryAndSelectsItsNeighbour) {
  logic.Open();
  view.selected = 1;
  logic.OnDelete();
  EXPECT_FALSE(fs::exists(fs::path(keeper.PathOf(u"20261213-070001-import"))));
  ASSERT_EQ(view.rows.size(), 2u);
  EXPECT_EQ(view.rows[1].action, u"Apply");
  EXPECT_EQ(view.selected, 1);
  view.selected = 0;
  logic.OnDelete();
  EXPECT_FALSE(fs::exists(fs::path(keeper.PathOf(u"20261213-070002-defaults", u".lighting"))));
  logic.OnDelete();
  EXPECT_TRUE(view.rows.empty());
  EXPECT_EQ(view.selected, -1);
  EXPECT_EQ(view.buttons, HistoryButtons{});
  logic.Close();
  EXPECT_TRUE(view.ended);
}

}  // namespace
}  // namespace vendrel::app
