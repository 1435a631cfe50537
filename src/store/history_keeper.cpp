/*
 * Keeps, lists, prunes, deletes, exports and reads back history entries in a folder under the user
 * folder, all through platform::FileSystem. Keep makes the folder, takes a time from the clock and
 * the next free sequence for that second, writes the companions, writes the settings file last,
 * then prunes. Prune and List group the folder's files by stem through GroupEntries, which counts
 * a stem only once its settings file exists. refusal_reported_ is the only state kept between
 * calls; it makes the first refusal the only one reported.
 */
#include "store/history_keeper.h"

#include <algorithm>
#include <ctime>
#include <map>

#include "codec/little_endian.h"
#include "keys/profile_key_table.h"
#include "macros/macro_record.h"
#include "profiles/settings_file_codec.h"
#include "profiles/settings_file_format.h"

namespace vendrel::store {
namespace {

// The header of a settings file of exactly file_size bytes: every check of the full validation
// that the header alone can make. The rest waits until the entry is restored, so that listing a
// huge or hostile file costs no more than its header.
bool HeaderNamesFile(std::span<const std::uint8_t> header, std::uint64_t file_size) {
  using codec::ReadU16;
  using codec::ReadU32;
  // The fields below are read from the header, so a file shorter than a header is treated as
  // damaged.
  if (header.size() < profiles::kHeaderSize) return false;
  const std::uint32_t total = ReadU32(header, profiles::kHdrOffTotalSize);
  const std::uint16_t macro_count = ReadU16(header, profiles::kHdrOffMacroCount);
  const std::uint32_t text_size = ReadU32(header, profiles::kHdrOffTextSize);
  // The last two tests tie the header to the file. The size computed from the macro count and text
  // size must equal both the header's total and the size the folder listed, so a cut or padded
  // file counts as damaged without its body being read.
  return ReadU16(header, profiles::kHdrOffMagic) == profiles::kMagic &&
         ReadU16(header, profiles::kHdrOffHeaderSize) == profiles::kHeaderSize &&
         ReadU16(header, profiles::kHdrOffFormatA) == profiles::kFormatA &&
         ReadU16(header, profiles::kHdrOffFormatB) == profiles::kFormatB &&
         ReadU16(header, profiles::kHdrOffRecordCount) == keys::kRecordCount &&
         macro_count <= macros::kMaxMacros && header[profiles::kHdrOffFlag] <= profiles::kMaxFlag &&
         header[profiles::kHdrOffChecksum] == profiles::HeaderChecksum(header) &&
         total == profiles::SettingsFileSize(macro_count, text_size) && total == file_size;
}

// The part of a file name before its first dot, and the rest.
struct SplitName {
  std::u16string_view stem;
  std::u16string_view extension;
};

// Splits at the first dot: "…-apply.colour1" gives extension ".colour1". A name such as "a.b.fwc"
// gets ".b.fwc" and so is no entry file.
SplitName Split(std::u16string_view name) {
  const std::size_t dot = name.find(u'.');
  if (dot == std::u16string_view::npos) return {name, {}};
  return {name.substr(0, dot), name.substr(dot)};
}

// Extensions match exactly, case included; colour extensions are tried for profiles 0 to
// kProfileCount - 1.
bool IsEntryFileExtension(std::u16string_view extension) {
  if (extension == kHistoryEntryExtension || extension == kSummaryExtension ||
      extension == kLightingExtension) {
    return true;
  }
  for (int p = 0; p < lighting::kProfileCount; ++p) {
    if (extension == ColourCompanionExtension(p)) return true;
  }
  return false;
}

// The files of one entry as the folder lists them.
struct EntryFiles {
  // bytes sums every file of the stem and feeds the pruning limit. settings_size is the size the
  // header check compares against. The optional sizes stay empty when that companion is absent.
  EntryName name;
  std::uint64_t bytes = 0;
  bool has_settings = false;
  std::uint64_t settings_size = 0;
  std::optional<std::uint64_t> summary_size;
  std::optional<std::uint64_t> lighting_size;
};

// Entries by stem; files outside the pattern are not among them.
std::map<std::u16string, EntryFiles> GroupEntries(const std::vector<platform::FolderFile>& files) {
  std::map<std::u16string, EntryFiles> entries;
  for (const platform::FolderFile& file : files) {
    const SplitName split = Split(file.name);
    if (!IsEntryFileExtension(split.extension)) continue;
    const std::optional<EntryName> name = ParseEntryStem(split.stem);
    if (!name) continue;
    // The first file of a stem creates the slot, and later files of the same stem add their sizes
    // to it; each file parses the same stem to the same name.
    EntryFiles& entry = entries[std::u16string(split.stem)];
    entry.name = *name;
    entry.bytes += file.size;
    if (split.extension == kHistoryEntryExtension) {
      entry.has_settings = true;
      entry.settings_size = file.size;
    } else if (split.extension == kSummaryExtension) {
      entry.summary_size = file.size;
    } else if (split.extension == kLightingExtension) {
      entry.lighting_size = file.size;
    }
  }
  // Companions without their settings file are no entry (one being written, or left over).
  std::erase_if(entries, [](const auto& item) { return !item.second.has_settings; });
  return entries;
}

}  // namespace

std::u16string ColourCompanionExtension(int profile) {
  // One digit per profile: 2 gives ".colour2".
  return u".colour" + std::u16string(1, static_cast<char16_t>(u'0' + profile));
}

EntryTime LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  // tm_year counts from 1900 and tm_mon from 0. tm_sec can be 60 in a leap second, which
  // IsRealTime would reject, so clamping keeps the name parseable.
  return EntryTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                   local.tm_hour,        local.tm_min,     std::min(local.tm_sec, 59)};
}

