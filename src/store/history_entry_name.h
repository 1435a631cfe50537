#pragma once
// The names of the history's entries: <yyyymmdd-hhmmss>-<action>.fwc, and
// <yyyymmdd-hhmmss>-<action>-<n>.fwc (n from 2) for a later entry of the same second. The files
// that belong to an entry share its stem, the name without extension.
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace vendrel::store {

// The write an entry was kept before.
enum class HistoryAction : int { Apply, Import, Defaults, Restore };

// "apply", "import", "defaults", "restore".
std::u16string_view HistoryActionTag(HistoryAction action);

// Local wall-clock time to the second, as the name shows it.
struct EntryTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  friend auto operator<=>(const EntryTime&, const EntryTime&) = default;
};

struct EntryName {
  EntryTime time;
  HistoryAction action = HistoryAction::Apply;
  int sequence = 1;  // 1 for the first entry of its second, then 2, 3...
  // Entries in the order they were kept (the same second: by sequence).
  std::strong_ordering KeptOrder(const EntryName& other) const {
    if (const auto by_time = time <=> other.time; by_time != 0) return by_time;
    return sequence <=> other.sequence;
  }
};

inline constexpr std::u16string_view kHistoryEntryExtension = u".fwc";
// More entries in one second than this are not named: a write loop that fast has no use for them.
inline constexpr int kMaxSequence = 99;

// The stem of an entry: "20261213-053100-apply", "20261213-053100-apply-2".
std::u16string EntryStem(const EntryName& name);
// The stem read back; nothing for a name outside the pattern (also for impossible dates and
// times, a sequence 1 written out, or a sequence past kMaxSequence).
std::optional<EntryName> ParseEntryStem(std::u16string_view stem);
// A whole file name: the stem with ".fwc"; nothing for any other name.
std::optional<EntryName> ParseEntryFileName(std::u16string_view file_name);

}  // namespace vendrel::store
