// The per-key colour files: value texts and their lenient reading, the sections and keys a slot
// lives in, separate files per profile, the copy of the factory template, and files the program
// folder does not let the user write.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "lighting/colour_file.h"
#include "platform/file_system.h"
#include "platform/ini_profile_file.h"
#include "support/memory_ini_profile.h"
#include "support/refusing_file_system.h"
#include "support/temp_folder.h"

namespace vendrel::lighting {
namespace {

namespace fs = std::filesystem;

// Gives gtest readable failure output. Each channel is cast to int so that a byte-sized channel
// prints as a number and not as a character.
std::ostream& operator<<(std::ostream& os, const KeyColour& k) {
  return os << "(" << int(RedOf(k.colour)) << "," << int(GreenOf(k.colour)) << ","
            << int(BlueOf(k.colour)) << (k.follows_base ? " follows)" : " own)");
}

// Keeps the low byte of each unit, which is enough for the ASCII texts of the failure messages.
std::string Narrow(const std::u16string& s) { return {s.begin(), s.end()}; }

constexpr Colour kBlue = MakeColour(0, 0, 255);
constexpr Colour kGreen = MakeColour(0, 255, 0);

// ---- Value texts -------------------------------------------------------------------------

struct KeyTextCase {
  const char16_t* text;
  KeyColour expected;
};

// Each number is held to 0..255, and any nonzero fourth number means the key follows the base
// colour. Reading stops at the first non-number, and later fields read as 0: "5,x,9,1" gives
// (5,0,0) and does not follow. A text with no leading number reads as red that follows, the same
// as a missing key.
TEST(ColourTextTest, KeyValuesReadLenientlyAndNeverFail) {
  const KeyTextCase cases[] = {
      {u"0,0,255,0", {kBlue, false}},
      {u"10,20,30,1", {MakeColour(10, 20, 30), true}},
      {u"1,2,3,-1", {MakeColour(1, 2, 3), true}},  // any f but 0 follows
      {u"1,2,3,7", {MakeColour(1, 2, 3), true}},
      {u"300,-4,255,1", {MakeColour(255, 0, 255), true}},  // held to 0..255, not wrapped
      {u"256,511,-1,0", {MakeColour(255, 255, 0), false}},
      {u" 7 , 8 ,\t9 , 0", {MakeColour(7, 8, 9), false}},
      {u"+5,0,0,1", {MakeColour(5, 0, 0), true}},
      {u"0,0,255", {kBlue, false}},  // missing f reads as 0
      {u"12", {MakeColour(12, 0, 0), false}},
      {u"5,x,9,1", {MakeColour(5, 0, 0), false}},  // stops at the first non-number
      {u"5;6;7;1", {MakeColour(5, 0, 0), false}},
      {u"1,2,3,4,5", {MakeColour(1, 2, 3), true}},  // extra numbers are ignored
      {u"99999999999999999999,0,0,1", {kRed, true}},
      {u"-99999999999999999999,0,0,0", {kBlack, false}},
      {u"9,9,9,99999999999999999999", {MakeColour(9, 9, 9), true}},
      {u"", {kRed, true}},  // no number at all reads like a missing key
      {u"abc", {kRed, true}},
      {u",1,2,3", {kRed, true}},
      {u"-", {kRed, true}},
  };
  for (const auto& c : cases) {
    // The text is printed as well, so a failed row can be told apart from the others.
    EXPECT_EQ(ParseKeyColour(c.text), c.expected) << Narrow(c.text);
  }
}

struct RgbTextCase {
  const char16_t* text;
  Colour expected;
};

// Same lenient rules as key values, but a text with no number reads as black, and fields are not
// clamped into a follow flag: "1000,-20,40" gives (255,0,40).
TEST(ColourTextTest, RgbValuesReadLenientlyAndNeverFail) {
  const RgbTextCase cases[] = {
      {u"0,0,0", kBlack},
      {u"1,2,3", MakeColour(1, 2, 3)},
      {u"255,128,0", MakeColour(255, 128, 0)},
      {u"1000,-20,40", MakeColour(255, 0, 40)},
      {u"1,2", MakeColour(1, 2, 0)},
      {u"9", MakeColour(9, 0, 0)},
      {u"4,5,6,7", MakeColour(4, 5, 6)},
      {u"red", kBlack},
      {u"", kBlack},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseRgb(c.text), c.expected) << Narrow(c.text);
  }
}

// Each key colour is written as "r,g,b,f" with f only 0 or 1, and both forms read back to the same
// value.
TEST(ColourTextTest, WrittenTextsReadBackTheSameColour) {
  const KeyColour keys[] = {{kBlack, false}, {kRed, true}, {MakeColour(1, 22, 255), false},
                            {MakeColour(255, 255, 255), true}, {kBlue, true}};
  const std::u16string expected[] = {u"0,0,0,0", u"255,0,0,1", u"1,22,255,0", u"255,255,255,1",
                                     u"0,0,255,1"};
  for (std::size_t i = 0; i < std::size(keys); ++i) {
    EXPECT_EQ(FormatKeyColour(keys[i]), expected[i]);
    EXPECT_EQ(ParseKeyColour(FormatKeyColour(keys[i])), keys[i]) << i;
    // The RGB text is the key text without its last comma field.
    EXPECT_EQ(FormatRgb(keys[i].colour), expected[i].substr(0, expected[i].rfind(u',')));
    EXPECT_EQ(ParseRgb(FormatRgb(keys[i].colour)), keys[i].colour) << i;
  }
}

// ---- Values through the profile strings ------------------------------------------------------

class MemoryColourFileTest : public ::testing::Test {
 protected:
  testing::MemoryIniProfile ini;
  // The prefix is a full path without the profile number or the extension.
  ColourFile file{ini, platform::PortableFileSystem(), u"/skins/UserDengColor_"};
};

TEST_F(MemoryColourFileTest, PathIsPrefixProfileAndExtension) {
  EXPECT_EQ(file.Path(0), u"/skins/UserDengColor_0.userd");
  EXPECT_EQ(file.Path(2), u"/skins/UserDengColor_2.userd");
  // The template's file is profile number 3.
  EXPECT_EQ(file.Path(kTemplateProfile), u"/skins/UserDengColor_3.userd");
}

struct SlotTextCase {
  const char16_t* text;
  int expected;
};

// Leading spaces are skipped and trailing junk is ignored. Anything negative, including a negative
// overflow, reads as 0, while a positive overflow is held at INT_MAX.
TEST_F(MemoryColourFileTest, ActiveSlotIsKeptAsReadButNeverNegative) {
  const SlotTextCase cases[] = {
      {u"0", 0},   {u"7", 7},     {u"12", 12}, {u" 4", 4},  {u"3abc", 3},
      {u"-3", 0},  {u"abc", 0},   {u"", 0},    {u"-99999999999", 0},
      {u"99999999999", INT_MAX},
  };
  for (const auto& c : cases) {
    // The memory profile keys values by section and key only, so the profile number chosen has no
    // effect here.
    ini.values[{u"PRESENTMODE", u"mode"}] = c.text;
    EXPECT_EQ(file.ReadActiveSlot(1), c.expected) << Narrow(c.text);
  }
}

struct ToolTextCase {
  const char16_t* text;
  int expected;
};

TEST_F(MemoryColourFileTest, ToolIsOneOnlyForOne) {
  // Only exactly 1, after leading spaces, means 1; 2 and -1 both read as 0.
  const ToolTextCase cases[] = {{u"1", 1}, {u"0", 0}, {u"2", 0}, {u"-1", 0}, {u"x", 0}, {u" 1", 1}};
  for (const auto& c : cases) {
    ini.values[{u"Mode5", u"tool"}] = c.text;
    EXPECT_EQ(file.ReadSlotSettings(0, 5).tool, c.expected) << Narrow(c.text);
  }
}

TEST_F(MemoryColourFileTest, EachValueGoesToItsSectionAndKeyInOrder) {
  // The active slot goes to PRESENTMODE/mode, slot names go to MODENAME under the slot number, and
  // slot settings go to Mode<slot> as tool, jcolor and color, in that order. Key colours go to
  // Mode<slot> under the LED number.
  file.WriteActiveSlot(0, 4);
  file.WriteSlotName(0, 4, u"Night");
  file.WriteSlotSettings(0, 3, SlotSettings{1, MakeColour(1, 2, 3), MakeColour(4, 5, 6)});
  file.WriteKeyColour(0, 3, 64, KeyColour{MakeColour(7, 8, 9), false});
  file.WriteKeyColour(0, 12, 110, KeyColour{kBlue, true});
  using W = testing::MemoryIniProfile::Write;
  const std::vector<W> expected = {
      {u"PRESENTMODE", u"mode", u"4"},      {u"MODENAME", u"4", u"Night"},
      {u"Mode3", u"tool", u"1"},            {u"Mode3", u"jcolor", u"1,2,3"},
      {u"Mode3", u"color", u"4,5,6"},       {u"Mode3", u"64", u"7,8,9,0"},
      {u"Mode12", u"110", u"0,0,255,1"},
  };
  // The writes are recorded in call order, so this also fixes the order within one slot's
  // settings.
  EXPECT_EQ(ini.writes, expected);
  EXPECT_EQ(file.ReadActiveSlot(0), 4);
  EXPECT_EQ(file.ReadSlotName(0, 4), u"Night");
  EXPECT_EQ(file.ReadSlotSettings(0, 3), (SlotSettings{1, MakeColour(1, 2, 3), MakeColour(4, 5, 6)}));
  EXPECT_EQ(file.ReadKeyColour(0, 3, 64), (KeyColour{MakeColour(7, 8, 9), false}));
  EXPECT_EQ(file.ReadKeyColour(0, 12, 110), (KeyColour{kBlue, true}));
}

// ---- Real files ---------------------------------------------------------------------------

class ColourFileTest : public ::testing::Test {
 protected:
  void WriteRaw(int profile, const std::string& text) {
    // Binary mode keeps the \r\n line ends exactly as written.
    std::ofstream out(fs::path(file.Path(profile)), std::ios::binary);
    out << text;
  }
  std::string ReadRaw(int profile) const {
    std::ifstream in(fs::path(file.Path(profile)), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  bool Exists(int profile) const { return fs::exists(fs::path(file.Path(profile))); }

  testing::TempFolder folder;
  platform::IniFileProfile ini{platform::PortableFileSystem()};
  // Each profile's file sits in the temporary folder under this prefix.
  ColourFile file{ini, platform::PortableFileSystem(), folder.File("UserDengColor_")};
};

TEST_F(ColourFileTest, MissingFileReadsAsDefaults) {
  EXPECT_EQ(file.ReadActiveSlot(0), 0);
  // A missing slot name reads as the text "0", not as an empty string.
  for (int slot = 0; slot < kSlotCount; ++slot) EXPECT_EQ(file.ReadSlotName(0, slot), u"0") << slot;
  // Missing slot settings read as tool 0 with both colours black.
  EXPECT_EQ(file.ReadSlotSettings(0, 0), (SlotSettings{0, kBlack, kBlack}));
  EXPECT_EQ(file.ReadKeyColour(0, 0, 64), (KeyColour{kRed, true}));
  EXPECT_FALSE(Exists(0));  // reading creates nothing
}

TEST_F(ColourFileTest, ValuesWrittenByHandAreRead) {
  WriteRaw(1,
           "[PRESENTMODE]\r\nmode=12\r\n[MODENAME]\r\n2=Work\r\n"
           "[Mode12]\r\ntool=1\r\njcolor=0,255,0\r\ncolor=0,0,255\r\n64=0,0,255,0\r\n"
           "[Mode0]\r\n64=9,9,9,1\r\n");
  EXPECT_EQ(file.ReadActiveSlot(1), 12);
  EXPECT_EQ(file.ReadSlotName(1, 2), u"Work");
  EXPECT_EQ(file.ReadSlotName(1, 3), u"0");
  EXPECT_EQ(file.ReadSlotSettings(1, 12), (SlotSettings{1, MakeColour(0, 255, 0), kBlue}));
  EXPECT_EQ(file.ReadKeyColour(1, 12, 64), (KeyColour{kBlue, false}));
  // LED 65 has no entry in Mode12, so it reads as the red default that follows.
  EXPECT_EQ(file.ReadKeyColour(1, 12, 65), (KeyColour{kRed, true}));
  EXPECT_EQ(file.ReadKeyColour(1, 0, 64), (KeyColour{MakeColour(9, 9, 9), true}));
}

TEST_F(ColourFileTest, EachProfileHasItsOwnFile) {
  file.WriteSlotName(0, 1, u"Zero");
  // Writing profile 2 leaves profile 1 without a file at all.
  file.WriteKeyColour(2, 1, 64, KeyColour{kBlue, false});
  EXPECT_EQ(file.ReadSlotName(0, 1), u"Zero");
  EXPECT_EQ(file.ReadSlotName(1, 1), u"0");
  EXPECT_EQ(file.ReadSlotName(2, 1), u"0");
  EXPECT_EQ(file.ReadKeyColour(2, 1, 64), (KeyColour{kBlue, false}));
  EXPECT_EQ(file.ReadKeyColour(0, 1, 64), (KeyColour{kRed, true}));
  EXPECT_TRUE(Exists(0));
  EXPECT_FALSE(Exists(1));
  EXPECT_TRUE(Exists(2));
}

TEST_F(ColourFileTest, SlotNamesCannotBreakTheFile) {
  // The name is cut at its first line break, so the text after it can never become a section or a
  // key.
  file.WriteSlotName(0, 1, u"Game\r\n[Mode9]\r\ntool=1");
  file.WriteSlotName(0, 2, u"Line\n5=break");
  const std::u16string long_name(300, u'n');
  file.WriteSlotName(0, 3, long_name);
  EXPECT_EQ(file.ReadSlotName(0, 1), u"Game");
  EXPECT_EQ(file.ReadSlotName(0, 2), u"Line");
  // A long name is kept only up to kMaxValueChars.
  EXPECT_EQ(file.ReadSlotName(0, 3), long_name.substr(0, kMaxValueChars));
  // The name's tail was never written, so Mode9 has no tool and MODENAME has no key 5.
  EXPECT_EQ(file.ReadSlotSettings(0, 9).tool, 0);
  EXPECT_EQ(file.ReadSlotName(0, 5), u"0");
}

// Every key of a slot read in one go gives what the keys read one by one give.
void ExpectKeysReadTogetherAsOneByOne(const ColourFile& file, int profile, int slot) {
  std::vector<int> leds;
  // LEDs 0 to 129 are read, with 64 asked twice, so the batch must keep duplicates and request
  // order.
  for (int led = 0; led < 130; ++led) leds.push_back(led);
  leds.push_back(64);  // asked twice
  const std::vector<KeyColour> together = file.ReadKeyColours(profile, slot, leds);
  // The batch returns one entry per requested LED, in the same order.
  ASSERT_EQ(together.size(), leds.size());
  for (std::size_t i = 0; i < leds.size(); ++i) {
    EXPECT_EQ(together[i], file.ReadKeyColour(profile, slot, leds[i])) << "led " << leds[i];
  }
}

TEST_F(ColourFileTest, KeysReadTogetherReadAsOneByOne) {
  // These files hold odd content: spaced and out-of-range fields, a quoted value, a lowercase
  // section, a byte-order mark, a duplicate key and a commented key. The test asserts no
  // particular value for them, only that batch and single reads agree.
  const char* const files[] = {
      nullptr,  // no file
      "",
      "[Mode2]\r\n64=0,0,255,0\r\n65= 7 , 8 ,9\r\n66=300,-4,5,2\r\n67=x\r\n"
      "68=\"1,2,3,0\"\r\n[mode2]\r\n69=4,4,4,0\r\n[Mode3]\r\n70=1,1,1,0\r\n",
      "\xEF\xBB\xBF[MODE2]\r\n70=5,6,7,0\r\n70=9,9,9,1\r\n; 71=1,1,1,0\r\n",
  };
  for (const char* text : files) {
    SCOPED_TRACE(text == nullptr ? "no file" : text);
    // Each file starts from scratch, so nothing carries over from the previous case.
    fs::remove(fs::path(file.Path(0)));
    if (text != nullptr) WriteRaw(0, text);
    ExpectKeysReadTogetherAsOneByOne(file, 0, 2);
    // No file has a Mode5 section, so slot 5 checks the defaults path.
    ExpectKeysReadTogetherAsOneByOne(file, 0, 5);
  }
}

struct TemplateCase {
  const char* name;
  bool template_present;
  std::string template_text;
};

TEST_F(ColourFileTest, ResetCopiesTheTemplateOrLeavesAnEmptyFile) {
  // One byte over the limit.
  const std::string big(kMaxTemplateSize + 1, ';');
  const TemplateCase cases[] = {
      {"template", true, "[PRESENTMODE]\r\nmode=2\r\n[Mode2]\r\n64=0,0,255,0\r\n"},
      {"empty template", true, ""},
      {"no template", false, ""},
      {"oversized template", true, big},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(fs::path(file.Path(kTemplateProfile)));
    if (c.template_present) WriteRaw(kTemplateProfile, c.template_text);
    WriteRaw(1, "[PRESENTMODE]\r\nmode=5\r\n[Mode2]\r\n64=1,1,1,1\r\n");
    WriteRaw(2, "[PRESENTMODE]\r\nmode=7\r\n");
    EXPECT_EQ(file.ReadActiveSlot(1), 5);  // the old file is known before the reset

    file.ResetFromTemplate(1);

    // The template is copied byte for byte only if it exists and fits within kMaxTemplateSize;
    // otherwise the profile is left as an empty file.
    const bool copied = c.template_present && c.template_text.size() <= kMaxTemplateSize;
    EXPECT_TRUE(Exists(1));
    EXPECT_EQ(ReadRaw(1), copied ? c.template_text : std::string());
    // An empty template is copied, yet it reads just like defaults.
    const bool from_template = copied && !c.template_text.empty();
    EXPECT_EQ(file.ReadActiveSlot(1), from_template ? 2 : 0);
    const KeyColour key = from_template ? KeyColour{kBlue, false} : KeyColour{kRed, true};
    EXPECT_EQ(file.ReadKeyColour(1, 2, 64), key);
    // The reset neither creates nor changes the template, and the other profile's file stays the
    // same.
    EXPECT_EQ(Exists(kTemplateProfile), c.template_present);
    if (c.template_present) EXPECT_EQ(ReadRaw(kTemplateProfile), c.template_text);
    EXPECT_EQ(ReadRaw(2), "[PRESENTMODE]\r\nmode=7\r\n");
  }
}

TEST_F(ColourFileTest, TheTemplateIsNeverReset) {
  const std::string text = "[PRESENTMODE]\r\nmode=3\r\n";
  WriteRaw(kTemplateProfile, text);
  // Resetting the template's own profile leaves its file as it was.
  file.ResetFromTemplate(kTemplateProfile);
  EXPECT_EQ(ReadRaw(kTemplateProfile), text);
}

// ---- A program folder that refuses writes -----------------------------------------------------

class UnwritableColourFileTest : public ColourFileTest {
 protected:
  UnwritableColourFileTest() {
    // Both profiles start from the same disk text, but only profile 1's path is refused.
    WriteRaw(kRefused, kOnDisk);
    WriteRaw(kWritable, kOnDisk);
    files.refused.insert(unwritable.Path(kRefused));
  }

  static constexpr int kRefused = 1;
  static constexpr int kWritable = 2;
  static constexpr const char* kOnDisk =
      "[PRESENTMODE]\r\nmode=2\r\n[MODENAME]\r\n2=Disk\r\n"
      "[Mode2]\r\ntool=0\r\njcolor=1,1,1\r\ncolor=2,2,2\r\n64=3,3,3,1\r\n";
  testing::RefusingFileSystem files;
  platform::IniFileProfile refusing_ini{files};
  // Unlike the fixture's file object, this one reads and writes through the refusing file system.
  ColourFile unwritable{refusing_ini, files, folder.File("UserDengColor_")};
};

struct RefusedWriteCase {
  const char* name;
  // Capture-free lambdas convert to these function pointers, so each row carries its own write and
  // check.
  bool (*write)(ColourFile&, int profile);
  bool (*reads_new_value)(const ColourFile&, int profile);
};

TEST_F(UnwritableColourFileTest, ARefusedWriteFailsLeavesTheFileAndIsReadBackForTheSession) {
  const RefusedWriteCase cases[] = {
      {"active slot", [](ColourFile& f, int p) { return f.WriteActiveSlot(p, 7); },
       [](const ColourFile& f, int p) { return f.ReadActiveSlot(p) == 7; }},
      {"slot name", [](ColourFile& f, int p) { return f.WriteSlotName(p, 2, u"Night"); },
       [](const ColourFile& f, int p) { return f.ReadSlotName(p, 2) == u"Night"; }},
      {"slot settings",
       [](ColourFile& f, int p) {
         return f.WriteSlotSettings(p, 2, SlotSettings{1, kBlue, MakeColour(9, 8, 7)});
       },
       [](const ColourFile& f, int p) {
         return f.ReadSlotSettings(p, 2) == SlotSettings{1, kBlue, MakeColour(9, 8, 7)};
       }},
      {"key colour", [](ColourFile& f, int p) { return f.WriteKeyColour(p, 2, 64, {kBlue, false}); },
       [](const ColourFile& f, int p) { return f.ReadKeyColour(p, 2, 64) == KeyColour{kBlue, false}; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both files are restored and a fresh session is built each round, so a value kept by an
    // earlier round cannot leak into this one.
    WriteRaw(kRefused, kOnDisk);
    WriteRaw(kWritable, kOnDisk);
    ColourFile session{refusing_ini, files, folder.File("UserDengColor_")};

    // The refused write reports failure and leaves the disk bytes unchanged.
    EXPECT_FALSE(c.write(session, kRefused));
    EXPECT_EQ(ReadRaw(kRefused), kOnDisk);
    // The session still reads back the refused value for as long as it lives.
    EXPECT_TRUE(c.reads_new_value(session, kRefused)) << "the change is lost for the session";
    ExpectKeysReadTogetherAsOneByOne(session, kRefused, 2);
    // The kept value belongs to the refused profile's file only.
    EXPECT_FALSE(c.reads_new_value(session, kWritable)) << "kept for another profile's file";

    EXPECT_TRUE(c.write(session, kWritable));
    EXPECT_NE(ReadRaw(kWritable), kOnDisk);
    EXPECT_TRUE(c.reads_new_value(session, kWritable));
  }
}

TEST_F(UnwritableColourFileTest, AValueKeptOnlyUntilTheFileTakesAWrite) {
  // Only the written key is kept; key 65 and the slot name still come from the file.
  EXPECT_FALSE(unwritable.WriteKeyColour(kRefused, 2, 64, {kBlue, false}));
  EXPECT_EQ(unwritable.ReadKeyColour(kRefused, 2, 65), (KeyColour{kRed, true}))
      << "a key never written reads from the file";
  EXPECT_EQ(unwritable.ReadSlotName(kRefused, 2), u"Disk");

  files.refused.clear();  // the user was given the right to write the file
  // Once the file takes a write, the session's kept value no longer stands over what the file
  // holds.
  EXPECT_TRUE(unwritable.WriteKeyColour(kRefused, 2, 64, {kGreen, true}));
  EXPECT_EQ(unwritable.ReadKeyColour(kRefused, 2, 64), (KeyColour{kGreen, true}));
  // From now on the file is the truth: a change made to it outside the program shows.
  WriteRaw(kRefused, "[Mode2]\r\n64=5,5,5,0\r\n");
  EXPECT_EQ(unwritable.ReadKeyColour(kRefused, 2, 64), (KeyColour{MakeColour(5, 5, 5), false}));
}

struct RefusedResetCase {
  const char* name;
  bool template_present;
  int slot;          // the active slot the profile then reads
  KeyColour key_64;  // key 64 of slot 2
};

TEST_F(UnwritableColourFileTest, ARefusedResetReadsAsTheTemplateForTheSession) {
  const RefusedResetCase cases[] = {
      {"template", true, 4, {MakeColour(0, 9, 0), false}},
      {"no template", false, 0, {kRed, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The template is removed first, so the "no template" case really has none.
    fs::remove(fs::path(file.Path(kTemplateProfile)));
    if (c.template_present) WriteRaw(kTemplateProfile, "[PRESENTMODE]\r\nmode=4\r\n[Mode2]\r\n64=0,9,0,0\r\n");
    ColourFile session{refusing_ini, files, folder.File("UserDengColor_")};
    // This name is refused before the reset, so the reset must discard it as well.
    EXPECT_FALSE(session.WriteSlotName(kRefused, 2, u"Mine"));

    // The refused reset leaves the disk alone, while the session reads as if the template had been
    // copied, or as defaults when there is no template.
    EXPECT_FALSE(session.ResetFromTemplate(kRefused));

    EXPECT_EQ(ReadRaw(kRefused), kOnDisk);
    EXPECT_EQ(session.ReadActiveSlot(kRefused), c.slot);
    EXPECT_EQ(session.ReadKeyColour(kRefused, 2, 64), c.key_64);
    EXPECT_EQ(session.ReadSlotName(kRefused, 2), u"0") << "a name from before the reset survived it";
    ExpectKeysReadTogetherAsOneByOne(session, kRefused, 2);
    // The writable profile's real reset must give the same active slot the refused one shows.
    EXPECT_TRUE(session.ResetFromTemplate(kWritable));
    EXPECT_EQ(session.ReadActiveSlot(kWritable), c.slot);

    // A change after the refused reset stands over the template, even once the file takes writes.
    EXPECT_FALSE(session.WriteKeyColour(kRefused, 2, 65, {kBlue, false}));
    files.refused.clear();
    EXPECT_TRUE(session.WriteKeyColour(kRefused, 2, 66, {kBlue, true}));
    EXPECT_EQ(session.ReadKeyColour(kRefused, 2, 65), (KeyColour{kBlue, false}));
    EXPECT_EQ(session.ReadKeyColour(kRefused, 2, 66), (KeyColour{kBlue, true}));
    EXPECT_EQ(session.ReadKeyColour(kRefused, 2, 64), c.key_64) << "read from the replaced file";
    ExpectKeysReadTogetherAsOneByOne(session, kRefused, 2);
    // The refusal and the disk text are restored for the next case.
    files.refused.insert(session.Path(kRefused));
    WriteRaw(kRefused, kOnDisk);
  }
}

}  // namespace
}  // namespace vendrel::lighting
