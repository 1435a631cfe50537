// The key-setting dialog without a window: what it opens on, what its tabs, the key capture and
// Clear choose, and what Apply, OK and Cancel leave in the WorkingStore.
#include "app/key_dialog/composite_dialog_logic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/key_dialog/composite_dialog_controls.h"
#include "app/key_dialog/key_dialog_position.h"
#include "keys/profile_key_table.h"
#include "store/assignment_model.h"

namespace vendrel::app {
namespace {

using keys::AssignmentType;
using keys::KeyAssignment;

// Each UTF-16 unit is cast to char, so only ASCII texts, such as the key names the tests compare,
// come through unchanged.
std::string Narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

// Stands in for the dialog window: each call the logic makes lands in a field the test reads
// afterwards. SelectedMedia and SelectedFunction return whatever SelectMedia or the test itself
// last stored, so assigning media or function before Apply plays the user's pick in the list.
class FakeView final : public CompositeDialogView {
 public:
  std::vector<std::string> calls;
  // Starts as "(untouched)" so a test can tell an opening that never sets the key field, as on the
  // media, function and macro tabs, from one that sets it to the empty text.
  std::string key_field = "(untouched)";
  bool apply = true;
  bool macro_edit = false;
  CompositeTab tab = CompositeTab::SingleKey;
  // These start at -2, which no opening case expects. A case can then tell no call at all from a
  // SelectMedia or SelectFunction call with -1, the logic's value for a stored number beyond the
  // list.
  int media = -2;
  int function = -2;
  // Counted rather than flagged, so tests can check that a tab switch adds no second pair of hooks
  // and that Close removes as many as were installed.
  int installs = 0;
  int removals = 0;
  bool ended = false;

  void ShowMode(bool on) override { macro_edit = on; }
  void ShowTab(CompositeTab t) override { tab = t; }
  void SetKeyField(std::u16string_view text) override { key_field = Narrow(text); }
  void EnableApply(bool on) override { apply = on; }
  void SelectMedia(int p) override { media = p; }
  void SelectFunction(int p) override { function = p; }
  int SelectedMedia() const override { return media; }
  int SelectedFunction() const override { return function; }
  void InstallCaptureHooks() override { ++installs; }
  void RemoveCaptureHooks() override { ++removals; }
  void EndDialog() override { ended = true; }
};

// Stands in for the macro list, logging its calls in order as strings. HasCurrent needs both a
// non-empty box and current. CurrentMacroId and Cycles fall to 0 without a current macro, so by
// default Apply on the macro tab stores id 7 with 3 cycles.
class FakeMacroTab final : public CompositeMacroTab {
 public:
  std::vector<std::string> calls;
  bool empty = false;
  bool current = true;  // with macros in the box: one of them is current
  std::uint16_t id = 7;
  std::uint16_t cycles = 3;
  bool recording = false;

  void Fill() override { calls.push_back("fill"); }
  void SelectForOpening(std::uint32_t v) override { calls.push_back("select " + std::to_string(v)); }
  void SelectFirstSavingCurrent() override { calls.push_back("select first"); }
  bool Recording() const override { return recording; }
  // Clears the flag, so the cancel test can see that Close stopped a running recording.
  void StopRecording() override { recording = false; }
  void EndCellEdit() override { calls.push_back("end edit"); }
  bool Empty() const override { return empty; }
  bool HasCurrent() const override { return !empty && current; }
  std::uint16_t CurrentMacroId() const override { return HasCurrent() ? id : 0; }
  std::uint16_t Cycles() const override { return HasCurrent() ? cycles : 0; }
  void SaveAndCommit() override { calls.push_back("commit"); }
  void Discard() override { calls.push_back("discard"); }
};

// Logs what the main window is told: "show ID set" or "show ID plain" for the look of the key's
// button, and "main apply" when the settings changed.
class FakeHost final : public CompositeDialogHost {
 public:
  std::vector<std::string> calls;
  void ShowAssignment(int id, bool set) override {
    calls.push_back("show " + std::to_string(id) + (set ? " set" : " plain"));
  }
  void SettingsChanged() override { calls.push_back("main apply"); }
  void RefreshKeyButtons() override { calls.push_back("refresh keys"); }
};

// Block 1 rather than block 0, so a read of the wrong block sees the record SetUp reset and shows
// in the results.
constexpr std::size_t kBlock = 1;
// Key A's slot. kButtonA below is A's button, the id the host is told to show after Apply.
constexpr std::size_t kSlotA = 0x1E;
constexpr std::size_t kSlotCaps = 0x3A;
constexpr int kButtonA = 1058;
constexpr int kButtonG9 = 1143;
// Key data of a fresh press of a key with the scan code; bit 30 marks a repeat, bit 31 a release.
constexpr std::uint32_t Press(std::uint32_t scan) { return 1u | (scan << 16); }
constexpr std::uint32_t kRepeat = 1u << 30;
constexpr std::uint32_t kRelease = 1u << 31;
// The Win32 virtual-key codes of A and B, passed to OnCaptureKey together with the scan codes 0x1E
// and 0x30.
constexpr std::uint32_t kVkA = 0x41, kVkB = 0x42;

// Each test gets a store whose every profile block SetUp has reset, and a logic built over the
// fixture's own fakes. logic is declared last because members are built in declaration order and
// it is given the five declared before it.
class CompositeDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto held = store.Hold();
    for (std::size_t b = 0; b < keys::kProfileBlockCount; ++b) ResetBlock(held.Table().Block(b));
  }
  // Writes into block kBlock. The optional text goes with the record, as the text-carrying types
  // need.
  void Put(std::size_t slot, KeyAssignment a, std::u16string_view text = {}) {
    store::WriteAssignment(store, kBlock, slot, a, text);
  }
  KeyAssignment At(std::size_t slot) { return store::ReadAssignment(store, kBlock, slot); }

