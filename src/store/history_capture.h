#pragma once
// The history's part in a write to the keyboard: before the write, what the keyboard holds is
// kept as an entry (from the cache file when the store stands on a whole read, since the cache
// then equals the keyboard's memory; otherwise from a fresh read), with the count of what the
// write changes. The write goes ahead whatever this returns. And for Restore defaults, the
// keyboard's lighting blocks read and written whole.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "device/command_set.h"
#include "keys/key_map_codec.h"
#include "lighting/lighting_block.h"
#include "store/history_keeper.h"
#include "store/key_store.h"
#include "store/settings_files.h"

namespace vendrel::store {

enum class HistoryCapture : int {
  Kept = 1,
  FolderRefused = 0,    // the history folder could not be written
  KeyboardUnread = -1,  // the store does not stand on a read and the keyboard could not be read
};

struct HistoryCaptureResult {
  HistoryCapture status = HistoryCapture::Kept;
  bool first_refusal = false;  // FolderRefused for the first time in the keeper's life
  std::u16string stem;         // of the entry kept
};

// What is about to be written.
struct HistoryWrite {
  HistoryAction action = HistoryAction::Apply;
  // The settings written: a store's through the guard its caller holds, or a copy.
  const profiles::SettingsContent& next;
  std::optional<int> profile;      // the one profile written; nothing for all of them
  const HistoryLighting* lighting;  // Restore defaults: what it resets besides the keys
};

// basis is what the store stood on before the write's settings were put into it.
HistoryCaptureResult KeepBeforeWrite(HistoryKeeper& keeper, SettingsFiles& files,
                                     KeyboardBasis basis, device::CommandSet& commands,
                                     keys::KeyMapView factory, const HistoryWrite& write);

// The three lighting blocks as the keyboard holds them; nothing when a read fails.
std::optional<std::array<std::uint8_t, lighting::kMirrorSize>> ReadLightingBlocks(
    device::CommandSet& commands);
// Writes the three blocks back in one bracket; false when the keyboard did not take all of it.
bool WriteLightingBlocks(device::CommandSet& commands,
                         const std::array<std::uint8_t, lighting::kMirrorSize>& blocks);

}  // namespace vendrel::store
