// The history folder: entry names and their collisions, what a listing shows of good, damaged and
// strange files, pruning by count and by size, the lighting kept beside a Restore defaults entry,
// and a folder that refuses to be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "profiles/settings_file_codec.h"
#include "store/history_keeper.h"
#include "store/key_store.h"
#include "store/settings_store.h"
#include "support/temp_folder.h"

namespace vendrel::store {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Reads a whole file back as raw bytes so that tests can compare it exactly with what was written.
Bytes ReadBack(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes raw bytes, replacing any file already there. Tests use it to seed the folder before a
// keeper exists and to overwrite a companion with one of the wrong size.
void WriteBytes(const fs::path& p, const Bytes& bytes) {
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A valid settings file: the default table with one key changed, so that files differ.
Bytes SettingsBytes(std::uint32_t parameter) {
  // Starts from the default table and changes only block 0 record 4. Different parameters
  // therefore give different but equally valid files, so a read-back shows which write landed
  // where.
  profiles::SettingsContent store;
  profiles::MakeDefaultTable(store.table);
  store.table.At(0, 4) = keys::KeyAssignment{keys::AssignmentType::Key, 0, parameter, 0, 0};
  Bytes bytes;
  // EXPECT rather than ASSERT, because a gtest ASSERT cannot stand in a function that returns a
  // value. A failed serialization is reported, and the bytes are still returned.
  EXPECT_EQ(SerializeStore(store, bytes), profiles::SettingsCodecResult::Ok);
  return bytes;
}

// Keeps the listing's order, so that one equality checks both which entries are listed and their
// newest-first order.
std::vector<std::u16string> Stems(const std::vector<HistoryEntry>& entries) {
  std::vector<std::u16string> stems;
  for (const HistoryEntry& e : entries) stems.push_back(e.stem);
  return stems;
}

// A keeper over a temporary user folder with a clock the test sets.
class HistoryFolder : public ::testing::Test {
 protected:
  // Both lambdas capture this. The keeper reads the user folder and the clock at each call, so
  // assigning to now between Keep calls changes the stems it writes.
  HistoryKeeper MakeKeeper(platform::FileSystem& files) {
    return HistoryKeeper(files, [this] { return temp.U16(); }, [this] { return now; });
  }
  // The tests expect the keeper to write into a "History" folder beneath the user folder it is
  // given.
  fs::path History() const { return temp.Path() / "History"; }
  // Companions share the entry's stem and differ only in the extension: .summary, .lighting,
  // .colourN, and the temporary .fwc.tmp~.
  fs::path EntryPath(const std::string& stem, const std::string& extension = ".fwc") const {
    return History() / (stem + extension);
  }
  // Creates the folder first, since seeding happens before any keeper has made it.
  void Seed(const std::string& file_name, const Bytes& bytes) {
    fs::create_directories(History());
    WriteBytes(History() / file_name, bytes);
  }

  testing::TempFolder temp;
  // A field rather than a real clock. For example, setting now.second = 8 turns a stem's time part
  // from 053107 into 053108.
  EntryTime now{2026, 12, 13, 5, 31, 7};
  // The real file system. The refusal tests pass their own FileSystem instead.
  platform::FileSystem& disk = platform::PortableFileSystem();
};

// Each case checks the stem the name writes and that parsing stem plus ".fwc" gives back the same
// time, action and sequence. The year is padded to four digits (999 gives 0999). Sequence 1 has no
// suffix, and a higher sequence is written as "-N".
TEST(HistoryEntryName, StemsWriteAndReadBack) {
  struct Case {
    EntryName name;
    const char16_t* stem;
  };
  const Case cases[] = {
      {{{2026, 12, 13, 5, 31, 7}, HistoryAction::Apply, 1}, u"20261213-053107-apply"},
      {{{2026, 1, 2, 23, 59, 59}, HistoryAction::Import, 2}, u"20260102-235959-import-2"},
      {{{2024, 2, 29, 0, 0, 0}, HistoryAction::Defaults, 12}, u"20240229-000000-defaults-12"},
      {{{999, 7, 4, 12, 0, 1}, HistoryAction::Restore, 99}, u"09990704-120001-restore-99"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EntryStem(c.name), c.stem);
    const auto back = ParseEntryFileName(std::u16string(c.stem) + u".fwc");
    // Stems are ASCII, so copying the first 20 char16_t values into a std::string gives a readable
    // date-time-action prefix for the failure message.
    ASSERT_TRUE(back.has_value()) << std::string(c.stem, c.stem + 20);
    EXPECT_EQ(back->time, c.name.time);
    EXPECT_EQ(back->action, c.name.action);
    EXPECT_EQ(back->sequence, c.name.sequence);
  }
}

// Every name here is refused. The reasons are: another or a missing extension, the temporary file,
// an unknown or empty action, misplaced digits, month 13, the 29th of February in a non-leap year,
// hour 24, second 60, an explicit "-1" (sequence 1 is written without a suffix, so that spelling
// is never made), a leading zero "-02", "-100" (past the 99 the stem test accepts), a non-digit
// suffix, an underscore separator, a user's own file, a non-digit date, and a bare extension.
TEST(HistoryEntryName, NamesOutsideThePatternAreNoEntries) {
  for (const char16_t* odd : {
           u"20261213-053107-apply.txt", u"20261213-053107-apply", u"20261213-053107-apply.fwc.tmp~",
           u"20261213-053107-erase.fwc", u"20261213-053107-.fwc", u"2026121-0531077-apply.fwc",
           u"20261313-053107-apply.fwc", u"20250229-053107-apply.fwc", u"20261213-245107-apply.fwc",
           u"20261213-053160-apply.fwc", u"20261213-053107-apply-1.fwc",
           u"20261213-053107-apply-02.fwc", u"20261213-053107-apply-100.fwc",
           u"20261213-053107-apply-x.fwc", u"20261213_053107-apply.fwc", u"My keys.fwc",
           u"2026x213-053107-apply.fwc", u".fwc"}) {
    // The name is converted through fs::path so that the message shows which name was wrongly
    // accepted.
    EXPECT_FALSE(ParseEntryFileName(odd).has_value())
        << std::string(fs::path(std::u16string(odd)).string());
  }
}

// With no lighting, Keep stores the settings bytes unchanged as <stem>.fwc. It leaves no .fwc.tmp~
// behind, and List reads the passed summary back.
TEST_F(HistoryFolder, KeepsTheSettingsAsTheyAreUnderTheTimeAndAction) {
  HistoryKeeper keeper = MakeKeeper(disk);
  const Bytes settings = SettingsBytes(7);
  const HistoryKeepResult kept =
      keeper.Keep(HistoryAction::Import, settings, ChangeSummary{std::nullopt, 41, 5, false}, nullptr);
  ASSERT_TRUE(kept.kept);
  EXPECT_EQ(kept.stem, u"20261213-053107-import");
  EXPECT_EQ(ReadBack(EntryPath("20261213-053107-import")), settings);
  EXPECT_FALSE(fs::exists(EntryPath("20261213-053107-import", ".fwc.tmp~")));

  const std::vector<HistoryEntry> listed = keeper.List();
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_FALSE(listed[0].damaged);
  EXPECT_FALSE(listed[0].has_lighting);
  EXPECT_EQ(listed[0].name.action, HistoryAction::Import);
  EXPECT_EQ(listed[0].summary, (ChangeSummary{std::nullopt, 41, 5, false}));
}

// The suffix is the entry's place within the second, across all actions. The first write has none,
// the import is second (-2) and the next apply is third (-3). A new second starts again without a
// suffix.
TEST_F(HistoryFolder, WritesInOneSecondGetSuffixesAndListNewestFirst) {
  HistoryKeeper keeper = MakeKeeper(disk);
  const ChangeSummary summary{0, 1, 0, false};
  EXPECT_EQ(keeper.Keep(HistoryAction::Apply, SettingsBytes(1), summary, nullptr).stem,
            u"20261213-053107-apply");
  // Another action in the same second still counts on: the second's order is the suffix.
  EXPECT_EQ(keeper.Keep(HistoryAction::Import, SettingsBytes(2), summary, nullptr).stem,
            u"20261213-053107-import-2");
  EXPECT_EQ(keeper.Keep(HistoryAction::Apply, SettingsBytes(3), summary, nullptr).stem,
            u"20261213-053107-apply-3");
  // Moving the clock one second starts a new count, so the restore gets no suffix.
  now.second = 8;
  EXPECT_EQ(keeper.Keep(HistoryAction::Restore, SettingsBytes(4), summary, nullptr).stem,
            u"20261213-053108-restore");
  // The earlier entries are untouched by the later ones.
  EXPECT_EQ(ReadBack(EntryPath("20261213-053107-apply")), SettingsBytes(1));
  EXPECT_EQ(ReadBack(EntryPath("20261213-053107-import-2")), SettingsBytes(2));

  // Newest first: by time, and within one second by descending sequence.
  EXPECT_EQ(Stems(keeper.List()),
            (std::vector<std::u16string>{u"20261213-053108-restore", u"20261213-053107-apply-3",
                                         u"20261213-053107-import-2", u"20261213-053107-apply"}));
}

TEST_F(HistoryFolder, ListingShowsDamagedFilesAndIgnoresStrangeNames) {
  const Bytes good = SettingsBytes(1);
  Bytes bad_checksum = good;
  // Flips one bit of the header checksum while leaving the length right.
  bad_checksum[profiles::kHdrOffChecksum] ^= 0x01;
  // The same file one byte too short; the next is one trailing byte too long.
  Bytes cut_short(good.begin(), good.end() - 1);
  Bytes longer = good;
  longer.push_back(0);
  Seed("20261201-100000-apply.fwc", good);
  Seed("20261201-100001-apply.fwc", bad_checksum);
  Seed("20261201-100002-import.fwc", cut_short);
  Seed("20261201-100003-import.fwc", longer);
  Seed("20261201-100004-apply.fwc", Bytes{'M', 'Z'});
  Seed("20261201-100005-apply.fwc", Bytes{});
  Seed("notes.fwc", good);
  Seed("20261201-100006-apply.fwc.tmp~", good);
  // A summary without its settings file makes no entry.
  Seed("20261201-100007-apply.summary", Bytes(kSummaryFileSize, 0));  // no settings file: no entry
  fs::create_directories(History() / "20261201-100008-apply.fwc");    // a folder, not a file

  HistoryKeeper keeper = MakeKeeper(disk);
  const std::vector<HistoryEntry> listed = keeper.List();
  // The five files that parse as names but are not exact valid settings are listed, as damaged,
  // beside the one good file. The other names, the temporary file, the lone summary and the folder
  // are left out.
  ASSERT_EQ(Stems(listed),
            (std::vector<std::u16string>{u"20261201-100005-apply", u"20261201-100004-apply",
                                         u"20261201-100003-import", u"20261201-100002-import",
                                         u"20261201-100001-apply", u"20261201-100000-apply"}));
  const std::vector<bool> damaged{true, true, true, true, true, false};
  for (std::size_t i = 0; i < listed.size(); ++i) {
    EXPECT_EQ(listed[i].damaged, damaged[i]) << i;
    // No seeded entry has a .summary companion, so even the good one lists no summary.
    EXPECT_FALSE(listed[i].summary.has_value()) << i;
  }
  // A damaged entry can go.
  EXPECT_TRUE(keeper.Delete(u"20261201-100001-apply"));
  EXPECT_FALSE(fs::exists(EntryPath("20261201-100001-apply")));
  EXPECT_TRUE(fs::exists(History() / "notes.fwc"));
}

TEST_F(HistoryFolder, TheFiftyFirstEntryPrunesTheOldestAndLeavesOtherFilesAlone) {
  const Bytes good = SettingsBytes(1);
  // Fifty valid entries, from name 101000 up to 105900. The two-digit minute keeps each name
  // parseable.
  for (int i = 0; i < 50; ++i) {
    const std::string minute = std::to_string(10 + i);
    Seed("20261201-10" + minute + "00-apply.fwc", good);
  }
  Seed("20261201-101000-apply.summary", Bytes(kSummaryFileSize, 0));
  Seed("20261201-101000-apply.lighting", Bytes(lighting::kMirrorSize, 0));
  // "keep" is no action of the name pattern, so this file is no entry even though it is older.
  Seed("20251201-101000-keep.fwc", good);  // older, but no entry of ours
  Seed("old notes.txt", good);

  HistoryKeeper keeper = MakeKeeper(disk);
  // The fifty-first entry goes past kMaxHistoryEntries, which this test expects to prune exactly
  // one entry.
  ASSERT_TRUE(keeper.Keep(HistoryAction::Apply, good, ChangeSummary{}, nullptr).kept);
  const std::vector<HistoryEntry> listed = keeper.List();
  EXPECT_EQ(listed.size(), kMaxHistoryEntries);
  EXPECT_EQ(listed.front().stem, u"20261213-053107-apply");
  // With 101000 gone, the second oldest seeded entry is now the oldest.
  EXPECT_EQ(listed.back().stem, u"20261201-101100-apply");
  // The oldest entry went with its companions.
  EXPECT_FALSE(fs::exists(EntryPath("20261201-101000-apply")));
  EXPECT_FALSE(fs::exists(EntryPath("20261201-101000-apply", ".summary")));
  EXPECT_FALSE(fs::exists(EntryPath("20261201-101000-apply", ".lighting")));
  EXPECT_TRUE(fs::exists(History() / "20251201-101000-keep.fwc"));
  EXPECT_TRUE(fs::exists(History() / "old notes.txt"));
}

// The seeded entries total 30+30+39+1+1 = 101 MB, plus the small new file. Pruning the oldest 30
// MB leaves about 71 MB.
TEST_F(HistoryFolder, EntriesPastOneHundredMegabytesArePrunedOldestFirst) {
  // Sparse files: the size is what the folder reports, nothing is written.
  const auto sparse = [this](const std::string& name, std::uintmax_t size) {
    Seed(name, Bytes{});
    // resize_file pads with zeros, so these entries are damaged but count by their reported size.
    // The listing after the first Keep is 100001, 100002, 100003 and the new entry.
    fs::resize_file(History() / name, size);
  };
  constexpr std::uintmax_t kMb = 1024 * 1024;
  sparse("20261201-100000-apply.fwc", 30 * kMb);
  sparse("20261201-100001-apply.fwc", 30 * kMb);
  sparse("20261201-100002-import.fwc", 39 * kMb);
  sparse("20261201-100003-import.lighting", 1 * kMb);  // a companion counts with its entry
  sparse("20261201-100003-import.fwc", 1 * kMb);
  sparse("huge.bin", 500 * kMb);  // not ours: neither counted nor removed

  HistoryKeeper keeper = MakeKeeper(disk);
  const Bytes settings = SettingsBytes(1);
  ASSERT_TRUE(keeper.Keep(HistoryAction::Apply, settings, ChangeSummary{}, nullptr).kept);
  // 101 MB and a little: the oldest goes, and then 71 MB are left, under the limit.
  EXPECT_FALSE(fs::exists(EntryPath("20261201-100000-apply")));
  EXPECT_TRUE(fs::exists(EntryPath("20261201-100001-apply")));
  EXPECT_TRUE(fs::exists(EntryPath("20261201-100003-import", ".lighting")));
  EXPECT_TRUE(fs::exists(History() / "huge.bin"));
  EXPECT_EQ(keeper.List().size(), 4u);

  // One more large entry pushes the total past the limit again.
  sparse("20261201-100004-apply.fwc", 30 * kMb);
  // Moves the clock so that the second Keep gets a stem of its own.
  now.second = 9;
  ASSERT_TRUE(keeper.Keep(HistoryAction::Apply, settings, ChangeSummary{}, nullptr).kept);
  EXPECT_FALSE(fs::exists(EntryPath("20261201-100001-apply")));
  EXPECT_TRUE(fs::exists(EntryPath("20261201-100002-import")));
}

TEST_F(HistoryFolder, RestoreDefaultsKeepsLightingAndColourFilesUnderTheStem) {
  HistoryLighting lighting;
  // The cast wraps i*3 at 256. The blocks still differ from zeros, so a misplaced byte shows on
  // read-back.
  for (std::size_t i = 0; i < lighting.blocks.size(); ++i) {
    lighting.blocks[i] = static_cast<std::uint8_t>(i * 3);
  }
  lighting.colour_files[0] = Bytes{'[', 'a', ']'};
  // Slot 0 holds content, slot 1 is absent and slot 2 is present but empty. Only an absent slot
  // writes no .colourN file.
  lighting.colour_files[2] = Bytes{};  // an empty file is a file
  HistoryKeeper keeper = MakeKeeper(disk);
  const HistoryKeepResult kept = keeper.Keep(HistoryAction::Defaults, SettingsBytes(1),
                                             ChangeSummary{1, 512, 0, true}, &lighting);
  ASSERT_TRUE(kept.kept);
  EXPECT_EQ(ReadBack(EntryPath("20261213-053107-defaults", ".lighting")),
            Bytes(lighting.blocks.begin(), lighting.blocks.end()));
  EXPECT_EQ(ReadBack(EntryPath("20261213-053107-defaults", ".colour0")), *lighting.colour_files[0]);
  EXPECT_FALSE(fs::exists(EntryPath("20261213-053107-defaults", ".colour1")));
  EXPECT_TRUE(fs::exists(EntryPath("20261213-053107-defaults", ".colour2")));
  // ReadLighting rebuilds the same HistoryLighting from the .lighting and .colourN files, with
  // slot 1 read back as absent.
  EXPECT_EQ(keeper.ReadLighting(kept.stem), lighting);
  ASSERT_EQ(keeper.List().size(), 1u);
  EXPECT_TRUE(keeper.List()[0].has_lighting);

  // A lighting file of the wrong size is no lighting to restore.
  WriteBytes(EntryPath("20261213-053107-defaults", ".lighting"), Bytes(lighting::kMirrorSize - 1, 0));
  EXPECT_FALSE(keeper.ReadLighting(kept.stem).has_value());
  EXPECT_FALSE(keeper.List()[0].has_lighting);

  EXPECT_TRUE(keeper.Delete(kept.stem));
  // Delete removes the settings, summary, lighting and colour files together, so nothing is left
  // in the folder.
  EXPECT_TRUE(fs::is_empty(History()));
}

TEST_F(HistoryFolder, ExportCopiesTheEntryAndRefusesWhatIsNoEntry) {
  HistoryKeeper keeper = MakeKeeper(disk);
  const Bytes settings = SettingsBytes(9);
  const HistoryKeepResult kept = keeper.Keep(HistoryAction::Apply, settings, ChangeSummary{}, nullptr);
  const std::u16string target = temp.File("copy.fwc");
  // Export writes the entry's bytes to a path outside the history folder.
  EXPECT_TRUE(keeper.Export(kept.stem, target));
  EXPECT_EQ(ReadBack(fs::path(target)), settings);
  // A stem that names something outside the folder's entries is refused, not followed.
  EXPECT_FALSE(keeper.Export(u"../copy", temp.File("other.fwc")));
  EXPECT_FALSE(keeper.Delete(u"../copy"));
  EXPECT_TRUE(fs::exists(fs::path(target)));
}

// The machine's file system, except that nothing under one folder can be written.
class ReadOnlyFolderFs final : public platform::FileSystem {
 public:
  // Forwards every call to the real file system except WriteFileReplacing.
  explicit ReadOnlyFolderFs(std::u16string folder) : folder_(std::move(folder)) {}
  bool Exists(const std::u16string& p) const override { return real_.Exists(p); }
  bool FileExists(const std::u16string& p) const override { return real_.FileExists(p); }
  bool CreateFolder(const std::u16string& p) override { return real_.CreateFolder(p); }
  int ReadWholeFile(const std::u16string& p, std::uint64_t max, Bytes& out) const override {
    return real_.ReadWholeFile(p, max, out);
  }
  int ReadFileStart(const std::u16string& p, std::size_t count, Bytes& out) const override {
    return real_.ReadFileStart(p, count, out);
  }
  std::optional<std::vector<platform::FolderFile>> ListFiles(const std::u16string& f) const override {
    return real_.ListFiles(f);
  }
  bool WriteFileReplacing(const std::u16string& p, std::span<const std::uint8_t> b) override {
    // Counts every write attempt, the refused ones too.
    ++writes;
    // A prefix match on the folder path. CreateFolder still works, so the History folder exists
    // and the test can check that it is empty.
    if (p.starts_with(folder_)) return false;
    return real_.WriteFileReplacing(p, b);
  }
  bool RemoveFile(const std::u16string& p) override { return real_.RemoveFile(p); }
  int writes = 0;

 private:
  std::u16string folder_;
  platform::FileSystem& real_ = platform::PortableFileSystem();
};

// The first failing Keep sets first_refusal and the second does not. Neither leaves any file in
// the folder, and List stays empty.
TEST_F(HistoryFolder, AnUnwritableFolderIsReportedOnceAndLeavesNoHalfEntry) {
  ReadOnlyFolderFs files(History().u16string());
  HistoryKeeper keeper = MakeKeeper(files);
  const HistoryKeepResult first =
      keeper.Keep(HistoryAction::Apply, SettingsBytes(1), ChangeSummary{}, nullptr);
  EXPECT_FALSE(first.kept);
  EXPECT_TRUE(first.first_refusal);
  const HistoryKeepResult second =
      keeper.Keep(HistoryAction::Import, SettingsBytes(1), ChangeSummary{}, nullptr);
  EXPECT_FALSE(second.kept);
  EXPECT_FALSE(second.first_refusal);
  EXPECT_TRUE(fs::is_empty(History()));
  EXPECT_TRUE(keeper.List().empty());
}

TEST_F(HistoryFolder, ACompanionThatCannotBeWrittenTakesTheEntryBack) {
  // The lighting file is refused: the summary already written goes again, and no entry stays.
  class RefuseLighting final : public platform::FileSystem {
   public:
    bool Exists(const std::u16string& p) const override { return real.Exists(p); }
    bool FileExists(const std::u16string& p) const override { return real.FileExists(p); }
    bool CreateFolder(const std::u16string& p) override { return real.CreateFolder(p); }
    int ReadWholeFile(const std::u16string& p, std::uint64_t m, Bytes& o) const override {
      return real.ReadWholeFile(p, m, o);
    }
    std::optional<std::vector<platform::FolderFile>> ListFiles(const std::u16string& f) const override {
      return real.ListFiles(f);
    }
    bool WriteFileReplacing(const std::u16string& p, std::span<const std::uint8_t> b) override {
      // Only the .lighting write fails. The settings and summary writes before it succeed, so Keep
      // must remove them through RemoveFile.
      return !p.ends_with(u".lighting") && real.WriteFileReplacing(p, b);
    }
    bool RemoveFile(const std::u16string& p) override { return real.RemoveFile(p); }
    platform::FileSystem& real = platform::PortableFileSystem();
  } files;
  HistoryKeeper keeper = MakeKeeper(files);
  // A default HistoryLighting is enough, since its write is refused whatever it holds.
  const HistoryLighting lighting;
  const HistoryKeepResult kept =
      keeper.Keep(HistoryAction::Defaults, SettingsBytes(1), ChangeSummary{}, &lighting);
  EXPECT_FALSE(kept.kept);
  EXPECT_TRUE(kept.first_refusal);
  // The rollback leaves nothing behind, and the failure still counts as the first refusal, as with
  // an unwritable folder.
  EXPECT_TRUE(fs::is_empty(History()));
}

TEST_F(HistoryFolder, NoUserFolderIsRefusedAsUnwritable) {
  // An empty user folder: Keep is refused as unwritable, and List finds nothing.
  HistoryKeeper keeper(disk, [] { return std::u16string(); }, [this] { return now; });
  const HistoryKeepResult kept =
      keeper.Keep(HistoryAction::Apply, SettingsBytes(1), ChangeSummary{}, nullptr);
  EXPECT_FALSE(kept.kept);
  EXPECT_TRUE(kept.first_refusal);
  EXPECT_TRUE(keeper.List().empty());
}

}  // namespace
}  // namespace vendrel::store
