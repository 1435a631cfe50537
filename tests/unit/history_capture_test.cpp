// What the history keeps before a write: the cache file while the store stands on a whole read
// (the cache then equals the keyboard), a fresh read of the keyboard otherwise, nothing when that
// read fails; and the lighting blocks Restore defaults keeps, read and written back whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "keys/default_key_map.h"
#include "macros/macro_image.h"
#include "platform/documents_folder.h"
#include "platform/file_system.h"
#include "sim/model/keyboard_model.h"
#include "store/assignment_model.h"
#include "store/history_capture.h"
#include "store/settings_files.h"
#include "store/settings_store.h"
#include "support/device_rig.h"
#include "support/temp_folder.h"
#include "texts/text_table.h"

namespace vendrel::store {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A keyboard with two macros, a program that read it, and a history beside its cache file.
class HistoryCaptureTest : public ::testing::Test {
 protected:
  // temp comes first among the members, so its folder exists before documents uses it, and files
  // is built after the texts and documents it takes. keeper finds its folder through files each
  // time it needs it and reads a fixed clock, so its entries' names are predictable. The body
  // writes macros a and b into the simulated keyboard, creates a default cache file, then
  // refreshes the cache from the keyboard. The store then stands on a whole read.
  HistoryCaptureTest()
      : rig(1, std::chrono::milliseconds{100}),
        documents(temp.U16()),
        files(working, platform::PortableFileSystem(), documents, texts),
        keeper(platform::PortableFileSystem(), [this] { return files.UserFolder(); },
               [] { return EntryTime{2026, 12, 13, 6, 0, 0}; }) {
    macros::MacroList list;
    for (char16_t c : std::u16string(u"ab")) {
      macros::MacroRecord m;
      // Ids count from 1 in list order, so a gets 1 and b gets 2.
      m.id = static_cast<macros::MacroId>(list.size() + 1);
      m.name = std::u16string(1, c);
      m.actions = {{10, 0x01E, macros::ActionKind::Press}, {10, 0x01E, macros::ActionKind::Release}};
      list.push_back(m);
    }
    // The buffer is sized for the image with names, matching the true passed to EncodeMacros.
    Bytes image(macros::MacroImageSizes(list).with_names);
    EXPECT_EQ(macros::EncodeMacros(list, image, true), macros::MacroEncodeResult::Ok);
    rig.library.WithModel([&](sim::KeyboardModel& m) { return m.WriteArea(sim::Area::Macro, 0, image); });
    EXPECT_TRUE(files.CreateDefaultSettings(files.CacheFilePath(), false));
    EXPECT_EQ(files.RefreshCacheFromKeyboard(rig.commands, keys::kDefaultKeyMap),
              CacheRefresh::FromKeyboard);
  }

  // Holds the working store while the history entry is made, so the settings passed in are the
  // ones held. profile names the profile the write changes, or nullopt for all of them.
  HistoryCaptureResult Keep(KeyboardBasis basis, std::optional<int> profile) {
    const auto held = working.Hold();
    return KeepBeforeWrite(keeper, files, basis, rig.commands, keys::kDefaultKeyMap,
                           HistoryWrite{HistoryAction::Apply, held.Settings(), profile, nullptr});
  }

  static Bytes ReadFile(const std::u16string& path) {
    Bytes bytes;
    platform::PortableFileSystem().ReadWholeFile(path, 1 << 24, bytes);
    return bytes;
  }

  // Serialises the working store the same way the cache file is written, so the two can be
  // compared byte for byte.
  Bytes StoreFile() {
    const auto held = working.Hold();
    Bytes bytes;
    EXPECT_EQ(SerializeStore(held.Settings(), bytes), profiles::SettingsCodecResult::Ok);
    return bytes;
  }

  testing::TempFolder temp;
  testing::DeviceRig rig;
  platform::FixedDocumentsFolder documents;
  texts::TextTable texts;
  WorkingStore working;
  SettingsFiles files;
  HistoryKeeper keeper;
};

// Right after a whole read, the serialised store equals the cache file. With basis Read the kept
// entry is that cache file, not the edited store. The summary still counts the edits: profile
// index 1, two keys assigned and one macro removed, with no lighting.
TEST_F(HistoryCaptureTest, AStoreOnAReadKeepsTheCacheWithWhatTheEditsChange) {
  const Bytes cache = ReadFile(files.CacheFilePath());
  ASSERT_EQ(StoreFile(), cache);
  {
    const auto held = working.Hold();
    held.Macros().pop_back();
    WriteAssignment(working, 1, 0x1F, {keys::AssignmentType::Key, 0, 0x030});
    WriteAssignment(working, 1, 0x20, {keys::AssignmentType::Key, 0, 0x031});
  }
  const HistoryCaptureResult kept = Keep(KeyboardBasis::Read, 1);
  ASSERT_EQ(kept.status, HistoryCapture::Kept);
  EXPECT_EQ(ReadFile(keeper.PathOf(kept.stem)), cache);
  const std::vector<HistoryEntry> listed = keeper.List();
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].summary, (ChangeSummary{1, 2, 1, false}));
}

