/*
 * Reads and writes the per-profile colour INI files one value at a time, and formats and leniently
 * parses the colour texts they hold. Every read goes through Read, which looks first in kept_ for
 * values a refused write left in memory. For a profile whose reset was refused, it then goes to
 * the template file or the fallback, and only otherwise to the profile's own file. Write records a
 * refused value, or any value of such a profile, in kept_ and drops a kept value once the file
 * takes it. ReadKeyColours applies the same order to many keys from one parse of the file.
 */
#include "lighting/colour_file.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <span>
#include <string>
#include <optional>
#include <utility>
#include <vector>

#include "platform/ini_index.h"
#include "platform/ini_lookup.h"

namespace vendrel::lighting {
namespace {

constexpr char16_t kPresentSection[] = u"PRESENTMODE";
constexpr char16_t kModeKey[] = u"mode";
constexpr char16_t kNameSection[] = u"MODENAME";
constexpr char16_t kToolKey[] = u"tool";
constexpr char16_t kBaseKey[] = u"jcolor";
constexpr char16_t kPaintKey[] = u"color";
constexpr char16_t kZero[] = u"0";
constexpr char16_t kBlackText[] = u"0,0,0";
constexpr char16_t kKeyDefault[] = u"255,0,0,1";
constexpr char16_t kExtension[] = u".userd";

// std::to_string gives ASCII digits, so widening each char to char16_t keeps the same text.
std::u16string Decimal(long long value) {
  const std::string digits = std::to_string(value);
  return {digits.begin(), digits.end()};
}

// Slot 4 gives section Mode4; the slot is not range-checked.
std::u16string SlotSection(int slot) { return u"Mode" + Decimal(slot); }

bool IsSpace(char16_t c) { return c == u' ' || c == u'\t'; }

// Up to N integers separated by commas, read from the start of text. Numbers too large for an
// int are held at its limits. Returns how many were read; the rest of out is left as it was.
template <std::size_t N>
std::size_t ReadNumbers(const std::u16string& text, std::array<long long, N>& out) {
  std::size_t at = 0;
  std::size_t count = 0;
  while (count < N) {
    // Each number after the first needs a comma before it, with blanks allowed around it; anything
    // else ends the reading, so "1 2" reads one number.
    if (count > 0) {
      while (at < text.size() && IsSpace(text[at])) ++at;
      if (at >= text.size() || text[at] != u',') break;
      ++at;
    }
    while (at < text.size() && IsSpace(text[at])) ++at;
    bool negative = false;
    // A sign with no digit after it ends the reading without storing a value.
    if (at < text.size() && (text[at] == u'-' || text[at] == u'+')) {
      negative = text[at] == u'-';
      ++at;
    }
    if (at >= text.size() || text[at] < u'0' || text[at] > u'9') break;
    long long value = 0;
    for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at) {
      // The running value stops at INT_MAX + 1 so a long digit run cannot overflow: "99999999999"
      // becomes 2147483648 and is then clamped to INT_MAX, while "-2147483648" stays INT_MIN
      // exactly.
      value = std::min<long long>(value * 10 + (text[at] - u'0'), INT_MAX + 1LL);
    }
    value = negative ? -value : value;
    out[count++] = std::clamp<long long>(value, INT_MIN, INT_MAX);
  }
  return count;
}

// Clamping before narrowing makes 300 give 255 and -4 give 0 instead of wrapping.
std::uint8_t Component(long long value) {
  return static_cast<std::uint8_t>(std::clamp<long long>(value, 0, 255));
}

// Only the first three numbers form the colour; the fourth is the follows-base flag read by
// ParseKeyColour.
Colour ColourOf(const std::array<long long, 4>& n) {
  return MakeColour(Component(n[0]), Component(n[1]), Component(n[2]));
}

// A single number as text holds it, or fallback when it starts with none.
long long ReadNumber(const std::u16string& text, long long fallback) {
  // The fallback sits in the one slot, which ReadNumbers leaves untouched when the text starts
  // with no number.
  std::array<long long, 1> n{fallback};
  ReadNumbers(text, n);
  return n[0];
}

}  // namespace

