// The history around Import: before the file reaches the keyboard, what the keyboard held is kept
// byte for byte; restoring that entry through the same path brings the keyboard back and keeps an
// entry of its own; a history folder that cannot be written leaves the import to go ahead and is
// told once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/profiles/settings_transfer_logic.h"
#include "keys/default_key_map.h"
#include "macros/macro_image.h"
#include "macros/macro_space_fit.h"
#include "platform/documents_folder.h"
#include "platform/file_dialog.h"
#include "platform/file_system.h"
#include "sim/model/keyboard_model.h"
#include "store/assignment_model.h"
#include "store/history_keeper.h"
#include "store/settings_files.h"
#include "store/settings_store.h"
#include "support/device_rig.h"
#include "support/recording_message_boxes.h"
#include "support/temp_folder.h"
#include "texts/text_format.h"

namespace vendrel::app {
namespace {

using Bytes = std::vector<std::uint8_t>;
using keys::AssignmentType;

Bytes ReadFile(const std::u16string& path) {
  Bytes bytes;
  platform::PortableFileSystem().ReadWholeFile(path, 1 << 24, bytes);
  return bytes;
}

macros::MacroList Macros(char16_t letter, std::size_t count) {
  macros::MacroList list;
  for (std::size_t i = 0; i < count; ++i) {
    macros::MacroRecord m;
    m.id = static_cast<macros::MacroId>(i + 1);
    m.name = std::u16string(1, letter) + std::u16string(1, static_cast<char16_t>(u'0' + i));
    m.actions = {{10, 0x01E, macros::ActionKind::Press}, {10, 0x01E, macros::ActionKind::Release}};
    list.push_back(m);
  }
  return list;
}

// Three macros of its own, and in every profile two keys the keyboard does not have.
Bytes ForeignSettings() {
  store::WorkingStore other;
  const auto held = other.Hold();
  profiles::MakeDefaultTable(held.Table());
  held.Macros() = Macros(u'f', 3);
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(store::WriteAssignment(other, k, 0x1E + k, {AssignmentType::Macro, 1, 1}),
              store::AssignResult::Ok);
    EXPECT_EQ(store::WriteAssignment(other, k, 0x2C, {AssignmentType::Disabled, 0, 0}),
              store::AssignResult::Ok);
  }
  Bytes bytes;
  EXPECT_EQ(store::SerializeStore(held.Settings(), bytes), profiles::SettingsCodecResult::Ok);
  return bytes;
}

class DirectHost final : public SettingsTransferHost {
 public:
  explicit DirectHost(testing::DeviceRig& rig) : rig_(rig) {}
  std::optional<KeyboardLink> KeyboardForWrite() override {
    const std::uint32_t space = rig_.library.WithModel([](sim::KeyboardModel& m) {
      return macros::MacroSpaceFromUnits(m.AreaBytes(sim::Area::Info)[11]);
    });
    return KeyboardLink{rig_.commands, keys::kDefaultKeyMap, space};
  }
  void RefreshKeyButtons() override {}
  void SetSettingsChanged(bool) override {}
  void StartBusy() override {}
  void StopBusy() override {}
  void RunTransfer(std::function<void()> work) override { std::thread(work).join(); }

 private:
  testing::DeviceRig& rig_;
};

class NoDialogs final : public platform::FileDialogs {
 public:
  std::optional<std::u16string> Choose(const platform::FileDialogRequest&) override { return {}; }
};

// A keyboard with two macros that the program has read, and its history.
class HistoryImport : public ::testing::Test {
 protected:
  HistoryImport()
      : documents(temp.U16()),
        files(working, platform::PortableFileSystem(), documents, texts),
        keeper(platform::PortableFileSystem(), [this] { return files.UserFolder(); },
               [this] { return now; }),
        host(rig),
        logic(SettingsTransferParts{files, working, device_store, dialogs, boxes, texts, &keeper},
              host) {
    const macros::MacroList list = Macros(u'k', 2);
    Bytes image(macros::MacroImageSizes(list).with_names);
    EXPECT_EQ(macros::EncodeMacros(list, image, true), macros::MacroEncodeResult::Ok);
    rig.library.WithModel([&](sim::KeyboardModel& m) { return m.WriteArea(sim::Area::Macro, 0, image); });
    EXPECT_TRUE(files.CreateDefaultSettings(files.CacheFilePath(), false));
    EXPECT_EQ(files.RefreshCacheFromKeyboard(rig.commands, keys::kDefaultKeyMap),
              store::CacheRefresh::FromKeyboard);
  }

