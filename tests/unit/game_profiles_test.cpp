/*
 * Tests how a program's file name is mapped to one of the keyboard's profiles. It covers parsing
 * rules from stored text, reading and writing them with two switches in the GAME_PROFILES section
 * of a profile store, and matching a running program's path against them. It also covers the pure
 * decision for the program in front and the follower that acts on it. The follower is driven
 * through a fake view that records timer starts, switch requests and tray tips, with English
 * built-in texts so tips compare word for word. OnFrontWindow only restarts a settle timer,
 * OnSettled acts on the last window seen, and OnEditsApplied releases a switch held back by
 * pending edits.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/game_profiles/follow_decision.h"
#include "app/game_profiles/game_profile_follower.h"
#include "app/game_profiles/game_profile_rules.h"
#include "support/memory_ini_profile.h"
#include "texts/text_key.h"
#include "texts/text_source.h"

namespace vendrel::app {
namespace {

using testing::MemoryIniProfile;

// A valid rule is a bare file name, one bar, and a profile from 1 to 3, with blanks around both
// parts trimmed. Anything else gives valid false with an empty program and profile 0. In every
// case raw keeps the exact input, so an unparsable value can still be written back unchanged.
TEST(GameProfileRules, StoredValuesAreReadAsRulesOrKeptAsNotValid) {
  struct Case {
    const char16_t* raw;
    bool valid;
    const char16_t* program;
    int profile;
  };
  const Case cases[] = {
      {u"game.exe|2", true, u"game.exe", 2},
      {u"  My Game.exe | 3 ", true, u"My Game.exe", 3},
      {u"a|b.exe|1", false, u"", 0},  // a bar cannot be part of a file name
      {u"game.exe|0", false, u"", 0},
      {u"game.exe|4", false, u"", 0},
      {u"game.exe|12", false, u"", 0},
      {u"game.exe|", false, u"", 0},
      {u"game.exe", false, u"", 0},
      {u"|2", false, u"", 0},
      {u"C:\\Games\\game.exe|2", false, u"", 0},  // the file name alone, no folder
      {u"games/game.exe|2", false, u"", 0},
      {u"..|1", false, u"", 0},
      {u"", false, u"", 0},
  };
  for (const Case& c : cases) {
    const GameRule rule = ParseGameRule(c.raw);
    // The streamed index names the failing row of the table, for example 2 for the name that
    // contains a bar.
    EXPECT_EQ(rule.valid, c.valid) << "case " << (&c - cases);
    EXPECT_EQ(rule.raw, c.raw);
    EXPECT_EQ(rule.program, c.program);
    EXPECT_EQ(rule.profile, c.profile);
  }
  // The file name length limit sits between these two: 259 characters plus the bar and profile
  // parse, 260 do not.
  EXPECT_FALSE(ParseGameRule(std::u16string(260, u'a') + u"|1").valid);
  EXPECT_TRUE(ParseGameRule(std::u16string(259, u'a') + u"|1").valid);
}

// Rules are read from keys named RuleNN in the order of their numbers, so gaps are allowed:
// Rule00, Rule05 and Rule99 become positions 0, 1 and 2. A broken value becomes an invalid rule
// rather than being dropped, and writing renumbers from Rule00 in list order.
TEST(GameProfileRules, SettingsReadFromTheRegistryProfileAndWrittenBackKeepWhatIsNotValid) {
  MemoryIniProfile registry;
  // Writes straight into the fake profile's map under the section the settings code reads.
  const auto set = [&](const char16_t* key, const char16_t* value) {
    registry.values[{u"GAME_PROFILES", key}] = value;
  };
  set(u"Enabled", u"1");
  set(u"Fallback", u"1");
  set(u"Rule00", u"notepad.exe|3");
  set(u"Rule05", u"broken value");
  set(u"Rule99", u"GAME.EXE|2");
  GameProfileSettings settings = ReadGameProfileSettings(registry);
  EXPECT_TRUE(settings.enabled);
  EXPECT_EQ(settings.fallback, 1);
  // Three keys give three rules even though one of them does not parse.
  ASSERT_EQ(settings.rules.size(), 3u);
  EXPECT_TRUE(settings.rules[0].valid);
  EXPECT_FALSE(settings.rules[1].valid);
  EXPECT_EQ(settings.rules[2].profile, 2);

  // The dialog removes the first rule: the others move up, the broken one as it was stored, and
  // the values left over go.
  settings.rules.erase(settings.rules.begin());
  // The expected map is the whole map, so Rule05 and Rule99 from before must be gone after the
  // write.
  ASSERT_TRUE(WriteGameProfileSettings(registry, settings));
  const std::map<std::pair<std::u16string, std::u16string>, std::u16string> expected = {
      {{u"GAME_PROFILES", u"Enabled"}, u"1"},
      {{u"GAME_PROFILES", u"Fallback"}, u"1"},
      {{u"GAME_PROFILES", u"Rule00"}, u"broken value"},
      {{u"GAME_PROFILES", u"Rule01"}, u"GAME.EXE|2"},
  };
  EXPECT_EQ(registry.values, expected);
  // Reading back what was written gives the edited settings, including the invalid rule's raw
  // text.
  EXPECT_EQ(ReadGameProfileSettings(registry), settings);
}

// Enabled reads as on only for the text "1", and Fallback must be a profile number in range.
// Absent, empty, other words, 4, -1 and "1x" all give off and 0. Each pair is tried on a fresh
// profile with no rule keys, so the rule list stays empty.
TEST(GameProfileRules, MissingOrMalformedSwitchesReadAsOffAndKeep) {
  const std::pair<const char16_t*, const char16_t*> values[] = {
      {nullptr, nullptr}, {u"yes", u"4"}, {u"2", u"-1"}, {u"", u"1x"}};
  for (const auto& [enabled, fallback] : values) {
    MemoryIniProfile registry;
    // A null pointer in the table leaves that key unset, which covers the case where neither key
    // exists.
    if (enabled) registry.values[{u"GAME_PROFILES", u"Enabled"}] = enabled;
    if (fallback) registry.values[{u"GAME_PROFILES", u"Fallback"}] = fallback;
    const GameProfileSettings settings = ReadGameProfileSettings(registry);
    EXPECT_FALSE(settings.enabled);
    EXPECT_EQ(settings.fallback, 0);
    EXPECT_TRUE(settings.rules.empty());
  }
}

// Matching takes the part of the path after the last slash or backslash and compares it whole with
// each valid rule's program, ignoring letter case, non-ASCII letters included. The profile of the
// first matching rule is returned, and invalid rules are skipped.
TEST(GameProfileRules, AProgramMatchesByItsFileNameWhateverTheLetterCase) {
  GameProfileSettings settings;
  settings.rules = {ParseGameRule(u"broken"), MakeGameRule(u"Game.exe", 2),
                    MakeGameRule(u"game.exe", 3), MakeGameRule(u"\u0418\u0433\u0440\u0430.exe", 1)};
  // Both Game.exe and game.exe match GAME.EXE; the earlier rule, profile 2, wins over profile 3.
  EXPECT_EQ(MatchGameRule(settings, u"C:\\Games\\GAME.EXE"), 2);  // the first rule wins
  EXPECT_EQ(MatchGameRule(settings, u"D:/x/game.exe"), 2);
  EXPECT_EQ(MatchGameRule(settings, u"C:\\\u0438\u0433\u0440\u0430.EXE"), 1);
  // The name must match whole, so an extra suffix after .exe does not count.
  EXPECT_EQ(MatchGameRule(settings, u"C:\\Games\\game.exe.bak"), std::nullopt);
  // Only the last path component counts, so a folder named game.exe does not match.
  EXPECT_EQ(MatchGameRule(settings, u"C:\\game.exe\\other.exe"), std::nullopt);
  // An invalid rule never matches, not even a program named after its raw text.
  EXPECT_EQ(MatchGameRule(settings, u"broken"), std::nullopt);
}

// DecideFollow has three outcomes. It asks for a switch to the matching rule's profile or else the
// fallback. It waits for Apply with that same target while edits are pending. Or it returns the
// default-constructed decision, meaning do nothing.
TEST(FollowDecision, TheFrontProgramSwitchesStaysOrWaitsForApply) {
  GameProfileSettings on;
  on.enabled = true;
  on.fallback = 1;
  on.rules = {MakeGameRule(u"notepad.exe", 3)};
  // keep differs from on only by having no fallback, and off differs only by being switched off.
  GameProfileSettings keep = on;
  keep.fallback = 0;
  GameProfileSettings off = on;
  off.enabled = false;
  // Each case below flips one field of ready, so ready has a connected keyboard, none of the
  // blocking flags set, and profile 2 active.
  const FollowState ready{true, false, false, false, 2};
  // Copies ready and applies one change, so a case differs from ready only in what its lambda
  // sets.
  const auto with = [&](auto change) {
    FollowState s = ready;
    change(s);
    return s;
  };
  struct Case {
    const char* what;
    const GameProfileSettings& settings;
    const char16_t* program;
    FollowState state;
    FollowDecision decision;
  };
  // Being already on the wanted profile outweighs pending edits: the same pending state gives
  // WaitForApply for profile 3 when 2 is active, and nothing when 3 is.
  const Case cases[] = {
      {"a rule's program", on, u"C:\\Windows\\NOTEPAD.EXE", ready, {FollowAction::Switch, 3}},
      {"no rule: the fallback", on, u"C:\\x\\other.exe", ready, {FollowAction::Switch, 1}},
      {"no rule and no fallback", keep, u"C:\\x\\other.exe", ready, {}},
      {"the wanted profile is active", on, u"notepad.exe",
       with([](FollowState& s) { s.active_profile = 3; }), {}},
      {"switched off", off, u"notepad.exe", ready, {}},
      {"no keyboard", on, u"notepad.exe", with([](FollowState& s) { s.connected = false; }), {}},
      {"our own window, the desktop or the taskbar", on, u"explorer.exe",
       with([](FollowState& s) { s.own_or_shell_window = true; }), {}},
      {"a dialog of ours is open", on, u"notepad.exe",
       with([](FollowState& s) { s.dialog_open = true; }), {}},
      {"edits wait for Apply", on, u"notepad.exe",
       with([](FollowState& s) { s.edits_pending = true; }), {FollowAction::WaitForApply, 3}},
      {"edits wait, but the profile is already active", on, u"notepad.exe",
       with([](FollowState& s) { s.edits_pending = true; s.active_profile = 3; }), {}},
      {"a program that cannot be named", on, u"", ready, {}},
  };
  for (const Case& c : cases) {
    // The case's text is streamed so that a failure names the row.
    EXPECT_EQ(DecideFollow(c.settings, c.program, c.state), c.decision) << c.what;
  }
}

// The English built-in texts, so that a tooltip reads as the user sees it.
class EnglishTexts final : public texts::TextSource {
 public:
  std::u16string Text(texts::TextKey key) const override {
    return std::u16string(texts::BuiltInText(key));
  }
  std::u16string Text(texts::LiveTextKey) const override { return u""; }
};

// The program in front and what the window side was asked to do.
class FakeFollowView final : public GameFollowView {
 public:
  // Each call counts as a fresh start, so timer_starts shows one start per front-window change
  // even though only one timer is ever running.
  void StartSettleTimer(unsigned ms) override {
    timer_running = true;
    timer_ms = ms;
    ++timer_starts;
  }
  void StopSettleTimer() override { timer_running = false; }
  // An unknown window gives an empty program name, which the decision treats as a program that
  // cannot be named.
  std::u16string ProgramOfWindow(FrontWindow window) override {
    const auto it = programs.find(window);
    return it == programs.end() ? u"" : it->second;
  }
  // Only kOwnWindow counts as the program's own or a shell window.
  bool IsOwnOrShellWindow(FrontWindow window) override { return window == kOwnWindow; }
  FollowState CurrentState() override { return state; }
  // Every request is recorded, even a refused one. When switch_takes is false the call fails and
  // active_profile keeps its old value.
  bool SwitchProfile(int profile) override {
    switches.push_back(profile);
    if (!switch_takes) return false;
    state.active_profile = profile;
    return true;
  }
  void ShowTrayTip(std::u16string_view text) override { tips.emplace_back(text); }

  // kOwnWindow has no entry in programs, so it also has no program name.
  static constexpr FrontWindow kOwnWindow = 0x10;
  std::map<FrontWindow, std::u16string> programs = {
      {0x20, u"C:\\windows\\notepad.exe"}, {0x30, u"C:\\Games\\game.exe"},
      {0x40, u"C:\\x\\other.exe"}};
  // Starts connected, with nothing blocking and profile 1 active, so both rules' profiles differ
  // from it.
  FollowState state{true, false, false, false, 1};
  bool switch_takes = true;
  bool timer_running = false;
  unsigned timer_ms = 0;
  int timer_starts = 0;
  std::vector<int> switches;
  std::vector<std::u16string> tips;
};

// Rules map notepad.exe to profile 3 and game.exe to 2. Fallback is left as default-constructed,
// which the first follower test treats as no fallback.
class GameProfileFollowerTest : public ::testing::Test {
 protected:
  GameProfileFollowerTest() {
    GameProfileSettings settings;
    settings.enabled = true;
    settings.rules = {MakeGameRule(u"notepad.exe", 3), MakeGameRule(u"game.exe", 2)};
    follower.SetSettings(settings);
  }
  FakeFollowView view;
  EnglishTexts texts;
  // Declared after view and texts because it is built from them, and members are initialised in
  // declaration order.
  GameProfileFollower follower{view, texts};
};

// Three quick window changes restart the 250 ms timer three times and switch nothing. OnSettled
// then stops the timer and switches only for the last window, game.exe, to profile 2. The tip
// names the profile and the bare file name.
TEST_F(GameProfileFollowerTest, OnlyTheWindowThatStaysInFrontIsFollowed) {
  follower.OnFrontWindow(0x20);
  follower.OnFrontWindow(0x40);
  follower.OnFrontWindow(0x30);  // Alt+Tab: three windows, one settle
  EXPECT_EQ(view.timer_starts, 3);
  EXPECT_EQ(view.timer_ms, 250u);
  EXPECT_TRUE(view.switches.empty());
  follower.OnSettled();
  EXPECT_FALSE(view.timer_running);
  EXPECT_EQ(view.switches, std::vector<int>{2});
  EXPECT_EQ(view.tips, std::vector<std::u16string>{u"Profile 2, for game.exe"});
  // Back to a program without a rule and no fallback: the profile stays.
  follower.OnFrontWindow(0x40);
  // other.exe has no rule and there is no fallback, so the switch list still holds only the
  // earlier 2.
  follower.OnSettled();
  EXPECT_EQ(view.switches, std::vector<int>{2});
}

// With edits pending, settling switches nothing and shows a tip that names the waiting profile and
// program. OnEditsApplied then carries out the held switch and announces it. A second call finds
// nothing held and does nothing.
TEST_F(GameProfileFollowerTest, EditsWaitingForApplyHoldTheSwitchUntilApplied) {
  view.state.edits_pending = true;
  follower.OnFrontWindow(0x20);
  follower.OnSettled();
  EXPECT_TRUE(view.switches.empty());
  EXPECT_EQ(view.tips, std::vector<std::u16string>{
                           u"Profile 3 for notepad.exe waits until your changes are applied"});
  view.state.edits_pending = false;
  follower.OnEditsApplied();
  EXPECT_EQ(view.switches, std::vector<int>{3});
  EXPECT_EQ(view.tips.back(), u"Profile 3, for notepad.exe");
  follower.OnEditsApplied();  // once only
  EXPECT_EQ(view.switches, std::vector<int>{3});
}

// While switched off, a front-window change starts no timer, and even a stray OnSettled switches
// nothing.
TEST_F(GameProfileFollowerTest, NothingRunsWhileOffAndARefusedSwitchIsNotAnnounced) {
  // Settings() returns the follower's current settings, which are copied, changed and set back.
  GameProfileSettings off = follower.Settings();
  off.enabled = false;
  follower.SetSettings(off);
  follower.OnFrontWindow(0x20);
  EXPECT_EQ(view.timer_starts, 0);  // no timer, so no wake-up, while switched off
  follower.OnSettled();
  EXPECT_TRUE(view.switches.empty());

  GameProfileSettings on = off;
  on.enabled = true;
  follower.SetSettings(on);
  // The switch to profile 3 is requested but refused, so it appears in switches and no tip is
  // shown.
  view.switch_takes = false;
  follower.OnFrontWindow(0x20);
  follower.OnSettled();
  EXPECT_EQ(view.switches, std::vector<int>{3});
  EXPECT_TRUE(view.tips.empty());
  // Our own window in front changes nothing.
  view.switch_takes = true;
  // The own window has no program name and is flagged as own or shell, so nothing is switched even
  // though profile 1 is still active.
  follower.OnFrontWindow(FakeFollowView::kOwnWindow);
  follower.OnSettled();
  EXPECT_EQ(view.switches, std::vector<int>{3});
}

}  // namespace
}  // namespace vendrel::app