std::u16string FormatRgb(Colour colour) {
  return Decimal(RedOf(colour)) + u"," + Decimal(GreenOf(colour)) + u"," + Decimal(BlueOf(colour));
}

Colour ParseRgb(const std::u16string& text) {
  // Zero-filled, so missing components read as 0: "10,20" gives red 10, green 20, blue 0.
  std::array<long long, 4> n{};
  ReadNumbers(text, n);
  return ColourOf(n);
}

std::u16string FormatKeyColour(const KeyColour& key) {
  return FormatRgb(key.colour) + (key.follows_base ? u",1" : u",0");
}

KeyColour ParseKeyColour(const std::u16string& text) {
  std::array<long long, 4> n{};
  // A partial value such as "5" gives colour 5,0,0 with n[3] still 0, so it does not follow the
  // base.
  if (ReadNumbers(text, n) == 0) return KeyColour{};
  return KeyColour{ColourOf(n), n[3] != 0};
}

ColourFile::ColourFile(platform::IniProfile& ini, platform::FileSystem& files, std::u16string prefix)
    : ini_(ini), files_(files), prefix_(std::move(prefix)) {}

std::u16string ColourFile::Path(int profile) const { return prefix_ + Decimal(profile) + kExtension; }

int ColourFile::ReadActiveSlot(int profile) const {
  const std::u16string text = Read(profile, kPresentSection, kModeKey, kZero);
  // A negative number is raised to 0.
  return static_cast<int>(std::max<long long>(ReadNumber(text, 0), 0));
}

bool ColourFile::WriteActiveSlot(int profile, int slot) {
  return Write(profile, kPresentSection, kModeKey, Decimal(slot));
}

std::u16string ColourFile::ReadSlotName(int profile, int slot) const {
  return Read(profile, kNameSection, Decimal(slot), kZero);
}

bool ColourFile::WriteSlotName(int profile, int slot, const std::u16string& name) {
  // With no line break, find_first_of gives npos and the whole name is kept.
  std::u16string value = name.substr(0, name.find_first_of(u"\r\n"));
  if (value.size() > kMaxValueChars) value.resize(kMaxValueChars);
  return Write(profile, kNameSection, Decimal(slot), value);
}

SlotSettings ColourFile::ReadSlotSettings(int profile, int slot) const {
  const std::u16string section = SlotSection(slot);
  SlotSettings settings;
  // Only exactly 1 selects the base tool; 2 or -1 read as 0.
  settings.tool = ReadNumber(Read(profile, section, kToolKey, kZero), 0) == 1 ? 1 : 0;
  settings.base = ParseRgb(Read(profile, section, kBaseKey, kBlackText));
  settings.paint = ParseRgb(Read(profile, section, kPaintKey, kBlackText));
  return settings;
}

bool ColourFile::WriteSlotSettings(int profile, int slot, const SlotSettings& settings) {
  const std::u16string section = SlotSection(slot);
  // All three are tried even after a refusal, so each is kept.
  const bool tool = Write(profile, section, kToolKey, Decimal(settings.tool));
  const bool base = Write(profile, section, kBaseKey, FormatRgb(settings.base));
  const bool paint = Write(profile, section, kPaintKey, FormatRgb(settings.paint));
  return tool && base && paint;
}

KeyColour ColourFile::ReadKeyColour(int profile, int slot, int led) const {
  return ParseKeyColour(Read(profile, SlotSection(slot), Decimal(led), kKeyDefault));
}

