/*
 * Counts what a write changes and stores that count in a 12-byte file. SummarizeChange compares
 * key records and their texts over one profile's block or every block, and compares macro slots by
 * position. EncodeChangeSummary writes a tag, then the fields in little-endian order, with counts
 * clamped to 16 bits. DecodeChangeSummary accepts only the exact size with that tag, a valid
 * profile byte and a 0 or 1 lighting byte.
 */
#include "store/history_summary.h"

#include <algorithm>
#include <span>

#include "codec/little_endian.h"
#include "keys/profile_key_table.h"

namespace vendrel::store {
namespace {

// Layout: tag 0..3, profile 4, lighting 5, keys 6..7, macros 8..9, reserved 10..11, which makes
// kSummaryFileSize 12.
constexpr std::array<std::uint8_t, 4> kSummaryTag{'H', 'S', 'U', 'M'};
constexpr std::size_t kOffProfile = 4;   // u8, 0..2, 0xFF for all profiles
constexpr std::size_t kOffLighting = 5;  // u8, 0 or 1
constexpr std::size_t kOffKeys = 6;      // u16
constexpr std::size_t kOffMacros = 8;    // u16
constexpr std::size_t kOffReserved = 10; // u16, zero
constexpr std::uint8_t kAllProfiles = 0xFF;

// Texts are compared only when both sides have one; text present on one side only already counts
// as a difference.
bool RecordDiffers(const profiles::SettingsContent& before, const profiles::SettingsContent& after,
                   std::size_t index) {
  if (!(before.table.records[index] == after.table.records[index])) return true;
  const bool had = before.strings.Has(index);
  if (had != after.strings.Has(index)) return true;
  return had && before.strings.Text(index) != after.strings.Text(index);
}

int KeysThatDiffer(const profiles::SettingsContent& before, const profiles::SettingsContent& after,
                   std::size_t block) {
  int count = 0;
  // Block b holds records b*kRecordsPerBlock onward, one block per keyboard profile.
  for (std::size_t r = 0; r < keys::kRecordsPerBlock; ++r) {
    if (RecordDiffers(before, after, block * keys::kRecordsPerBlock + r)) ++count;
  }
  return count;
}

std::uint16_t Clamped(int value) {
  // The counts fit in 16 bits: 70000 is stored as 65535, and a negative count as 0.
  return static_cast<std::uint16_t>(std::clamp(value, 0, 0xFFFF));
}

}  // namespace

ChangeSummary SummarizeChange(const profiles::SettingsContent& before,
                              const profiles::SettingsContent& after, std::optional<int> profile,
                              bool lighting) {
  ChangeSummary summary;
  summary.lighting = lighting;
  // A profile outside 0..kDeviceProfileCount-1 is treated as all profiles, so profile 5 counts
  // every block and is stored as 0xFF.
  if (profile && *profile >= 0 && *profile < static_cast<int>(keys::kDeviceProfileCount)) {
    summary.profile = profile;
    summary.keys = KeysThatDiffer(before, after, static_cast<std::size_t>(*profile));
  } else {
    for (std::size_t block = 0; block < keys::kDeviceProfileCount; ++block) {
      summary.keys += KeysThatDiffer(before, after, block);
    }
  }
  // Slots are compared by position, so removing the first of three macros counts the third slot,
  // now empty, and every earlier slot whose macro changed.
  const std::size_t slots = std::max(before.macros.size(), after.macros.size());
  for (std::size_t m = 0; m < slots; ++m) {
    if (m >= before.macros.size() || m >= after.macros.size() ||
        !(before.macros[m] == after.macros[m])) {
      ++summary.macros;
    }
  }
  return summary;
}

std::array<std::uint8_t, kSummaryFileSize> EncodeChangeSummary(const ChangeSummary& summary) {
  std::array<std::uint8_t, kSummaryFileSize> bytes{};
  std::copy(kSummaryTag.begin(), kSummaryTag.end(), bytes.begin());
  bytes[kOffProfile] =
      summary.profile ? static_cast<std::uint8_t>(*summary.profile) : kAllProfiles;
  bytes[kOffLighting] = summary.lighting ? 1 : 0;
  const std::span<std::uint8_t> out(bytes);
  codec::WriteU16(out, kOffKeys, Clamped(summary.keys));
  codec::WriteU16(out, kOffMacros, Clamped(summary.macros));
  // DecodeChangeSummary does not read these two bytes.
  codec::WriteU16(out, kOffReserved, 0);
  return bytes;
}

std::optional<ChangeSummary> DecodeChangeSummary(const std::uint8_t* bytes, std::size_t size) {
  if (bytes == nullptr || size != kSummaryFileSize) return std::nullopt;
  const std::span<const std::uint8_t> in(bytes, size);
  if (!std::equal(kSummaryTag.begin(), kSummaryTag.end(), in.begin())) return std::nullopt;
  const std::uint8_t profile = in[kOffProfile];
  // 0xFF stands for all profiles; any other value must be a real profile number.
  if (profile != kAllProfiles && profile >= keys::kDeviceProfileCount) return std::nullopt;
  if (in[kOffLighting] > 1) return std::nullopt;
  ChangeSummary summary;
  if (profile != kAllProfiles) summary.profile = profile;
  summary.lighting = in[kOffLighting] == 1;
  summary.keys = codec::ReadU16(in, kOffKeys);
  summary.macros = codec::ReadU16(in, kOffMacros);
  return summary;
}

}  // namespace vendrel::store
