#pragma once
// The game profile settings of the registry profile: whether the keyboard follows the program in
// front, the profile to fall back to, and the rules that link a program's file name to one of the
// keyboard's three profiles. A value that does not read as a rule is kept as it is, so that a
// hand-edited registry loses nothing, and is shown as not valid.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ini_profile.h"

namespace vendrel::app {

// HKCU\Software\<program key>\GAME_PROFILES
inline constexpr std::u16string_view kGameProfilesSection = u"GAME_PROFILES";
inline constexpr std::u16string_view kGameProfilesEnabled = u"Enabled";
inline constexpr std::u16string_view kGameProfilesFallback = u"Fallback";
// Rule00 to Rule99.
inline constexpr std::size_t kMaxGameRules = 100;
// Longest program file name a rule takes, as the system's longest path.
inline constexpr std::size_t kMaxGameProgramLength = 259;

struct GameRule {
  std::u16string raw;      // the value as stored, "<program file name>|<profile 1..3>"
  std::u16string program;  // the file name, when valid
  int profile = 0;         // 1..3, when valid
  bool valid = false;

  friend bool operator==(const GameRule&, const GameRule&) = default;
};

struct GameProfileSettings {
  bool enabled = false;
  int fallback = 0;  // 0 keeps the current profile when no rule matches; 1..3 switches to it
  std::vector<GameRule> rules;  // in the order of their value names

  friend bool operator==(const GameProfileSettings&, const GameProfileSettings&) = default;
};

// "Rule00".."Rule99".
std::u16string GameRuleValueName(std::size_t index);
// Reads one stored value; a value that is not a file name, a bar and a profile 1..3 is not valid.
GameRule ParseGameRule(std::u16string_view raw);
// The stored value of a valid rule.
GameRule MakeGameRule(std::u16string_view program, int profile);
// True when name is a file name alone (no folder, no drive) that a rule can hold.
bool IsGameProgramName(std::u16string_view name);

GameProfileSettings ReadGameProfileSettings(const platform::IniProfile& registry);
// Writes Enabled, Fallback and the rules as Rule00.. in their order (a rule that is not valid
// keeps its stored text), and removes the rule values beyond them. False when a write failed.
bool WriteGameProfileSettings(platform::IniProfile& registry, const GameProfileSettings& settings);

// The file name part of a path, after its last folder separator.
std::u16string_view ProgramFileName(std::u16string_view path);
// The profile 1..3 of the first valid rule for the program of path, its file name compared
// without regard to letter case; nothing when no rule matches.
std::optional<int> MatchGameRule(const GameProfileSettings& settings, std::u16string_view path);

}  // namespace vendrel::app
