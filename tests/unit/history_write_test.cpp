// The main window's writes and the history: Restore defaults keeps one entry with the keyboard's
// lighting blocks and the colour files, and the Apply that carries it out keeps none of its own;
// a later Apply keeps its entry again; restoring that lighting puts blocks and files back; an
// unwritable history is told once, after the write.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/program/write_history.h"
#include "keys/default_key_map.h"
#include "platform/documents_folder.h"
#include "platform/file_system.h"
#include "sim/model/keyboard_model.h"
#include "store/assignment_model.h"
#include "store/settings_files.h"
#include "support/device_rig.h"
#include "support/recording_message_boxes.h"
#include "support/temp_folder.h"
#include "texts/text_table.h"

namespace vendrel::app {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads at most 1 << 24 bytes. The result code is ignored, so a failed read gives empty bytes.
Bytes ReadFile(const std::u16string& path) {
  Bytes bytes;
  platform::PortableFileSystem().ReadWholeFile(path, 1 << 24, bytes);
  return bytes;
}

class HistoryWrites : public ::testing::Test {
 protected:
  // Members are built in declaration order: documents uses temp, files uses working and documents,
  // and history uses files and colour_prefix. The body then makes default settings, fills the
  // cache from the keyboard, writes the pattern 0x40+i into the keyboard's lighting, and writes a
  // colour file for profile 0 only.
  HistoryWrites()
      : documents(temp.U16()),
        files(working, platform::PortableFileSystem(), documents, texts),
        colour_prefix(temp.File("UserDengColor_")),
        history(files, working, platform::PortableFileSystem(), colour_prefix) {
    EXPECT_TRUE(files.CreateDefaultSettings(files.CacheFilePath(), false));
    EXPECT_EQ(files.RefreshCacheFromKeyboard(rig.commands, keys::kDefaultKeyMap),
              store::CacheRefresh::FromKeyboard);
    for (std::size_t i = 0; i < lighting_blocks.size(); ++i) {
      lighting_blocks[i] = static_cast<std::uint8_t>(0x40 + i);
    }
    rig.library.WithModel([&](sim::KeyboardModel& m) {
      return m.WriteArea(sim::Area::Lighting, 0, lighting_blocks);
    });
    colour0 = Bytes{'[', 'P', 'R', 'E', 'S', 'E', 'N', 'T', 'M', 'O', 'D', 'E', ']'};
    EXPECT_TRUE(platform::PortableFileSystem().WriteFileReplacing(colour_prefix + u"0.userd", colour0));
  }

  void EditProfile(std::size_t profile) {
    // The hold lasts while the assignment at record 0x1F is written, so Apply has a change to
    // keep.
    const auto held = working.Hold();
    store::WriteAssignment(working, profile, 0x1F, {keys::AssignmentType::Key, 0, 0x030});
  }

  Bytes KeyboardLighting() {
    return rig.library.WithModel([](sim::KeyboardModel& m) {
      const auto area = m.AreaBytes(sim::Area::Lighting);
      // Only the first kMirrorSize bytes of the lighting area are compared.
      return Bytes(area.begin(), area.begin() + lighting::kMirrorSize);
    });
  }

  testing::TempFolder temp;
  testing::DeviceRig rig{1, std::chrono::milliseconds{100}};
  platform::FixedDocumentsFolder documents;
  texts::TextTable texts;
  store::WorkingStore working;
  store::SettingsFiles files;
  std::u16string colour_prefix;
  WriteHistory history;
  Bytes lighting_blocks = Bytes(lighting::kMirrorSize);
  Bytes colour0;
  testing::RecordingMessageBoxes boxes;
};

TEST_F(HistoryWrites, RestoreDefaultsKeepsOneEntryWithTheLightingAndItsApplyNone) {
  EditProfile(1);
  // BeforeDefaults followed by BeforeApply for the same profile keeps one Defaults entry with the
  // lighting. With a writable history, TellNotice shows nothing.
  history.BeforeDefaults(rig.commands, keys::kDefaultKeyMap, 1);
  history.BeforeApply(rig.commands, keys::kDefaultKeyMap, 1);
  history.TellNotice(boxes, texts);
  std::vector<store::HistoryEntry> entries = history.Keeper().List();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name.action, store::HistoryAction::Defaults);
  EXPECT_TRUE(entries[0].has_lighting);
  EXPECT_EQ(entries[0].summary, (store::ChangeSummary{1, 1, 0, true}));
  const auto kept = history.Keeper().ReadLighting(entries[0].stem);
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(Bytes(kept->blocks.begin(), kept->blocks.end()), lighting_blocks);
  EXPECT_EQ(kept->colour_files[0], colour0);
  // Only the colour file for profile 0 was written in the constructor.
  EXPECT_FALSE(kept->colour_files[1].has_value());  // that profile had no file
  EXPECT_TRUE(boxes.shown.empty());

