/*
 * Pins down the window layer's pure classifiers with tables of literal cases. It covers how
 * four-character tags pack into integers, which private message and tag pairs are recognised, and
 * which keys the pre-translate step swallows. It also covers which command ids the main window
 * takes, the main and tray menus, the tray notifications, the spelling of named events and skin
 * keys, and how messages are sorted and merged while the keyboard is being written. Each test
 * feeds numbers into one function and compares the result, streaming the inputs so a failing row
 * can be found.
 */
#include "app/main_window/main_window_commands.h"
#include "app/main_window/main_window_controls.h"
#include "app/main_window/pre_translate.h"
#include "app/main_window/main_window_menus.h"
#include "app/program/named_events.h"
#include "app/program/transfer_message_policy.h"
#include "app/program/window_messages.h"
#include "codec/four_char_tag.h"
#include "texts/live_text_key.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vendrel::app {
namespace {

using codec::FourCharTag;

// The first character lands in the highest byte that is used. A three-character tag therefore
// leaves the top byte zero: "LED" packs as 0x004C4544, not 0x4C454400.
TEST(FourCharTag, FirstCharacterIsInTheHighestUsedByte) {
  EXPECT_EQ(FourCharTag("OPEN"), 0x4F50454Eu);
  EXPECT_EQ(FourCharTag("KILL"), 0x4B494C4Cu);
  EXPECT_EQ(FourCharTag("LED"), 0x004C4544u);
  EXPECT_EQ(FourCharTag("MAIN"), 0x4D41494Eu);
  EXPECT_EQ(FourCharTag("CONS"), 0x434F4E53u);
}

// One row of the private-message table: the message number, the parameter that carries the tag,
// and the meaning expected back.
struct MessageCase {
  std::uint32_t message;
  std::uintptr_t param;
  PrivateMessage meaning;
};

// Most messages are recognised only when the parameter holds their own tag, so reversed byte
// orders, zero and another message's tag all give None. Detach and Apply are accepted with a zero
// parameter, and Kill is accepted with either of two byte orders.
TEST(ClassifyPrivateMessage, AcceptsOnlyTheMatchingTag) {
  const MessageCase cases[] = {
      {0x4D4E, 0x494E4954, PrivateMessage::Init},
      {0x5350, 0x4F50454E, PrivateMessage::Open},
      {0x4D4B, 0x4C4C494B, PrivateMessage::Kill},
      {0x4D4B, 0x4B494C4C, PrivateMessage::Kill},  // "KILL" built like the other tags
      {0x5452, 0x50524F46, PrivateMessage::Profile},
      {0x5045, 0x004C4544, PrivateMessage::Led},
      {0x4C47, 0x4C474854, PrivateMessage::Lighting},
      {0x5154, 0x43414C4D, PrivateMessage::Quiet},  // "CALM"
      {0x4657, 0x46524E54, PrivateMessage::WindowInFront},  // "FRNT"
      {0x4753, 0, PrivateMessage::Detach},
      {0x001E, 0, PrivateMessage::Apply},
      // Strays: right number, wrong tag (including another message's tag).
      {0x5350, 0x4C4C494B, PrivateMessage::None},
      {0x5350, 0x4E45504F, PrivateMessage::None},  // "OPEN" reversed is not accepted
      {0x4D4B, 0x4F50454E, PrivateMessage::None},
      {0x4D4E, 0, PrivateMessage::None},
      {0x5452, 0x464F5250, PrivateMessage::None},  // characters reversed
      {0x5045, 0x4C454400, PrivateMessage::None},
      {0x4C47, 0x004C4544, PrivateMessage::None},  // the bank message's tag
      {0x5154, 0x50524F46, PrivateMessage::None},  // the refresh's tag
      {0x4657, 0, PrivateMessage::None},
      {0x4657, 0x544E5246, PrivateMessage::None},  // "FRNT" reversed
      {0x1234, 0x4F50454E, PrivateMessage::None},
  };
  // The table has no row names, so the message and parameter are streamed in hex to identify a
  // failing row.
  for (const MessageCase& c : cases) {
    EXPECT_EQ(ClassifyPrivateMessage(c.message, c.param), c.meaning)
        << std::hex << c.message << " " << c.param;
  }
}

// One key event for the pre-translate step: message, key code, whether the mode list has focus,
// and the expected handling.
struct PreTranslateCase {
  std::uint32_t message;
  std::uintptr_t key;
  bool mode_list_focus;
  PreTranslate result;
};

// Return and Escape are swallowed on key down and key up whatever has focus. The arrow keys 0x25
// to 0x28 are swallowed only while the mode list has focus, and the rows at 0x24 and 0x29 check
// that this range is neither shorter nor longer. A message that is neither key down nor key up
// passes even with Return's code, and 0x001E becomes RunApply.
TEST(ClassifyPreTranslate, KeepsEnterAndEscapeAwayFromTheDialog) {
  const PreTranslateCase cases[] = {
      {kWmKeyDown, kVkReturn, false, PreTranslate::Swallow},
      {kWmKeyUp, kVkReturn, false, PreTranslate::Swallow},
      {kWmKeyDown, kVkEscape, false, PreTranslate::Swallow},
      {kWmKeyUp, kVkEscape, true, PreTranslate::Swallow},
      {kWmKeyDown, 0x25, true, PreTranslate::Swallow},  // arrows while the mode list has focus
      {kWmKeyDown, 0x28, true, PreTranslate::Swallow},
      {kWmKeyUp, 0x26, true, PreTranslate::Swallow},
      {kWmKeyDown, 0x25, false, PreTranslate::Normal},
      {kWmKeyDown, 0x29, true, PreTranslate::Normal},   // just past the arrows
      {kWmKeyDown, 0x24, true, PreTranslate::Normal},   // Home, just before them
      {kWmKeyDown, 0x91, false, PreTranslate::Normal},  // Scroll Lock
      {0x0102, kVkReturn, false, PreTranslate::Normal}, // a character message is not a key press
      {0x001E, 0, false, PreTranslate::RunApply},
  };
  for (const PreTranslateCase& c : cases) {
    EXPECT_EQ(ClassifyPreTranslate(c.message, c.key, c.mode_list_focus), c.result)
        << std::hex << c.message << " " << c.key << " " << c.mode_list_focus;
  }
}

// Several ids map to one command (three ids give CloseProgram), and ids not listed, including 0,
// must return None.
TEST(ClassifyCommand, MapsTheShellsOwnIdsAndLeavesTheRestToOthers) {
  const std::pair<int, MainWindowCommand> cases[] = {
      {1006, MainWindowCommand::Apply},          {1, MainWindowCommand::Ok},
      {2, MainWindowCommand::Cancel},            {1138, MainWindowCommand::RestoreDefaults},
      {1139, MainWindowCommand::MainMenu},       {1121, MainWindowCommand::OpenLink},
      {1122, MainWindowCommand::Help},           {1123, MainWindowCommand::Minimise},
      {1124, MainWindowCommand::CloseProgram},   {32774, MainWindowCommand::CloseProgram},
      {32779, MainWindowCommand::CloseProgram},  {32771, MainWindowCommand::Show},
      {32773, MainWindowCommand::About},         {32776, MainWindowCommand::Import},
      {32777, MainWindowCommand::Export},        {1005, MainWindowCommand::Profiles},
      {32780, MainWindowCommand::Update},
      {32782, MainWindowCommand::History},        {32781, MainWindowCommand::GameProfiles},
      {1010, MainWindowCommand::None},
      {1144, MainWindowCommand::None},           {1135, MainWindowCommand::None},
      {9001, MainWindowCommand::None},           {0, MainWindowCommand::None},
  };
  // The id is streamed so a failing case names itself.
  for (const auto& [id, command] : cases) EXPECT_EQ(ClassifyCommand(id), command) << id;
}

// Each UTF-16 code unit becomes one char. That is exact for the ASCII key names compared below.
std::string Name(texts::LiveTextKey key) {
  const std::u16string_view name = texts::LiveTextKeyName(key);
  return std::string(name.begin(), name.end());
}

TEST(MainWindowMenus, ItemsCarryTheirPositionsTextsAndCommands) {
  struct Item {
    int position;
    const char* text;
    int command;
  };
  // The count is checked with ASSERT first, so the indexed loop never reads past the end of items.
  // Rows are then compared in order by position, text key name and command id.
  const auto expect_menu = [](const auto& items, std::initializer_list<Item> expected) {
    ASSERT_EQ(items.size(), expected.size());
    std::size_t i = 0;
    for (const Item& want : expected) {
      EXPECT_EQ(items[i].position, want.position) << want.text;
      EXPECT_EQ(Name(items[i].text), want.text);
      EXPECT_EQ(items[i].command, want.command) << want.text;
      ++i;
    }
  };
  // The tray menu below reuses the command ids 32781 and 32782, so both menus send the same
  // commands for game profiles and history.
  expect_menu(kMainMenuItems, {{0, "MENU_1", 32776},
                               {1, "MENU_2", 32777},
                               {2, "MENU_3", 32773},
                               {3, "MENU_4", 32779},
                               {4, "MENU_5", 32780},
                               {5, "MENU_GAME_PROFILES", 32781},
                               {6, "MENU_HISTORY", 32782}});
  // Exit stays the last item of the tray menu.
  expect_menu(kTrayMenuItems, {{0, "MENU_11", 32771},
                               {1, "MENU_GAME_PROFILES", 32781},
                               {2, "MENU_HISTORY", 32782},
                               {3, "MENU_22", 32773},
                               {4, "MENU_33", 32774}});
}

// Only two notification codes lead to an action. The neighbouring codes in the loop must all give
// None.
TEST(MainWindowMenus, TrayReactsToRightReleaseAndLeftDoubleClickOnly) {
  EXPECT_EQ(ClassifyTrayNotification(0x0205), TrayAction::ShowMenu);
  EXPECT_EQ(ClassifyTrayNotification(0x0203), TrayAction::Open);
  for (const std::uintptr_t other : {0x0200u, 0x0201u, 0x0202u, 0x0204u, 0x0206u}) {
    EXPECT_EQ(ClassifyTrayNotification(other), TrayAction::None) << other;
  }
}

// Numbers below 10 are padded to two digits and 100 and above keep all three. The set-size check
// fails if any two numbers from 1 to kNamedEventCount format alike.
TEST(NamedEvents, NamesAreNumberedFrom01To208AndDistinct) {
  EXPECT_EQ(NamedEventName(1), u"Orvane_Event_Main_01");
  EXPECT_EQ(NamedEventName(9), u"Orvane_Event_Main_09");
  EXPECT_EQ(NamedEventName(10), u"Orvane_Event_Main_10");
  EXPECT_EQ(NamedEventName(99), u"Orvane_Event_Main_99");
  EXPECT_EQ(NamedEventName(100), u"Orvane_Event_Main_100");
  EXPECT_EQ(NamedEventName(208), u"Orvane_Event_Main_208");
  std::set<std::u16string> names;
  for (int n = 1; n <= kNamedEventCount; ++n) names.insert(NamedEventName(n));
  EXPECT_EQ(names.size(), static_cast<std::size_t>(kNamedEventCount));
}

// Codes are written in upper-case hex, zero-padded to at least three digits, and wider codes keep
// all their digits. G-keys append their number after FUNC_G.
TEST(SkinKeys, KeyAndGKeyNamesFollowTheSkinPatterns) {
  EXPECT_EQ(KeySkinKey(0x1E), u"KEY_01E");   // A
  EXPECT_EQ(KeySkinKey(0xB7), u"KEY_0B7");   // Print Screen
  EXPECT_EQ(KeySkinKey(0x9C), u"KEY_09C");   // Num Enter
  EXPECT_EQ(KeySkinKey(0x15D), u"KEY_15D");
  EXPECT_EQ(KeySkinKey(0), u"KEY_000");
  EXPECT_EQ(KeySkinKey(0x1234), u"KEY_1234");
  EXPECT_EQ(GKeySkinKey(1), u"FUNC_G1");
  EXPECT_EQ(GKeySkinKey(9), u"FUNC_G9");
}

// Each control needs an id and a skin key no other control has, and a slots string of exactly five
// characters drawn only from N, H, P and D.
TEST(MainWindowControls, IdsAndSkinKeysAreUniqueAndSlotsFullySpelled) {
  std::set<int> ids;
  std::set<std::u16string_view> keys;
  for (const MainWindowControl& c : kMainWindowControls) {
    EXPECT_TRUE(ids.insert(c.id).second) << c.id;
    EXPECT_TRUE(keys.insert(c.skin_key).second) << c.id;
    EXPECT_EQ(c.slots.size(), 5u) << c.id;
    EXPECT_EQ(c.slots.find_first_not_of("NHPD"), std::string_view::npos) << c.id;
  }
  // The Apply button alone shows the disabled sheet while it is disabled.
  for (const MainWindowControl& c : kMainWindowControls) {
    // Comparing two booleans checks both directions: a 'D' in slot 3 on any other control fails,
    // and so does Apply without one.
    EXPECT_EQ(c.slots[3] == 'D', c.id == kIdApply) << c.id;
  }
}

// While the keyboard is written the window paints and animates, takes no input, and keeps the
// rest for later; the lighting re-read must not talk to the keyboard in between.
TEST(ClassifyDuringTransfer, PaintsDropsInputAndKeepsTheRest) {
  // to_main tells apart messages for the main window and messages for one of its controls.
  struct Case {
    const char* what;
    std::uint32_t message;
    std::uintptr_t param;
    bool to_main;
    DuringTransfer want;
  };
  // The same lighting timer id pauses only when it is addressed to the main window, and is
  // dispatched for a control.
  const Case cases[] = {
      {"paint", 0x000F, 0, true, DuringTransfer::Dispatch},
      {"busy frame", 0x0113, kTimerBusy, true, DuringTransfer::Dispatch},
      {"lighting re-read", 0x0113, kTimerLighting, true, DuringTransfer::Pause},
      {"a control's own timer", 0x0113, kTimerLighting, false, DuringTransfer::Dispatch},
      {"busy started", kMsgBusyStarted, 0, true, DuringTransfer::Dispatch},
      {"busy stopped", kMsgBusyStopped, 0, true, DuringTransfer::Dispatch},
      {"key down", 0x0100, 0x41, true, DuringTransfer::Drop},
      {"system key up", 0x0105, 0x12, false, DuringTransfer::Drop},
      {"left button down", 0x0201, 0, false, DuringTransfer::Drop},
      {"mouse wheel", 0x020A, 0, true, DuringTransfer::Drop},
      {"caption drag", 0x00A1, 2, true, DuringTransfer::Drop},
      {"mouse leave", 0x02A3, 0, false, DuringTransfer::Drop},
      {"a click's command", 0x0111, 1006, true, DuringTransfer::Defer},
      {"keyboard came", kMsgProfile, kTagProfile, true, DuringTransfer::Defer},
      {"posted Apply", kMsgPostedApply, 0, true, DuringTransfer::Defer},
      {"tray callback", kMsgTrayCallback, 0, true, DuringTransfer::Defer},
      {"quit", 0x0012, 0, false, DuringTransfer::Defer},
  };
  // Each row carries a label, which is streamed when it fails.
  for (const Case& c : cases) {
    EXPECT_EQ(ClassifyDuringTransfer(c.message, c.param, c.to_main), c.want) << c.what;
  }
}

// A message as the window thread keeps it: the window, the message and its first parameter.
struct KeptMessage {
  // Windows are compared as plain numbers, so the tests tell them apart with 1 and 2.
  int hwnd;
  std::uint32_t message;
  std::uintptr_t wParam;
  // Defaulted equality lets whole queues of kept messages be compared with EXPECT_EQ.
  bool operator==(const KeptMessage&) const = default;
};

// A plug storm during a write leaves behind one unplug and one refresh, in that order, and one
// quiet connection; everything else stays as it came.
TEST(KeepForAfterTransfer, StormDuringATransferLeavesOneUnplugAndOneRefresh) {
  using Kept = std::vector<KeptMessage>;
  // The window that the merge rules apply to in most rows.
  constexpr int kMain = 1;
  // stray_refresh has the right window and message but another tag, and other_window_refresh has
  // the right message and tag but another window. Both must survive, so a message is merged only
  // when window, message and tag all match.
  const KeptMessage refresh{kMain, kMsgProfile, kTagProfile}, unplug{kMain, kMsgDetach, 0},
      quiet{kMain, kMsgConnectionQuiet, kTagQuiet}, command{kMain, 0x0111, 1006},
      stray_refresh{kMain, kMsgProfile, kTagLed}, other_window_refresh{2, kMsgProfile, kTagProfile},
      front{kMain, kMsgFrontWindow, kTagFront};
  // Replays the arriving messages one by one into an empty queue, as the window thread does during
  // a transfer, and returns what is left.
  const auto keep = [](const Kept& arriving) {
    Kept kept;
    for (const KeptMessage& m : arriving) KeepForAfterTransfer(kept, m);
    return kept;
  };
  struct Case {
    const char* what;
    Kept arriving;
    Kept kept;
  };
  // A later unplug removes earlier unplugs and refreshes, and a later refresh removes earlier
  // refreshes. So unplug, refresh, unplug, refresh, unplug collapses to one unplug, and front,
  // unplug, front, front, command keeps only the last front, where it arrived.
  const Case cases[] = {
      {"storm ending attached", {unplug, refresh, quiet, unplug, refresh, quiet, unplug, refresh, quiet},
       {unplug, refresh, quiet}},
      {"storm ending unplugged", {unplug, refresh, unplug, refresh, unplug}, {unplug}},
      {"refresh alone", {refresh}, {refresh}},
      {"refreshes in a row", {refresh, refresh}, {refresh}},
      {"unplug then plug stays in order", {unplug, refresh}, {unplug, refresh}},
      {"other messages are kept in their order", {command, unplug, command, refresh, unplug, refresh},
       {command, command, unplug, refresh}},
      {"a stray tag supersedes nothing", {refresh, stray_refresh}, {refresh, stray_refresh}},
      {"another window's message supersedes nothing", {refresh, other_window_refresh},
       {refresh, other_window_refresh}},
      {"only the last window in front is looked at", {front, unplug, front, front, command},
       {unplug, front, command}},
  };
  // The label names the failing case.
  for (const Case& c : cases) EXPECT_EQ(keep(c.arriving), c.kept) << c.what;
}

}  // namespace
}  // namespace vendrel::app