HistoryKeeper::HistoryKeeper(platform::FileSystem& files,
                             std::function<std::u16string()> user_folder, HistoryClock clock)
    : files_(files), user_folder_(std::move(user_folder)), clock_(std::move(clock)) {}

std::u16string HistoryKeeper::Folder() const {
  // Asked again on each call, so a changed user folder is followed. An unset function or an empty
  // answer gives an empty folder, which List treats as having no entries.
  const std::u16string user = user_folder_ ? user_folder_() : std::u16string();
  if (user.empty()) return {};
  return platform::JoinPath(user, kHistoryFolderName);
}

std::u16string HistoryKeeper::PathOf(const std::u16string& stem,
                                     std::u16string_view extension) const {
  return platform::JoinPath(Folder(), stem + std::u16string(extension));
}

bool HistoryKeeper::EnsureFolder() {
  const std::u16string user = user_folder_ ? user_folder_() : std::u16string();
  if (user.empty()) return false;
  // Makes both levels when they are missing, the user folder first; any failure refuses the entry.
  if (!files_.Exists(user) && !files_.CreateFolder(user)) return false;
  const std::u16string folder = Folder();
  return files_.Exists(folder) || files_.CreateFolder(folder);
}

HistoryKeepResult HistoryKeeper::Refused() {
  HistoryKeepResult result;
  // True only on the first call in this object's life. kept stays false either way.
  result.first_refusal = !refusal_reported_;
  refusal_reported_ = true;
  return result;
}

// Counts any file whose stem parses, companions included, and any action in that second. For
// example, "-apply" and "-import-2" at the same time give 3. A folder that cannot be listed gives
// 1.
int HistoryKeeper::NextSequence(const EntryTime& time) const {
  const auto listed = files_.ListFiles(Folder());
  int last = 0;
  if (!listed) return 1;
  for (const platform::FolderFile& file : *listed) {
    const std::optional<EntryName> name = ParseEntryStem(Split(file.name).stem);
    if (name && name->time == time) last = std::max(last, name->sequence);
  }
  return last + 1;
}