  store::WorkingStore store;
  texts::TextTable texts;
  FakeView view;
  FakeMacroTab macros;
  FakeHost host;
  CompositeDialogLogic logic{view, macros, host, store, texts};
};

// Each case stores a record on A, opens it and checks the tab, the selections and the hooks. The
// single-key tab fills the key field and installs the capture hooks. The media and function tabs
// select the stored number, or -1 past the end of the list (18 for media, 11 for function). Every
// opening fills the macro list first and leaves Apply disabled.
TEST_F(CompositeDialog, OpeningShowsTheTabOfTheKeysAssignment) {
  const struct {
    const char* what;
    KeyAssignment stored;
    CompositeTab tab;
    std::string key_field;
    int media;
    int function;
    int installs;
  } cases[] = {
      {"default: single key, empty", {}, CompositeTab::SingleKey, "", 0, 0, 1},
      {"key B", {AssignmentType::Key, 0, 0x030}, CompositeTab::SingleKey, "B", 0, 0, 1},
      {"disabled: empty key field", {AssignmentType::Disabled, 0, 0}, CompositeTab::SingleKey, "", 0, 0, 1},
      {"media 3: fourth entry", {AssignmentType::Media, 0, 3}, CompositeTab::Media, "(untouched)", 3, 0, 0},
      {"media out of the box", {AssignmentType::Media, 0, 18}, CompositeTab::Media, "(untouched)", -1, 0, 0},
      {"function 10", {AssignmentType::Function, 0, 10}, CompositeTab::Function, "(untouched)", 0, 10, 0},
      {"function out of the box", {AssignmentType::Function, 0, 11}, CompositeTab::Function, "(untouched)", 0, -1, 0},
      {"macro", {AssignmentType::Macro, 1, 5}, CompositeTab::Macro, "(untouched)", 0, 0, 0},
  };
  // A fresh view and macro tab per case keep install counts and call logs to this one opening.
  // Store and host are shared, and Put overwrites the slot each time.
  for (const auto& c : cases) {
    FakeView v;
    FakeMacroTab m;
    CompositeDialogLogic l{v, m, host, store, texts};
    Put(kSlotA, c.stored);
    l.Open(kBlock, kSlotA, kButtonA);
    EXPECT_EQ(v.tab, c.tab) << c.what;
    EXPECT_EQ(l.PendingType(), c.stored.type) << c.what;
    EXPECT_EQ(v.key_field, c.key_field) << c.what;
    EXPECT_EQ(v.media, c.media) << c.what;
    EXPECT_EQ(v.function, c.function) << c.what;
    EXPECT_EQ(v.installs, c.installs) << c.what;
    EXPECT_FALSE(v.apply) << c.what;
    EXPECT_FALSE(v.macro_edit) << c.what;
    ASSERT_FALSE(m.calls.empty()) << c.what;
    EXPECT_EQ(m.calls.front(), "fill") << c.what;
    // Only the macro tab selects a macro on opening, and it selects by the record's parameter, 5
    // here.
    if (c.tab == CompositeTab::Macro) {
      EXPECT_EQ(m.calls, (std::vector<std::string>{"fill", "select 5"})) << c.what;
    }
  }
}

