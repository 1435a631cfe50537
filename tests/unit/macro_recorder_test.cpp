/*
 * Drives the macro editor's recorder through fake hook messages and checks the rows it builds, the
 * pauses it measures and the keys it leaves to the system. Each test opens one macro through the
 * fixture's store and editor, then clicks Record with a start tick. It then feeds keystrokes
 * either as thread hook messages (a virtual key plus packed key data) or as low-level keystrokes;
 * the return value says whether the recorder took the keystroke. The recording view fake captures
 * captions, enabled states, row texts and notes. The in-memory profile captures the RecordDelay
 * reads and writes that choose between measured and fixed pauses.
 */
#include "app/key_dialog/macro_recorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/key_dialog/macro_editor.h"
#include "support/fake_sleeper.h"
#include "support/memory_ini_profile.h"
#include "support/recording_macro_editor_view.h"

namespace vendrel::app {
namespace {

using macros::ActionKind;
using macros::MacroAction;
using macros::MacroRecord;
using testing::MemoryIniProfile;
using testing::RecordingMacroEditorView;

// Key codes here are the scan code plus 0x100 for an extended key: A is scan 0x1E, B is scan 0x30,
// and Print Screen is extended scan 0x37, giving 0x137.
constexpr keys::KeyCode kA = 0x01E;
constexpr keys::KeyCode kB = 0x030;
constexpr keys::KeyCode kPrintScreen = 0x137;

// Key data of a thread hook message: scan code, extended flag, previous state, transition.
std::uint32_t KeyData(std::uint32_t scan, bool extended, bool was_down, bool released) {
  // The scan code goes into bits 16 to 23 and the extended flag into bit 24, so Down(0x37, true)
  // is 0x01370000 with neither state bit set.
  return (scan << 16) | (extended ? 1u << 24 : 0u) | (was_down ? kKeyWasDownBit : 0u) |
         (released ? kKeyReleasedBit : 0u);
}
// A first press has neither state bit, an auto-repeat has only the previous-state bit, and a
// release has both.
std::uint32_t Down(std::uint32_t scan, bool extended = false) { return KeyData(scan, extended, false, false); }
std::uint32_t Repeat(std::uint32_t scan, bool extended = false) { return KeyData(scan, extended, true, false); }
std::uint32_t Up(std::uint32_t scan, bool extended = false) { return KeyData(scan, extended, true, true); }

// Virtual-key codes of A and B, passed alongside the scan code in both kinds of hook message.
constexpr std::uint32_t kVkA = 0x41;
constexpr std::uint32_t kVkB = 0x42;

// A keystroke of the low-level hook.
LowLevelKeystroke Ll(std::uint32_t vk, std::uint32_t scan, bool press, std::uint32_t time_ms,
                     bool extended = false) {
  // Fields go in the order vk, scan, extended, press, tick; the recorder measures pauses from the
  // tick.
  return {vk, scan, extended, press, time_ms};
}
LowLevelKeystroke Win(bool press, std::uint32_t time_ms) {
  // The left Windows key is extended scan 0x5B, which the recorder stores as key code 0x15B.
  return Ll(kVkLeftWindows, 0x5B, press, time_ms, true);
}

// One macro open on the macro tab, with the option as stored; recording not started yet.
class MacroRecorderTest : public ::testing::Test {
 protected:
  // A null option leaves RecordDelay absent from the profile, which the option test shows reads as
  // unchecked.
  void Open(std::vector<MacroAction> actions, const char16_t* stored_option) {
    if (stored_option) profile.values[{u"PROFILES", u"RecordDelay"}] = stored_option;
    MacroRecord m;
    m.id = 1;
    m.name = u"Rec";
    m.actions = std::move(actions);
    {
      const auto held = store.Hold();
      // The macro list is replaced under the store's hold, which ends with the block before the
      // editor fills from the store.
      held.Macros() = {m};
    }
    editor.Fill();
    editor.SelectForOpening(1);
    // Apply is cleared so a test can see whether recording enables it. The writes are cleared
    // because Fill already stores the option back once, and only later writes should be compared.
    view.apply_enabled = false;
    profile.writes.clear();
  }
  const std::vector<MacroAction>& Rows() const { return editor.Rows().Actions(); }
  MacroRecorder& Recorder() { return editor.Recorder(); }

