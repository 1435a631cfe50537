/*
 * Keeps a history entry before each keyboard write and reports its outcome afterwards.
 * BeforeDefaults captures the lighting blocks and each profile's colour file, keeps the entry and
 * raises defaults_kept_, so the BeforeApply that follows skips its own entry. TellNotice, on the
 * window thread, lowers that flag and shows what last_ holds once. RestoreLighting writes the
 * captured lighting back.
 */
#include "app/program/write_history.h"

#include "app/program/history_notice.h"

#include <utility>
#include <vector>

namespace vendrel::app {

WriteHistory::WriteHistory(store::SettingsFiles& files, store::WorkingStore& working,
                           platform::FileSystem& disk, std::u16string colour_file_prefix)
    : files_(files),
      working_(working),
      disk_(disk),
      colour_file_prefix_(std::move(colour_file_prefix)),
      keeper_(disk, [settings = &files] { return settings->UserFolder(); }) {}

std::u16string WriteHistory::ColourFilePath(int profile) const {
  // The profile number becomes one character after u'0': profile 2 gives the prefix followed by
  // "2.userd".
  return colour_file_prefix_ + static_cast<char16_t>(u'0' + profile) + u".userd";
}

void WriteHistory::BeforeApply(device::CommandSet& commands, keys::KeyMapView factory,
                               int profile) {
  // exchange(false) reads and clears the flag in one step, so the entry BeforeDefaults kept stands
  // for exactly one Apply.
  if (defaults_kept_.exchange(false)) return;
  const auto held = working_.Hold();
  // ApplyToKeyboard sends nothing built on settings never read.
  if (held.Basis() == store::KeyboardBasis::Unknown) return;
  // A negative profile is passed on as no profile: -1 gives an empty optional.
  const std::optional<int> written =
      profile >= 0 ? std::optional<int>(profile) : std::optional<int>();
  last_ = store::KeepBeforeWrite(
      keeper_, files_, held.Basis(), commands, factory,
      store::HistoryWrite{store::HistoryAction::Apply, held.Settings(), written, nullptr});
}

void WriteHistory::BeforeDefaults(device::CommandSet& commands, keys::KeyMapView factory,
                                  int profile) {
  store::HistoryLighting lighting;
  // When the blocks cannot be read, the colour files are not read either and the entry carries no
  // lighting.
  const auto blocks = store::ReadLightingBlocks(commands);
  if (blocks) {
    lighting.blocks = *blocks;
    for (int p = 0; p < lighting::kProfileCount; ++p) {
      std::vector<std::uint8_t> bytes;
      // A colour file is kept only when it is read whole within kMaxColourCompanionSize; otherwise
      // its slot stays empty and RestoreLighting writes nothing back for that profile.
      if (disk_.ReadWholeFile(ColourFilePath(p), store::kMaxColourCompanionSize, bytes) ==
          platform::kReadOk) {
        lighting.colour_files[static_cast<std::size_t>(p)] = std::move(bytes);
      }
    }
  }
  const auto held = working_.Hold();
  if (held.Basis() == store::KeyboardBasis::Unknown) return;
  const std::optional<int> written =
      profile >= 0 ? std::optional<int>(profile) : std::optional<int>();
  // Lighting that cannot be read is not kept: the keys' entry is still worth having.
  last_ = store::KeepBeforeWrite(
      keeper_, files_, held.Basis(), commands, factory,
      store::HistoryWrite{store::HistoryAction::Defaults, held.Settings(), written,
                          blocks ? &lighting : nullptr});
  // Raised only after an entry was kept; an unknown basis returns earlier and leaves the flag
  // down.
  defaults_kept_ = true;
}

void WriteHistory::TellNotice(platform::MessageBoxes& boxes, const texts::TextTable& texts) {
  // A Restore defaults whose Apply never reached the worker must not cost the next Apply its entry.
  defaults_kept_ = false;
  if (!last_) return;
  // std::exchange empties last_, so each keep's notice is shown at most once.
  const store::HistoryCaptureResult result = *std::exchange(last_, std::nullopt);
  if (const auto notice = HistoryNotice(result, keeper_.Folder(), texts)) boxes.ShowOk(*notice);
}

bool WriteHistory::RestoreLighting(device::CommandSet& commands,
                                   const store::HistoryLighting& lighting) {
  bool all = store::WriteLightingBlocks(commands, lighting.blocks);
  for (int p = 0; p < lighting::kProfileCount; ++p) {
    const auto& kept = lighting.colour_files[static_cast<std::size_t>(p)];
    // The write comes before && all, so a failed block write or an earlier failed file does not
    // stop the remaining files from being written.
    if (kept) all = disk_.WriteFileReplacing(ColourFilePath(p), *kept) && all;
  }
  return all;
}

}  // namespace vendrel::app
