// The profile dialog's logic against the keyboard model behind the fake library, real settings
// files in a temporary documents folder, and the registry profile in memory.
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/profiles/profile_dialog_logic.h"
#include "app/program/resource_ids.h"
#include "device/command_set.h"
#include "platform/documents_folder.h"
#include "platform/file_system.h"
#include "platform/ini_profile_file.h"
#include "store/key_store.h"
#include "store/settings_files.h"
#include "support/device_rig.h"
#include "support/language_file.h"
#include "support/memory_ini_profile.h"
#include "support/temp_folder.h"
#include "texts/language_texts.h"
#include "texts/text_table.h"

namespace vendrel::app {
namespace {

using testing::DeviceRig;
using testing::MemoryIniProfile;
using testing::TempFolder;

// Serves fixed texts: table keys come from a built-in TextTable and live keys come back as their
// own names. Messages can then be compared without a language file.
class BuiltInTexts final : public texts::TextSource {
 public:
  std::u16string Text(texts::TextKey key) const override { return table.Text(key); }
  std::u16string Text(texts::LiveTextKey key) const override {
    return std::u16string(texts::LiveTextKeyName(key));
  }
  texts::TextTable table;
};

// The list as a person sees it: rows, their check boxes and marks, the selection.
class ListView final : public ProfileDialogView {
 public:
  // check_box records whether the logic offered a check box on the row; checked is the mark
  // currently shown.
  struct Row {
    ProfileRow row;
    bool check_box = true;
    bool checked = false;
  };

  void ClearRows() override { rows.clear(); }
  // New rows start unchecked, and marks come only through SetChecked.
  void AppendRow(const ProfileRow& row, bool offer_check) override {
    rows.push_back({row, offer_check, false});
  }
  void RemoveRow(int row) override {
    rows.erase(rows.begin() + row);
    selected = -1;  // as the list control drops the selection with its row
  }
  // at() throws on a bad index, so a check aimed past the list fails the test instead of writing
  // anywhere.
  void SetChecked(int row, bool checked) override { rows.at(static_cast<std::size_t>(row)).checked = checked; }
  int SelectedRow() const override { return selected; }
  void SelectRow(int row) override { selected = row; }
  void EnableApply(bool enabled) override { apply_enabled = enabled; }
  void ShowMessage(std::u16string_view text) override { messages.emplace_back(text); }
  void EndDialog() override { ended = true; }

  // Returns the indices of all marked rows, so a test can see that exactly one row, or none, is
  // marked.
  std::vector<int> CheckedRows() const {
    std::vector<int> marked;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].checked) marked.push_back(static_cast<int>(i));
    }
    return marked;
  }
  // The rows' contents without their marks, comparable with the logic's own row list.
  std::vector<ProfileRow> Shown() const {
    std::vector<ProfileRow> shown;
    for (const Row& r : rows) shown.push_back(r.row);
    return shown;
  }

  std::vector<Row> rows;
  int selected = -1;
  bool apply_enabled = true;  // the template's state, until the logic decides
  std::vector<std::u16string> messages;
  bool ended = false;
};

class ScriptedFileDialogs final : public platform::FileDialogs {
 public:
  // Answers from the queue in order and records every request. With the queue empty it returns
  // nullopt, which the logic treats like a cancelled dialog.
  std::optional<std::u16string> Choose(const platform::FileDialogRequest& request) override {
    requests.push_back(request);
    if (answers.empty()) return std::nullopt;
    std::optional<std::u16string> answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::deque<std::optional<std::u16string>> answers;
  std::vector<platform::FileDialogRequest> requests;
};

// The main window's side: the keyboard through the command set, the settings files for real.
class RigHost final : public ProfileDialogHost {
 public:
  RigHost(DeviceRig& rig, store::SettingsFiles& files) : rig_(rig), files_(files) {}