// Block 0 holds media 2 at the same slot, but opening block 1 reads the Default that SetUp left
// there.
TEST_F(CompositeDialog, OpeningReadsOnlyTheGivenBlock) {
  store::WriteAssignment(store, 0, kSlotA, {AssignmentType::Media, 0, 2});
  logic.Open(kBlock, kSlotA, kButtonA);
  EXPECT_EQ(view.tab, CompositeTab::SingleKey);
  EXPECT_EQ(logic.PendingType(), AssignmentType::Default);
}

// GRecordIndex(1, 8) is G9's record in the second bank. The G9 button opens in macro edit mode on
// the macro tab without hooks, selecting the record's parameter 0. Apply then writes the fake's
// macro 7 with 3 cycles there and leaves the first bank's G9 record at Default.
TEST_F(CompositeDialog, G9OpensInMacroEditModeAndAppliesAMacroToTheBanksRecord) {
  const std::size_t g9_bank2 = keys::GRecordIndex(1, 8);
  logic.Open(kBlock, g9_bank2, kButtonG9);
  EXPECT_TRUE(logic.MacroEditMode());
  EXPECT_TRUE(view.macro_edit);
  EXPECT_EQ(view.tab, CompositeTab::Macro);
  EXPECT_EQ(view.installs, 0);
  EXPECT_EQ(macros.calls, (std::vector<std::string>{"fill", "select 0"}));
  logic.Apply();
  const KeyAssignment a = At(g9_bank2);
  EXPECT_EQ(a.type, AssignmentType::Macro);
  EXPECT_EQ(a.parameter, 7u);
  EXPECT_EQ(a.key_field, 3u) << "a macro's key field holds its cycles";
  EXPECT_EQ(At(keys::GRecordIndex(0, 8)).type, AssignmentType::Default);
}

// The chosen code is the scan code from bits 16 to 23 of the key data, plus 0x100 when bit 24
// marks an extended key: Print Screen's 0x37 becomes 0x137, chosen even on a release, unlike B.
// Repeats and releases of B are taken but change nothing. The mute media key and a zero key pass.
TEST_F(CompositeDialog, CaptureTakesFreshPressesOnly) {
  const struct {
    const char* what;
    std::uint32_t vk;
    std::uint32_t data;
    bool taken;
    keys::KeyCode chosen;
  } cases[] = {
      {"press of B", kVkB, Press(0x30), true, 0x030},
      {"auto-repeat of B: taken, no effect", kVkB, Press(0x30) | kRepeat, true, 0},
      {"release of B: taken, no effect", kVkB, Press(0x30) | kRepeat | kRelease, true, 0},
      {"Print Screen on release", 0x2C, Press(0x37) | (1u << 24) | kRepeat | kRelease, true, 0x137},
      {"mute media key passes", 0xAD, Press(0x20) | (1u << 24), false, 0},
      {"no key passes", 0x00, 0, false, 0},
  };
  for (const auto& c : cases) {
    FakeView v;
    CompositeDialogLogic l{v, macros, host, store, texts};
    l.Open(kBlock, kSlotA, kButtonA);
    EXPECT_EQ(l.OnCaptureKey(c.vk, c.data), c.taken) << c.what;
    EXPECT_EQ(l.ChosenKey(), c.chosen) << c.what;
    // Only when a key was chosen do the pending type turn to Key, Apply become enabled and the key
    // field show the key's name. Otherwise the field keeps the empty text of the Default record.
    EXPECT_EQ(l.PendingType(), c.chosen ? AssignmentType::Key : AssignmentType::Default) << c.what;
    EXPECT_EQ(v.apply, c.chosen != 0) << c.what;
    EXPECT_EQ(v.key_field, c.chosen ? Narrow(keys::KeyName(c.chosen, texts)) : "") << c.what;
  }
}

TEST_F(CompositeDialog, HoldingAKeyChoosesItOnce) {
  logic.Open(kBlock, kSlotA, kButtonA);
  EXPECT_TRUE(logic.OnCaptureKey(kVkB, Press(0x30)));
  // Cleared by hand so that an EnableApply(true) from any of the repeats would show.
  view.apply = false;
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(logic.OnCaptureKey(kVkB, Press(0x30) | kRepeat));
  EXPECT_FALSE(view.apply) << "repeats change nothing";
  EXPECT_EQ(logic.ChosenKey(), 0x030);
}

