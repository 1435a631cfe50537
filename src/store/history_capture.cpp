/*
 * Keeps a copy of the keyboard's settings in history before a write, and reads or writes the
 * lighting blocks of all profiles inside one transfer bracket. KeepBeforeWrite takes the settings
 * bytes from the cache file when the basis is a read and the file yields them. Otherwise it
 * exports them from the device, then hands them with a change summary to the keeper. The two
 * lighting functions share one mirror layout: each profile's block sits at FieldAddress(profile,
 * 0) in the array.
 */
#include "store/history_capture.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "device/results.h"
#include "lighting/transfer_bracket.h"
#include "store/settings_store.h"

namespace vendrel::store {

HistoryCaptureResult KeepBeforeWrite(HistoryKeeper& keeper, SettingsFiles& files,
                                     KeyboardBasis basis, device::CommandSet& commands,
                                     keys::KeyMapView factory, const HistoryWrite& write) {
  HistoryCaptureResult result;
  try {
    std::vector<std::uint8_t> held;
    // The cache equals the keyboard's memory after every acknowledged write, and only then.
    const bool from_cache = basis == KeyboardBasis::Read && files.CacheFileBytes(held);
    if (!from_cache && !files.ExportDevice(commands, factory, held)) {
      result.status = HistoryCapture::KeyboardUnread;
      return result;
    }
    auto before = std::make_unique<profiles::SettingsContent>();
    ChangeSummary summary;
    // When the bytes do not decode, the summary stays default-constructed and the bytes are still
    // kept.
    if (DeserializeStore(held, *before) == profiles::SettingsCodecResult::Ok) {
      summary = SummarizeChange(*before, write.next, write.profile, write.lighting != nullptr);
    }
    // write.lighting may be null; the summary above was told whether lighting changes.
    const HistoryKeepResult kept = keeper.Keep(write.action, held, summary, write.lighting);
    if (!kept.kept) {
      // The keeper's first refusal is passed on so that the caller can report it.
      result.status = HistoryCapture::FolderRefused;
      result.first_refusal = kept.first_refusal;
      return result;
    }
    result.stem = kept.stem;
    return result;
  } catch (const std::bad_alloc&) {
    // Memory too short for a copy of the settings: the write still goes ahead, unrecorded.
    result.status = HistoryCapture::FolderRefused;
    return result;
  }
}

std::optional<std::array<std::uint8_t, lighting::kMirrorSize>> ReadLightingBlocks(
    device::CommandSet& commands) {
  std::array<std::uint8_t, lighting::kMirrorSize> blocks{};
  // The first failing status returned by the lambda ends the loop and becomes the bracket's
  // result; a partly filled array is then dropped as nullopt.
  const lighting::BracketResult read = lighting::WriteInTransfer(commands, [&] {
    for (int profile = 0; profile < lighting::kProfileCount; ++profile) {
      std::array<std::uint8_t, device::kLightingReadSize> reply{};
      const std::uint16_t address = lighting::FieldAddress(profile, 0);
      // Reads kLightingReadSize bytes but copies only kBlockSize of them, to the block's own
      // address in the mirror.
      const int got = commands.ReadLightingArea(
          reply, static_cast<std::uint8_t>(device::kLightingReadSize), address);
      if (got != device::kOk) return got;
      std::copy_n(reply.begin(), lighting::kBlockSize, blocks.begin() + address);
    }
    return device::kOk;
  });
  if (read.result != device::kOk) return std::nullopt;
  return blocks;
}

bool WriteLightingBlocks(device::CommandSet& commands,
                         const std::array<std::uint8_t, lighting::kMirrorSize>& blocks) {
  const lighting::BracketResult written = lighting::WriteInTransfer(commands, [&] {
    for (int profile = 0; profile < lighting::kProfileCount; ++profile) {
      const std::uint16_t address = lighting::FieldAddress(profile, 0);
      const std::span<const std::uint8_t> block =
          std::span<const std::uint8_t>(blocks).subspan(address, lighting::kBlockSize);
      // Each profile's block goes to the device in one call, with its size as the length.
      const int put = commands.WriteLightingArea(block, static_cast<std::uint8_t>(block.size()),
                                                 address);
      if (put != device::kOk) return put;
    }
    return device::kOk;
  });
  // Only a kOk result from the bracket counts as written.
  return written.result == device::kOk;
}

}  // namespace vendrel::store