  // With known false, -1 is reported, and the logic then checks no row.
  int ActiveProfile() override { return known ? rig_.commands.GetActiveProfile() : -1; }
  std::u16string CacheFilePath() override { return files_.CacheFilePath(); }
  // The folder is created before its path is returned, so an Add into it can write.
  std::u16string UserFolder() override {
    files_.EnsureUserFolder();
    return files_.UserFolder();
  }
  bool CreateDefaultSettingsFile(const std::u16string& path) override {
    return files_.CreateDefaultSettings(path, false);
  }
  // Records the call before switching the keyboard, so tests can check the order of host calls.
  void SetActiveProfile(int profile) override {
    calls.push_back("set " + std::to_string(profile));
    rig_.commands.SetActiveProfile(profile);
  }
  // The remaining host calls are only recorded; their order is what the Apply tests compare.
  void RefreshCache() override { calls.push_back("refresh"); }
  void RebuildProfileMenu() override { calls.push_back("menu"); }
  void SettingsWritten() override { calls.push_back("main-apply-off"); }

  bool known = true;
  std::vector<std::string> calls;

 private:
  DeviceRig& rig_;
  store::SettingsFiles& files_;
};

class ProfileDialog : public ::testing::Test {
 protected:
  // Members are built in declaration order, which puts everything each one refers to before it.
  // folder comes before documents, store and texts before files, rig and files before host, and
  // view, host, dialogs, registry and texts before logic. Reordering the members would hand
  // references to unbuilt objects.
  ProfileDialog()
      : documents(folder.U16()),
        files(store, platform::PortableFileSystem(), documents, texts.table),
        host(rig, files),
        logic(view, host, dialogs, registry, texts) {}

  // Writes the profile byte straight into the model's info area, then drops the command set's
  // remembered profile so it does not keep reporting the old one.
  void SetKeyboardProfile(int profile) {
    const auto p = static_cast<std::uint8_t>(profile);
    rig.library.WithModel([&](sim::KeyboardModel& m) {
      return m.WriteArea(sim::Area::Info, device::kInfoOffActiveProfile, std::span(&p, 1));
    });
    rig.commands.ForgetActiveProfile();
  }
  // Reads the byte from the model itself, so tests see what reached the keyboard rather than a
  // cached value.
  int KeyboardProfile() {
    return rig.library.WithModel([](sim::KeyboardModel& m) {
      return static_cast<int>(m.AreaBytes(sim::Area::Info)[device::kInfoOffActiveProfile]);
    });
  }
  // nullopt means the key is absent, either never written or removed by Apply.
  std::optional<std::u16string> Stored(int index) const {
    const auto found = registry.values.find({kProfileListSection, ProfileListKey(index)});
    if (found == registry.values.end()) return std::nullopt;
    return found->second;
  }
  // Adds a default settings file named name through the save dialog.
  void AddFile(const std::string& name) {
    // The save dialog answers with a path in the temporary folder, so OnAdd writes a real file
    // there.
    dialogs.answers.push_back(folder.File(name + ".fwc"));
    logic.OnAdd();
  }
  // The row the cache file's path splits into. The dialog shows it once for each keyboard profile.
  ProfileRow CacheRow() { return ProfileRowOfPath(files.CacheFilePath()); }

