#pragma once
// The history: before each write to the keyboard's key maps or macro memory, what the keyboard
// held is kept as a settings file in <documents>/RX73P05D/History, so that the write can be
// undone. Beside an entry lie, under the same stem, the summary of what the write after it
// changed and, for Restore defaults, the three lighting blocks and the three per-key colour files.
// Entries are written like the cache file (a temporary file, then replaced in one step); the
// oldest go once there are more than 50 or they take more than 100 MB. Listing reads headers
// only. Files whose names are not entry names are left alone and not counted.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "lighting/lighting_block.h"
#include "platform/file_system.h"
#include "store/history_entry_name.h"
#include "store/history_summary.h"

namespace vendrel::store {

inline constexpr char16_t kHistoryFolderName[] = u"History";
inline constexpr std::size_t kMaxHistoryEntries = 50;
inline constexpr std::uint64_t kMaxHistoryBytes = 100ull * 1024 * 1024;

// The files beside an entry, by extension.
inline constexpr std::u16string_view kSummaryExtension = u".summary";
inline constexpr std::u16string_view kLightingExtension = u".lighting";
// ".colour0" .. ".colour2", one per keyboard profile.
std::u16string ColourCompanionExtension(int profile);
// A colour file larger than this is no colour file of ours and is not kept.
inline constexpr std::uint64_t kMaxColourCompanionSize = 1024u * 1024u;

// What Restore defaults resets besides the keys: the keyboard's three lighting blocks, and the
// per-key colour file of each profile (nothing for a profile whose file did not exist).
struct HistoryLighting {
  std::array<std::uint8_t, lighting::kMirrorSize> blocks{};
  std::array<std::optional<std::vector<std::uint8_t>>, lighting::kProfileCount> colour_files;
  friend bool operator==(const HistoryLighting&, const HistoryLighting&) = default;
};

struct HistoryEntry {
  EntryName name;
  std::u16string stem;
  std::uint64_t bytes = 0;  // the entry's files together
  // The header is no settings file's, or the file's size is not the one its header names: it
  // can be deleted, but not restored.
  bool damaged = false;
  bool has_lighting = false;
  std::optional<ChangeSummary> summary;  // nothing when its file is missing or unreadable
};

struct HistoryKeepResult {
  bool kept = false;
  std::u16string stem;  // of the entry kept
  // The folder refused the entry, for the first time in this keeper's life: the caller tells the
  // user once, and later refusals pass silently.
  bool first_refusal = false;
};

using HistoryClock = std::function<EntryTime()>;
// The machine's local time.
EntryTime LocalNow();

class HistoryKeeper {
 public:
  // user_folder gives <documents>/RX73P05D (empty when unknown); files outlives this object.
  HistoryKeeper(platform::FileSystem& files, std::function<std::u16string()> user_folder,
                HistoryClock clock = LocalNow);

  // <user folder>/History; empty when the user folder is unknown.
  std::u16string Folder() const;
  // The path of the entry's file with extension (the settings file by default).
  std::u16string PathOf(const std::u16string& stem,
                        std::u16string_view extension = kHistoryEntryExtension) const;

  // Keeps settings (a settings file's bytes), the summary and, when given, the lighting, then
  // prunes. The folder is made when missing.
  HistoryKeepResult Keep(HistoryAction action, std::span<const std::uint8_t> settings,
                         const ChangeSummary& summary, const HistoryLighting* lighting);

  // The entries, newest first; empty when the folder cannot be listed.
  std::vector<HistoryEntry> List() const;
  // Removes the entry's files; false when one of them stays.
  bool Delete(const std::u16string& stem);
  // Copies the entry's settings file to target (replaced in one step); false when it cannot be
  // read or target cannot be written.
  bool Export(const std::u16string& stem, const std::u16string& target);
  // The lighting kept beside the entry; nothing when it has none or it cannot be read whole.
  std::optional<HistoryLighting> ReadLighting(const std::u16string& stem) const;

 private:
  bool EnsureFolder();
  // The session's first refusal is reported, later ones are not.
  HistoryKeepResult Refused();
  int NextSequence(const EntryTime& time) const;
  // Writes the files of one entry, the settings file last: an entry exists once that file does.
  bool WriteEntry(const std::u16string& stem, std::span<const std::uint8_t> settings,
                  const ChangeSummary& summary, const HistoryLighting* lighting);
  // Removes the oldest entries past the limits; the entry just kept stays.
  void Prune(const std::u16string& kept_stem);

  platform::FileSystem& files_;
  std::function<std::u16string()> user_folder_;
  HistoryClock clock_;
  bool refusal_reported_ = false;
};

}  // namespace vendrel::store