bool HistoryKeeper::WriteEntry(const std::u16string& stem, std::span<const std::uint8_t> settings,
                               const ChangeSummary& summary, const HistoryLighting* lighting) {
  std::vector<std::u16string> written;
  // A path is recorded only after its write succeeds, so rollback removes only files this call
  // wrote.
  const auto write = [&](std::u16string_view extension, std::span<const std::uint8_t> bytes) {
    const std::u16string path = PathOf(stem, extension);
    if (!files_.WriteFileReplacing(path, bytes)) return false;
    written.push_back(path);
    return true;
  };
  const auto summary_bytes = EncodeChangeSummary(summary);
  // The summary comes first, then the lighting blocks and each existing colour file, and the
  // settings file last. Once ok is false no later file is written. Whatever a failed removal
  // leaves behind has no settings file, so GroupEntries does not count it as an entry.
  bool ok = write(kSummaryExtension, summary_bytes);
  if (ok && lighting != nullptr) {
    ok = write(kLightingExtension, lighting->blocks);
    for (int p = 0; ok && p < lighting::kProfileCount; ++p) {
      const auto& colours = lighting->colour_files[static_cast<std::size_t>(p)];
      // A profile without a colour file gets none beside the entry, so ReadLighting later leaves
      // that slot empty.
      if (colours) ok = write(ColourCompanionExtension(p), *colours);
    }
  }
  ok = ok && write(kHistoryEntryExtension, settings);
  if (!ok) {
    for (const std::u16string& path : written) files_.RemoveFile(path);
  }
  return ok;
}

HistoryKeepResult HistoryKeeper::Keep(HistoryAction action, std::span<const std::uint8_t> settings,
                                      const ChangeSummary& summary,
                                      const HistoryLighting* lighting) {
  if (!EnsureFolder()) return Refused();
  EntryName name;
  name.time = clock_();
  name.action = action;
  name.sequence = NextSequence(name.time);
  // An empty result has first_refusal false and refusal_reported_ untouched, so the caller stays
  // silent.
  if (name.sequence > kMaxSequence) return HistoryKeepResult{};  // not the folder's fault
  const std::u16string stem = EntryStem(name);
  if (!WriteEntry(stem, settings, summary, lighting)) return Refused();
  // Runs after the write, so the new entry's files count toward the limits.
  Prune(stem);
  HistoryKeepResult result;
  result.kept = true;
  result.stem = stem;
  return result;
}

void HistoryKeeper::Prune(const std::u16string& kept_stem) {
  const auto listed = files_.ListFiles(Folder());
  if (!listed) return;
  const std::map<std::u16string, EntryFiles> grouped = GroupEntries(*listed);
  std::vector<std::pair<std::u16string, EntryFiles>> oldest_first(grouped.begin(), grouped.end());
  // The map orders by stem text, not by time and sequence, so the entries are sorted again oldest
  // first.
  std::sort(oldest_first.begin(), oldest_first.end(), [](const auto& a, const auto& b) {
    return a.second.name.KeptOrder(b.second.name) < 0;
  });
  std::uint64_t total = 0;
  for (const auto& [stem, entry] : oldest_first) total += entry.bytes;
  std::size_t count = oldest_first.size();
  for (const auto& [stem, entry] : oldest_first) {
    // Deletes from the oldest until both limits hold: 51 entries under 100 MB lose only the
    // oldest. The new entry is skipped, so if it alone is too large every other entry goes. The
    // count and total drop even when Delete leaves a file behind.
    if (count <= kMaxHistoryEntries && total <= kMaxHistoryBytes) break;
    if (stem == kept_stem) continue;
    Delete(stem);
    --count;
    total -= entry.bytes;
  }
}