  TempFolder folder;
  platform::FixedDocumentsFolder documents;
  store::WorkingStore store;
  BuiltInTexts texts;
  store::SettingsFiles files;
  DeviceRig rig;
  ListView view;
  ScriptedFileDialogs dialogs;
  MemoryIniProfile registry;
  RigHost host;
  ProfileDialogLogic logic;
};

// ---- paths and keys ---------------------------------------------------------------------------

struct RowCase {
  std::u16string path;
  ProfileRow row;
};

class ProfileRowOfPathTest : public ::testing::TestWithParam<RowCase> {};

// Each path must give exactly its name and folder pair.
TEST_P(ProfileRowOfPathTest, SplitsNameAndFolder) {
  EXPECT_EQ(ProfileRowOfPath(GetParam().path), GetParam().row);
}

// Only the last dot ends the name, so "game.v2.fwc" keeps "game.v2". A name that is only ".fwc" is
// kept whole rather than becoming empty. A trailing separator gives an empty name, and an empty
// path gives two empty parts.
INSTANTIATE_TEST_SUITE_P(
    Paths, ProfileRowOfPathTest,
    ::testing::Values(RowCase{u"C:\\Docs\\RX73P05D\\$Profile0", {u"$Profile0", u"C:\\Docs\\RX73P05D\\"}},
                      RowCase{u"C:\\a\\game.v2.fwc", {u"game.v2", u"C:\\a\\"}},
                      RowCase{u"/home/u/mixed\\name.fwc", {u"name", u"/home/u/mixed\\"}},
                      RowCase{u"C:name.fwc", {u"name", u"C:"}},
                      RowCase{u"plain", {u"plain", u""}},
                      RowCase{u"C:\\a\\.fwc", {u".fwc", u"C:\\a\\"}},
                      RowCase{u"C:\\folder\\", {u"", u"C:\\folder\\"}},
                      RowCase{u"", {u"", u""}}));

// Indices are padded to two digits and longer ones are kept. StoredPathOfRow joins folder and name
// and appends ".fwc".
TEST(ProfileListKeys, TwoDigitsAtLeastAndTheStoredPathEndsInTheFileType) {
  EXPECT_EQ(ProfileListKey(0), u"PROFILE00");
  EXPECT_EQ(ProfileListKey(7), u"PROFILE07");
  EXPECT_EQ(ProfileListKey(42), u"PROFILE42");
  EXPECT_EQ(ProfileListKey(123), u"PROFILE123");
  EXPECT_EQ(StoredPathOfRow({u"game", u"D:\\x\\"}), u"D:\\x\\game.fwc");
}

// ---- opening ------------------------------------------------------------------------------------

class ProfileDialogOpen : public ProfileDialog, public ::testing::WithParamInterface<int> {};

// Whichever profile the keyboard reports, three identical cache rows appear with only that row
// checked. Apply starts disabled because nothing differs from the stored state yet.
TEST_P(ProfileDialogOpen, ShowsTheCacheFileOncePerProfileWithTheActiveOneChecked) {
  SetKeyboardProfile(GetParam());
  logic.Open();
  const ProfileRow cache = CacheRow();
  EXPECT_EQ(cache.name, u"$Profile0");
  EXPECT_EQ(view.Shown(), (std::vector<ProfileRow>{cache, cache, cache}));
  EXPECT_EQ(view.CheckedRows(), std::vector<int>{GetParam()});
  EXPECT_EQ(logic.CheckedRow(), GetParam());
  EXPECT_FALSE(view.apply_enabled);
  EXPECT_TRUE(logic.IsOpen());
  EXPECT_FALSE(logic.HasUnappliedChanges());
}

// Runs the open test once for each of the three keyboard profiles.
INSTANTIATE_TEST_SUITE_P(EachProfile, ProfileDialogOpen, ::testing::Values(0, 1, 2));

TEST_F(ProfileDialog, AnUnknownActiveProfileChecksNoRow) {
  // The three rows still appear; only the check is missing.
  host.known = false;
  logic.Open();
  EXPECT_EQ(view.rows.size(), 3u);
  EXPECT_TRUE(view.CheckedRows().empty());
  EXPECT_EQ(logic.CheckedRow(), -1);
}

TEST_F(ProfileDialog, ReopeningStartsFromTheThreeProfilesAgain) {
  // Add writes a file and Cancel throws the row away. The next Open rebuilds from the three
  // profiles, and the logic's rows match the view.
  logic.Open();
  AddFile("extra");
  logic.Cancel();
  logic.Open();
  EXPECT_EQ(view.Shown(), (std::vector<ProfileRow>{CacheRow(), CacheRow(), CacheRow()}));
  EXPECT_EQ(logic.Rows(), view.Shown());
}

// ---- Add and Load -------------------------------------------------------------------------------

TEST_F(ProfileDialog, AddWritesAValidDefaultFileAndListsIt) {
  logic.Open();
  const std::u16string path = folder.File("racing.fwc");
  dialogs.answers.push_back(path);
  logic.OnAdd();

  // Add asks through a save dialog that prompts before overwriting, with the .fwc filter and a
  // name proposed in the user folder.
  ASSERT_EQ(dialogs.requests.size(), 1u);
  const platform::FileDialogRequest& asked = dialogs.requests[0];
  EXPECT_TRUE(asked.save);
  EXPECT_TRUE(asked.overwrite_prompt);
  EXPECT_EQ(asked.filter, u"(*.fwc)|*.fwc|(*.*)|*.*||");
  EXPECT_EQ(asked.default_extension, u"fwc");
  EXPECT_EQ(asked.proposed, files.UserFolder() + u"\\The new contextual  mode");

  // The chosen file is really written and passes validation as a settings file.
  EXPECT_EQ(files.ValidateSettingsFile(path), store::SettingsFileCheck::Valid);
  ASSERT_EQ(view.rows.size(), 4u);
  EXPECT_EQ(view.rows[3].row, ProfileRowOfPath(path));
  EXPECT_EQ(view.rows[3].row.name, u"racing");
  // The list now differs from what was applied, so Apply turns on.
  EXPECT_TRUE(view.apply_enabled);
  EXPECT_TRUE(logic.HasUnappliedChanges());
}

TEST_F(ProfileDialog, AFileThatCannotBeWrittenAddsNoRowAndSaysSo) {
  logic.Open();
  // The path points into a folder that does not exist, so the file cannot be created. The list
  // stays at three, exactly one message is shown, and Apply stays off.
  dialogs.answers.push_back(folder.File("no-such-folder/racing.fwc"));
  logic.OnAdd();
  EXPECT_EQ(view.rows.size(), 3u);
  EXPECT_EQ(logic.Rows().size(), 3u);
  EXPECT_EQ(view.messages,
            std::vector<std::u16string>{texts.Text(texts::TextKey::EXTRA_PROFILE_FILE_NOT_CREATED)});
  EXPECT_FALSE(view.apply_enabled);
}

TEST_F(ProfileDialog, LoadListsTheChosenFileWithoutReadingIt) {
  logic.Open();
  // The drive does not exist and the ending is not .fwc. Load still lists the path, so it never
  // opens the file.
  const std::u16string path = u"Z:\\nowhere\\borrowed.dat";
  dialogs.answers.push_back(path);
  logic.OnLoad();

  ASSERT_EQ(dialogs.requests.size(), 1u);
  const platform::FileDialogRequest& asked = dialogs.requests[0];
  EXPECT_FALSE(asked.save);
  EXPECT_EQ(asked.filter, u"(*.fwc)|*.fwc|(*.*)|*.*||");
  EXPECT_EQ(asked.default_extension, u"fwc");
  EXPECT_EQ(asked.proposed, files.UserFolder() + u"\\*.fwc");
  ASSERT_EQ(view.rows.size(), 4u);
  // The row name drops the file's ending, as for .fwc files.
  EXPECT_EQ(view.rows[3].row, (ProfileRow{u"borrowed", u"Z:\\nowhere\\"}));
  EXPECT_TRUE(view.apply_enabled);
}

TEST_F(ProfileDialog, CancelledFileDialogsChangeNothing) {
  logic.Open();
  // Two cancels with the queue empty, then one answered with an empty string. All three count as
  // cancels, so three requests are recorded and no row is added.
  logic.OnAdd();
  logic.OnLoad();
  dialogs.answers.push_back(u"");
  logic.OnLoad();
  EXPECT_EQ(dialogs.requests.size(), 3u);
  EXPECT_EQ(view.rows.size(), 3u);
  EXPECT_FALSE(view.apply_enabled);
}

// ---- checking -----------------------------------------------------------------------------------

TEST_F(ProfileDialog, CheckingARowUnchecksTheOthers) {
  SetKeyboardProfile(0);
  logic.Open();
  // Checking row 2 takes the mark off row 0, which came from the keyboard, and turns Apply on.
  logic.OnRowCheck(2, true);
  EXPECT_EQ(view.CheckedRows(), std::vector<int>{2});
  EXPECT_EQ(logic.CheckedRow(), 2);
  EXPECT_TRUE(view.apply_enabled);
  view.rows[2].checked = false;  // the user's click took the mark away
  // Unchecking the only checked row leaves none checked; the logic does not put a mark back.
  logic.OnRowCheck(2, false);
  EXPECT_TRUE(view.CheckedRows().empty());
  EXPECT_EQ(logic.CheckedRow(), -1);
}

TEST_F(ProfileDialog, RowsPastTheKeyboardsProfilesCannotBeChecked) {
  SetKeyboardProfile(1);
  logic.Open();
  // After applying there are four rows, but the keyboard has three profiles, so the fourth row
  // gets no check box.
  AddFile("fourth");
  logic.Apply();
  ASSERT_EQ(view.rows.size(), 4u);
  EXPECT_FALSE(view.rows[3].check_box);
  EXPECT_TRUE(view.rows[2].check_box);

  // A check that reaches the fourth row anyway (the space bar on it) is taken back.
  view.rows[3].checked = true;
  // The logic puts the mark back on row 1, the keyboard's profile, and shows one message. Apply
  // stays off because the state still matches what was applied.
  logic.OnRowCheck(3, true);
  EXPECT_EQ(view.CheckedRows(), std::vector<int>{1});
  EXPECT_EQ(logic.CheckedRow(), 1);
  EXPECT_EQ(view.messages,
            std::vector<std::u16string>{texts.Text(texts::TextKey::EXTRA_PROFILE_ROW_NOT_ON_KEYBOARD)});
  EXPECT_FALSE(view.apply_enabled);

  host.calls.clear();
  // Apply still sends "set 1" though the profile is unchanged, followed by refresh, menu rebuild
  // and the main window's apply reset, in that order.
  logic.Apply();
  EXPECT_EQ(host.calls, (std::vector<std::string>{"set 1", "refresh", "menu", "main-apply-off"}));
  EXPECT_EQ(KeyboardProfile(), 1);
}

TEST_F(ProfileDialog, ChecksOutsideTheListAreIgnored) {
  SetKeyboardProfile(0);
  logic.Open();
  // -1 and 3 lie outside the three rows, and unchecking a row that was not checked changes nothing
  // either.
  logic.OnRowCheck(-1, true);
  logic.OnRowCheck(3, true);
  logic.OnRowCheck(1, false);  // was not checked
  EXPECT_EQ(view.CheckedRows(), std::vector<int>{0});
  EXPECT_FALSE(view.apply_enabled);
}

// ---- Delete -------------------------------------------------------------------------------------

struct DeleteCase {
  const char* name;
  // The fields drive a parameterised delete: how many files to add, which row is checked and
  // selected, and what must hold afterwards.
  int added;             // files added after the three profile rows
  int checked;           // row checked before the delete
  int selected;          // -1: nothing selected
  int rows_after;
  int checked_after;
  int selected_after;
  bool apply_enabled;
};

class ProfileDialogDelete : public ProfileDialog, public ::testing::WithParamInterface<DeleteCase> {};

// Files are added and applied first so Apply starts off. Then the row selected on the view is
// deleted.
TEST_P(ProfileDialogDelete, RemovesTheSelectedRowAndKeepsTheCheckOnItsRow) {
  const DeleteCase& c = GetParam();
  SetKeyboardProfile(c.checked);
  logic.Open();
  for (int i = 0; i < c.added; ++i) AddFile("added" + std::to_string(i));
  logic.Apply();
  const std::vector<ProfileRow> before = logic.Rows();
  // Selected directly on the view, as a click would.
  view.SelectRow(c.selected);
  logic.OnDelete();

  std::vector<ProfileRow> expected = before;
  if (c.selected >= 0) expected.erase(expected.begin() + c.selected);
  EXPECT_EQ(logic.Rows(), expected);
  EXPECT_EQ(view.Shown(), expected);
  EXPECT_EQ(static_cast<int>(view.rows.size()), c.rows_after);
  EXPECT_EQ(logic.CheckedRow(), c.checked_after);
  EXPECT_EQ(view.CheckedRows(), c.checked_after < 0 ? std::vector<int>{} : std::vector<int>{c.checked_after});
  EXPECT_EQ(view.SelectedRow(), c.selected_after);
  EXPECT_EQ(view.apply_enabled, c.apply_enabled);
}

// RowBeforeTheChecked: the check on row 2 follows its row to index 1, and the selection stays at
// 0. TheCheckedRow leaves nothing checked. LastRowSelectsThePrevious removes index 4 of five rows
// and selects 3. NothingSelected deletes nothing and leaves Apply off.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileDialogDelete,
    ::testing::Values(DeleteCase{"NothingSelected", 1, 1, -1, 4, 1, -1, false},
                      DeleteCase{"RowBeforeTheChecked", 0, 2, 0, 2, 1, 0, true},
                      DeleteCase{"TheCheckedRow", 0, 1, 1, 2, -1, 1, true},
                      DeleteCase{"RowAfterTheChecked", 1, 0, 2, 3, 0, 2, true},
                      DeleteCase{"LastRowSelectsThePrevious", 2, 0, 4, 4, 0, 3, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileDialog, DeletingEveryRowLeavesAnEmptyListThatAppliesAsSuch) {
  logic.Open();
  // Each delete of row 0 moves the rest up, so three deletes empty the list.
  for (int i = 0; i < 3; ++i) {
    view.SelectRow(0);
    logic.OnDelete();
  }
  EXPECT_TRUE(view.rows.empty());
  EXPECT_EQ(view.SelectedRow(), -1);
  host.calls.clear();
  // An empty list is stored as count "0". With no checked row there is no "set" call.
  logic.Apply();
  EXPECT_EQ(Stored(0), u"0");
  EXPECT_EQ(host.calls, (std::vector<std::string>{"refresh", "menu", "main-apply-off"}));
}

// ---- Apply, OK, Cancel --------------------------------------------------------------------------

TEST_F(ProfileDialog, ApplyWithTheThirdRowCheckedSwitchesTheKeyboardAndStoresTheList) {
  SetKeyboardProfile(0);
  logic.Open();
  // Row 2 is checked by the user while the keyboard sits on profile 0.
  logic.OnRowCheck(2, true);
  logic.Apply();

  EXPECT_EQ(KeyboardProfile(), 2);
  EXPECT_EQ(rig.commands.CachedActiveProfile(), 2);
  // The stored path is the cache file path with ".fwc" appended, not the file's own path.
  const std::u16string cache = StoredPathOfRow(CacheRow());
  EXPECT_EQ(cache, files.CacheFilePath() + u".fwc");
  // Index 0 holds the row count, and rows are stored from index 1, so three rows fill 1 to 3.
  EXPECT_EQ(Stored(0), u"3");
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(Stored(i), cache) << i;
  EXPECT_EQ(Stored(4), std::nullopt);
  // The rows before the count, so a reader never sees a count of rows not yet written.
  ASSERT_FALSE(registry.writes.empty());
  // The count is written last, after all rows.
  EXPECT_EQ(registry.writes.back().key, u"PROFILE00");
  EXPECT_EQ(host.calls, (std::vector<std::string>{"set 2", "refresh", "menu", "main-apply-off"}));
  EXPECT_FALSE(view.apply_enabled);
  EXPECT_FALSE(logic.HasUnappliedChanges());
  EXPECT_TRUE(logic.IsOpen());
}

TEST_F(ProfileDialog, ApplyWithoutACheckedRowLeavesTheKeyboardAlone) {
  SetKeyboardProfile(1);
  logic.Open();
  view.rows[1].checked = false;
  // No row is checked now, so Apply skips "set" but still stores the list and notifies the host.
  logic.OnRowCheck(1, false);
  logic.Apply();
  EXPECT_EQ(KeyboardProfile(), 1);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"refresh", "menu", "main-apply-off"}));
  EXPECT_EQ(Stored(0), u"3");
}

