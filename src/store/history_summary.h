#pragma once
// What a write changed, as the history shows it beside the entry kept before it: in which
// profile, how many keys and macros, and whether the lighting went with it. Counted between the
// settings the keyboard held (the entry) and the settings written after it.
#include <array>
#include <cstdint>
#include <optional>

#include "store/key_store.h"

namespace vendrel::store {

struct ChangeSummary {
  // The profile written (0..2); nothing when the write took all profiles.
  std::optional<int> profile;
  int keys = 0;    // key records that differ, in their assignment or their text
  int macros = 0;  // macro slots that differ, added or removed ones included
  bool lighting = false;
  friend bool operator==(const ChangeSummary&, const ChangeSummary&) = default;
};

// Compares before and after. profile names the one profile a write takes; nothing counts the keys
// of every keyboard profile.
ChangeSummary SummarizeChange(const profiles::SettingsContent& before,
                              const profiles::SettingsContent& after, std::optional<int> profile,
                              bool lighting);

// The summary as the small file beside an entry keeps it: a tag, then the fields little-endian.
inline constexpr std::size_t kSummaryFileSize = 12;
std::array<std::uint8_t, kSummaryFileSize> EncodeChangeSummary(const ChangeSummary& summary);
// Nothing for bytes that are not such a file.
std::optional<ChangeSummary> DecodeChangeSummary(const std::uint8_t* bytes, std::size_t size);

}  // namespace vendrel::store
