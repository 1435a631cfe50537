#pragma once
// The history's part in the main window's writes: Apply keeps an entry on the busy worker before
// its write, Restore defaults keeps one with the lighting it is about to reset (and the Apply it
// ends with keeps none of its own), a restore from the history puts that lighting back, and the
// window thread tells the user, after the write, what the history could not do. The keeper is
// the program's one history, shared with Import and the history dialog.
#include <atomic>
#include <optional>
#include <string>

#include "device/command_set.h"
#include "keys/key_map_codec.h"
#include "platform/file_system.h"
#include "platform/message_box.h"
#include "store/history_capture.h"
#include "store/history_keeper.h"
#include "store/key_store.h"
#include "store/settings_files.h"
#include "texts/text_table.h"

namespace vendrel::app {

class WriteHistory {
 public:
  // colour_file_prefix is <program>\Skins\UserDengColor_; every reference outlives this object.
  WriteHistory(store::SettingsFiles& files, store::WorkingStore& working,
               platform::FileSystem& disk, std::u16string colour_file_prefix);

  store::HistoryKeeper& Keeper() { return keeper_; }

  // Apply, before its write of profile (-1 when unknown: all are counted). Nothing is kept when
  // nothing will be written (the store does not stand on the keyboard) or Restore defaults kept
  // the entry of this write already.
  void BeforeApply(device::CommandSet& commands, keys::KeyMapView factory, int profile);
  // Restore defaults, after the store's profile was reset and before the lighting is: the entry
  // holds the keys as the keyboard has them, its three lighting blocks and the colour files.
  void BeforeDefaults(device::CommandSet& commands, keys::KeyMapView factory, int profile);
  // What the last keep leaves to tell, shown once; nothing when all went well.
  void TellNotice(platform::MessageBoxes& boxes, const texts::TextTable& texts);
  // Puts back the lighting a Restore defaults entry keeps: the blocks to the keyboard, the colour
  // files beside the program. False when any of it could not be written.
  bool RestoreLighting(device::CommandSet& commands, const store::HistoryLighting& lighting);

 private:
  std::u16string ColourFilePath(int profile) const;

  store::SettingsFiles& files_;
  store::WorkingStore& working_;
  platform::FileSystem& disk_;
  std::u16string colour_file_prefix_;
  store::HistoryKeeper keeper_;
  // Set on the window thread by Restore defaults, taken by the Apply it runs on the busy worker.
  std::atomic<bool> defaults_kept_{false};
  // Written by the keeping thread, read by the window thread once the write has returned.
  std::optional<store::HistoryCaptureResult> last_;
};

}  // namespace vendrel::app
