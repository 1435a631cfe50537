/*
 * Turns history entries' names into stems and reads stems back. EntryStem writes the time as
 * zero-padded digits, then the action's tag, then a sequence suffix from 2 on. ParseEntryStem
 * accepts only text that EntryStem could have written: digits in fixed places, a real calendar
 * date and time, a known tag, and a sequence without a leading zero. kActionTags is the one table
 * both directions search. ParseEntryFileName strips the extension and leaves the rest to
 * ParseEntryStem.
 */
#include "store/history_entry_name.h"

#include <array>

namespace vendrel::store {
namespace {

struct ActionTag {
  HistoryAction action;
  std::u16string_view tag;
};

// Each action and each tag must appear once: HistoryActionTag takes the first action that matches
// and ParseEntryStem the last tag that matches, so a duplicate would make writing and reading
// disagree.
constexpr std::array<ActionTag, 4> kActionTags{{
    {HistoryAction::Apply, u"apply"},
    {HistoryAction::Import, u"import"},
    {HistoryAction::Defaults, u"defaults"},
    {HistoryAction::Restore, u"restore"},
}};

// Fills exactly width places from the right, so a short value is padded and the high digits of a
// wide one are dropped: 7 at width 2 gives "07", 12345 at width 4 gives "2345".
void AppendDigits(std::u16string& out, int value, int width) {
  std::u16string digits(static_cast<std::size_t>(width), u'0');
  for (int i = width - 1; i >= 0; --i) {
    digits[static_cast<std::size_t>(i)] = static_cast<char16_t>(u'0' + value % 10);
    value /= 10;
  }
  out += digits;
}

// The number of a run of exactly width decimal digits at text[at]; nothing otherwise.
std::optional<int> ReadDigits(std::u16string_view text, std::size_t at, std::size_t width) {
  // Checked before any read, so a stem too short for a field is rejected instead of being read
  // past its end.
  if (at + width > text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t i = at; i < at + width; ++i) {
    // Any non-digit, a sign or a space included, rejects the whole field: "2026" reads as 2026,
    // "20a6" as nothing.
    if (text[i] < u'0' || text[i] > u'9') return std::nullopt;
    value = value * 10 + (text[i] - u'0');
  }
  return value;
}

// The Gregorian rule: 2024 and 2000 are leap years, 1900 is not.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && IsLeapYear(year)) return 29;
  // Needs month 1..12; IsRealTime checks that range before it calls this, since && stops at the
  // first false test.
  return kDays[static_cast<std::size_t>(month - 1)];
}

bool IsRealTime(const EntryTime& t) {
  // ReadDigits yields no negative numbers, so only the upper bounds are tested here. A 29 February
  // passes only in a leap year: "20240229" is accepted, "20250229" is not.
  return t.year >= 1 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
         t.day <= DaysInMonth(t.year, t.month) && t.hour <= 23 && t.minute <= 59 &&
         t.second <= 59;
}

// "yyyymmdd-hhmmss-".
constexpr std::size_t kTimeLength = 15;

}  // namespace

std::u16string_view HistoryActionTag(HistoryAction action) {
  for (const ActionTag& t : kActionTags) {
    if (t.action == action) return t.tag;
  }
  // Reached only for a value outside the enum, which is written as "apply".
  return u"apply";
}

std::u16string EntryStem(const EntryName& name) {
  std::u16string stem;
  AppendDigits(stem, name.time.year, 4);
  AppendDigits(stem, name.time.month, 2);
  AppendDigits(stem, name.time.day, 2);
  stem += u'-';
  AppendDigits(stem, name.time.hour, 2);
  AppendDigits(stem, name.time.minute, 2);
  AppendDigits(stem, name.time.second, 2);
  stem += u'-';
  stem += HistoryActionTag(name.action);
  // Sequence 1 adds no suffix, so the first entry of a second keeps the short name. 2..9 add one
  // digit and 10..99 add two, so 12 gives "-12". Keep never asks for a number past kMaxSequence.
  if (name.sequence > 1) {
    stem += u'-';
    stem += name.sequence < 10 ? std::u16string(1, static_cast<char16_t>(u'0' + name.sequence))
                               : std::u16string{static_cast<char16_t>(u'0' + name.sequence / 10),
                                                static_cast<char16_t>(u'0' + name.sequence % 10)};
  }
  return stem;
}

std::optional<EntryName> ParseEntryStem(std::u16string_view stem) {
  // Needs at least one tag character after the second dash, and dashes at 8 and 15. For example,
  // in "20261213-053100-apply" the date ends at 7, the time runs 9..14 and the tag starts at 16.
  if (stem.size() <= kTimeLength + 1 || stem[8] != u'-' || stem[kTimeLength] != u'-') {
    return std::nullopt;
  }
  EntryName name;
  // The fields sit at fixed offsets: year 0..3, month 4..5, day 6..7, hour 9..10, minute 11..12,
  // second 13..14.
  const auto year = ReadDigits(stem, 0, 4);
  const auto month = ReadDigits(stem, 4, 2);
  const auto day = ReadDigits(stem, 6, 2);
  const auto hour = ReadDigits(stem, 9, 2);
  const auto minute = ReadDigits(stem, 11, 2);
  const auto second = ReadDigits(stem, 13, 2);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  name.time = EntryTime{*year, *month, *day, *hour, *minute, *second};
  if (!IsRealTime(name.time)) return std::nullopt;

  std::u16string_view rest = stem.substr(kTimeLength + 1);
  // No tag contains a dash, so the tag ends at the first dash: "apply-2" splits into "apply" and
  // "2". npos leaves the whole rest as the tag and keeps sequence 1.
  const std::size_t dash = rest.find(u'-');
  const std::u16string_view tag = rest.substr(0, dash);
  const ActionTag* found = nullptr;
  for (const ActionTag& t : kActionTags) {
    if (t.tag == tag) found = &t;
  }
  if (found == nullptr) return std::nullopt;
  name.action = found->action;
  if (dash == std::u16string_view::npos) return name;

  // "-2".."-99", without leading zero: one entry has one name.
  const std::u16string_view number = rest.substr(dash + 1);
  // Rejects a trailing dash with nothing after it, "-100" by its length, and "-02" by its zero.
  // "-1" passes here but fails the test below, because sequence 1 is never written out.
  if (number.empty() || number.size() > 2 || number[0] == u'0') return std::nullopt;
  const auto sequence = ReadDigits(number, 0, number.size());
  if (!sequence || *sequence < 2 || *sequence > kMaxSequence) return std::nullopt;
  name.sequence = *sequence;
  return name;
}

std::optional<EntryName> ParseEntryFileName(std::u16string_view file_name) {
  // The comparison is exact, so ".FWC" is no entry, and a name that is only ".fwc" has no stem.
  if (file_name.size() <= kHistoryEntryExtension.size() ||
      !file_name.ends_with(kHistoryEntryExtension)) {
    return std::nullopt;
  }
  return ParseEntryStem(file_name.substr(0, file_name.size() - kHistoryEntryExtension.size()));
}

}  // namespace vendrel::store