TEST_F(ProfileDialog, AShorterListRemovesTheRowsALongerOneStored) {
  logic.Open();
  AddFile("four");
  AddFile("five");
  // Five rows are stored. Three deletes at index 1 then leave the first cache row and five.fwc.
  logic.Apply();
  ASSERT_EQ(Stored(0), u"5");
  EXPECT_EQ(Stored(5), folder.File("five.fwc"));
  for (int i = 0; i < 3; ++i) {
    view.SelectRow(1);
    logic.OnDelete();
  }
  logic.Apply();
  // The new count is 2, and keys 3 to 5 left over from the longer list are removed.
  EXPECT_EQ(Stored(0), u"2");
  EXPECT_EQ(Stored(2), folder.File("five.fwc"));
  EXPECT_EQ(Stored(3), std::nullopt);
  EXPECT_EQ(Stored(4), std::nullopt);
  EXPECT_EQ(Stored(5), std::nullopt);
}

TEST_F(ProfileDialog, ADamagedStoredCountRemovesNothingElse) {
  // The stored count does not read as a number. Apply then removes no key, and RECORD_DELAY in the
  // same section survives.
  registry.values[{kProfileListSection, u"PROFILE00"}] = u"lots";
  registry.values[{kProfileListSection, u"RECORD_DELAY"}] = u"1";
  logic.Open();
  logic.Apply();
  EXPECT_TRUE(registry.removals.empty());
  EXPECT_EQ(Stored(0), u"3");
  EXPECT_EQ((registry.values[{kProfileListSection, u"RECORD_DELAY"}]), u"1");
}