  // The next Apply is one of its own again.
  EditProfile(1);
  // After TellNotice, the next BeforeApply keeps an Apply entry again, listed first as the newest.
  history.BeforeApply(rig.commands, keys::kDefaultKeyMap, 1);
  history.TellNotice(boxes, texts);
  entries = history.Keeper().List();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name.action, store::HistoryAction::Apply);
  EXPECT_FALSE(entries[0].has_lighting);

  // Restoring the defaults entry's lighting puts blocks and colour file back.
  const Bytes zeros(lighting::kMirrorSize, 0);
  rig.library.WithModel([&](sim::KeyboardModel& m) { return m.WriteArea(sim::Area::Lighting, 0, zeros); });
  ASSERT_TRUE(platform::PortableFileSystem().WriteFileReplacing(colour_prefix + u"0.userd", Bytes{'x'}));
  // Zeros and a changed file go first, so that the comparison afterwards proves RestoreLighting
  // wrote both back.
  EXPECT_TRUE(history.RestoreLighting(rig.commands, *kept));
  EXPECT_EQ(KeyboardLighting(), lighting_blocks);
  EXPECT_EQ(ReadFile(colour_prefix + u"0.userd"), colour0);
}

TEST_F(HistoryWrites, ADefaultsEntryWhoseApplyNeverRanLeavesTheNextApplyItsEntry) {
  history.BeforeDefaults(rig.commands, keys::kDefaultKeyMap, 0);
  // TellNotice also ends the pairing with a Defaults entry whose Apply never ran, so the next
  // Apply keeps its own entry: 2 in all.
  history.TellNotice(boxes, texts);  // the Apply's report, though its write never started
  history.BeforeApply(rig.commands, keys::kDefaultKeyMap, 0);
  EXPECT_EQ(history.Keeper().List().size(), 2u);
}

TEST_F(HistoryWrites, NothingIsKeptForAStoreThatWillNotBeWritten) {
  {
    // The hold ends at the closing brace, before BeforeApply runs.
    const auto held = working.Hold();
    held.Basis() = store::KeyboardBasis::Unknown;
  }
  history.BeforeApply(rig.commands, keys::kDefaultKeyMap, 0);
  history.BeforeDefaults(rig.commands, keys::kDefaultKeyMap, 0);
  EXPECT_TRUE(history.Keeper().List().empty());
}

TEST_F(HistoryWrites, AnUnwritableHistoryIsToldOnceAfterTheWrite) {
  // A file at the folder's path stops History from being created there.
  ASSERT_TRUE(platform::PortableFileSystem().WriteFileReplacing(history.Keeper().Folder(), Bytes{1}));
  history.BeforeApply(rig.commands, keys::kDefaultKeyMap, 0);
  EXPECT_TRUE(boxes.shown.empty()) << "nothing is told before the write";
  history.TellNotice(boxes, texts);
  ASSERT_EQ(boxes.shown.size(), 1u);
  // The one message names the history folder.
  EXPECT_NE(boxes.shown[0].find(history.Keeper().Folder()), std::u16string::npos);
  // A second failing write shows no second message.
  history.BeforeApply(rig.commands, keys::kDefaultKeyMap, 0);
  history.TellNotice(boxes, texts);
  EXPECT_EQ(boxes.shown.size(), 1u);
}

}  // namespace
}  // namespace vendrel::app