// Key-down and sys-key-down of the Windows and App keys, virtual keys 0x5B to 0x5D, choose 0x100
// plus the virtual key; for example 0x5B gives 0x15B. Their key-ups are taken without a choice,
// and any other key or message passes.
TEST_F(CompositeDialog, LowLevelHookTakesTheWindowsAndAppKeys) {
  const struct {
    const char* what;
    std::uint32_t message;
    std::uint32_t vk;
    bool taken;
    keys::KeyCode chosen;
  } cases[] = {
      {"left Windows down", kMsgKeyDown, 0x5B, true, 0x15B},
      {"right Windows sys down", kMsgSysKeyDown, 0x5C, true, 0x15C},
      {"App down", kMsgKeyDown, 0x5D, true, 0x15D},
      {"left Windows up: taken only", kMsgKeyUp, 0x5B, true, 0},
      {"App sys up: taken only", kMsgSysKeyUp, 0x5D, true, 0},
      {"A passes", kMsgKeyDown, kVkA, false, 0},
      {"Sleep key 0x5F passes", kMsgKeyDown, 0x5F, false, 0},
      {"other message passes", 0x0102, 0x5B, false, 0},
  };
  for (const auto& c : cases) {
    FakeView v;
    CompositeDialogLogic l{v, macros, host, store, texts};
    l.Open(kBlock, kSlotA, kButtonA);
    EXPECT_EQ(l.OnLowLevelKey(c.message, c.vk), c.taken) << c.what;
    EXPECT_EQ(l.ChosenKey(), c.chosen) << c.what;
  }
}

// Each case opens on a stored record, feeds captured keys, clicks a tab, sets the list pick and
// applies. Pressing A on A's own button stores the Default record, and a media pick of -1 keeps
// the stored 40. Whatever the tab, Apply disables itself, tells the host the button's look, then
// "main apply", and commits the macro list after ending its cell edit.
TEST_F(CompositeDialog, ApplyStoresWhatTheTabsChose) {
  const struct {
    const char* what;
    KeyAssignment opened;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> keys;  // vk, key data
    CompositeTab tab;  // clicked after the keys (single key: none)
    int media;
    int function;
    bool macros_empty;
    KeyAssignment stored;
  } cases[] = {
      {"B on A", {}, {{kVkB, Press(0x30)}}, CompositeTab::SingleKey, 0, 0, false, {AssignmentType::Key, 0, 0x030}},
      {"A on A: itself", {}, {{kVkA, Press(0x1E)}}, CompositeTab::SingleKey, 0, 0, false, {}},
      {"nothing pressed", {AssignmentType::Key, 0, 0x030}, {}, CompositeTab::SingleKey, 0, 0, false,
       {AssignmentType::Key, 0, 0x030}},
      {"media 5", {}, {}, CompositeTab::Media, 5, 0, false, {AssignmentType::Media, 0, 5}},
      {"function 2", {}, {}, CompositeTab::Function, 0, 2, false, {AssignmentType::Function, 0, 2}},
      {"macro", {}, {}, CompositeTab::Macro, 0, 0, false, {AssignmentType::Macro, 3, 7}},
      {"no macros", {}, {}, CompositeTab::Macro, 0, 0, true, {}},
      {"media out of range kept", {AssignmentType::Media, 0, 40}, {}, CompositeTab::Media, -1, 0, false,
       {AssignmentType::Media, 0, 40}},
  };
  for (const auto& c : cases) {
    FakeView v;
    FakeMacroTab m;
    FakeHost h;
    m.empty = c.macros_empty;
    CompositeDialogLogic l{v, m, h, store, texts};
    Put(kSlotA, c.opened);
    l.Open(kBlock, kSlotA, kButtonA);
    for (const auto& [vk, data] : c.keys) l.OnCaptureKey(vk, data);
    l.OnTabButton(c.tab);
    // The picks are set after the tab click, so any selection the click makes is replaced by the
    // case's pick, which Apply reads through SelectedMedia and SelectedFunction.
    v.media = c.media;
    v.function = c.function;
    l.Apply();
    EXPECT_EQ(At(kSlotA), c.stored) << c.what;
    EXPECT_FALSE(v.apply) << c.what;
    const bool set = c.stored.type != AssignmentType::Default;
    EXPECT_EQ(h.calls, (std::vector<std::string>{set ? "show 1058 set" : "show 1058 plain", "main apply"}))
        << c.what;
    // Only the last two calls are checked, because opening logs "fill" and possibly a selection
    // before them.
    EXPECT_EQ(std::vector<std::string>(m.calls.end() - 2, m.calls.end()),
              (std::vector<std::string>{"end edit", "commit"}))
        << c.what;
  }
}