TEST_F(ProfileDialog, OkAppliesAndCloses) {
  SetKeyboardProfile(2);
  logic.Open();
  logic.OnRowCheck(0, true);
  // Ok applies the check on row 0, then ends the dialog.
  logic.Ok();
  EXPECT_EQ(KeyboardProfile(), 0);
  EXPECT_EQ(Stored(0), u"3");
  EXPECT_TRUE(view.ended);
  EXPECT_FALSE(logic.IsOpen());
  EXPECT_FALSE(view.apply_enabled);
}

TEST_F(ProfileDialog, CancelClosesWithoutApplying) {
  SetKeyboardProfile(2);
  logic.Open();
  logic.OnRowCheck(0, true);
  AddFile("kept-on-disk");
  // Cancel writes nothing and calls nothing on the host. The file Add created stays on disk.
  logic.Cancel();
  EXPECT_TRUE(view.ended);
  EXPECT_FALSE(logic.IsOpen());
  EXPECT_FALSE(logic.HasUnappliedChanges());
  EXPECT_FALSE(view.apply_enabled);
  EXPECT_EQ(KeyboardProfile(), 2);
  EXPECT_TRUE(registry.writes.empty());
  EXPECT_TRUE(host.calls.empty());
  // A second close (the keyboard went after the user cancelled) asks nothing of the window.
  view.ended = false;
  // The dialog is already closed, so EndDialog is not called a second time.
  logic.Cancel();
  EXPECT_FALSE(view.ended);
}