// With a cache that no longer matches the keyboard, both the WriteUnfinished and Unknown bases
// keep exactly what ExportDevice reads now. That read still has both macros and a default key
// where the saved cache has an assignment, which shows the entry did not come from the cache.
TEST_F(HistoryCaptureTest, AStoreNotOnAReadKeepsAFreshReadNotTheCache) {
  const Bytes keyboard = ReadFile(files.CacheFilePath());
  // The cache says otherwise than the keyboard: only a read can tell what the keyboard holds.
  {
    const auto held = working.Hold();
    WriteAssignment(working, 0, 0x1F, {keys::AssignmentType::Key, 0, 0x030});
    // Saving makes the cache file carry the edit that the keyboard never received.
    ASSERT_TRUE(files.SaveCacheFile());
  }
  ASSERT_NE(ReadFile(files.CacheFilePath()), keyboard);
  for (const KeyboardBasis basis : {KeyboardBasis::WriteUnfinished, KeyboardBasis::Unknown}) {
    const HistoryCaptureResult kept = Keep(basis, std::nullopt);
    ASSERT_EQ(kept.status, HistoryCapture::Kept);
    Bytes expected;
    ASSERT_TRUE(files.ExportDevice(rig.commands, keys::kDefaultKeyMap, expected));
    EXPECT_EQ(ReadFile(keeper.PathOf(kept.stem)), expected);
    profiles::SettingsContent held;
    ASSERT_EQ(DeserializeStore(expected, held), profiles::SettingsCodecResult::Ok);
    EXPECT_EQ(held.macros.size(), 2u);
    EXPECT_EQ(held.table.At(0, 0x1F).type, keys::AssignmentType::Default);
  }
}

// After this change the keyboard can no longer be read (the lighting test shows reads failing the
// same way). A basis other than Read then gives KeyboardUnread and writes no entry.
TEST_F(HistoryCaptureTest, AKeyboardThatCannotBeReadGivesNoEntry) {
  rig.library.SetAttached(0, true);
  rig.Settle();
  EXPECT_EQ(Keep(KeyboardBasis::WriteUnfinished, 0).status, HistoryCapture::KeyboardUnread);
  EXPECT_TRUE(keeper.List().empty());
  // The cache still serves a store on a read: what it holds is what the keyboard last took.
  EXPECT_EQ(Keep(KeyboardBasis::Read, 0).status, HistoryCapture::Kept);
}

// The first refusal is flagged so the caller can tell the user once; the second reports the same
// status without the flag. The cache file is untouched either way.
TEST_F(HistoryCaptureTest, AnUnwritableHistoryIsReportedOnceAndNothingElseChanges) {
  // A file where the folder should be: the folder cannot be made.
  ASSERT_TRUE(platform::PortableFileSystem().WriteFileReplacing(keeper.Folder(), Bytes{1}));
  const Bytes cache = ReadFile(files.CacheFilePath());
  const HistoryCaptureResult first = Keep(KeyboardBasis::Read, 0);
  EXPECT_EQ(first.status, HistoryCapture::FolderRefused);
  EXPECT_TRUE(first.first_refusal);
  const HistoryCaptureResult second = Keep(KeyboardBasis::Read, 0);
  EXPECT_EQ(second.status, HistoryCapture::FolderRefused);
  EXPECT_FALSE(second.first_refusal);
  EXPECT_EQ(ReadFile(files.CacheFilePath()), cache);
}

// The lighting area gets distinct bytes, is read back whole, is zeroed, and is then rewritten from
// the copy that was read. Once the keyboard cannot be read, both reading and writing report
// failure.
TEST_F(HistoryCaptureTest, LightingBlocksAreReadAndWrittenBackWhole) {
  Bytes held(lighting::kMirrorSize);
  // Values run 1, 2, 3 and wrap through the byte cast, so i = 255 stores 0.
  for (std::size_t i = 0; i < held.size(); ++i) held[i] = static_cast<std::uint8_t>(i + 1);
  rig.library.WithModel([&](sim::KeyboardModel& m) { return m.WriteArea(sim::Area::Lighting, 0, held); });
  const auto read = ReadLightingBlocks(rig.commands);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(Bytes(read->begin(), read->end()), held);

  const Bytes zeros(lighting::kMirrorSize, 0);
  rig.library.WithModel([&](sim::KeyboardModel& m) { return m.WriteArea(sim::Area::Lighting, 0, zeros); });
  ASSERT_TRUE(WriteLightingBlocks(rig.commands, *read));
  const Bytes now = rig.library.WithModel([](sim::KeyboardModel& m) {
    const auto bytes = m.AreaBytes(sim::Area::Lighting);
    // Only the first kMirrorSize bytes of the area are compared, since that is the span read and
    // written.
    return Bytes(bytes.begin(), bytes.begin() + lighting::kMirrorSize);
  });
  EXPECT_EQ(now, held);

  rig.library.SetAttached(0, true);
  rig.Settle();
  EXPECT_FALSE(ReadLightingBlocks(rig.commands).has_value());
  EXPECT_FALSE(WriteLightingBlocks(rig.commands, *read));
}

}  // namespace
}  // namespace vendrel::store