// What the user did in the dialog before Apply.
enum class Gesture {
  PressB,            // single-key tab, B pressed
  SingleKeyNoKey,    // single-key tab clicked, no key pressed
  MacroCurrent,      // macro tab, a macro current (id 7, 3 cycles)
  MacroNoneCurrent,  // macro tab, macros in the box but none current
  MacroBoxEmpty,     // macro tab, no macros at all
  Media5,            // multimedia tab, sixth entry
  Function2,         // function tab, third entry
};

// One record of each type 0..8 on key A. Disabled and StopMacro carry a stray value and the two
// text types a text offset (0x12, E's code), as a settings file may bring them: none is a key to send.
const KeyAssignment kOpenedRecords[9] = {
    {AssignmentType::Default, 0, 0},        {AssignmentType::Disabled, 0, 0x12},
    {AssignmentType::Key, 0, 0x030},        {AssignmentType::LaunchProgram, 0, 0x12},
    {AssignmentType::Macro, 2, 5},          {AssignmentType::StopMacro, 0, 0x12},
    {AssignmentType::TextBlock, 0, 0x12},   {AssignmentType::Media, 0, 3},
    {AssignmentType::Function, 0, 10},
};
// All fields at their maximum, a record no case opens on. A case naming it expects the opened
// record back unchanged.
constexpr KeyAssignment kKept{AssignmentType(0xFFFF), 0xFFFF, 0xFFFFFFFF};  // the opened record

// Each gesture is tried on a record of every type 0..8 and closed with Ok. A key, a current macro,
// a media pick or a function pick replaces any record, and an empty macro box gives Default. A
// macro box without a current macro keeps every record. The single-key tab without a key gives
// Default, except that a Key record keeps its key and the two text types keep record and text. A
// kept record leaves the host untold.
TEST_F(CompositeDialog, ApplyStoresOnlyWhatTheUserChoseForEveryRecordType) {
  constexpr KeyAssignment kDefault{};
  constexpr KeyAssignment kB{AssignmentType::Key, 0, 0x030};
  constexpr KeyAssignment kMacro7{AssignmentType::Macro, 3, 7};
  constexpr KeyAssignment kMedia5{AssignmentType::Media, 0, 5};
  constexpr KeyAssignment kFunction2{AssignmentType::Function, 0, 2};
  const struct {
    Gesture gesture;
    const char* what;
    KeyAssignment stored[9];  // by opened type 0..8
  } cases[] = {
      {Gesture::PressB, "B pressed", {kB, kB, kB, kB, kB, kB, kB, kB, kB}},
      {Gesture::SingleKeyNoKey, "single-key tab without a key",
       {kDefault, kDefault, kB, kKept, kDefault, kDefault, kKept, kDefault, kDefault}},
      {Gesture::MacroCurrent, "macro current",
       {kMacro7, kMacro7, kMacro7, kMacro7, kMacro7, kMacro7, kMacro7, kMacro7, kMacro7}},
      {Gesture::MacroNoneCurrent, "macros but none current",
       {kKept, kKept, kKept, kKept, kKept, kKept, kKept, kKept, kKept}},
      {Gesture::MacroBoxEmpty, "no macros",
       {kDefault, kDefault, kDefault, kDefault, kDefault, kDefault, kDefault, kDefault, kDefault}},
      {Gesture::Media5, "media 5",
       {kMedia5, kMedia5, kMedia5, kMedia5, kMedia5, kMedia5, kMedia5, kMedia5, kMedia5}},
      {Gesture::Function2, "function 2",
       {kFunction2, kFunction2, kFunction2, kFunction2, kFunction2, kFunction2, kFunction2,
        kFunction2, kFunction2}},
  };
  // The string table's index for A's text in block 1: block times kRecordsPerBlock plus slot, that
  // is kRecordsPerBlock + 0x1E.
  const std::size_t text_entry = kBlock * keys::kRecordsPerBlock + kSlotA;
  for (const auto& c : cases) {
    for (std::size_t type = 0; type < std::size(kOpenedRecords); ++type) {
      const KeyAssignment& opened = kOpenedRecords[type];
      const std::string what = std::string(c.what) + ", opened on type " + std::to_string(type);
      FakeView v;
      FakeMacroTab m;
      FakeHost h;
      m.empty = c.gesture == Gesture::MacroBoxEmpty;
      m.current = c.gesture != Gesture::MacroNoneCurrent;
      CompositeDialogLogic l{v, m, h, store, texts};
      // Only types for which CarriesText holds get the text "Hello", so the check below can see it
      // dropped when the stored record no longer carries text.
      Put(kSlotA, opened, keys::CarriesText(opened.type) ? u"Hello" : u"");
      l.Open(kBlock, kSlotA, kButtonA);
      switch (c.gesture) {
        case Gesture::PressB:
          l.OnTabButton(CompositeTab::SingleKey);
          l.OnCaptureKey(kVkB, Press(0x30));
          break;
        case Gesture::SingleKeyNoKey: l.OnTabButton(CompositeTab::SingleKey); break;
        case Gesture::MacroCurrent:
        case Gesture::MacroNoneCurrent:
        case Gesture::MacroBoxEmpty: l.OnTabButton(CompositeTab::Macro); break;
        case Gesture::Media5:
          l.OnTabButton(CompositeTab::Media);
          v.media = 5;
          break;
        case Gesture::Function2:
          l.OnTabButton(CompositeTab::Function);
          v.function = 2;
          break;
      }
      l.Ok();
      const bool kept = c.stored[type] == kKept;
      const KeyAssignment expected = kept ? opened : c.stored[type];
      EXPECT_EQ(At(kSlotA), expected) << what;
      const auto held = store.Hold();
      // The string table holds an entry exactly when the stored record carries text, and that
      // entry is then still "Hello".
      EXPECT_EQ(held.Strings().Has(text_entry), keys::CarriesText(expected.type)) << what;
      if (keys::CarriesText(expected.type)) EXPECT_EQ(held.Strings().Text(text_entry), u"Hello") << what;
      if (kept) {
        EXPECT_TRUE(h.calls.empty()) << what << ": the key's look and Apply stay";
      } else {
        const bool set = expected.type != AssignmentType::Default;
        EXPECT_EQ(h.calls, (std::vector<std::string>{set ? "show 1058 set" : "show 1058 plain", "main apply"}))
            << what;
      }
    }
  }
}