// ---- a scene switch made elsewhere --------------------------------------------------------------

TEST_F(ProfileDialog, ASceneSwitchMovesTheCheckAndLeavesNothingToApply) {
  SetKeyboardProfile(0);
  logic.Open();
  AddFile("pending");
  ASSERT_TRUE(logic.HasUnappliedChanges());
  // The switch becomes the applied state: the check moves to row 1, pending changes are dropped,
  // and Apply turns off.
  logic.OnSceneSwitched(1);
  EXPECT_EQ(view.CheckedRows(), std::vector<int>{1});
  EXPECT_EQ(logic.CheckedRow(), 1);
  EXPECT_FALSE(view.apply_enabled);
  EXPECT_FALSE(logic.HasUnappliedChanges());
}

TEST_F(ProfileDialog, ASceneSwitchToTheDefaultEntryKeepsTheCheck) {
  SetKeyboardProfile(2);
  logic.Open();
  logic.OnRowCheck(0, true);
  // -1 leaves the user's check on row 0 but still turns Apply off.
  logic.OnSceneSwitched(-1);
  EXPECT_EQ(view.CheckedRows(), std::vector<int>{0});
  EXPECT_FALSE(view.apply_enabled);
}

TEST_F(ProfileDialog, AClosedDialogIgnoresSceneSwitches) {
  SetKeyboardProfile(0);
  logic.Open();
  logic.Cancel();
  view.apply_enabled = true;
  // After Cancel the switch is ignored; even apply_enabled, set by hand, is left as it was.
  logic.OnSceneSwitched(2);
  EXPECT_EQ(view.CheckedRows(), std::vector<int>{0});
  EXPECT_TRUE(view.apply_enabled);
}