  // What the keyboard's memory holds of key settings: the three key maps and the macro image, as
  // long as its header says (the bytes after it are whatever an earlier, longer image left).
  Bytes KeyboardMemory() {
    return rig.library.WithModel([](sim::KeyboardModel& m) {
      const auto maps = m.AreaBytes(sim::Area::KeyMap);
      const auto macro = m.AreaBytes(sim::Area::Macro);
      Bytes bytes(maps.begin(), maps.end());
      const std::size_t length = std::min<std::size_t>(macro.size(), macro[2] | (macro[3] << 8));
      bytes.insert(bytes.end(), macro.begin(), macro.begin() + static_cast<long>(length));
      return bytes;
    });
  }

  testing::TempFolder temp;
  testing::DeviceRig rig;
  platform::FixedDocumentsFolder documents;
  texts::TextTable texts;
  store::WorkingStore working;
  store::DeviceStore device_store;
  store::SettingsFiles files;
  store::EntryTime now{2026, 12, 13, 6, 10, 0};
  store::HistoryKeeper keeper;
  DirectHost host;
  NoDialogs dialogs;
  testing::RecordingMessageBoxes boxes;
  SettingsTransferLogic logic;
};

TEST_F(HistoryImport, KeepsTheKeyboardBeforeTheImportAndARestoreBringsItBack) {
  const Bytes held = ReadFile(files.CacheFilePath());
  const Bytes memory_before = KeyboardMemory();
  const Bytes foreign = ForeignSettings();
  const std::u16string path = temp.File("foreign.fwc");
  ASSERT_TRUE(platform::PortableFileSystem().WriteFileReplacing(path, foreign));

  ASSERT_EQ(logic.ImportFile(path), ImportResult::Written);
  ASSERT_NE(KeyboardMemory(), memory_before);
  std::vector<store::HistoryEntry> entries = keeper.List();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].stem, u"20261213-061000-import");
  EXPECT_EQ(ReadFile(keeper.PathOf(entries[0].stem)), held);
  // Two keys in each profile and three macro slots, of which the keyboard had two.
  EXPECT_EQ(entries[0].summary, (store::ChangeSummary{std::nullopt, 6, 3, false}));

  now.second = 5;
  ASSERT_EQ(logic.ImportFile(keeper.PathOf(entries[0].stem), store::HistoryAction::Restore),
            ImportResult::Written);
  EXPECT_EQ(KeyboardMemory(), memory_before);
  EXPECT_EQ(ReadFile(files.CacheFilePath()), held);
  entries = keeper.List();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].stem, u"20261213-061005-restore");
  EXPECT_EQ(ReadFile(keeper.PathOf(entries[0].stem)), foreign);
  EXPECT_TRUE(boxes.shown.size() <= 2u);  // the key map write's own reports, never the history's
  for (const std::u16string& shown : boxes.shown) {
    EXPECT_EQ(shown.find(u"history"), std::u16string::npos);
  }
}

TEST_F(HistoryImport, AnUnwritableFolderIsToldOnceAndTheImportStillWrites) {
  // A file where the history folder should be.
  ASSERT_TRUE(platform::PortableFileSystem().WriteFileReplacing(keeper.Folder(), Bytes{1}));
  const Bytes foreign = ForeignSettings();
  const std::u16string path = temp.File("foreign.fwc");
  ASSERT_TRUE(platform::PortableFileSystem().WriteFileReplacing(path, foreign));

  std::u16string told;
  ASSERT_TRUE(texts::FormatChecked(texts.Text(texts::TextKey::HISTORY_FOLDER_NOT_WRITABLE),
                                   {std::u16string_view(keeper.Folder())}, told));
  for (int round = 0; round < 2; ++round) {
    boxes.shown.clear();
    EXPECT_EQ(logic.ImportFile(path), ImportResult::Written);
    EXPECT_EQ(ReadFile(files.CacheFilePath()), foreign);
    const auto count = std::count(boxes.shown.begin(), boxes.shown.end(), told);
    EXPECT_EQ(count, round == 0 ? 1 : 0) << "round " << round;
  }
}

}  // namespace
}  // namespace vendrel::app