// Of the types that open on the single-key tab, only Key shows a chosen key. The stray 0x12 in the
// others is not taken as a key, and their field stays empty.
TEST_F(CompositeDialog, OnlyAKeyRecordStartsTheSingleKeyTabWithAChosenKey) {
  for (std::size_t type = 0; type < std::size(kOpenedRecords); ++type) {
    const KeyAssignment& opened = kOpenedRecords[type];
    if (TabOfType(opened.type) != CompositeTab::SingleKey) continue;
    FakeView v;
    CompositeDialogLogic l{v, macros, host, store, texts};
    Put(kSlotA, opened, keys::CarriesText(opened.type) ? u"Hello" : u"");
    l.Open(kBlock, kSlotA, kButtonA);
    const bool key = opened.type == AssignmentType::Key;
    EXPECT_EQ(l.ChosenKey(), key ? 0x030 : keys::kNoKey) << "type " << type;
    EXPECT_EQ(v.key_field, key ? "B" : "") << "type " << type;
  }
}

// The colour flag set on the record survives a key applied over it. For the first bank's G2
// record, Apply writes GKeyFieldCode(0, 1) into the key field instead of the 0 a plain key gets.
TEST_F(CompositeDialog, ApplyKeepsTheColourFlagAndGivesGKeysTheirCode) {
  {
    // The braces end the handle Hold returned before the dialog opens on the slot.
    const auto held = store.Hold();
    held.Table().At(kBlock, kSlotCaps).colour_flag = 1;
  }
  logic.Open(kBlock, kSlotCaps, 1069);
  logic.OnCaptureKey(kVkB, Press(0x30));
  logic.Apply();
  EXPECT_EQ(At(kSlotCaps).colour_flag, 1u);

  const std::size_t g2 = keys::GRecordIndex(0, 1);
  logic.Open(kBlock, g2, 1001);
  logic.OnTabButton(CompositeTab::Function);
  view.function = 4;
  logic.Apply();
  EXPECT_EQ(At(g2), (KeyAssignment{AssignmentType::Function, keys::GKeyFieldCode(0, 1), 4}));
}

// Replacing a LaunchProgram record with key B removes its "calc.exe" entry from the string table.
TEST_F(CompositeDialog, ApplyReleasesTheTextOfTheReplacedRecord) {
  Put(kSlotA, {AssignmentType::LaunchProgram, 0, 0}, u"calc.exe");
  logic.Open(kBlock, kSlotA, kButtonA);
  logic.OnCaptureKey(kVkB, Press(0x30));
  logic.Apply();
  const auto held = store.Hold();
  EXPECT_FALSE(held.Strings().Has(kBlock * keys::kRecordsPerBlock + kSlotA));
}