// ---- captions ---------------------------------------------------------------------------------

// The buttons and columns speak the chosen language, also with a language file older than their
// keys; a text the file has wins.
TEST(ProfileDialogCaptionsTest, ButtonsAndColumnsFollowTheChosenLanguage) {
  // language=3 gets the same texts as language=0. Texts in the file's [ENGINSH] section replace
  // built-ins for language 1, while the [CHINESE] section's text does not reach English captions.
  const struct {
    const char* what;
    std::u16string file;
    std::u16string ok, cancel, add, load, remove, apply;
    std::u16string active, name, path;
  } cases[] = {
      {"English", u"[LANGUAGE]\r\nlanguage=1\r\n", u"OK", u"Cancel", u"Add", u"Load", u"Delete",
       u"Apply", u"Active", u"Name", u"Path"},
      {"Chinese", u"[LANGUAGE]\r\nlanguage=0\r\n", u"\u786E\u5B9A", u"\u53D6\u6D88",
       u"\u6DFB\u52A0", u"\u8F7D\u5165", u"\u5220\u9664", u"\u5E94\u7528", u"\u6FC0\u6D3B",
       u"\u540D\u79F0", u"\u8DEF\u5F84"},
      {"unknown language value", u"[LANGUAGE]\r\nlanguage=3\r\n", u"\u786E\u5B9A",
       u"\u53D6\u6D88", u"\u6DFB\u52A0", u"\u8F7D\u5165", u"\u5220\u9664", u"\u5E94\u7528",
       u"\u6FC0\u6D3B", u"\u540D\u79F0", u"\u8DEF\u5F84"},
      {"English from the file",
       u"[LANGUAGE]\r\nlanguage=1\r\n[ENGINSH]\r\nPROFILE_DLG_ADD=New file\r\n"
       u"PROFILE_LIST_PATH=Folder\r\n[CHINESE]\r\nPROFILE_DLG_OK=zh\r\n",
       u"OK", u"Cancel", u"New file", u"Load", u"Delete", u"Apply", u"Active", u"Name", u"Folder"},
  };
  TempFolder folder;
  const std::u16string file = folder.File("language.ini");
  const platform::IniFileProfile ini;
  const texts::TextTable table;
  // One LanguageTexts serves every case while the file is rewritten, so it must not keep the first
  // file's contents.
  const texts::LanguageTexts texts(table, ini, file);
  for (const auto& c : cases) {
    testing::WriteLanguageFile(file, c.file);
    // Ids 1 and 2 are OK and Cancel. The list and the unused id must get empty captions.
    const struct {
      int id;
      const std::u16string& caption;
    } buttons[] = {{1, c.ok},
                   {2, c.cancel},
                   {IDC_PRF_ADD, c.add},
                   {IDC_PRF_LOAD, c.load},
                   {IDC_PRF_DELETE, c.remove},
                   {IDC_PRF_APPLY, c.apply},
                   {IDC_PRF_LIST, u""},
                   {IDC_PRF_UNUSED, u""}};
    for (const auto& b : buttons) EXPECT_EQ(ProfileDialogCaption(b.id, texts), b.caption) << c.what << " " << b.id;
    // Exactly three columns, in the order active, name, path.
    const std::vector<ProfileListColumn> columns = ProfileListColumns(texts);
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(columns[0].header, c.active) << c.what;
    EXPECT_EQ(columns[1].header, c.name) << c.what;
    EXPECT_EQ(columns[2].header, c.path) << c.what;
  }
}

}  // namespace
}  // namespace vendrel::app
