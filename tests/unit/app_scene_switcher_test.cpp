// Switching the keyboard's profile against the keyboard model behind the fake library, with the
// real settings files in a temporary documents folder: the switch and its refusals, the question
// about unapplied settings and both answers, the profile buttons, the profile menu's commands and
// the menu itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <string>
#include <vector>

#include "app/profiles/profile_menu.h"
#include "app/profiles/scene_switcher.h"
#include "device/command_set.h"
#include "keys/default_key_map.h"
#include "platform/documents_folder.h"
#include "platform/file_system.h"
#include "sim/model/keyboard_model.h"
#include "store/settings_files.h"
#include "store/settings_store.h"
#include "support/device_rig.h"
#include "support/name_texts.h"
#include "support/temp_folder.h"

namespace vendrel::app {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Calls = std::vector<std::string>;

// Passed to the rig together with 1 when the fixture is built.
constexpr auto kShortWait = std::chrono::milliseconds{100};
// The key slot that EditA changes on profile 0.
constexpr std::size_t kSlotA = 0x1E;

using testing::Narrow;

using testing::NameTexts;

// True when another thread cannot take the store, that is when this thread holds it.
bool HeldHere(const store::KeyStore& s) {
  // get() blocks until the other thread's attempt is finished, so the answer is known before this
  // call returns.
  return std::async(std::launch::async, [&s] { return !s.TryHold().has_value(); }).get();
}

// Turns each view call into a string in calls, which the tests compare with exact lists. The
// public flags and the hook let each test set the answers and the reentry the switcher sees.
class RecordingSceneView final : public SceneView {
 public:
  explicit RecordingSceneView(device::CommandSet& commands, store::WorkingStore& store)
      : commands_(commands), store_(store) {}

  void ShowMessage(std::u16string_view text) override { Call("message " + Narrow(text)); }
  bool AskYesNo(std::u16string_view text) override {
    Call("ask " + Narrow(text));
    // The hook runs while the question is still open. The reentry test uses it to start a second
    // switch at that moment.
    if (while_asking) while_asking();
    return answer_yes;
  }
  bool EditorOpen() override { return editor_open; }
  bool MainSettingsChanged() override { return main_changed; }
  // Records the profile the command set has cached, which shows whether the edits were written
  // before or after the switch. When apply_writes is false, main_changed stays true, so the
  // switcher sees that the apply failed.
  void ApplyMainSettings() override {
    // Where the keyboard stood when the edits were written.
    Call("apply on profile " + std::to_string(commands_.CachedActiveProfile()));
    main_changed = !apply_writes;
  }
  void SetSettingsChanged(bool enabled) override {
    main_changed = enabled;
    Call(enabled ? "apply-on" : "apply-off");
  }
  void RedrawKeyButtons() override {
    Call("redraw");
    // Adds a second entry when the redraw happens without this thread holding the store lock. No
    // expected list contains that entry.
    if (!HeldHere(store_)) Call("redraw without the store lock");
  }
  void ShowProfileMenu(const ProfileMenu& m) override {
    menu = m;
    Call("menu " + Narrow(m.caption) + " at " + std::to_string(m.checked));
  }
  void MarkActiveProfile(int profile) override { Call("mark " + std::to_string(profile)); }
  void ColourKeysModeOff() override { Call("colour-keys off"); }
  void ShowLightingOf(int profile) override { Call("lighting " + std::to_string(profile)); }
  bool ProfileDialogChanged() override { return dialog_changed; }
  void MarkProfileDialogRow(int profile) override { Call("dialog row " + std::to_string(profile)); }

  void Call(std::string what) { calls.push_back(std::move(what)); }

  Calls calls;
  bool editor_open = false;
  bool main_changed = false;
  bool dialog_changed = false;
  bool answer_yes = false;
  bool apply_writes = true;
  std::function<void()> while_asking;
  ProfileMenu menu;