std::vector<HistoryEntry> HistoryKeeper::List() const {
  std::vector<HistoryEntry> entries;
  const std::u16string folder = Folder();
  // With no folder there is nothing to list, so the file system is not asked.
  if (folder.empty()) return entries;
  const auto listed = files_.ListFiles(folder);
  if (!listed) return entries;
  for (const auto& [stem, files] : GroupEntries(*listed)) {
    HistoryEntry entry;
    entry.name = files.name;
    entry.stem = stem;
    entry.bytes = files.bytes;
    std::vector<std::uint8_t> header;
    // Reads only the first kHeaderSize bytes. The entry is damaged when that read fails or the
    // header does not match the listed size.
    entry.damaged = files_.ReadFileStart(PathOf(stem), profiles::kHeaderSize, header) !=
                        platform::kReadOk ||
                    !HeaderNamesFile(header, files.settings_size);
    // Only the blocks file's exact size is tested here; the colour files are first read by
    // ReadLighting.
    entry.has_lighting = files.lighting_size == lighting::kMirrorSize;
    // Read only at the exact size; a wrong tag or field still leaves summary empty through
    // DecodeChangeSummary.
    if (files.summary_size == kSummaryFileSize) {
      std::vector<std::uint8_t> bytes;
      if (files_.ReadFileStart(PathOf(stem, kSummaryExtension), kSummaryFileSize, bytes) ==
          platform::kReadOk) {
        entry.summary = DecodeChangeSummary(bytes.data(), bytes.size());
      }
    }
    entries.push_back(std::move(entry));
  }
  std::sort(entries.begin(), entries.end(), [](const HistoryEntry& a, const HistoryEntry& b) {
    // Descending KeptOrder: newest first, and within one second the highest sequence first.
    return a.name.KeptOrder(b.name) > 0;
  });
  return entries;
}

bool HistoryKeeper::Delete(const std::u16string& stem) {
  // Only a stem in the entry pattern is acted on; any other stem returns false and removes
  // nothing.
  if (!ParseEntryStem(stem)) return false;
  bool all_gone = true;
  // The settings file first: without it the rest is no entry any more, whatever stays.
  all_gone = files_.RemoveFile(PathOf(stem)) && all_gone;
  all_gone = files_.RemoveFile(PathOf(stem, kSummaryExtension)) && all_gone;
  all_gone = files_.RemoveFile(PathOf(stem, kLightingExtension)) && all_gone;
  for (int p = 0; p < lighting::kProfileCount; ++p) {
    all_gone = files_.RemoveFile(PathOf(stem, ColourCompanionExtension(p))) && all_gone;
  }
  return all_gone;
}

bool HistoryKeeper::Export(const std::u16string& stem, const std::u16string& target) {
  if (!ParseEntryStem(stem)) return false;
  std::vector<std::uint8_t> bytes;
  // No entry of ours is larger than the whole history may be.
  if (files_.ReadWholeFile(PathOf(stem), kMaxHistoryBytes, bytes) != platform::kReadOk) {
    return false;
  }
  return files_.WriteFileReplacing(target, bytes);
}

std::optional<HistoryLighting> HistoryKeeper::ReadLighting(const std::u16string& stem) const {
  if (!ParseEntryStem(stem)) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  // Reads at most the mirror size, and anything not exactly that size counts as no lighting.
  if (files_.ReadWholeFile(PathOf(stem, kLightingExtension), lighting::kMirrorSize, bytes) !=
          platform::kReadOk ||
      bytes.size() != lighting::kMirrorSize) {
    return std::nullopt;
  }
  HistoryLighting kept;
  std::copy(bytes.begin(), bytes.end(), kept.blocks.begin());
  for (int p = 0; p < lighting::kProfileCount; ++p) {
    const std::u16string path = PathOf(stem, ColourCompanionExtension(p));
    // A missing colour file leaves the slot empty, which means that profile had none when the
    // entry was kept.
    if (!files_.FileExists(path)) continue;
    std::vector<std::uint8_t> colours;
    // A colour file that was kept but cannot be read back would restore as a reset one.
    if (files_.ReadWholeFile(path, kMaxColourCompanionSize, colours) != platform::kReadOk) {
      return std::nullopt;
    }
    kept.colour_files[static_cast<std::size_t>(p)] = std::move(colours);
  }
  return kept;
}

}  // namespace vendrel::store
