/*
 * Tests SettingsFiles against a real temporary folder: where the user folder and cache file go,
 * how a file is checked before use and which check results show a message, saving and loading
 * settings files, default settings and clearing the store. The fixture builds a WorkingStore and a
 * SettingsFiles over a FixedDocumentsFolder rooted in the temporary folder. FillStore puts a text
 * block, a program launch and one macro into the store, and Serialized gives the bytes
 * SerializeStore makes of the store as it is now. Tests compare those bytes with what reaches the
 * disk. Files are read and written with std::fstream helpers, so the checks do not pass through
 * the file system class the code under test uses.
 */
#include <gtest/gtest.h>

#include <memory>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/program/store_messages.h"
#include "platform/documents_folder.h"
#include "platform/file_system.h"
#include "profiles/settings_file_codec.h"
#include "store/settings_files.h"
#include "store/settings_store.h"
#include "support/recording_message_boxes.h"
#include "support/temp_folder.h"

namespace vendrel::profiles {
namespace {

using namespace vendrel::store;

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using keys::AssignmentType;

// Copies the whole file through an istreambuf iterator range; a file that cannot be opened gives
// an empty vector.
Bytes ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Truncates, so a shorter content fully replaces a longer one that was already there.
void WriteFile(const fs::path& p, const Bytes& b) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// Members are initialised in declaration order: temp comes before documents, which reads
// temp.U16(), and texts and store come before files, which takes them.
class SettingsFilesTest : public ::testing::Test {
 protected:
  SettingsFilesTest()
      : documents(temp.U16()),
        files(store, platform::PortableFileSystem(), documents, texts) {}

  // One hold covers all the changes, so the store is filled in a single step.
  void FillStore() {
    const auto held = store.Hold();
    MakeDefaultTable(held.Table());
    held.Table().At(0, 0x1E).type = AssignmentType::TextBlock;
    // Texts are keyed by the flat index block * 512 + record; in block 0 that index is the record
    // itself, 0x1E.
    held.Strings().Set(0x1E, u"typed text");
    held.Table().At(3, 0x2C).type = AssignmentType::LaunchProgram;
    // The same key in block 3 is text index 3 * 512 + 0x2C.
    held.Strings().Set(3 * 512 + 0x2C, u"C:\\x.exe");
    macros::MacroRecord m;
    m.id = 1;
    m.name = u"one";
    m.actions = {{100, 0x1E, macros::ActionKind::Press}, {0, 0x1E, macros::ActionKind::Release}};
    held.Macros() = {m};
  }

  // Takes its own hold, so it must not be called while a test still holds the store in the same
  // scope.
  Bytes Serialized() {
    const auto held = store.Hold();
    Bytes b;
    EXPECT_EQ(SerializeStore(held.Settings(), b), profiles::SettingsCodecResult::Ok);
    return b;
  }

  testing::TempFolder temp;
  platform::FixedDocumentsFolder documents;
  testing::RecordingMessageBoxes boxes;
  texts::TextTable texts;
  store::WorkingStore store;
  SettingsFiles files;
};

// Asking for the cache path creates the user folder as a side effect. EnsureUserFolder then
// returns true because the folder already exists.
TEST_F(SettingsFilesTest, CacheFileLivesInTheCreatedUserFolder) {
  const fs::path folder = temp.Path() / "RX73P05D";
  ASSERT_FALSE(fs::exists(folder));
  const std::u16string cache = files.CacheFilePath();
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_EQ(fs::path(cache), folder / "$Profile0");
  EXPECT_TRUE(files.EnsureUserFolder());  // already there
  EXPECT_EQ(fs::path(files.ProposedSettingsFilePath()), folder / "The new contextual  mode");
}

// An empty documents folder means no known folder: no folder is made, every path comes back empty
// and the cache save fails.
TEST(SettingsFilesNoDocuments, UnknownDocumentsFolderGivesNoPathsAndNoCacheSave) {
  store::WorkingStore store;
  platform::FixedDocumentsFolder none(u"");
  testing::RecordingMessageBoxes boxes;
  texts::TextTable texts;
  SettingsFiles files(store, platform::PortableFileSystem(), none, texts);
  EXPECT_FALSE(files.EnsureUserFolder());
  EXPECT_EQ(files.CacheFilePath(), u"");
  EXPECT_EQ(files.ProposedSettingsFilePath(), u"");
  EXPECT_FALSE(files.SaveCacheFile());
}

// One file for each answer and whether it is told; which headers are malformed is the codec's table.
struct ValidateCase {
  const char* name;
  // Builds the file at the given path from the bytes of a valid file made from the filled store.
  void (*make)(const fs::path&, const Bytes& valid);
  SettingsFileCheck result;
  // Whether TellSettingsFileCheck is expected to show a box for this result.
  bool message;
};

class ValidateTest : public SettingsFilesTest, public ::testing::WithParamInterface<ValidateCase> {};

TEST_P(ValidateTest, ResultAndMessage) {
  const ValidateCase& c = GetParam();
  FillStore();
  const fs::path p = temp.Path() / "x.fwc";
  // The Missing case writes nothing, so the path does not exist when it is checked.
  c.make(p, Serialized());
  const SettingsFileCheck check = files.ValidateSettingsFile(p.u16string());
  EXPECT_EQ(check, c.result);
  // Only a WrongFormat result is expected to show a box; Invalid and CannotOpen stay silent here.
  app::TellSettingsFileCheck(check, p.u16string(), boxes, texts);
  if (c.message) {
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0], u"wrong file format, revert to the default values: \n  " + p.u16string());
  } else {
    EXPECT_TRUE(boxes.shown.empty());
  }
}