 private:
  device::CommandSet& commands_;
  store::WorkingStore& store_;
};

// The read result is ignored and the size is capped at 1 << 24 bytes, so a missing file gives an
// empty vector.
Bytes ReadFile(const std::u16string& path) {
  Bytes bytes;
  platform::PortableFileSystem().ReadWholeFile(path, 1 << 24, bytes);
  return bytes;
}

// A keyboard on profile 0 that was read at connection: store, cache file and keyboard agree.
class SceneSwitch : public ::testing::Test {
 protected:
  // The initialisers reference earlier members in declaration order: documents uses temp, files
  // uses store, documents and table, and view and switcher use rig, store and files. The
  // constructor expects the first cache refresh to come from the keyboard and the keyboard to be
  // on profile 0.
  SceneSwitch()
      : rig(1, kShortWait),
        documents(temp.U16()),
        files(store, platform::PortableFileSystem(), documents, table),
        view(rig.commands, store),
        switcher(view, names, rig.commands, files, store,
                 [] { return device::KeyMapBytes(keys::kDefaultKeyMap); }) {
    EXPECT_EQ(files.RefreshCacheFromKeyboard(rig.commands, keys::kDefaultKeyMap),
              store::CacheRefresh::FromKeyboard);
    EXPECT_EQ(rig.commands.GetActiveProfile(), 0);
    cache = files.CacheFilePath();
  }

  // Reads the active-profile byte from the simulated keyboard's info area. This bypasses the
  // command set's cached value, so a switch that only updated the cache would show up here.
  int KeyboardProfile() {
    return rig.library.WithModel([](sim::KeyboardModel& m) {
      return static_cast<int>(m.AreaBytes(sim::Area::Info)[device::kInfoOffActiveProfile]);
    });
  }
  // Serialises the whole store while holding it. Tests compare these bytes with the cache file or
  // with earlier snapshots.
  Bytes StoreBytes() {
    const auto held = store.Hold();
    Bytes bytes;
    EXPECT_EQ(store::SerializeStore(held.Settings(), bytes), profiles::SettingsCodecResult::Ok);
    return bytes;
  }
  // An edit on A of profile 0 that was not applied.
  void EditA() {
    {
      // The inner scope drops the hold before main_changed is set, so nothing else runs with the
      // store held.
      const auto held = store.Hold();
      keys::KeyAssignment& a = held.Table().At(0, kSlotA);
      a.type = keys::AssignmentType::Key;
      a.parameter = 0x30;
    }
    view.main_changed = true;
  }
  keys::AssignmentType TypeOfA() {
    const auto held = store.Hold();
    return held.Table().At(0, kSlotA).type;
  }

