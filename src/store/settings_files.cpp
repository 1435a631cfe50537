/*
 * Keeps the WorkingStore and its files in step: paths in the per-user folder, whole-file validate,
 * load and save, keyboard export, and the connect-time refresh that chooses between an unfinished
 * write, the keyboard joined with the cache, and defaults. Each path getter creates the folder on
 * demand and gives an empty string when there is none, and the members here skip the file step on
 * an empty path. A write to the keyboard runs BeginUnfinishedWrite, then the transfer, then
 * FinishWrite or CancelUnfinishedWrite. Together, the unfinished-write file and the store's basis
 * tell a later refresh whether the keyboard's settings may be taken as the user's.
 */
#include "store/settings_files.h"

#include <memory>
#include <new>
#include <vector>

#include "device/results.h"
#include "store/cache_merge.h"
#include "store/keyboard_settings.h"
#include "store/settings_store.h"

namespace vendrel::store {

// Keeps references only and owns none of the four objects.
SettingsFiles::SettingsFiles(WorkingStore& store, platform::FileSystem& files,
                             const platform::DocumentsFolder& documents,
                             const texts::TextTable& texts)
    : store_(store), files_(files), documents_(documents), texts_(texts) {}

std::u16string SettingsFiles::UserFolder() const {
  // An empty documents path gives an empty folder, which EnsureUserFolder, and through it every
  // path getter, reads as no per-user folder.
  const std::u16string documents = documents_.Path();
  if (documents.empty()) return {};
  return platform::JoinPath(documents, kUserFolderName);
}

bool SettingsFiles::EnsureUserFolder() {
  const std::u16string folder = UserFolder();
  if (folder.empty()) return false;
  if (files_.Exists(folder)) return true;
  return files_.CreateFolder(folder);
}

std::u16string SettingsFiles::CacheFilePath() {
  // The folder is made first, so the returned path lies in a folder that exists; if creation
  // fails, the path is empty.
  if (!EnsureUserFolder()) return {};
  return platform::JoinPath(UserFolder(), kCacheFileName);
}

std::u16string SettingsFiles::ProposedSettingsFilePath() {
  if (!EnsureUserFolder()) return {};
  return platform::JoinPath(UserFolder(), kProposedSettingsName);
}

SettingsFileCheck SettingsFiles::ValidateSettingsFile(const std::u16string& path) {
  std::vector<std::uint8_t> bytes;
  // Read statuses map onto the check's values, and the read stops at the codec's largest readable
  // size.
  switch (files_.ReadWholeFile(path, profiles::kMaxReadableFileSize, bytes)) {
    case platform::kReadOk: break;
    case platform::kReadCannotOpen: return SettingsFileCheck::CannotOpen;
    case platform::kReadOutOfMemory: return SettingsFileCheck::OutOfMemory;
    default: return SettingsFileCheck::Invalid;  // missing or too large
  }
  // A file shorter than kMinFileSize is Invalid before its format is looked at, so WrongFormat is
  // kept for files of plausible length.
  if (bytes.size() < profiles::kMinFileSize) return SettingsFileCheck::Invalid;
  if (!profiles::IsValidSettingsFile(bytes)) return SettingsFileCheck::WrongFormat;
  return SettingsFileCheck::Valid;
}

profiles::SettingsCodecResult SettingsFiles::LoadSettingsFile(const std::u16string& path) {
  std::vector<std::uint8_t> bytes;
  // A file that cannot be read whole is refused before the store is even held.
  if (files_.ReadWholeFile(path, profiles::kMaxReadableFileSize, bytes) != platform::kReadOk) {
    return profiles::SettingsCodecResult::Refused;
  }
  return DeserializeStore(bytes, store_.Hold().Settings());
}

bool SettingsFiles::SaveSettingsFile(const std::u16string& path) {
  // The store is held across serializing and writing, so the file matches one state of the store.
  const auto held = store_.Hold();
  std::vector<std::uint8_t> bytes;
  if (SerializeStore(held.Settings(), bytes) != profiles::SettingsCodecResult::Ok) return false;
  return files_.WriteFileReplacing(path, bytes);
}

bool SettingsFiles::SaveCacheFile() {
  const std::u16string path = CacheFilePath();
  // A save does not create the cache file; in this file it is created only by a successful refresh
  // from the keyboard.
  if (path.empty() || !files_.FileExists(path)) return false;
  return SaveSettingsFile(path);
}

bool SettingsFiles::CreateDefaultSettings(const std::u16string& path, bool into_store) {
  // Into the store means clear it and install a default table; the path is ignored and the basis
  // is left as it was.
  if (into_store) {
    const auto held = store_.Hold();
    held.Clear();
    profiles::MakeDefaultTable(held.Table());
    return true;
  }
  // Otherwise a fresh heap content is built, and the store is neither held nor changed.
  const auto fresh = std::make_unique<profiles::SettingsContent>();
  profiles::MakeDefaultTable(fresh->table);
  std::vector<std::uint8_t> bytes;
  if (SerializeStore(*fresh, bytes) != profiles::SettingsCodecResult::Ok) return false;
  return files_.WriteFileReplacing(path, bytes);
}

bool SettingsFiles::ExportDevice(device::CommandSet& commands, keys::KeyMapView factory,
                                 std::vector<std::uint8_t>& bytes) {
  KeyboardSettings keyboard;
  // The prefix from the text table names the macros whose names the keyboard does not hold.
  if (!ReadKeyboardSettings(commands, texts_.Text(texts::TextKey::MACRO_NEW_PREFIX), keyboard)) {
    return false;
  }
  // Heap-held for its size, and decoded without holding or changing the WorkingStore.
  const auto exported = std::make_unique<profiles::SettingsContent>();
  DecodeKeyboardSettings(keyboard, factory, *exported);
  return SerializeStore(*exported, bytes) == profiles::SettingsCodecResult::Ok;
}

bool SettingsFiles::ExportDeviceToFile(const std::u16string& path, device::CommandSet& commands,
                                       keys::KeyMapView factory) {
  std::vector<std::uint8_t> bytes;
  if (!ExportDevice(commands, factory, bytes)) return false;
  return files_.WriteFileReplacing(path, bytes);
}

void SettingsFiles::ClearStore() { store_.Hold().Clear(); }

bool SettingsFiles::ReloadCacheFile() {
  try {
    // Decoded once aside first: emptying the store for a file that then fails would lose it all.
    auto cached = std::make_unique<profiles::SettingsContent>();
    if (!ReadCacheFile(*cached)) return false;
    std::vector<std::uint8_t> bytes;
    if (SerializeStore(*cached, bytes) != profiles::SettingsCodecResult::Ok) return false;
    // The store is held only after the cache has decoded and re-encoded, so a missing or bad cache
    // file returns before the store changes.
    const auto held = store_.Hold();
    held.Clear();
    return DeserializeStore(bytes, held.Settings()) == profiles::SettingsCodecResult::Ok;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

std::u16string SettingsFiles::UnfinishedWritePath() {
  if (!EnsureUserFolder()) return {};
  return platform::JoinPath(UserFolder(), kUnfinishedWriteFileName);
}

bool SettingsFiles::CacheFileBytes(std::vector<std::uint8_t>& bytes) {
  const std::u16string path = CacheFilePath();
  // A missing file is rejected before any read, and a file that reads whole but fails
  // IsValidSettingsFile also gives false.
  if (path.empty() || !files_.FileExists(path)) return false;
  return files_.ReadWholeFile(path, profiles::kMaxReadableFileSize, bytes) == platform::kReadOk &&
         profiles::IsValidSettingsFile(bytes);
}

bool SettingsFiles::ReadCacheFile(profiles::SettingsContent& cached) {
  std::vector<std::uint8_t> bytes;
  if (!CacheFileBytes(bytes)) return false;
  return DeserializeStore(bytes, cached) == profiles::SettingsCodecResult::Ok;
}

bool SettingsFiles::KeyboardJoinedWithCache(device::CommandSet& commands, keys::KeyMapView factory,
                                            std::vector<std::uint8_t>& bytes) {
  try {
    KeyboardSettings keyboard;
    if (!ReadKeyboardSettings(commands, texts_.Text(texts::TextKey::MACRO_NEW_PREFIX), keyboard)) {
      return false;
    }
    // Heap-held: the text table of a store alone takes some 70 KiB.
    auto cached = std::make_unique<profiles::SettingsContent>();
    auto joined = std::make_unique<profiles::SettingsContent>();
    if (ReadCacheFile(*cached)) {
      MergeCachedSettings(keyboard, factory, *cached, *joined);
    } else {
      DecodeKeyboardSettings(keyboard, factory, *joined);
    }
    return SerializeStore(*joined, bytes) == profiles::SettingsCodecResult::Ok;
  } catch (const std::bad_alloc&) {
    return false;  // read as failed: the cache file keeps what it holds
  }
}

CacheRefresh SettingsFiles::RefreshCacheFromKeyboard(device::CommandSet& commands,
                                                     keys::KeyMapView factory) {
  // One hold covers the whole refresh, so no edit or write on another thread can come between
  // choosing the source and installing it.
  const auto held = store_.Hold();
  // The keyboard may hold a torn write: what the store was writing is the user's, not that.
  if (held.Basis() == KeyboardBasis::WriteUnfinished) return CacheRefresh::PendingKept;
  const std::u16string unfinished = UnfinishedWritePath();
  // An unfinished-write file left by an earlier run takes the place of the keyboard read.
  if (!unfinished.empty() && files_.FileExists(unfinished)) {
    std::vector<std::uint8_t> pending;
    if (files_.ReadWholeFile(unfinished, profiles::kMaxReadableFileSize, pending) == platform::kReadOk &&
        profiles::IsValidSettingsFile(pending)) {
      held.Clear();
      // On success, the WriteUnfinished basis makes a later failed ApplyToKeyboard keep this file
      // rather than cancel it.
      if (DeserializeStore(pending, held.Settings()) == profiles::SettingsCodecResult::Ok) {
        held.Basis() = KeyboardBasis::WriteUnfinished;
        return CacheRefresh::PendingKept;
      }
    }
    // A file that cannot be read back holds nothing to finish.
    files_.RemoveFile(unfinished);
  }

  std::vector<std::uint8_t> bytes;
  // The keyboard is read while the store is held, so edits on other threads wait for the device.
  const bool exported = KeyboardJoinedWithCache(commands, factory, bytes);
  // The store is emptied whether or not the read succeeded, before the bytes are decoded into it.
  held.Clear();
  if (exported && DeserializeStore(bytes, held.Settings()) == profiles::SettingsCodecResult::Ok) {
    held.Basis() = KeyboardBasis::Read;
    // The store stands on the keyboard even when the cache cannot be written.
    const std::u16string cache = CacheFilePath();
    // With no per-user folder the cache write is skipped; otherwise the cache gets the same bytes
    // that were just decoded into the store.
    if (!cache.empty()) files_.WriteFileReplacing(cache, bytes);
    return CacheRefresh::FromKeyboard;
  }
  // Defaults keep the key buttons drawable, but they are not the keyboard's settings.
  held.Clear();
  // Re-enters the store's lock through CreateDefaultSettings, which clears the store again and
  // installs the default table.
  CreateDefaultSettings({}, true);
  // With the basis Unknown, ApplyToKeyboard refuses to write these defaults.
  held.Basis() = KeyboardBasis::Unknown;
  return CacheRefresh::Unreadable;
}

bool SettingsFiles::BeginUnfinishedWrite() {
  const auto held = store_.Hold();
  // With this mark, a later RefreshCacheFromKeyboard in this run keeps the store instead of
  // reading the keyboard.
  held.Basis() = KeyboardBasis::WriteUnfinished;
  const std::u16string path = UnfinishedWritePath();
  if (path.empty()) return false;
  std::vector<std::uint8_t> bytes;
  // The file holds the store as it is now, which is what WriteKeyMaps then commits and sends while
  // ApplyToKeyboard still holds the lock.
  if (SerializeStore(held.Settings(), bytes) != profiles::SettingsCodecResult::Ok) return false;
  return files_.WriteFileReplacing(path, bytes);
}

bool SettingsFiles::FinishWrite() {
  const auto held = store_.Hold();
  // If the process stops before the removal below, the next connect restores the file's settings
  // rather than reading the keyboard.
  const bool cached = SaveCacheFile();
  const std::u16string path = UnfinishedWritePath();
  // The file is removed and the store marked Read even when the cache could not be saved; the
  // return value reports that.
  if (!path.empty()) files_.RemoveFile(path);
  held.Basis() = KeyboardBasis::Read;
  return cached;
}

void SettingsFiles::CancelUnfinishedWrite() {
  const auto held = store_.Hold();
  // The same removal as in FinishWrite, but with no cache save, as the keyboard's settings did not
  // change.
  const std::u16string path = UnfinishedWritePath();
  if (!path.empty()) files_.RemoveFile(path);
  held.Basis() = KeyboardBasis::Read;
}

}  // namespace vendrel::store
