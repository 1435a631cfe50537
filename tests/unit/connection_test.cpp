/*
 * Tests the keyboard connection through a rig of fakes: a HID library around a simulated keyboard
 * model, a host window that records what it is sent or posted and its tray icons, a fake sleeper
 * and the connection events. Each test drives the connection with Changed(count), with
 * Handle(change, cancel) or through the worker, then checks what reached the window and what the
 * connection read from the keyboard. Sent messages are those the connection waits on and posted
 * ones are not, so the tests tell the two apart. Static checks pin DeviceLink to constructors that
 * take a sleeper.
 */
#include "device/connection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <thread>
#include <type_traits>
#include <vector>

#include "app/program/tray_icons.h"
#include "app/program/window_messages.h"
#include "device/device_link.h"
#include "device/packet_frame.h"
#include "device/results.h"
#include "keys/default_key_map.h"
#include "support/device_rig.h"

namespace vendrel::device {
namespace {

using testing::DeviceRig;
using testing::FakeHostWindow;
using app::kIconConnected;
using app::kIconDisconnected;
using app::kMsgOpen;
using app::kTagOpen;
// Local names for the app's message ids and tag; detach handling is checked by counting
// app::kMsgDetach under the third alias.
constexpr std::uint32_t kMsgProfileRefresh = app::kMsgProfile;
constexpr std::uint32_t kTagProf = app::kTagProfile;
constexpr std::uint32_t kMsgCloseChildren = app::kMsgDetach;

// Counts every recorded message with the id, sent and posted alike, over the snapshot Messages()
// returns.
int CountMessages(const FakeHostWindow& w, std::uint32_t id) {
  const auto messages = w.Messages();
  return static_cast<int>(std::count_if(messages.begin(), messages.end(),
                                        [&](const auto& m) { return m.id == id; }));
}

TEST(ConnectionAttach, ReadsFactoryMapAndMacroSpaceThenRefreshesWithoutBracket) {
  DeviceRig rig;
  KeyMapBytes keyboard_map{};
  keyboard_map.fill(0x02);
  rig.library.WithModel([&](sim::KeyboardModel& m) {
    ASSERT_TRUE(m.WriteArea(sim::Area::DefaultMap, 0, keyboard_map));
    // The expectation below reads info offset 11 as macro space in units of 128 bytes: 0x20 gives
    // 0x20 * 128 = 4096.
    ASSERT_TRUE(m.WriteArea(sim::Area::Info, 11, std::vector<std::uint8_t>{0x20}));
  });
  bool map_known_at_refresh = false;
  // The check runs at the moment the refresh is sent, so the map has to be read before the
  // refresh, not after it returns.
  rig.window.OnSend([&](const FakeHostWindow::Message& m) {
    if (m.id == kMsgProfileRefresh) map_known_at_refresh = rig.connection.DefaultKeyMap() == keyboard_map;
  });

  rig.connection.Changed(1);

  EXPECT_EQ(rig.connection.DefaultKeyMap(), keyboard_map);
  EXPECT_EQ(rig.connection.MacroSpace(), 0x20u * 128u);
  EXPECT_TRUE(map_known_at_refresh);
  const auto sent = rig.library.SentPackets();
  // Exactly eight packets: seven with 0x0F in byte 3, then one with 0x03; any extra packet fails
  // the size check.
  ASSERT_EQ(sent.size(), 8u);
  for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(sent[i][3], 0x0F);
  EXPECT_EQ(sent[7][3], 0x03);
  const auto messages = rig.window.Messages();
  ASSERT_GE(messages.size(), 1u);
  EXPECT_EQ(messages[0].id, kMsgProfileRefresh);
  EXPECT_EQ(messages[0].first, kTagProf);
  // Sent rather than posted, so the connection waits until the window has handled the refresh.
  EXPECT_TRUE(messages[0].sent);
  EXPECT_EQ(rig.window.TrayIcons(), std::vector<int>{kIconConnected});
  EXPECT_EQ(rig.events.ConnectionIcon(), kIconConnected);
  EXPECT_TRUE(rig.connection.IsConnected());
}

TEST(ConnectionAttach, FailedReadsKeepPreviousValuesAndStillRefresh) {
  DeviceRig rig;
  rig.library.WithModel([](sim::KeyboardModel& m) { m.InjectFault(sim::Fault::StatusFF, 1000); });
  rig.connection.Changed(1);
  // With the map read failed, the built-in default key map is still what the connection reports.
  EXPECT_TRUE(std::equal(keys::kDefaultKeyMap.begin(), keys::kDefaultKeyMap.end(),
                         rig.connection.DefaultKeyMap().begin()));
  // MacroSpace gives 0 while KnownMacroSpace stays empty, so callers can tell "unread" from a real
  // value.
  EXPECT_EQ(rig.connection.MacroSpace(), 0u);
  EXPECT_EQ(rig.connection.KnownMacroSpace(), std::nullopt);
  // The refresh still goes out once, even though every read failed.
  EXPECT_EQ(CountMessages(rig.window, kMsgProfileRefresh), 1);
  EXPECT_TRUE(rig.connection.IsConnected());
}

// The window opens by itself at most once, only when the keyboard is there at start-up and the
// start flag was not set.
struct OpenCase {
  const char* name;
  bool start_flag;
  std::vector<int> counts;  // successive attach notifications
  int opens;
  std::vector<int> icons;
};

class ConnectionOpening : public ::testing::TestWithParam<OpenCase> {};

TEST_P(ConnectionOpening, OpensTheWindowAtMostOnce) {
  const OpenCase& c = GetParam();
  DeviceRig rig;
  rig.window.SetStartFlagValue(c.start_flag);
  for (int count : c.counts) rig.connection.Changed(count);
  EXPECT_EQ(CountMessages(rig.window, kMsgOpen), c.opens);
  EXPECT_EQ(rig.window.TrayIcons(), c.icons);
  // The start flag is set at the end in every case, including the ones that began with it clear.
  EXPECT_TRUE(rig.window.StartFlag());
  for (const auto& m : rig.window.Messages()) {
    if (m.id == kMsgOpen) {
      EXPECT_EQ(m.first, kTagOpen);
      EXPECT_FALSE(m.sent) << "posted, not sent";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    StartUp, ConnectionOpening,
    ::testing::Values(
        OpenCase{"PresentAtStart", false, {1}, 1, {141}},
        OpenCase{"ReplugDoesNotOpenAgain", false, {1, 0, 1}, 1, {141, 128, 141}},
        OpenCase{"StartedMinimised", true, {1, 0, 1}, 0, {141, 128, 141}},
        // The main window sets the start flag when nothing is there at start-up.
        OpenCase{"AbsentAtStartThenPlugged", true, {1}, 0, {141}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConnectionDetach, ForgetsProfileClosesChildrenHidesAndShowsDisconnectedIcon) {
  DeviceRig rig;
  rig.connection.Changed(1);
  // The attach leaves profile 0 as the active one, and the detach below must clear that cache to
  // -1.
  ASSERT_EQ(rig.commands.GetActiveProfile(), 0);
  // Only the fake's presence is set here; the detach under test is the direct Changed(0) call that
  // follows.
  rig.library.SetAttached(0, false);
  rig.connection.Changed(0);
  EXPECT_EQ(rig.commands.CachedActiveProfile(), -1);
  EXPECT_EQ(CountMessages(rig.window, kMsgCloseChildren), 1);
  EXPECT_EQ(rig.window.HideCount(), 1);
  EXPECT_EQ(rig.window.TrayIcons().back(), kIconDisconnected);
  EXPECT_EQ(rig.events.ConnectionIcon(), kIconDisconnected);
  EXPECT_FALSE(rig.connection.IsConnected());
}

// Notifications that change nothing.
struct NoChangeCase {
  const char* name;
  int first;   // -1: none
  int second;
};

class ConnectionNoChange : public ::testing::TestWithParam<NoChangeCase> {};

TEST_P(ConnectionNoChange, DoesNothing) {
  const NoChangeCase& c = GetParam();
  DeviceRig rig;
  // The snapshots are taken after the optional first call, so only the effects of the second call
  // are measured.
  if (c.first >= 0) rig.connection.Changed(c.first);
  const auto messages = rig.window.Messages().size();
  const auto icons = rig.window.TrayIcons().size();
  const auto sent = rig.library.SentPackets().size();
  rig.connection.Changed(c.second);
  EXPECT_EQ(rig.window.Messages().size(), messages);
  EXPECT_EQ(rig.window.TrayIcons().size(), icons);
  EXPECT_EQ(rig.library.SentPackets().size(), sent);
  // A hide would also count as a change, because no detach handling may run.
  EXPECT_EQ(rig.window.HideCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Counts, ConnectionNoChange,
                         ::testing::Values(NoChangeCase{"DetachWhileDisconnected", -1, 0},
                                           NoChangeCase{"SameCountAgain", 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ConnectionAttach, AnotherNonZeroCountRerunsTheAttachSteps) {
  DeviceRig rig;
  rig.connection.Changed(1);
  rig.connection.Changed(2);
  EXPECT_EQ(CountMessages(rig.window, kMsgProfileRefresh), 2);
  // State holds the latest count reported, 2 here, not how many times the connection attached.
  EXPECT_EQ(rig.connection.State(), 2);
}

TEST(ConnectionAttach, WaitsForTheReadyFlagBeforeTouchingTheTray) {
  DeviceRig rig;
  rig.window.SetReady(false);
  rig.connection_worker.Post(1);
  // Until the main window is ready the worker polls and leaves the tray and state alone.
  const auto poll = rig.exchange.Timings().ready_poll;
  for (;;) {
    const auto sleeps = rig.sleeper.Sleeps();
    if (std::count(sleeps.begin(), sleeps.end(), poll) >= 3) break;
    // The loop yields instead of sleeping because only the worker thread adds entries to the sleep
    // record.
    std::this_thread::yield();
  }
  EXPECT_TRUE(rig.window.TrayIcons().empty());
  EXPECT_FALSE(rig.connection.IsConnected());
  rig.window.SetReady(true);
  rig.connection_worker.WaitIdle();
  EXPECT_EQ(rig.window.TrayIcons(), std::vector<int>{kIconConnected});
  EXPECT_TRUE(rig.connection.IsConnected());
}

// What the worker hands the connection after notifications piled up, starting from a keyboard
// that is connected and refreshed once.
struct PiledUpCase {
  const char* name;
  // The change carries the final count and whether a detach was seen among the piled-up
  // notifications.
  ConnectionChange change;
  bool connected;            // state afterwards
  std::vector<std::uint32_t> messages;  // sent to the window after the first refresh
  std::vector<int> icons;    // tray icons after the first refresh
};

class ConnectionPiledUp : public ::testing::TestWithParam<PiledUpCase> {};

TEST_P(ConnectionPiledUp, EndsInTheReportedStateWithTheHandlingOfEverySeenDetach) {
  const PiledUpCase& c = GetParam();
  DeviceRig rig;
  rig.connection.Changed(1);
  const std::size_t seen = rig.window.Messages().size();
  const std::size_t icons_seen = rig.window.TrayIcons().size();
  // The info byte changes only after the first attach, so only a fresh read picks up 0x11.
  rig.library.WithModel([](sim::KeyboardModel& m) {
    ASSERT_TRUE(m.WriteArea(sim::Area::Info, 11, std::vector<std::uint8_t>{0x11}));
  });

  // The cancel callback always returns false, so the handling never stops early.
  rig.connection.Handle(c.change, [] { return false; });

  std::vector<std::uint32_t> messages;
  const auto all = rig.window.Messages();
  // Only messages sent after the first refresh count, so the initial attach does not show up in
  // the comparison.
  for (std::size_t i = seen; i < all.size(); ++i) {
    if (all[i].sent) messages.push_back(all[i].id);
  }
  EXPECT_EQ(messages, c.messages);
  const auto all_icons = rig.window.TrayIcons();
  EXPECT_EQ(std::vector<int>(all_icons.begin() + static_cast<long>(icons_seen), all_icons.end()),
            c.icons);
  EXPECT_EQ(rig.connection.IsConnected(), c.connected);
  // A fresh attach reads the keyboard again; anything else keeps what the first one read.
  const bool reread = std::count(c.messages.begin(), c.messages.end(), kMsgProfileRefresh) > 0;
  // A re-read gives 0x11 * 128 = 2176; otherwise the factory units the first attach read stay.
  EXPECT_EQ(rig.connection.MacroSpace(), reread ? 0x11u * 128u : sim::kFactoryMacroUnits * 128u);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ConnectionPiledUp,
    ::testing::Values(
        PiledUpCase{"BounceRunsDetachThenAFreshAttach", {1, true}, true,
                    {kMsgCloseChildren, kMsgProfileRefresh}, {kIconDisconnected, kIconConnected}},
        PiledUpCase{"BounceToTwoKeyboards", {2, true}, true,
                    {kMsgCloseChildren, kMsgProfileRefresh}, {kIconDisconnected, kIconConnected}},
        PiledUpCase{"DetachAfterABounce", {0, true}, false, {kMsgCloseChildren}, {kIconDisconnected}},
        PiledUpCase{"SameCountWithoutDetach", {1, false}, true, {}, {}},
        PiledUpCase{"NegativeCountIsADetach", {-1, true}, false, {kMsgCloseChildren},
                    {kIconDisconnected}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConnectionAttach, BounceFromDisconnectedIsOneAttach) {
  DeviceRig rig;
  // There was no connection to drop, so the bounce runs no detach handling, only one attach.
  rig.connection.Handle({1, true}, [] { return false; });
  EXPECT_EQ(CountMessages(rig.window, kMsgProfileRefresh), 1);
  EXPECT_EQ(CountMessages(rig.window, kMsgCloseChildren), 0);
  EXPECT_TRUE(rig.connection.IsConnected());
}

TEST(ConnectionAttach, CancelledWhileWaitingForTheWindowLeavesTheStateAlone) {
  DeviceRig rig;
  rig.window.SetReady(false);
  int asked = 0;
  // The callback is asked until it first returns true, on the third call. The wait ends there
  // without connecting or touching the tray.
  rig.connection.Handle({1, false}, [&] { return ++asked > 2; });
  EXPECT_EQ(asked, 3);
  EXPECT_FALSE(rig.connection.IsConnected());
  EXPECT_TRUE(rig.window.TrayIcons().empty());
}

// A failed information read never makes the macro space unknown or zero again.
TEST(ConnectionAttach, FailedInformationReadKeepsTheKnownMacroSpace) {
  DeviceRig rig;
  EXPECT_EQ(rig.connection.KnownMacroSpace(), std::nullopt);
  rig.connection.Changed(1);
  ASSERT_EQ(rig.connection.KnownMacroSpace(), sim::kFactoryMacroUnits * 128u);
  // The fault comes after a good attach, so the next read fails while a macro space is already
  // known.
  rig.library.WithModel([](sim::KeyboardModel& m) { m.InjectFault(sim::Fault::StatusFF, 1000); });
  rig.connection.Handle({1, true}, [] { return false; });
  EXPECT_EQ(CountMessages(rig.window, kMsgProfileRefresh), 2);
  // The second refresh still goes out, and the macro space read by the first attach stays.
  EXPECT_EQ(rig.connection.KnownMacroSpace(), sim::kFactoryMacroUnits * 128u);
  EXPECT_EQ(rig.connection.MacroSpace(), sim::kFactoryMacroUnits * 128u);
}

TEST(ConnectionPresence, CountsKeyboardsOnTheControlCollection) {
  // The rig's argument is the number of keyboards present at start; the presence check reports
  // that count.
  DeviceRig none(0);
  EXPECT_EQ(none.connection.PresenceCheck(), 0);
  DeviceRig two(2);
  EXPECT_EQ(two.connection.PresenceCheck(), 2);
  // A zero count of bad checks shows that no presence check went wrong in either rig.
  EXPECT_EQ(two.library.BadChecks(), 0);
}

// The sleeper has no default: a link wired without one does not build, so no test can reach the
// real sleeps by forgetting to pass its fake.
static_assert(!std::is_constructible_v<DeviceLink, HidLibrary&, ConnectionEvents&,
                                       const KeyMapBytes&>);
static_assert(!std::is_constructible_v<DeviceLink, HidLibrary&, ConnectionEvents&,
                                       const KeyMapBytes&, DeviceTimings>);
static_assert(std::is_constructible_v<DeviceLink, HidLibrary&, ConnectionEvents&,
                                      platform::Sleeper&, const KeyMapBytes&>);

TEST(DeviceLink, RoutesRepliesAndAttachNotificationsOnceUnitsAreRegistered) {
  testing::FakeHidLibrary library(0);
  testing::FakeSleeper sleeper;
  FakeHostWindow window;
  app::DeviceEventPolicy events(window);
  // With the start flag set, the attach below posts no request to open the window.
  window.SetStartFlagValue(true);
  {
    DeviceLink link(library, events, sleeper, keys::kDefaultKeyMap,
                    testing::TestTimings(std::chrono::milliseconds{2000}));
    // Units are registered before the attach notification, so the notification is routed to the
    // connection worker.
    link.Units().RegisterUnits();
    library.SetAttached(1, true);
    library.Drain();
    link.ConnectionWorker().WaitIdle();
    EXPECT_TRUE(link.Connection().IsConnected());
    EXPECT_EQ(link.Commands().GetActiveProfile(), 0);
    EXPECT_EQ(library.BadChecks(), 0);
    // The library's event sink is cleared while the link still exists, before the closing brace
    // destroys the link.
    library.SetEventSink(nullptr);
  }
}

}  // namespace
}  // namespace vendrel::device