std::vector<KeyColour> ColourFile::ReadKeyColours(int profile, int slot,
                                                  std::span<const int> leds) const {
  const std::u16string section = SlotSection(slot);
  const auto reset = reset_kept_.find(profile);
  // defaults_only: the reset was refused and the template could not be read, so every key not kept
  // reads as the default.
  const bool defaults_only = reset != reset_kept_.end() && !reset->second;
  // The file as Read would take it: the template's stands in for a profile whose reset was
  // refused. Missing reads as no file: every key its default.
  std::optional<platform::IniIndex> index;
  bool read_whole = defaults_only;
  if (!defaults_only) {
    std::vector<std::uint8_t> bytes;
    // After a refused reset, the template file stands in for the profile's own file.
    const int from = reset != reset_kept_.end() ? kTemplateProfile : profile;
    const int read = files_.ReadWholeFile(Path(from), kMaxTemplateSize, bytes);
    if (read == platform::kReadOk) index.emplace(bytes);
    // Any other read result leaves read_whole false, so each key falls back to ReadKeyColour one
    // at a time.
    read_whole = read == platform::kReadOk || read == platform::kReadMissing;
  }
  std::vector<KeyColour> colours;
  colours.reserve(leds.size());
  // One more than kMaxValueChars leaves room for the terminator.
  std::vector<char16_t> buffer(kMaxValueChars + 1);
  for (const int led : leds) {
    const std::u16string key = Decimal(led);
    // A kept value wins over the file, as in Read.
    if (const auto kept = kept_.find({profile, section, key}); kept != kept_.end()) {
      colours.push_back(ParseKeyColour(kept->second));
    } else if (!read_whole) {
      colours.push_back(ReadKeyColour(profile, slot, led));
    } else if (defaults_only) {
      colours.push_back(ParseKeyColour(kKeyDefault));
    } else {
      const std::uint32_t n = platform::ReadIndexedString(
          index ? &*index : nullptr, section.c_str(), key.c_str(), kKeyDefault, buffer.data(),
          static_cast<std::uint32_t>(buffer.size()));
      // n is held to kMaxValueChars so the text never runs past the buffer's value part.
      colours.push_back(
          ParseKeyColour(std::u16string(buffer.data(), std::min<std::size_t>(n, kMaxValueChars))));
    }
  }
  return colours;
}

bool ColourFile::WriteKeyColour(int profile, int slot, int led, const KeyColour& key) {
  return Write(profile, SlotSection(slot), Decimal(led), FormatKeyColour(key));
}

bool ColourFile::ResetFromTemplate(int profile) {
  if (profile == kTemplateProfile) return true;  // the template itself is only ever read
  std::vector<std::uint8_t> bytes;
  const bool template_read =
      files_.ReadWholeFile(Path(kTemplateProfile), kMaxTemplateSize, bytes) == platform::kReadOk;
  // A failed read drops any partial bytes, so the profile's file is written empty.
  if (!template_read) bytes.clear();
  // Whatever was kept for the profile belonged to the file the reset replaces.
  std::erase_if(kept_, [profile](const auto& kept) { return std::get<0>(kept.first) == profile; });
  if (files_.WriteFileReplacing(Path(profile), bytes)) {
    // After a successful reset the profile reads its own file again.
    reset_kept_.erase(profile);
    return true;
  }
  // On refusal, the profile reads the template only when the template was read and had content;
  // otherwise it reads only defaults.
  reset_kept_[profile] = template_read && !bytes.empty();
  return false;
}

std::u16string ColourFile::Read(int profile, const std::u16string& section, const std::u16string& key,
                                const std::u16string& fallback) const {
  const auto kept = kept_.find({profile, section, key});
  if (kept != kept_.end()) return kept->second;
  const auto reset = reset_kept_.find(profile);
  // A reset refused without a usable template returns the fallback instead of the stale file.
  if (reset != reset_kept_.end() && !reset->second) return fallback;
  const int from = reset != reset_kept_.end() ? kTemplateProfile : profile;
  // kMaxValueChars + 1 leaves room for the terminator, matching the longest value a read gives
  // back.
  return platform::ReadProfileString(ini_, section, key, fallback, kMaxValueChars + 1, Path(from));
}

bool ColourFile::Write(int profile, const std::u16string& section, const std::u16string& key,
                       const std::u16string& value) {
  // Only a return of exactly 1 counts as written.
  const bool written =
      ini_.WriteString(section.c_str(), key.c_str(), value.c_str(), Path(profile).c_str()) == 1;
  // For a profile with a refused reset, every value stays in kept_ even when written, since its
  // reads go to the template and not to this file.
  if (written && !reset_kept_.contains(profile)) {
    kept_.erase({profile, section, key});
  } else {
    kept_[{profile, section, key}] = value;
  }
  return written;
}

}  // namespace vendrel::lighting