  testing::DeviceRig rig;
  testing::TempFolder temp;
  platform::FixedDocumentsFolder documents;
  texts::TextTable table;
  NameTexts names;
  store::WorkingStore store;
  store::SettingsFiles files;
  RecordingSceneView view;
  SceneSwitcher switcher;
  std::u16string cache;
};

// ---- the switch without unapplied settings ----------------------------------------------------

struct PlainSwitchCase {
  const char* name;
  int requested;
  int keyboard_after;
  Calls calls;
};

class PlainSwitch : public SceneSwitch, public ::testing::WithParamInterface<PlainSwitchCase> {};

// A switch with nothing unapplied asks nothing. It marks the dialog row, redraws and rebuilds the
// menu. The checked index is the profile plus 2, because the default entry and a separator come
// first, so profile 1 is at 3.
TEST_P(PlainSwitch, SetsTheKeyboardsProfileWithoutAQuestion) {
  const PlainSwitchCase& c = GetParam();
  EXPECT_TRUE(switcher.SwitchScene(c.requested));
  EXPECT_EQ(KeyboardProfile(), c.keyboard_after);
  EXPECT_EQ(view.calls, c.calls);
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, PlainSwitch,
    ::testing::Values(
        PlainSwitchCase{"Second", 1, 1, {"dialog row 1", "redraw", "menu $Profile0 at 3"}},
        PlainSwitchCase{"Third", 2, 2, {"dialog row 2", "redraw", "menu $Profile0 at 4"}},
        // The keyboard has three profiles: anything beyond is the first.
        PlainSwitchCase{"FourthIsFirst", 3, 0, {"dialog row 0", "redraw", "menu $Profile0 at 2"}},
        PlainSwitchCase{"FarBeyondIsFirst", 200, 0, {"dialog row 0", "redraw", "menu $Profile0 at 2"}},
        // The default entry runs the procedure and leaves the keyboard where it is.
        PlainSwitchCase{"Default", -1, 0, {"dialog row -1", "redraw", "menu $Profile0 at 2"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The refusal happens before the question: only the message is shown, the keyboard stays on
// profile 0 and the edit to A is kept.
TEST_F(SceneSwitch, TheEditorOpenRefusesWithItsMessageAndAsksNothing) {
  EditA();
  view.editor_open = true;
  EXPECT_FALSE(switcher.SwitchScene(1));
  EXPECT_EQ(view.calls, (Calls{"message <PROFILE_SEELCT_PROMPT2>"}));
  EXPECT_EQ(KeyboardProfile(), 0);
  EXPECT_EQ(TypeOfA(), keys::AssignmentType::Key);
}

TEST_F(SceneSwitch, AProfileTheKeyboardDoesNotTakeIsNoSwitch) {
  // The library refuses writes while the switch runs and is set back to 0 before the checks, so
  // reading the keyboard afterwards works.
  rig.library.RefuseWritesFrom(1);
  EXPECT_FALSE(switcher.SwitchScene(2));
  rig.library.RefuseWritesFrom(0);
  EXPECT_EQ(KeyboardProfile(), 0);
  // The menu keeps the profile the keyboard was last seen on.
  EXPECT_EQ(view.menu.checked, 2u);
}

// ---- the question about unapplied settings ------------------------------------------------------

TEST_F(SceneSwitch, NoThrowsTheEditsAwayByReloadingTheCacheFile) {
  // After answering no, the store must equal both the cache file and the snapshot taken before
  // EditA. This shows the edit was dropped by reloading the file, not by writing it.
  const Bytes before = StoreBytes();
  EditA();
  ASSERT_NE(StoreBytes(), before);
  EXPECT_TRUE(switcher.SwitchScene(1));
  EXPECT_EQ(view.calls, (Calls{"ask <PROFILE_SELECT_PROMPT>", "apply-off", "redraw",
                               "menu $Profile0 at 3"}));
  EXPECT_EQ(StoreBytes(), ReadFile(cache));
  EXPECT_EQ(StoreBytes(), before);
  EXPECT_EQ(KeyboardProfile(), 1);
}

// "apply on profile 0" proves the edits were written while the keyboard was still on the old
// profile, before it moved to 2.
TEST_F(SceneSwitch, YesWritesTheEditsOnTheOldProfileBeforeSwitching) {
  EditA();
  view.answer_yes = true;
  EXPECT_TRUE(switcher.SwitchScene(2));
  EXPECT_EQ(view.calls, (Calls{"ask <PROFILE_SELECT_PROMPT>", "apply on profile 0", "redraw",
                               "menu $Profile0 at 4"}));
  EXPECT_EQ(TypeOfA(), keys::AssignmentType::Key);
  EXPECT_EQ(KeyboardProfile(), 2);
}

// A failed apply stops the switch right after it: no redraw or menu, false returned, the edit kept
// and the keyboard unmoved.
TEST_F(SceneSwitch, YesWhoseWriteFailsKeepsTheEditsAndTheProfile) {
  EditA();
  view.answer_yes = true;
  view.apply_writes = false;
  EXPECT_FALSE(switcher.SwitchScene(2));
  EXPECT_EQ(view.calls, (Calls{"ask <PROFILE_SELECT_PROMPT>", "apply on profile 0"}));
  EXPECT_EQ(TypeOfA(), keys::AssignmentType::Key);
  EXPECT_EQ(KeyboardProfile(), 0);
}

// Unsaved profile-dialog changes alone raise the question. Unlike a plain switch, no "dialog row"
// call is made.
TEST_F(SceneSwitch, TheProfileDialogsChangesAskTooAndItsRowIsLeftToIt) {
  view.dialog_changed = true;
  EXPECT_TRUE(switcher.SwitchScene(1));
  EXPECT_EQ(view.calls, (Calls{"ask <PROFILE_SELECT_PROMPT>", "apply-off", "redraw",
                               "menu $Profile0 at 3"}));
}

TEST_F(SceneSwitch, NoOverAnUnusableCacheFileReadsTheKeyboardAgain) {
  const Bytes keyboard = StoreBytes();
  // The cache file is replaced by 100 bytes of 0xAB, which the switcher cannot use as settings. It
  // must fall back to the keyboard and write the cache anew.
  ASSERT_TRUE(platform::PortableFileSystem().WriteFileReplacing(cache, Bytes(100, 0xAB)));
  EditA();
  EXPECT_TRUE(switcher.SwitchScene(1));
  EXPECT_EQ(StoreBytes(), keyboard);
  EXPECT_EQ(ReadFile(cache), keyboard);
  EXPECT_FALSE(view.main_changed);
}

TEST_F(SceneSwitch, NoKeepsAWriteTheKeyboardDidNotFinish) {
  EditA();
  {
    const auto held = store.Hold();
    // Marks the store as holding a write the keyboard did not finish. Answering no must then keep
    // the edit and turn the apply button back on after switching it off.
    held.Basis() = store::KeyboardBasis::WriteUnfinished;
  }
  EXPECT_TRUE(switcher.SwitchScene(1));
  EXPECT_EQ(TypeOfA(), keys::AssignmentType::Key);
  EXPECT_TRUE(view.main_changed);
  EXPECT_EQ(view.calls, (Calls{"ask <PROFILE_SELECT_PROMPT>", "apply-off", "apply-on", "redraw",
                               "menu $Profile0 at 3"}));
}

TEST_F(SceneSwitch, NoWithoutAKnownProfileLeavesTheStoreAlone) {
  // With the cached profile forgotten and writes refused, the default entry cannot find the
  // profile. The return value is not checked, only that the store and the apply flag are
  // untouched.
  rig.commands.ForgetActiveProfile();
  rig.library.RefuseWritesFrom(1);  // the profile cannot be read again either
  EditA();
  switcher.SwitchScene(-1);
  rig.library.RefuseWritesFrom(0);
  EXPECT_EQ(TypeOfA(), keys::AssignmentType::Key);
  EXPECT_FALSE(view.main_changed);
}

TEST_F(SceneSwitch, ASecondSwitchWhileTheQuestionIsOnScreenIsRefused) {
  EditA();
  // nested starts true so the check below also fails if the hook never ran. The inner switch to 2
  // must be refused while the outer switch to 1 goes ahead, and only one question is shown.
  bool nested = true;
  view.while_asking = [&] { nested = switcher.SwitchScene(2); };
  EXPECT_TRUE(switcher.SwitchScene(1));
  EXPECT_FALSE(nested);
  EXPECT_EQ(KeyboardProfile(), 1);
  EXPECT_EQ(std::count(view.calls.begin(), view.calls.end(), "ask <PROFILE_SELECT_PROMPT>"), 1);
}

// ---- the profile buttons --------------------------------------------------------------------------

struct ButtonCase {
  const char* name;
  int button;
  bool edited;
  bool editor_open;
  int keyboard_after;
  Calls calls;
};

class ProfileButton : public SceneSwitch, public ::testing::WithParamInterface<ButtonCase> {};

// A button first shows that profile's lighting, then switches, then marks the button, turns
// colour-keys mode off and redraws. A refused switch stops the sequence after the message.
TEST_P(ProfileButton, ShowsTheLightingThenSwitchesAndMarksTheButton) {
  const ButtonCase& c = GetParam();
  if (c.edited) EditA();
  view.editor_open = c.editor_open;
  switcher.OnProfileButton(c.button);
  EXPECT_EQ(view.calls, c.calls);
  EXPECT_EQ(KeyboardProfile(), c.keyboard_after);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ProfileButton,
    ::testing::Values(
        ButtonCase{"Other", 1, false, false, 1,
                   {"lighting 1", "dialog row 1", "redraw", "menu $Profile0 at 3", "mark 1",
                    "colour-keys off", "redraw"}},
        // The active profile's button reloads its lighting and asks nothing, edits or not.
        ButtonCase{"ActiveWithEdits", 0, true, false, 0,
                   {"lighting 0", "mark 0", "colour-keys off", "redraw"}},
        ButtonCase{"OtherWithEditsAnsweredNo", 2, true, false, 2,
                   {"lighting 2", "ask <PROFILE_SELECT_PROMPT>", "apply-off", "redraw",
                    "menu $Profile0 at 4", "mark 2", "colour-keys off", "redraw"}},
        // The lighting shown follows the button; the keyboard stays and no button changes.
        ButtonCase{"EditorOpen", 1, false, true, 0,
                   {"lighting 1", "message <PROFILE_SEELCT_PROMPT2>"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Buttons outside profiles 0 to 2 produce no view calls at all, not even the lighting.
TEST_F(SceneSwitch, AButtonBeyondTheProfilesDoesNothing) {
  switcher.OnProfileButton(3);
  switcher.OnProfileButton(-1);
  EXPECT_TRUE(view.calls.empty());
  EXPECT_EQ(KeyboardProfile(), 0);
}

// ---- the profile menu -----------------------------------------------------------------------------

TEST_F(SceneSwitch, MenuCommandsSwitchToTheirProfileAndTheDefaultEntryOnlyAsks) {
  // Command 9003 maps to profile 2. The rest of the sequence ends by marking that profile.
  EXPECT_TRUE(switcher.OnProfileMenuCommand(9003));
  EXPECT_EQ(KeyboardProfile(), 2);
  EXPECT_EQ(view.calls.back(), "mark 2");

  EditA();
  view.calls.clear();
  // The default entry (9000) with edits asks and reloads, but the keyboard stays on profile 2.
  EXPECT_TRUE(switcher.OnProfileMenuCommand(9000));
  EXPECT_EQ(KeyboardProfile(), 2);
  EXPECT_EQ(view.calls, (Calls{"ask <PROFILE_SELECT_PROMPT>", "apply-off", "redraw",
                               "menu $Profile0 at 4"}));

  view.calls.clear();
  // Commands just outside 9000 to 9200 return false and touch nothing.
  EXPECT_FALSE(switcher.OnProfileMenuCommand(8999));
  EXPECT_FALSE(switcher.OnProfileMenuCommand(9201));
  EXPECT_TRUE(view.calls.empty());
}

TEST(ProfileMenuItems, DefaultEntrySeparatorAndOneEntryPerProfile) {
  const NameTexts names;
  // Entries are the default (9000), a separator with id 0 and empty text, then 9001 to 9003 for
  // the three profiles. The caption is the settings file's title, and the checked index for
  // profile 1 is 3.
  const ProfileMenu menu = BuildProfileMenu(names, u"C:\\Users\\u\\Documents\\RX73P05D\\$Profile0", 1);
  const std::vector<ProfileMenuItem> expected{{9000, u"<DEFAULT_PROFILE_NAME>"},
                                              {0, u""},
                                              {9001, u"$Profile0"},
                                              {9002, u"$Profile0"},
                                              {9003, u"$Profile0"}};
  EXPECT_EQ(menu.items, expected);
  EXPECT_EQ(menu.checked, 3u);
  EXPECT_EQ(menu.caption, u"$Profile0");
  EXPECT_EQ(menu.tooltip, u"<PROFILE_TIP>$Profile0");
}

TEST(ProfileMenuItems, AnUnknownProfileChecksTheDefaultEntry) {
  const NameTexts names;
  // Both -1 and 3, one past the last profile, check the default entry and take its name for the
  // caption and tooltip.
  for (const int unknown : {-1, 3}) {
    const ProfileMenu menu = BuildProfileMenu(names, u"D:\\x\\$Profile0", unknown);
    EXPECT_EQ(menu.checked, 0u) << unknown;
    EXPECT_EQ(menu.caption, u"<DEFAULT_PROFILE_NAME>") << unknown;
    EXPECT_EQ(menu.tooltip, u"<PROFILE_TIP><DEFAULT_PROFILE_NAME>") << unknown;
  }
}

TEST(ProfileMenuItems, FileTitleDropsFolderAndExtension) {
  // Only the last dot of the final path part counts as an extension: a dot in a folder name is
  // ignored, "set.v2.fwc" keeps "set.v2", and a name that starts with a dot keeps it.
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"C:\\a\\b\\$Profile0", u"$Profile0"},
      {u"C:\\a.b\\game.fwc", u"game"},
      {u"/home/u/set.v2.fwc", u"set.v2"},
      {u"plain", u"plain"},
      {u"C:\\a\\.hidden", u".hidden"},
      {u"", u""},
  };
  for (const auto& [path, title] : cases) {
    // Each UTF-16 unit is truncated to a char for the failure message. That is readable only for
    // these ASCII paths.
    EXPECT_EQ(FileTitle(path), title) << std::string(path.begin(), path.end());
  }
}

TEST(ProfileMenuItems, CommandsMapToProfiles) {
  // Commands map as command minus 9001, so 9000 gives -1 for the default entry and 9200 gives 199.
  // Anything outside 9000 to 9200 gives no profile.
  EXPECT_EQ(SceneOfCommand(9000), -1);
  EXPECT_EQ(SceneOfCommand(9001), 0);
  EXPECT_EQ(SceneOfCommand(9003), 2);
  EXPECT_EQ(SceneOfCommand(9200), 199);
  EXPECT_EQ(SceneOfCommand(8999), std::nullopt);
  EXPECT_EQ(SceneOfCommand(9201), std::nullopt);
}

}  // namespace
}  // namespace vendrel::app
