/*
 * Reads, checks, writes and matches the game profile settings kept in the GAME_PROFILES section.
 * Each stored rule value is parsed into a GameRule that keeps its raw text, so invalid values go
 * back to storage unchanged. Reading skips Rule names that are absent, and writing renumbers the
 * list from Rule00 and deletes leftover names. Matching compares only the file name part of a
 * path, with a case fold limited to a few scripts.
 */
#include "app/game_profiles/game_profile_rules.h"

#include <algorithm>

namespace vendrel::app {
namespace {

// Read returns this for a missing value, which lets the readers tell a missing Rule value from an
// empty one.
constexpr std::u16string_view kAbsent = u"\u0001absent";  // a default no stored value equals
constexpr std::uint32_t kValueCapacity = 1024;

std::u16string Read(const platform::IniProfile& registry, std::u16string_view key,
                    std::u16string_view default_value) {
  return platform::ReadProfileString(registry, std::u16string(kGameProfilesSection),
                                     std::u16string(key), std::u16string(default_value),
                                     kValueCapacity, u"");
}

// Only spaces and tabs count as blanks here.
std::u16string_view Trim(std::u16string_view s) {
  const auto blank = [](char16_t c) { return c == u' ' || c == u'\t'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// Letter case as file names ignore it for the scripts programs are usually named in: ASCII,
// Latin-1, Greek and Cyrillic. Other letters compare as they are.
char16_t FoldCase(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 0x20);
  // Latin-1 lower case, for example 0xE9 becomes 0xC9, skipping 0xF7, which is not a letter.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 0x20);
  // Greek small letters map 0x20 down; 0x3C2 is left as it stands.
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return static_cast<char16_t>(c - 0x20);
  if (c >= 0x430 && c <= 0x44F) return static_cast<char16_t>(c - 0x20);
  // This Cyrillic block sits 0x50 above its capitals, so 0x451 becomes 0x401.
  if (c >= 0x450 && c <= 0x45F) return static_cast<char16_t>(c - 0x50);
  return c;
}

bool EqualFileNames(std::u16string_view a, std::u16string_view b) {
  // Equal lengths are required first, because folding never changes the length and std::equal
  // reads as many characters of b as a has.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](char16_t x, char16_t y) { return FoldCase(x) == FoldCase(y); });
}

}  // namespace

std::u16string GameRuleValueName(std::size_t index) {
  std::u16string name = u"Rule00";
  // Only the last two decimal digits are used: index 7 gives "Rule07", and 123 would give
  // "Rule23".
  name[4] = static_cast<char16_t>(u'0' + index / 10 % 10);
  name[5] = static_cast<char16_t>(u'0' + index % 10);
  return name;
}

bool IsGameProgramName(std::u16string_view name) {
  if (name.empty() || name.size() > kMaxGameProgramLength) return false;
  if (name == u"." || name == u"..") return false;
  // Control characters and the characters that separate folders, drives or streams, or act as
  // wildcards, are refused, so a valid name holds no bar.
  return std::none_of(name.begin(), name.end(), [](char16_t c) {
    return c < 0x20 || c == u'\\' || c == u'/' || c == u':' || c == u'|' || c == u'*' ||
           c == u'?' || c == u'"' || c == u'<' || c == u'>';
  });
}

GameRule ParseGameRule(std::u16string_view raw) {
  GameRule rule;
  rule.raw = std::u16string(raw);
  // The last bar splits the value, for example "game.exe | 2" gives program "game.exe" and profile
  // 2. A bar inside the program part makes the name invalid.
  const std::size_t bar = raw.rfind(u'|');
  if (bar == std::u16string_view::npos) return rule;
  const std::u16string_view program = Trim(raw.substr(0, bar));
  const std::u16string_view profile = Trim(raw.substr(bar + 1));
  // The profile must be one character from 1 to 3, so " 2 " is accepted but "02" is not. An
  // invalid rule keeps only raw.
  if (!IsGameProgramName(program) || profile.size() != 1 || profile[0] < u'1' ||
      profile[0] > u'3') {
    return rule;
  }
  rule.program = std::u16string(program);
  rule.profile = profile[0] - u'0';
  rule.valid = true;
  return rule;
}

GameRule MakeGameRule(std::u16string_view program, int profile) {
  std::u16string raw(program);
  raw += u'|';
  raw += static_cast<char16_t>(u'0' + profile);
  // Building through the parser means a bad name or a profile outside 1..3 yields an invalid rule,
  // never a wrong valid one.
  return ParseGameRule(raw);
}

GameProfileSettings ReadGameProfileSettings(const platform::IniProfile& registry) {
  GameProfileSettings settings;
  // Only a trimmed "1" turns following on; anything else, including a missing value, leaves it
  // off.
  settings.enabled = Trim(Read(registry, kGameProfilesEnabled, u"0")) == u"1";
  const std::u16string fallback = Read(registry, kGameProfilesFallback, u"0");
  const std::u16string_view f = Trim(fallback);
  // A fallback that is not a single digit from 0 to 3 leaves the default 0.
  if (f.size() == 1 && f[0] >= u'0' && f[0] <= u'3') settings.fallback = f[0] - u'0';
  for (std::size_t i = 0; i < kMaxGameRules; ++i) {
    const std::u16string value = Read(registry, GameRuleValueName(i), kAbsent);
    // Missing names are skipped, so Rule00 and Rule05 alone become rules 0 and 1, and the next
    // write stores them as Rule00 and Rule01.
    if (value == kAbsent) continue;
    settings.rules.push_back(ParseGameRule(value));
  }
  return settings;
}

bool WriteGameProfileSettings(platform::IniProfile& registry, const GameProfileSettings& settings) {
  const std::u16string section(kGameProfilesSection);
  bool written = true;
  const auto write = [&](std::u16string_view key, const char16_t* value) {
    // The write runs before the && test, so every value is still attempted after a failure, and
    // the result stays false once any write fails.
    written = registry.WriteString(section.c_str(), std::u16string(key).c_str(), value, u"") != 0 &&
              written;
  };
  write(kGameProfilesEnabled, settings.enabled ? u"1" : u"0");
  const std::u16string fallback(1, static_cast<char16_t>(u'0' + std::clamp(settings.fallback, 0, 3)));
  write(kGameProfilesFallback, fallback.c_str());
  const std::size_t count = std::min(settings.rules.size(), kMaxGameRules);
  for (std::size_t i = 0; i < count; ++i) write(GameRuleValueName(i), settings.rules[i].raw.c_str());
  // Rules beyond the list are removed; removing a value that is not there is no failure.
  for (std::size_t i = count; i < kMaxGameRules; ++i) {
    const std::u16string name = GameRuleValueName(i);
    // Names already absent are not written, so deleting them cannot count as a failure.
    if (Read(registry, name, kAbsent) == kAbsent) continue;
    write(name, nullptr);
  }
  return written;
}

std::u16string_view ProgramFileName(std::u16string_view path) {
  const std::size_t slash = path.find_last_of(u"\\/");
  // Both kinds of separator count: "C:\Games/x.exe" gives "x.exe", and a path with no separator is
  // returned whole.
  return slash == std::u16string_view::npos ? path : path.substr(slash + 1);
}

std::optional<int> MatchGameRule(const GameProfileSettings& settings, std::u16string_view path) {
  const std::u16string_view name = ProgramFileName(path);
  for (const GameRule& rule : settings.rules) {
    // Rules are tried in stored order and the first valid match wins. An empty path never matches,
    // since a valid rule's program is never empty.
    if (rule.valid && EqualFileNames(rule.program, name)) return rule.profile;
  }
  return std::nullopt;
}

}  // namespace vendrel::app