// LaunchProgram is a type no tab makes. Ok with nothing chosen keeps both the record and its text,
// and tells the host nothing.
TEST_F(CompositeDialog, OkOnATypeTheDialogCannotMakeKeepsTheRecordAndItsText) {
  Put(kSlotA, {AssignmentType::LaunchProgram, 0, 0}, u"calc.exe");
  logic.Open(kBlock, kSlotA, kButtonA);
  logic.Ok();
  EXPECT_EQ(At(kSlotA).type, AssignmentType::LaunchProgram);
  const auto held = store.Hold();
  EXPECT_EQ(held.Strings().Text(kBlock * keys::kRecordsPerBlock + kSlotA), u"calc.exe");
  EXPECT_TRUE(host.calls.empty());
}

// A Disabled record opens the single-key tab with hooks installed. Clicking that tab turns the
// pending type to Key and enables Apply without new hooks, yet Apply with no key stores Default.
// Later clicks on the tab already shown leave Apply off. Leaving the single-key tab removes the
// hooks, and coming back installs them again.
TEST_F(CompositeDialog, TabButtonsChangeTheTypeOnlyWhenItDiffers) {
  Put(kSlotA, {AssignmentType::Disabled, 0, 0});
  logic.Open(kBlock, kSlotA, kButtonA);
  EXPECT_EQ(view.installs, 1);
  logic.OnTabButton(CompositeTab::SingleKey);
  EXPECT_EQ(logic.PendingType(), AssignmentType::Key);
  EXPECT_EQ(view.installs, 1) << "no second pair of hooks";
  EXPECT_TRUE(view.apply);
  logic.Apply();
  EXPECT_EQ(At(kSlotA).type, AssignmentType::Default) << "no key chosen";

  logic.OnTabButton(CompositeTab::SingleKey);
  EXPECT_FALSE(view.apply) << "already the single-key type";
  logic.OnTabButton(CompositeTab::Media);
  EXPECT_EQ(view.tab, CompositeTab::Media);
  EXPECT_EQ(view.removals, 1);
  EXPECT_FALSE(logic.HooksInstalled());
  // Cleared so that an EnableApply(true) from the repeated media click would show.
  view.apply = false;
  logic.OnTabButton(CompositeTab::Media);
  EXPECT_FALSE(view.apply) << "already the media type";
  logic.OnTabButton(CompositeTab::SingleKey);
  EXPECT_EQ(view.installs, 2);
  EXPECT_TRUE(logic.HooksInstalled());
}

// A Default record has parameter 0, so the first macro-tab click selects the first macro, and a
// later click does not select again. A record opened with value 9 selects nothing.
TEST_F(CompositeDialog, MacroTabPicksTheFirstMacroOnceWhenOpenedWithoutOne) {
  logic.Open(kBlock, kSlotA, kButtonA);
  logic.OnTabButton(CompositeTab::Macro);
  logic.OnTabButton(CompositeTab::Media);
  logic.OnTabButton(CompositeTab::Macro);
  EXPECT_EQ(macros.calls, (std::vector<std::string>{"fill", "select first"}));

  Put(kSlotCaps, {AssignmentType::Key, 0, 0x030});
  macros.calls.clear();
  store::WriteAssignment(store, kBlock, kSlotCaps, {AssignmentType::Media, 0, 9});
  logic.Open(kBlock, kSlotCaps, 1069);
  logic.OnTabButton(CompositeTab::Macro);
  EXPECT_EQ(macros.calls, (std::vector<std::string>{"fill"})) << "initial value 9 is not 0";
}

// Clear switches to the single-key tab and empties the key field, which is set to "stale" to catch
// this. It makes the pending type Default and enables Apply, so Apply writes the
// default-constructed record.
TEST_F(CompositeDialog, ClearTurnsAMacroIntoTheDefault) {
  Put(kSlotA, {AssignmentType::Macro, 1, 5});
  logic.Open(kBlock, kSlotA, kButtonA);
  view.key_field = "stale";
  logic.OnClear();
  EXPECT_EQ(view.tab, CompositeTab::SingleKey);
  EXPECT_EQ(view.key_field, "");
  EXPECT_EQ(logic.PendingType(), AssignmentType::Default);
  EXPECT_TRUE(view.apply);
  logic.Apply();
  EXPECT_EQ(At(kSlotA), KeyAssignment{});
}