// OneByteTooSmall keeps 32831 bytes, one under the smallest file: a 64-byte header plus 4 blocks
// of 512 records of 16 bytes, or 32832 bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValidateTest,
    ::testing::Values(
        ValidateCase{"Valid", [](const fs::path& p, const Bytes& b) { WriteFile(p, b); }, SettingsFileCheck::Valid, false},
        ValidateCase{"Missing", [](const fs::path&, const Bytes&) {}, SettingsFileCheck::Invalid, false},
        ValidateCase{"OneByteTooSmall",
                     [](const fs::path& p, const Bytes& b) { WriteFile(p, Bytes(b.begin(), b.begin() + 32831)); },
                     SettingsFileCheck::Invalid, false},
        ValidateCase{"BadTotal",
                     [](const fs::path& p, const Bytes& b) {
                       Bytes c = b;
                       // Changes byte 8 and then rewrites the checksum at byte 31. The header
                       // still passes its checksum, so the changed field is what gets the file
                       // refused as WrongFormat.
                       c[8] ^= 1;
                       c[31] = HeaderChecksum(c);
                       WriteFile(p, c);
                     },
                     SettingsFileCheck::WrongFormat, true},
        ValidateCase{"FolderInsteadOfFile", [](const fs::path& p, const Bytes&) { fs::create_directory(p); },
                     SettingsFileCheck::CannotOpen, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsFilesTest, SaveThenLoadRestoresTheStore) {
  FillStore();
  const std::u16string path = temp.File("saved.fwc");
  // Saves the filled store, then checks the disk bytes against Serialized and against the layout
  // written out by hand.
  ASSERT_TRUE(files.SaveSettingsFile(path));
  const Bytes on_disk = ReadFile(path);
  EXPECT_EQ(on_disk, Serialized());
  // The file on disk as the file's tables lay it out, written out by hand: one macro record, then
  // the texts "typed text" (22 bytes) and "C:\x.exe" (18 bytes) packed in key table order.
  ASSERT_EQ(on_disk.size(), 32832u + 16512u + 40u);
  EXPECT_EQ(Bytes(on_disk.begin() + 8, on_disk.begin() + 20),
            (Bytes{0xE8, 0xC0, 0x00, 0x00, 0x00, 0x08, 0x01, 0x00, 0x28, 0x00, 0x00, 0x00}));
  // The header checksum at byte 31 is the sum of bytes 0 to 30, modulo 256.
  unsigned sum = 0;
  for (std::size_t i = 0; i < 31; ++i) sum += on_disk[i];
  EXPECT_EQ(on_disk[31], sum % 256);
  // Slice of n bytes of the file starting at offset.
  const auto at = [&](std::size_t offset, std::size_t n) {
    return Bytes(on_disk.begin() + static_cast<long>(offset), on_disk.begin() + static_cast<long>(offset + n));
  };
  // Record 0x1E of block 0 sits at 64 + 16 * 0x1E; its text is the first in the text area, so its
  // offset is 0.
  EXPECT_EQ(at(64 + 16 * 0x1E, 8), (Bytes{0x06, 0, 0, 0, 0x00, 0, 0, 0})) << "text block, offset 0";
  // Block 3 starts at 64 + 3 * 8192. Its text offset is 22 because "typed text" takes 10 units
  // plus a terminator, at 2 bytes each.
  EXPECT_EQ(at(64 + 3 * 8192 + 16 * 0x2C, 8), (Bytes{0x03, 0, 0, 0, 0x16, 0, 0, 0}))
      << "block 3's program, offset 22";
  // The macro area starts right after the key table, with the macro's name in UTF-16 and its
  // terminator.
  EXPECT_EQ(at(32832, 8), (Bytes{'o', 0, 'n', 0, 'e', 0, 0, 0}));
  Bytes texts_area;
  // The view takes 20 units: 10 for "typed text", the embedded terminator, 8 for "C:\x.exe" and
  // the literal's own terminator. Each unit is ASCII, so its bytes are the unit and then a zero,
  // 40 bytes in all.
  for (const char16_t c : std::u16string_view(u"typed text\0C:\\x.exe", 20)) {
    texts_area.push_back(static_cast<std::uint8_t>(c));
    texts_area.push_back(0);
  }
  EXPECT_EQ(at(32832 + 16512, 40), texts_area);

  // Loads into a second store, so the comparison is between the saved store and a freshly loaded
  // one.
  store::WorkingStore other;
  SettingsFiles other_files(other, platform::PortableFileSystem(), documents, texts);
  const auto other_held = other.Hold();
  ASSERT_EQ(other_files.LoadSettingsFile(path), profiles::SettingsCodecResult::Ok);
  const auto held = store.Hold();
  // The file's records carry their texts' offsets.
  auto with_offsets = std::make_unique<keys::ProfileKeyTable>(held.Table());
  // The loaded table carries the text offsets written into the file, while the filled table has
  // none. Offsets are assigned to a copy before comparing.
  profiles::AssignTextOffsets(*with_offsets, held.Strings());
  EXPECT_EQ(other_held.Table(), *with_offsets);
  EXPECT_EQ(other_held.Macros(), held.Macros());
  EXPECT_EQ(other_held.Strings(), held.Strings());
  // A successful save leaves no temporary file beside the target.
  EXPECT_FALSE(fs::exists(fs::path(platform::TemporaryPathFor(path))));
}

TEST_F(SettingsFilesTest, LoadRefusesMissingAndMalformedFilesWithoutTouchingTheStore) {
  FillStore();
  const Bytes good = Serialized();
  struct Case {
    const char* name;
    Bytes bytes;
  };
  Bytes count_huge = good;
  // Bytes 14 and 15 are the macro count the case is named for. With the checksum refreshed, only
  // the count's size makes the file unusable.
  count_huge[14] = 0xFF;
  count_huge[15] = 0xFF;
  count_huge[31] = HeaderChecksum(count_huge);
  // 1000 bytes stop inside the key table, which runs to 32832; 40000 stop inside the single macro
  // record, which runs to 49344.
  const std::vector<Case> cases{{"cut in the key table", Bytes(good.begin(), good.begin() + 1000)},
                                {"cut in the macros", Bytes(good.begin(), good.begin() + 40000)},
                                {"huge macro count", count_huge}};
  for (const Case& c : cases) {
    const fs::path p = temp.Path() / "bad.fwc";
    WriteFile(p, c.bytes);
    const auto held = store.Hold();
    // The macros as they were before the load, to show a refused load leaves them alone.
    const auto macros_before = held.Macros();
    EXPECT_EQ(files.LoadSettingsFile(p.u16string()), profiles::SettingsCodecResult::Refused) << c.name;
    EXPECT_EQ(held.Macros(), macros_before) << c.name;
  }
  const auto held = store.Hold();
  // A file that does not exist is refused the same way.
  EXPECT_EQ(files.LoadSettingsFile(temp.File("absent.fwc")), profiles::SettingsCodecResult::Refused);
}

TEST_F(SettingsFilesTest, FailedSaveKeepsThePreviousFile) {
  FillStore();
  const std::u16string path = temp.File("keep.fwc");
  const Bytes previous{1, 2, 3, 4};
  WriteFile(path, previous);
  // The temporary file cannot be created: a folder stands where it would go.
  fs::create_directory(fs::path(platform::TemporaryPathFor(path)));
  EXPECT_FALSE(files.SaveSettingsFile(path));
  EXPECT_EQ(ReadFile(path), previous);
}

TEST_F(SettingsFilesTest, FailedReplaceKeepsThePreviousFileAndRemovesTheTemporary) {
  FillStore();
  // The target is a non-empty folder, which a file cannot replace.
  const fs::path target = temp.Path() / "occupied";
  fs::create_directory(target);
  WriteFile(target / "inside", Bytes{9});
  EXPECT_FALSE(files.SaveSettingsFile(target.u16string()));
  EXPECT_EQ(ReadFile(target / "inside"), Bytes{9});
  // After a failed replace the temporary file is removed, and the folder's content is untouched.
  EXPECT_FALSE(fs::exists(fs::path(platform::TemporaryPathFor(target.u16string()))));
}

TEST_F(SettingsFilesTest, SaveCacheOnlyOverAnExistingCacheFile) {
  FillStore();
  const fs::path cache(files.CacheFilePath());
  // With no cache file yet, SaveCacheFile writes nothing and creates no file.
  EXPECT_FALSE(files.SaveCacheFile());
  EXPECT_FALSE(fs::exists(cache));
  WriteFile(cache, Bytes{0});
  // Once any file stands at the cache path, even a single byte, it is overwritten with the full
  // store.
  EXPECT_TRUE(files.SaveCacheFile());
  EXPECT_EQ(ReadFile(cache), Serialized());
}

TEST_F(SettingsFilesTest, ReloadingTheCacheFileReplacesTheStoreOrLeavesItWhole) {
  FillStore();
  const Bytes filled = Serialized();
  const fs::path cache(files.CacheFilePath());
  // Missing, cut short, and of the right size but no settings file: the store keeps everything.
  EXPECT_FALSE(files.ReloadCacheFile());
  EXPECT_EQ(Serialized(), filled);
  // The second file has the 32832 bytes of a file holding only a key table but is not a settings
  // file; neither file changes the store.
  const std::vector<Bytes> unusable{Bytes(filled.begin(), filled.begin() + 1000),
                                    Bytes(32832, 0xAB)};
  for (const Bytes& bytes : unusable) {
    WriteFile(cache, bytes);
    EXPECT_FALSE(files.ReloadCacheFile()) << bytes.size();
    EXPECT_EQ(Serialized(), filled) << bytes.size();
  }

  // false writes the defaults to the file only and leaves the store filled.
  ASSERT_TRUE(files.CreateDefaultSettings(cache.u16string(), false));
  {
    const auto held = store.Hold();
    // Basis is set after the file is written, to show that reloading leaves it as it was.
    held.Basis() = KeyboardBasis::Read;
  }
  // The reload replaces the table, texts and macros with the file's defaults.
  EXPECT_TRUE(files.ReloadCacheFile());
  EXPECT_EQ(Serialized(), ReadFile(cache));
  const auto held = store.Hold();
  EXPECT_TRUE(held.Macros().empty());
  EXPECT_EQ(held.Basis(), KeyboardBasis::Read);
}

TEST_F(SettingsFilesTest, DefaultSettingsToFileAndIntoStore) {
  const std::u16string path = temp.File("default.fwc");
  ASSERT_TRUE(files.CreateDefaultSettings(path, false));
  const Bytes b = ReadFile(path);
  // A default file holds the header and key table only, with no macro or text area.
  EXPECT_EQ(b.size(), 32832u);
  EXPECT_TRUE(IsValidSettingsFile(b));

  FillStore();
  // An empty path with true puts the defaults into the store. The resulting store serializes to
  // exactly the bytes of the default file.
  ASSERT_TRUE(files.CreateDefaultSettings(u"", true));
  const auto held = store.Hold();
  EXPECT_TRUE(held.Macros().empty());
  EXPECT_EQ(held.Strings().Total(), 0u);
  // The default table gives the G key's record its own key field code, unlike the plain zeroes a
  // cleared table has.
  EXPECT_EQ(held.Table().At(0, keys::GRecordIndex(1, 0)).key_field, 0x1301);
  EXPECT_EQ(held.Table().At(0, 0x1E).type, AssignmentType::Default);
  Bytes from_store;
  ASSERT_EQ(SerializeStore(held.Settings(), from_store), profiles::SettingsCodecResult::Ok);
  EXPECT_EQ(from_store, b);
}

TEST_F(SettingsFilesTest, ClearStoreEmptiesEverything) {
  FillStore();
  files.ClearStore();
  const auto held = store.Hold();
  EXPECT_TRUE(held.Macros().empty());
  EXPECT_EQ(held.Strings().Total(), 0u);
  // Clearing gives a value-initialised table, not the default table MakeDefaultTable fills in.
  EXPECT_EQ(held.Table(), keys::ProfileKeyTable{});
}

}  // namespace
}  // namespace vendrel::profiles