  store::WorkingStore store;
  texts::TextTable texts;
  testing::FakeSleeper sleeper;
  MemoryIniProfile profile;
  RecordingMacroEditorView view;
  // This member comes last, so the store, view, texts, sleeper and profile it takes are already
  // built, since members are constructed in declaration order.
  MacroEditor editor{store, view, texts, sleeper, profile, u""};
};

TEST_F(MacroRecorderTest, StartAndStopSwitchCaptionButtonsAndHooks) {
  Open({}, nullptr);
  // Starting puts the dialog into recording: Stop Record caption, button held pressed, add/delete
  // and the box disabled, hooks in; the second click undoes each of these.
  editor.OnRecordClicked(100);
  EXPECT_TRUE(editor.Recording());
  EXPECT_EQ(view.record_caption, u"Stop Record");
  EXPECT_TRUE(view.record_pressed);
  EXPECT_FALSE(view.add_delete_enabled);
  EXPECT_FALSE(view.box_enabled);
  EXPECT_TRUE(view.hooks_installed);

  editor.OnRecordClicked(200);
  EXPECT_FALSE(editor.Recording());
  EXPECT_EQ(view.record_caption, u"Record");
  EXPECT_FALSE(view.record_pressed);
  EXPECT_TRUE(view.add_delete_enabled);
  EXPECT_TRUE(view.box_enabled);
  EXPECT_FALSE(view.hooks_installed);
  // Nothing recorded once stopped, and the keystrokes go to the dialog.
  EXPECT_FALSE(Recorder().OnThreadKey(kVkA, Down(0x1E), 300));
  EXPECT_FALSE(Recorder().OnLowLevelKey(Win(true, 300)));
  EXPECT_TRUE(Rows().empty());
}

TEST_F(MacroRecorderTest, RecordingNeedsACurrentMacro) {
  // With the only macro deleted there is nothing to record into, so the click neither starts
  // recording nor installs hooks.
  Open({}, nullptr);
  editor.DeleteMacro();
  editor.OnRecordClicked(0);
  EXPECT_FALSE(editor.Recording());
  EXPECT_FALSE(view.hooks_installed);
}

TEST_F(MacroRecorderTest, HeldKeyRecordsOnePressAndOneReleaseWithTheHoldAsPause) {
  Open({}, u"1");
  editor.OnRecordClicked(1000);
  EXPECT_TRUE(Recorder().OnThreadKey(kVkA, Down(0x1E), 1100));
  // Auto-repeats are taken but add no row. The press row's pause is the hold, 2100 - 1100 = 1000,
  // and the newest row has 0.
  for (std::uint32_t t = 1600; t < 2100; t += 33) EXPECT_TRUE(Recorder().OnThreadKey(kVkA, Repeat(0x1E), t));
  EXPECT_TRUE(Recorder().OnThreadKey(kVkA, Up(0x1E), 2100));
  EXPECT_EQ(Rows(), (std::vector<MacroAction>{{1000, kA, ActionKind::Press}, {0, kA, ActionKind::Release}}));
  EXPECT_EQ(view.rows[0].delay, u"1000");
  // Selection and scrolling follow the newest row, index 1.
  EXPECT_EQ(view.row_selected, 1);
  EXPECT_EQ(view.visible_row, 1);
  EXPECT_TRUE(view.grey);
  EXPECT_TRUE(view.apply_enabled);
}

TEST_F(MacroRecorderTest, DelayOptionChoosesMeasuredOrFixedPauses) {
  struct Case {
    const char16_t* stored;
    std::vector<std::uint32_t> delays;
  };
  // With option 1 each pause is the gap to the next keystroke: 130 - 10 = 120, 430 - 130 = 300,
  // 475 - 430 = 45. With 0 or nothing stored, every row but the last gets 50.
  const Case cases[] = {
      {u"1", {120, 300, 45, 0}},
      {u"0", {50, 50, 50, 0}},
      {nullptr, {50, 50, 50, 0}},
  };
  for (const Case& c : cases) {
    RecordingMacroEditorView v;
    MemoryIniProfile p;
    // Each case gets a fresh view, profile and editor over the fixture's shared store, whose macro
    // list is replaced each time.
    MacroEditor e{store, v, texts, sleeper, p, u""};
    if (c.stored) p.values[{u"PROFILES", u"RecordDelay"}] = c.stored;
    {
      const auto held = store.Hold();
      held.Macros() = {MacroRecord{u"Rec", 1, 0, 0, 0, 1, 0, {}}};
    }
    e.Fill();
    e.SelectForOpening(1);
    e.OnRecordClicked(0);
    e.Recorder().OnThreadKey(kVkA, Down(0x1E), 10);
    e.Recorder().OnThreadKey(kVkA, Up(0x1E), 130);
    e.Recorder().OnThreadKey(kVkB, Down(0x30), 430);
    e.Recorder().OnThreadKey(kVkB, Up(0x30), 475);
    std::vector<std::uint32_t> delays;
    for (const MacroAction& a : e.Rows().Actions()) delays.push_back(a.delay);
    EXPECT_EQ(delays, c.delays) << (c.stored ? "stored" : "missing");
  }
}

TEST_F(MacroRecorderTest, PrintScreenReleaseRecordsASyntheticPressFirst) {
  Open({{0, kB, ActionKind::Release}}, u"1");
  // The existing release row is selected, so the recorded pair is inserted after it and the
  // selection ends on the release at index 2.
  editor.OnRowSelected(0);
  editor.OnRecordClicked(5000);
  // The system reports Print Screen only on its release.
  EXPECT_TRUE(Recorder().OnThreadKey(0x2C, Up(0x37, true), 5300));
  // The lone release becomes a press followed by a release of 0x137, after the row that was there.
  EXPECT_EQ(Rows(), (std::vector<MacroAction>{{2, kB, ActionKind::Release},
                                              {300, kPrintScreen, ActionKind::Press},
                                              {0, kPrintScreen, ActionKind::Release}}));
  EXPECT_EQ(editor.Rows().Selected(), 2);
}

TEST_F(MacroRecorderTest, KeysTheRecorderLeavesToTheSystem) {
  struct Case {
    const char* what;
    std::uint32_t vk;
    std::uint32_t key_data;
    keys::KeyCode key;
  };
  // Media keys, a mouse button that maps to no key code, and F13 all make the thread hook return
  // false. The message then goes on to the dialog, and no row or Apply change appears.
  const Case cases[] = {
      {"volume up", 0xAF, Down(0x30, true), 0x130},
      {"mute", 0xAD, Up(0x20, true), 0x120},
      {"mouse button without key", 0x01, Down(0), keys::kNoKey},
      {"F13, which the keyboard cannot play", 0x7C, Down(0x64), 0x064},
  };
  Open({}, u"1");
  editor.OnRecordClicked(0);
  for (const Case& c : cases) {
    // The assertion checks the premise first: each case's message must map to the listed key code
    // before its handling is judged.
    ASSERT_EQ(keys::HookKeyCode(c.vk, c.key_data), c.key) << c.what;
    EXPECT_FALSE(Recorder().OnThreadKey(c.vk, c.key_data, 100)) << c.what;
  }
  EXPECT_TRUE(Rows().empty());
  EXPECT_FALSE(view.apply_enabled);
  // 0x130 is volume up's extended scan 0x30; A is not a media key.
  EXPECT_TRUE(IsMediaKey(0x130));
  EXPECT_FALSE(IsMediaKey(kA));
}

TEST_F(MacroRecorderTest, AKeyTheKeyboardCannotPlayIsNamedInTheDialogAndRecordingGoesOn) {
  struct Case {
    const char* what;
    std::uint32_t vk;
    std::uint32_t key_data;
    keys::KeyCode key;
    std::u16string note;
  };
  const Case cases[] = {
      {"F13", 0x7C, Down(0x64), 0x064, u"\"F13\" cannot be played by the keyboard and was not recorded."},
      {"F14, which has no row of the key table", 0x7D, Down(0x65), keys::kNoKey,
       u"\"F14\" cannot be played by the keyboard and was not recorded."},
      {"F24", 0x87, Down(0x76), keys::kNoKey, u"\"F24\" cannot be played by the keyboard and was not recorded."},
      {"Sys Req, reported on release", 0x2C, Up(0x54), 0x054,
       u"\"Sys Req\" cannot be played by the keyboard and was not recorded."},
      {"consumer key outside the media table", 0x88, Down(0x6E, true), 0x16E,
       u"\"Pan Left\" cannot be played by the keyboard and was not recorded."},
  };
  for (const Case& c : cases) {
    RecordingMacroEditorView v;
    // The fixture's profile has no RecordDelay stored, so pauses here are the fixed 50.
    MacroEditor e{store, v, texts, sleeper, profile, u""};
    {
      const auto held = store.Hold();
      held.Macros() = {MacroRecord{}};
      held.Macros()[0].id = 1;
    }
    e.Fill();
    e.SelectForOpening(1);
    e.OnRecordClicked(0);
    EXPECT_EQ(v.record_note, u"") << c.what << ": a new recording starts without a note";
    ASSERT_EQ(keys::HookKeyCode(c.vk, c.key_data), c.key) << c.what;
    EXPECT_TRUE(e.Recorder().OnThreadKey(kVkA, Down(0x1E), 100)) << c.what;
    // The unplayable key returns false, yet recording continues with the hooks in place, and the
    // dialog shows a note naming the key.
    EXPECT_FALSE(e.Recorder().OnThreadKey(c.vk, c.key_data, 200)) << c.what << ": left to the system";
    EXPECT_EQ(v.record_note, c.note) << c.what;
    EXPECT_TRUE(e.Recording()) << c.what;
    EXPECT_TRUE(v.hooks_installed) << c.what;
    EXPECT_TRUE(e.Recorder().OnThreadKey(kVkA, Up(0x1E), 300)) << c.what;
    // The A press keeps the fixed 50 although the skipped key came between its press and release.
    EXPECT_EQ(e.Rows().Actions(), (std::vector<MacroAction>{{50, kA, ActionKind::Press},
                                                           {0, kA, ActionKind::Release}}))
        << c.what << ": only the playable key is recorded, around the skipped one";
    EXPECT_EQ(v.record_note, c.note) << c.what << ": the note stays while recording goes on";
    // Stopping and then starting again clears the note.
    e.OnRecordClicked(400);
    e.OnRecordClicked(500);
    EXPECT_EQ(v.record_note, u"") << c.what << ": the next recording clears it";
  }
}

TEST_F(MacroRecorderTest, RecordedAndMediaKeysLeaveNoNote) {
  Open({}, u"0");
  view.low_level_hook = true;
  editor.OnRecordClicked(0);
  Recorder().OnLowLevelKey(Ll(kVkA, 0x1E, true, 100));
  // Volume up (vk 0xAF) gives no row, so only A and the Windows key are recorded.
  Recorder().OnLowLevelKey(Ll(0xAF, 0x30, true, 200, true));  // volume up
  Recorder().OnLowLevelKey(Win(true, 300));
  EXPECT_EQ(view.record_note, u"");
  EXPECT_EQ(Rows().size(), 2u);
}

// The low-level hook sees keystrokes as they happen; the thread's hook only when the dialog takes
// them off its queue, which under load can be after a later Windows key.
TEST_F(MacroRecorderTest, WithTheLowLevelHookKeysAreRecordedInTheOrderTyped) {
  Open({}, u"1");
  view.low_level_hook = true;
  editor.OnRecordClicked(1000);
  EXPECT_FALSE(Recorder().OnLowLevelKey(Ll(kVkA, 0x1E, true, 1100)));
  EXPECT_FALSE(Recorder().OnLowLevelKey(Ll(kVkA, 0x1E, false, 1400)));
  EXPECT_FALSE(Recorder().OnLowLevelKey(Ll(kVkB, 0x30, true, 2100)));
  EXPECT_FALSE(Recorder().OnLowLevelKey(Ll(kVkB, 0x30, false, 2700)));
  // Ordinary keys return false and go on to the dialog's thread hook; the Windows key returns
  // true, which keeps it from the system, and is recorded here.
  EXPECT_TRUE(Recorder().OnLowLevelKey(Win(true, 2730)));
  // The queued messages reach the thread's hook only now: taken from the dialog, not recorded again.
  for (const auto& [vk, data] : {std::pair{kVkA, Down(0x1E)}, {kVkA, Up(0x1E)}, {kVkB, Down(0x30)},
                                 {kVkB, Up(0x30)}}) {
    // Each late thread message returns true but adds no row, because the low-level hook already
    // recorded it.
    EXPECT_TRUE(Recorder().OnThreadKey(vk, data, 2750));
  }
  EXPECT_TRUE(Recorder().OnLowLevelKey(Win(false, 2800)));
  // Pauses follow typing order: 1400 - 1100 = 300, 2100 - 1400 = 700, 2700 - 2100 = 600, 2730 -
  // 2700 = 30, 2800 - 2730 = 70.
  EXPECT_EQ(Rows(), (std::vector<MacroAction>{{300, kA, ActionKind::Press},
                                              {700, kA, ActionKind::Release},
                                              {600, kB, ActionKind::Press},
                                              {30, kB, ActionKind::Release},
                                              {70, 0x15B, ActionKind::Press},
                                              {0, 0x15B, ActionKind::Release}}));
  EXPECT_EQ(Rows().front().delay, 300u);
  EXPECT_EQ(view.rows[0].delay, u"300");
}

TEST_F(MacroRecorderTest, WithTheLowLevelHookEachKeystrokeIsRecordedOrLeftAsTheKeyAsks) {
  struct Case {
    const char* what;
    std::vector<LowLevelKeystroke> keystrokes;
    std::vector<bool> taken;  // returned by the low-level hook, keystroke by keystroke
    std::vector<MacroAction> rows;
    std::u16string note;
    std::vector<bool> thread_taken;  // the same keys' thread messages, press then release
  };
  // Low-level presses repeated at 600 and 633 add nothing, so the held A measures 900 - 100 = 800.
  // The Windows key is taken at every step, and its release waits 1000 - 900 = 100 until the right
  // Windows key. A release with no press stays a lone row. Volume up and F13 give no rows and
  // leave their thread messages to the dialog.
  const Case cases[] = {
      {"held key: one press, one release",
       {Ll(kVkA, 0x1E, true, 100), Ll(kVkA, 0x1E, true, 600), Ll(kVkA, 0x1E, true, 633),
        Ll(kVkA, 0x1E, false, 900)},
       {false, false, false, false},
       {{800, kA, ActionKind::Press}, {0, kA, ActionKind::Release}},
       u"",
       {true, true}},
      {"held Windows key: one press, one release, none reaching the system",
       {Win(true, 100), Win(true, 600), Win(false, 900),
        Ll(kVkRightWindows, 0x5C, true, 1000, true)},
       {true, true, true, true},
       {{800, 0x15B, ActionKind::Press}, {100, 0x15B, ActionKind::Release},
        {0, 0x15C, ActionKind::Press}},
       u"",
       {}},
      {"Print Screen reported only on release gets a press first",
       {Ll(0x2C, 0x37, false, 300, true)},
       {false},
       {{300, kPrintScreen, ActionKind::Press}, {0, kPrintScreen, ActionKind::Release}},
       u"",
       {}},
      {"Print Screen reported both ways keeps its own press",
       {Ll(0x2C, 0x37, true, 300, true), Ll(0x2C, 0x37, false, 340, true)},
       {false, false},
       {{40, kPrintScreen, ActionKind::Press}, {0, kPrintScreen, ActionKind::Release}},
       u"",
       {}},
      {"a key held before recording keeps its lone release",
       {Ll(kVkB, 0x30, false, 200)},
       {false},
       {{0, kB, ActionKind::Release}},
       u"",
       {}},
      {"volume up is left to the system",
       {Ll(0xAF, 0x30, true, 100, true), Ll(0xAF, 0x30, false, 150, true)},
       {false, false},
       {},
       u"",
       {false, false}},
      {"F13 is named and left out",
       {Ll(0x7C, 0x64, true, 100), Ll(0x7C, 0x64, false, 150)},
       {false, false},
       {},
       u"\"F13\" cannot be played by the keyboard and was not recorded.",
       {false, false}},
  };
  for (const Case& c : cases) {
    RecordingMacroEditorView v;
    v.low_level_hook = true;
    MemoryIniProfile p;
    p.values[{u"PROFILES", u"RecordDelay"}] = u"1";
    // Each case gets a fresh view and profile, with measured pauses and the low-level hook
    // selected.
    MacroEditor e{store, v, texts, sleeper, p, u""};
    {
      const auto held = store.Hold();
      held.Macros() = {MacroRecord{u"Rec", 1, 0, 0, 0, 1, 0, {}}};
    }
    e.Fill();
    e.SelectForOpening(1);
    e.OnRecordClicked(0);
    std::vector<bool> taken;
    for (const LowLevelKeystroke& k : c.keystrokes) taken.push_back(e.Recorder().OnLowLevelKey(k));
    EXPECT_EQ(taken, c.taken) << c.what;
    if (!c.thread_taken.empty()) {
      const LowLevelKeystroke& k = c.keystrokes.front();
      // The key code is rebuilt with 0x100 for an extended key and then masked back to the byte
      // the key data carries. The thread messages are replayed after the low-level ones, at ticks
      // 1000 and 1001.
      const std::uint32_t scan = k.scan | (k.extended ? 0x100u : 0u);
      EXPECT_EQ((std::vector<bool>{e.Recorder().OnThreadKey(k.vk, Down(scan & 0xFF, k.extended), 1000),
                                   e.Recorder().OnThreadKey(k.vk, Up(scan & 0xFF, k.extended), 1001)}),
                c.thread_taken)
          << c.what;
    }
    EXPECT_EQ(e.Rows().Actions(), c.rows) << c.what;
    EXPECT_EQ(v.record_note, c.note) << c.what;
  }
}

TEST_F(MacroRecorderTest, InsertedAfterTheSelectedRowTheRowBeforeTakesTheMeasuredPause) {
  Open({{10, kA, ActionKind::Press}, {20, kA, ActionKind::Release}, {30, kB, ActionKind::Press},
        {40, kB, ActionKind::Release}, {0, kA, ActionKind::Press}},
       u"1");
  // Recording inserts after row 1. That row takes the measured 1250 - 1000 = 250, and the new B
  // press inherits its old 20, so the pause before the original B press, now row 3, is unchanged.
  editor.OnRowSelected(1);
  editor.OnRecordClicked(1000);
  Recorder().OnThreadKey(kVkB, Down(0x30), 1250);
  ASSERT_EQ(Rows().size(), 6u);
  EXPECT_EQ(Rows()[1], (MacroAction{250, kA, ActionKind::Release}));
  EXPECT_EQ(Rows()[2], (MacroAction{20, kB, ActionKind::Press}));
  EXPECT_EQ(Rows()[3], (MacroAction{30, kB, ActionKind::Press}));
  EXPECT_EQ(view.rows[1].delay, u"250");
  EXPECT_EQ(view.rows[2].delay, u"20");
  EXPECT_EQ(view.row_selected, 2);
}

TEST_F(MacroRecorderTest, MeasuredPausesAreCappedAndTakenModuloTheTickCounter) {
  struct Case {
    const char* what;
    std::uint32_t start;
    std::uint32_t second;
    std::uint32_t stored;
  };
  // Measured pauses are capped at 40000, so 51000 - 1000 = 50000 stores 40000. Ticks subtract
  // modulo 2^32, so 0x100 - 0xFFFFFF00 is 0x200, and exactly 40000 is kept.
  const Case cases[] = {
      {"fifty seconds", 1000, 51000, 40000},
      {"tick count wrapped", 0xFFFFFF00u, 0x100, 0x200},
      {"exactly the cap", 0, 40000, 40000},
  };
  for (const Case& c : cases) {
    Open({}, u"1");
    editor.OnRecordClicked(c.start);
    Recorder().OnThreadKey(kVkA, Down(0x1E), c.start);
    Recorder().OnThreadKey(kVkA, Up(0x1E), c.second);
    ASSERT_EQ(Rows().size(), 2u) << c.what;
    EXPECT_EQ(Rows()[0].delay, c.stored) << c.what;
    // Stops recording so that the next case's Open starts from an idle editor.
    editor.OnRecordClicked(0);
  }
}

TEST_F(MacroRecorderTest, AFullListDropsRecordedActionsButStillTakesTheKeys) {
  // The list already holds kMaxActions rows. The B press is still taken from the dialog, but it
  // adds no row and leaves Apply disabled.
  Open(std::vector<MacroAction>(macros::kMaxActions, MacroAction{10, kA, ActionKind::Press}), u"1");
  editor.OnRecordClicked(0);
  EXPECT_TRUE(Recorder().OnThreadKey(kVkB, Down(0x30), 100));
  EXPECT_EQ(Rows().size(), macros::kMaxActions);
  EXPECT_EQ(Rows().back().key, kA);
  EXPECT_FALSE(view.apply_enabled);
}

TEST_F(MacroRecorderTest, OptionIsReadAtOpeningAndOtherValuesStoredBackAsZero) {
  struct Case {
    const char16_t* stored;
    bool checked;
    std::u16string written;
  };
  // Only a value reading as 1 checks the box, and a leading space is tolerated; 2, -1, text or a
  // missing value read as unchecked. Fill writes the option back once, as 1 or 0.
  const Case cases[] = {
      {u"1", true, u"1"},   {u"0", false, u"0"},    {u"2", false, u"0"}, {u"-1", false, u"0"},
      {u"abc", false, u"0"}, {nullptr, false, u"0"}, {u" 1", true, u"1"},
  };
  for (const Case& c : cases) {
    RecordingMacroEditorView v;
    MemoryIniProfile p;
    if (c.stored) p.values[{u"PROFILES", u"RecordDelay"}] = c.stored;
    MacroEditor e{store, v, texts, sleeper, p, u""};
    e.Fill();
    // Each UTF-16 unit is narrowed to char for the failure message; the stored values are ASCII.
    const std::string what = c.stored ? std::string(c.stored, c.stored + std::char_traits<char16_t>::length(c.stored)) : "missing";
    EXPECT_EQ(v.record_delay_checked, c.checked) << what;
    EXPECT_EQ(e.Recorder().RecordDelayOption(), c.checked ? 1 : 0) << what;
    EXPECT_EQ(p.writes, (std::vector<MemoryIniProfile::Write>{{u"PROFILES", u"RecordDelay", c.written}})) << what;
  }
}

TEST_F(MacroRecorderTest, TogglingTwiceStoresOneThenZeroUnderTheLanguagesKeyName) {
  // Toggles are stored under the text table's string for the option label, so setting it changes
  // the key name that is written.
  texts.Set(texts::TextKey::MACRO_ACTION_RECORD_DELAY, u"Verzoegerung");
  Open({}, nullptr);
  // Opening with nothing stored leaves the box unchecked and the writes cleared, so the first
  // toggle stores 1 and the second stores 0.
  editor.OnRecordDelayClicked();
  EXPECT_TRUE(view.record_delay_checked);
  editor.OnRecordDelayClicked();
  EXPECT_FALSE(view.record_delay_checked);
  EXPECT_EQ(profile.writes, (std::vector<MemoryIniProfile::Write>{{u"PROFILES", u"Verzoegerung", u"1"},
                                                                  {u"PROFILES", u"Verzoegerung", u"0"}}));
}

}  // namespace
}  // namespace vendrel::app