// The test captures C and switches to the macro tab while recording, then calls Close. Close keeps
// the stored B, stops recording and discards the macro list's edits last. It removes every hook
// installed, ends the dialog and tells the host nothing. A second Close finds the dialog closed
// and does not end it again.
TEST_F(CompositeDialog, CancelLeavesTheStoreAndEndsEverything) {
  Put(kSlotA, {AssignmentType::Key, 0, 0x030});
  logic.Open(kBlock, kSlotA, kButtonA);
  logic.OnCaptureKey(0x43, Press(0x2E));
  logic.OnTabButton(CompositeTab::Macro);
  macros.recording = true;
  logic.Close();
  EXPECT_EQ(At(kSlotA), (KeyAssignment{AssignmentType::Key, 0, 0x030}));
  EXPECT_EQ(macros.calls.back(), "discard");
  EXPECT_FALSE(macros.recording);
  EXPECT_FALSE(logic.HooksInstalled());
  EXPECT_EQ(view.installs, view.removals);
  EXPECT_TRUE(view.ended);
  EXPECT_FALSE(view.apply);
  EXPECT_TRUE(host.calls.empty());
  EXPECT_FALSE(logic.IsOpen());

  view.ended = false;
  logic.Close();
  EXPECT_FALSE(view.ended) << "a closed dialog closes once";
}

// Ok writes the chosen key, ends the dialog and leaves no hooks installed.
TEST_F(CompositeDialog, OkAppliesThenCloses) {
  logic.Open(kBlock, kSlotA, kButtonA);
  logic.OnCaptureKey(kVkB, Press(0x30));
  logic.Ok();
  EXPECT_EQ(At(kSlotA).type, AssignmentType::Key);
  EXPECT_TRUE(view.ended);
  EXPECT_FALSE(logic.HooksInstalled());
}

// The window's corners, apart from Win32.

TEST(KeyDialogPosition, BesideTheKeyAndWholeOnTheWorkArea) {
  using control_logic::Point;
  using control_logic::Rect;
  constexpr control_logic::Size kDialog{400, 300};
  constexpr Rect kWork{0, 0, 1280, 994};  // a task bar below
  // Rect fields read left, top, right, bottom. The dialog goes right of the key with tops level
  // when it fits, else left of it; when neither fits, the work area's right edge holds it. It is
  // then moved up or down onto the work area. For example, a key at 1240..1280 gives x = 1240 -
  // 400 = 840, and a key at y 960 gives y = 994 - 300 = 694.
  const struct {
    const char* what;
    Rect key;
    Rect work;
    Point at;
  } cases[] = {
      {"room on the right: right of the key, tops level", {100, 200, 140, 240}, kWork, {140, 200}},
      {"key at the right edge: left of the key", {1240, 200, 1280, 240}, kWork, {840, 200}},
      {"key near the right edge: left of the key, not over it", {1000, 200, 1040, 240}, kWork, {600, 200}},
      {"key at the bottom: moved up onto the work area", {100, 960, 140, 994}, kWork, {140, 694}},
      {"bottom right corner", {1240, 960, 1280, 994}, kWork, {840, 694}},
      {"work area not at the origin", {1300, 50, 1340, 90}, {1280, 100, 2560, 1124}, {1340, 100}},
      {"no room on either side: the right edge holds it", {300, 10, 380, 40}, {0, 0, 700, 994}, {300, 10}},
      {"work area smaller than the dialog: top-left stays on it", {10, 10, 50, 50}, {0, 0, 300, 200}, {0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeyDialogPosition(kDialog, c.key, c.work), c.at) << c.what;
  }
}

// MaskFocusTarget names the control to focus for each tab, 0 for the macro tab. Each id emptied in
// macro edit mode must also appear among kCompositeCaptions.
TEST(CompositeDialogControls, MaskFocusesTheTabsInputAndMacroEditEmptiesTheTakenTabsCaptions) {
  const struct {
    CompositeTab tab;
    int focus;
  } masks[] = {
      {CompositeTab::SingleKey, 1127},
      {CompositeTab::Macro, 0},
      {CompositeTab::Media, 1128},
      {CompositeTab::Function, 1129},
  };
  for (const auto& m : masks) EXPECT_EQ(MaskFocusTarget(m.tab), m.focus) << static_cast<int>(m.tab);

  // Tab buttons 1028, 1030 and 1031; the macro tab's 1029 keeps its caption.
  EXPECT_EQ(kCaptionsEmptyInMacroEdit, (std::array<int, 3>{1028, 1030, 1031}));
  for (int id : kCaptionsEmptyInMacroEdit) {
    const bool has_caption = std::any_of(kCompositeCaptions.begin(), kCompositeCaptions.end(),
                                         [id](const CompositeCaption& c) { return c.id == id; });
    EXPECT_TRUE(has_caption) << id << " has a caption to empty";
  }
}

}  // namespace
}  // namespace vendrel::app
