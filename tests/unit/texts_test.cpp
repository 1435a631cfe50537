// Language texts: built-in values, the choice of section, lookups and the checked formatting of
// texts that come from an editable file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/ini_profile_file.h"
#include "texts/language_file.h"
#include "texts/language_texts.h"
#include "texts/text_table.h"

namespace vendrel::texts {
namespace {

namespace fs = std::filesystem;

// Cuts each UTF-16 unit to one char, so only ASCII text such as key names prints as written; used
// to label failures.
std::string Narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

// A table built without loading anything answers each key with its built-in text, odd spacing,
// leading backslash and empty value included. TextKeyName gives the enumerator's spelling
// unchanged, misspellings and mixed case too, because LoadTexts asks the language file for exactly
// that name.
TEST(TextTableTest, BuiltInValuesBeforeLoading) {
  const TextTable t;
  const struct {
    TextKey key;
    std::u16string value;
  } cases[] = {
      {TextKey::UNKNOWN_KEY, u"Unknown Key: %03x"},
      {TextKey::MACRO_ERR_MAX, u"The maximum number of macro: %d   "},
      {TextKey::KEY_PROMPT_SET, u"Keys, Set: "},
      {TextKey::PROFILE_NEW, u"\\The new contextual  mode"},
      {TextKey::MAIN_BUTTON_KORVEL_VER, u""},
      {TextKey::FUNC_KEY_DESC11, u"Zoom+"},
      {TextKey::MAIN_BOX_CAPTION, u"Corvasse Vendrel Gaming Keyboard"},
      {TextKey::MAIN_NO_DEVICE_PROMPT,
       u"Device is not detected\uFF0Cthe key settings can not be displayed! "},
      {TextKey::EXTRA_MACRO_TOO_LONG,
       u"Macro space exceeds the hardware space.\r\n Please reduce the number of macros or macro "
       u"action number\uFF0Cand then download."},
  };
  // The key's number labels a failing case.
  for (const auto& c : cases) EXPECT_EQ(t.Text(c.key), c.value) << int(c.key);
  EXPECT_EQ(TextKeyName(TextKey::MEDIA_Next_TRACK_5), u"MEDIA_Next_TRACK_5");
  EXPECT_EQ(TextKeyName(TextKey::PROFILE_SEELCT_PROMPT2), u"PROFILE_SEELCT_PROMPT2");
  EXPECT_EQ(TextKeyName(TextKey::MAIN_BOX_CAPTION), u"MAIN_BOX_CAPTION");
}

// Longer texts are cut to kMaxTextLength units; the 300-unit file value read later comes back as
// 259 units, which is this limit.
TEST(TextTableTest, SlotsAreCutAt259) {
  TextTable t;
  t.Set(TextKey::MAIN_CAPTION, std::u16string(400, u'x'));
  EXPECT_EQ(t.Text(TextKey::MAIN_CAPTION).size(), kMaxTextLength);
}

// %03x of 0x5A pads to "05a" in lower case, while 0x1301 needs four digits because the width is
// only a minimum. %-4d pads 7 on the right, %4d puts spaces before -7, and %04d puts the zeros
// after the sign, giving "-007". %% becomes one percent sign and takes no argument.
TEST(FormatTest, FillsSupportedConversions) {
  const struct {
    std::u16string format;
    std::initializer_list<FormatArg> args;
    std::u16string expected;
  } cases[] = {
      {u"max: %d", {std::int64_t{100}}, u"max: 100"},
      {u"%03x", {std::int64_t{0x5A}}, u"05a"},
      {u"%03x", {std::int64_t{0x1301}}, u"1301"},
      {u"%X|%-4d|%4d|%04d", {std::int64_t{255}, std::int64_t{7}, std::int64_t{-7}, std::int64_t{-7}},
       u"FF|7   |  -7|-007"},
      {u"path: \n  %s", {std::u16string_view(u"C:\\a b.fwc")}, u"path: \n  C:\\a b.fwc"},
      {u"%s%d", {std::u16string_view(u"Macro"), std::int64_t{5}}, u"Macro5"},
      {u"100%% sure", {}, u"100% sure"},
  };
  for (const auto& c : cases) {
    std::u16string out;
    // ASSERT ends the test at the first refused format; the format's length tells which case it
    // was.
    ASSERT_TRUE(FormatChecked(c.format, c.args, out)) << int(c.format.size());
    EXPECT_EQ(out, c.expected);
  }
}

// A refused format must leave the output as it was, so a caller never shows a half-filled text.
// Refusal covers conversions that could write memory or read past the arguments, unsupported
// forms, a count mismatch in either direction, an argument of the wrong type, and a percent sign
// with nothing after it.
TEST(FormatTest, RefusesWhatItCannotFillSafely) {
  const struct {
    const char* fault;
    std::u16string format;
    std::initializer_list<FormatArg> args;
  } cases[] = {
      {"%n writes memory", u"%n", {std::int64_t{1}}},
      {"pointer", u"%p", {std::int64_t{1}}},
      {"precision", u"%.3d", {std::int64_t{1}}},
      {"star width", u"%*d", {std::int64_t{1}}},
      {"huge width", u"%999999d", {std::int64_t{1}}},
      {"length modifier", u"%ld", {std::int64_t{1}}},
      {"more conversions than arguments", u"%d %d", {std::int64_t{1}}},
      {"more arguments than conversions", u"%d", {std::int64_t{1}, std::int64_t{2}}},
      {"text where a number is due", u"%s", {std::int64_t{1}}},
      {"number where a text is due", u"%d", {std::u16string_view(u"x")}},
      {"lone percent at the end", u"50%", {}},
  };
  for (const auto& c : cases) {
    std::u16string out = u"unchanged";
    EXPECT_FALSE(FormatChecked(c.format, c.args, out)) << c.fault;
    EXPECT_EQ(out, u"unchanged") << c.fault;
  }
}

// Format fills the stored text only when its conversions match those of the key's built-in text;
// otherwise it returns the text as stored. A translation keeping %d is filled, but "max %s"
// against a built-in %d is shown as it stands. %x is accepted where the built-in has %03x, so 0x5A
// gives "?5a". A "%s" under a key whose built-in has no conversion is not filled, even with no
// arguments.
TEST(FormatTest, TextWithOtherConversionsThanBuiltInIsShownUnformatted) {
  const struct {
    const char* what;
    TextKey key;
    std::u16string text;
    std::initializer_list<FormatArg> args;
    std::u16string shown;
  } cases[] = {
      {"translated, same conversions", TextKey::MACRO_ERR_MAX, u"Makros: höchstens %d",
       {std::int64_t{100}}, u"Makros: höchstens 100"},
      {"text instead of number", TextKey::MACRO_ERR_MAX, u"max %s", {std::int64_t{100}},
       u"max %s"},
      {"extra conversions", TextKey::PROFILE_FORMAT_ERROR, u"%s %s %s",
       {std::u16string_view(u"f")}, u"%s %s %s"},
      {"memory write", TextKey::MACRO_ACTION_ERR_DELAY_MIN, u"%d%n", {std::int64_t{0}},
       u"%d%n"},
      {"no conversion at all", TextKey::MACRO_ACTION_ERR_DELAY_MAX, u"Too long",
       {std::int64_t{40000}}, u"Too long"},
      {"missing key, empty text", TextKey::MACRO_ERR_MAX, u"", {std::int64_t{100}}, u""},
      {"conversion in a text built without one", TextKey::MAIN_CAPTION, u"%s",
       {}, u"%s"},
      {"hex width may differ", TextKey::UNKNOWN_KEY, u"?%x", {std::int64_t{0x5A}}, u"?5a"},
  };
  for (const auto& c : cases) {
    TextTable t;
    t.Set(c.key, c.text);
    EXPECT_EQ(t.Format(c.key, c.args), c.shown) << c.what;
  }
  // An unloaded table formats its own built-in text, here placing the file name after the line
  // break.
  EXPECT_EQ(TextTable{}.Format(TextKey::PROFILE_FORMAT_ERROR, {std::u16string_view(u"a.fwc")}),
            u"wrong file format, revert to the default values: \n  a.fwc");
}

// Leading spaces are skipped, one sign is taken and leading zeros are ignored. Reading stops at
// the first non-digit, and text with no digits gives 0.
TEST(LeadingIntegerTest, ReadsLikeTheCLibrary) {
  const struct {
    std::u16string text;
    long long value;
  } cases[] = {{u"1", 1},   {u"2", 2},  {u"", 0},    {u"abc", 0}, {u"1abc", 1},
               {u"  1", 1}, {u"+1", 1}, {u"-1", -1}, {u"01", 1}};
  for (const auto& c : cases) EXPECT_EQ(LeadingInteger(c.text), c.value);
  // 2^64 + 1 wraps to 1 in 64-bit arithmetic; it must not select English.
  EXPECT_NE(LeadingInteger(u"18446744073709551617"), 1);
}

// Answers every lookup with the key's name and records what was asked.
class RecordingIni final : public platform::IniProfile {
 public:
  // One lookup's arguments, copied out of the caller's pointers so they outlive the call.
  struct Call {
    std::u16string section;
    std::u16string key;
    std::u16string default_value;
    std::uint32_t size;
    std::u16string file;
  };
  // Answers with the key's own name, except that the key "language" gets the language field. At
  // most size - 1 units are copied, followed by a terminator. With size 260 and key
  // "MAIN_CAPTION", 12 units are copied, buffer[12] is set to zero and 12 is returned.
  std::uint32_t ReadString(const char16_t* section, const char16_t* key,
                           const char16_t* default_value, char16_t* buffer, std::uint32_t size,
                           const char16_t* file) const override {
    calls.push_back({section, key, default_value, size, file});
    const std::u16string answer = std::u16string(key) == u"language" ? language : key;
    const std::size_t n = std::min<std::size_t>(answer.size(), size - 1);
    std::copy_n(answer.begin(), n, buffer);
    buffer[n] = u'\0';
    return static_cast<std::uint32_t>(n);
  }
  // Any write fails the running test without stopping it.
  int WriteString(const char16_t*, const char16_t*, const char16_t*, const char16_t*) override {
    ADD_FAILURE() << "the language file is never written";
    return 0;
  }
  std::u16string language = u"1";
  // Mutable because ReadString is const yet must record each call.
  mutable std::vector<Call> calls;
};

// With this fake, "1" picks ENGINSH, while "2" and the empty answer (which reads as 0) pick
// CHINESE. Call 0 reads the language, and call i then asks for key i - 1, so keys are read in enum
// order. Each call uses the default " ", a 260-unit buffer and the given path, and each slot ends
// up holding the name the fake echoed.
TEST(LoadTextsTest, ReadsLanguageThenEveryKeyInOrderFromTheChosenSection) {
  const struct {
    std::u16string language;
    std::u16string section;
  } cases[] = {{u"1", u"ENGINSH"}, {u"2", u"CHINESE"}, {u"", u"CHINESE"}};
  for (const auto& c : cases) {
    RecordingIni ini;
    ini.language = c.language;
    TextTable t;
    LoadTexts(ini, u"/skins/language.ini", t);
    ASSERT_EQ(ini.calls.size(), 1 + kTextKeyCount);
    EXPECT_EQ(ini.calls[0].section, u"LANGUAGE");
    EXPECT_EQ(ini.calls[0].key, u"language");
    for (std::size_t i = 0; i < ini.calls.size(); ++i) {
      const auto& call = ini.calls[i];
      EXPECT_EQ(call.default_value, u" ") << i;
      EXPECT_EQ(call.size, 260u) << i;
      EXPECT_EQ(call.file, u"/skins/language.ini") << i;
      if (i == 0) continue;
      const auto key = static_cast<TextKey>(i - 1);
      EXPECT_EQ(call.section, c.section) << i;
      EXPECT_EQ(call.key, TextKeyName(key)) << i;
      EXPECT_EQ(t.Text(key), TextKeyName(key)) << i;
    }
  }
}

// Gives each test its own folder named after the test, emptied before and removed after, so a file
// left by one test is never read by another.
class LanguageFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("text_table_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    path_ = (dir_ / "language.ini").u16string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Writes the file anew as UTF-16 little-endian: the FF FE byte-order mark, then each unit low
  // byte first. Opening replaces any earlier content, so a test can rewrite the file between
  // reads.
  void WriteUtf16(std::u16string_view text) {
    std::ofstream out(fs::path(path_), std::ios::binary);
    out.put(static_cast<char>(0xFF)).put(static_cast<char>(0xFE));
    for (char16_t c : text) out.put(static_cast<char>(c & 0xFF)).put(static_cast<char>(c >> 8));
  }

  fs::path dir_;
  std::u16string path_;
  // Reads the real file on disk, so these tests exercise the platform's INI parsing too.
  platform::IniFileProfile ini_;
};

// The language value is the leading number of the key, held within int; only 1 chooses English.
TEST_F(LanguageFileTest, ValueAndSectionChoice) {
  // Section and key names match regardless of case, and spaces around the value are skipped, so
  // "LANGUAGE= 1 " reads 1. A value beyond int is held at the nearest end of its range, so
  // 4294967297 reads INT_MAX and picks CHINESE. A missing key or section reads 0.
  const struct {
    std::u16string file;
    int value;
    std::u16string section;
  } cases[] = {
      {u"[LANGUAGE]\r\nlanguage=0\r\n", 0, u"CHINESE"},
      {u"[LANGUAGE]\r\nlanguage=1\r\n", 1, u"ENGINSH"},
      {u"[LANGUAGE]\r\nlanguage=2\r\n", 2, u"CHINESE"},
      {u"[language]\r\nLANGUAGE= 1 \r\n", 1, u"ENGINSH"},
      {u"[LANGUAGE]\r\nlanguage=1x\r\n", 1, u"ENGINSH"},
      {u"[LANGUAGE]\r\nlanguage= 7x\r\n", 7, u"CHINESE"},
      {u"[LANGUAGE]\r\nlanguage=-3\r\n", -3, u"CHINESE"},
      {u"[LANGUAGE]\r\nlanguage=english\r\n", 0, u"CHINESE"},
      {u"[LANGUAGE]\r\n", 0, u"CHINESE"},
      {u"[OTHER]\r\nlanguage=1\r\n", 0, u"CHINESE"},
      // 2^32 + 1: cut to int it would read as 1.
      {u"[LANGUAGE]\r\nlanguage=4294967297\r\n", std::numeric_limits<int>::max(), u"CHINESE"},
      {u"[LANGUAGE]\r\nlanguage=-4294967297\r\n", std::numeric_limits<int>::min(), u"CHINESE"},
  };
  for (const auto& c : cases) {
    WriteUtf16(c.file);
    EXPECT_EQ(LanguageValue(ini_, path_), c.value) << fs::path(c.file).string();
    EXPECT_EQ(LanguageSection(ini_, path_), c.section) << fs::path(c.file).string();
  }
  // A file that does not exist reads as 0, which chooses Chinese.
  EXPECT_EQ(LanguageValue(ini_, (dir_ / "absent.ini").u16string()), 0);
}

// Only the ENGINSH section is read, so KEY_PROMPT_SET, present only under CHINESE, comes back
// empty rather than as its built-in. The lower-case unknown_key still matches UNKNOWN_KEY, and its
// %03x matches the built-in, so it is filled. MACRO_ERR_MAX's four %s do not match, so it is shown
// unformatted.
TEST_F(LanguageFileTest, LoadTakesTheChosenSectionWithoutFallback) {
  WriteUtf16(u"[LANGUAGE]\r\nlanguage=1\r\n"
             u"[CHINESE]\r\nMAIN_CAPTION=\u952E\u76D8\r\nKEY_PROMPT_SET=\u8BBE\u7F6E\r\n"
             u"[ENGINSH]\r\nMAIN_CAPTION=Settings\r\nunknown_key=Key %03x?\r\n"
             u"MACRO_ERR_MAX=%s%s%s%s\r\nMAIN_HELP_PROMPT=" + std::u16string(300, u'h') + u"\r\n");
  TextTable t;
  LoadTexts(ini_, path_, t);
  EXPECT_EQ(t.Text(TextKey::MAIN_CAPTION), u"Settings");
  EXPECT_EQ(t.Text(TextKey::KEY_PROMPT_SET), u"") << "no fallback to the other section";
  EXPECT_EQ(t.Text(TextKey::MACRO_NEW_PREFIX), u"") << "a missing key gives an empty text";
  EXPECT_EQ(t.Text(TextKey::MAIN_HELP_PROMPT), std::u16string(259, u'h'));
  EXPECT_EQ(t.Format(TextKey::UNKNOWN_KEY, {std::int64_t{0x5A}}), u"Key 05a?");
  EXPECT_EQ(t.Format(TextKey::MACRO_ERR_MAX, {std::int64_t{100}}), u"%s%s%s%s");
}

// Keys that carry built-in values in both languages, with those values.
struct TwoLanguageText {
  TextKey key;
  std::u16string english;
  std::u16string chinese;
};
// Each Chinese text keeps the same %s as its English one; a later test checks this against the
// built-in text for every key.
const TwoLanguageText kTwoLanguageTexts[] = {
    {TextKey::KEYBOARD_WRITE_UNFINISHED,
     u"The last write to the keyboard did not finish, so the keyboard may hold only part of your "
     u"settings. Press Apply to finish it.",
     u"\u4E0A\u6B21\u5199\u5165\u952E\u76D8\u672A\u5B8C\u6210\uFF0C\u952E\u76D8\u53EF\u80FD"
     u"\u53EA\u4FDD\u5B58\u4E86\u90E8\u5206\u8BBE\u7F6E\u3002\u8BF7\u70B9\u51FB\u5E94\u7528"
     u"\u5B8C\u6210\u5199\u5165\u3002"},
    {TextKey::EXTRA_PROGRAM_FOLDER_NOT_WRITABLE,
     u"The file \"%s\" in the program's folder could not be written. Your change is kept until the "
     u"program closes.",
     u"\u65E0\u6CD5\u5199\u5165\u7A0B\u5E8F\u6587\u4EF6\u5939\u4E2D\u7684\u6587\u4EF6\"%s\""
     u"\u3002\u60A8\u7684\u66F4\u6539\u5C06\u4FDD\u7559\u5230\u7A0B\u5E8F\u5173\u95ED\u3002"},
    {TextKey::MACRO_RECORD_KEY_SKIPPED,
     u"\"%s\" cannot be played by the keyboard and was not recorded.",
     u"\u952E\u76D8\u65E0\u6CD5\u64AD\u653E\"%s\"\uFF0C\u8BE5\u6309\u952E\u672A\u88AB\u5F55"
     u"\u5236\u3002"},
    {TextKey::EXTRA_PROFILE_ROW_NOT_ON_KEYBOARD,
     u"The keyboard has three profiles: only one of the first three rows can be the active one.",
     u"\u952E\u76D8\u53EA\u6709\u4E09\u4E2A\u60C5\u666F\u6A21\u5F0F\uFF1A\u53EA\u80FD\u6FC0"
     u"\u6D3B\u524D\u4E09\u884C\u4E2D\u7684\u4E00\u884C\u3002"},
    {TextKey::MAIN_BOX_CAPTION, u"Corvasse Vendrel Gaming Keyboard",
     u"Corvasse Vendrel \u6E38\u620F\u952E\u76D8"},
};

// Keys of the first set: missing from the file they read as an empty text in either language.
constexpr TextKey kFirstKeys[] = {TextKey::MACRO_NEW_PREFIX, TextKey::UNKNOWN_KEY,
                                  TextKey::MAIN_UPDATE_BACKUP_OK, TextKey::MAIN_CAPTION,
                                  TextKey::MAIN_NO_DEVICE_PROMPT};

// Loading from a missing file still picks CHINESE. It replaces the first keys' built-in texts with
// empty ones, unlike a table never loaded, while each two-language key takes its Chinese built-in.
TEST_F(LanguageFileTest, MissingFileGivesChineseAndEmptyTextsOrChineseBuiltIns) {
  TextTable t;
  LoadTexts(ini_, (dir_ / "absent.ini").u16string(), t);
  EXPECT_EQ(LanguageSection(ini_, (dir_ / "absent.ini").u16string()), u"CHINESE");
  for (const TextKey key : kFirstKeys) EXPECT_EQ(t.Text(key), u"") << Narrow(TextKeyName(key));
  for (const auto& c : kTwoLanguageTexts) EXPECT_EQ(t.Text(c.key), c.chinese) << Narrow(TextKeyName(c.key));
}

// A file written before a key existed shows the key in the language the file chooses; a key the
// file has is taken from it; the other section is never used.
TEST_F(LanguageFileTest, KeysMissingFromTheFileFollowTheChosenLanguage) {
  // Each case rewrites the file and loads a fresh table, and only the language value decides which
  // built-in a two-language key gets. "keys present but empty" shows that an empty value in the
  // file also yields the built-in rather than an empty text.
  const struct {
    const char* what;
    std::u16string file;
    bool chinese;
  } cases[] = {
      {"English, keys missing", u"[LANGUAGE]\r\nlanguage=1\r\n[ENGINSH]\r\nMENU_1=Import\r\n", false},
      {"Chinese, keys missing", u"[LANGUAGE]\r\nlanguage=0\r\n[CHINESE]\r\nMENU_1=x\r\n", true},
      {"unknown language value", u"[LANGUAGE]\r\nlanguage=7\r\n", true},
      {"English, keys only in the Chinese section",
       u"[LANGUAGE]\r\nlanguage=1\r\n[CHINESE]\r\nKEYBOARD_WRITE_UNFINISHED=zh\r\n"
       u"MAIN_BOX_CAPTION=zh\r\nMACRO_NEW_PREFIX=zh\r\n",
       false},
      {"Chinese, keys only in the English section",
       u"[LANGUAGE]\r\nlanguage=0\r\n[ENGINSH]\r\nKEYBOARD_WRITE_UNFINISHED=en\r\n"
       u"MAIN_BOX_CAPTION=en\r\nMACRO_NEW_PREFIX=en\r\n",
       true},
      {"keys present but empty", u"[LANGUAGE]\r\nlanguage=1\r\n[ENGINSH]\r\nMAIN_BOX_CAPTION=\r\n", false},
  };
  for (const auto& c : cases) {
    WriteUtf16(c.file);
    TextTable t;
    LoadTexts(ini_, path_, t);
    for (const auto& text : kTwoLanguageTexts) {
      EXPECT_EQ(t.Text(text.key), c.chinese ? text.chinese : text.english)
          << c.what << ": " << Narrow(TextKeyName(text.key));
    }
    for (const TextKey key : kFirstKeys) {
      EXPECT_EQ(t.Text(key), u"") << c.what << ": " << Narrow(TextKeyName(key));
    }
  }

  // Present in the chosen section: the file's text, in either language.
  for (const auto& [language, section] : {std::pair{u"1", u"ENGINSH"}, std::pair{u"0", u"CHINESE"}}) {
    WriteUtf16(u"[LANGUAGE]\r\nlanguage=" + std::u16string(language) + u"\r\n[" +
               std::u16string(section) + u"]\r\nKEYBOARD_WRITE_UNFINISHED=From the file\r\n"
               u"MAIN_BOX_CAPTION=Caption\r\nMACRO_NEW_PREFIX=M\r\n");
    TextTable t;
    LoadTexts(ini_, path_, t);
    EXPECT_EQ(t.Text(TextKey::KEYBOARD_WRITE_UNFINISHED), u"From the file") << Narrow(section);
    EXPECT_EQ(t.Text(TextKey::MAIN_BOX_CAPTION), u"Caption") << Narrow(section);
    EXPECT_EQ(t.Text(TextKey::MACRO_NEW_PREFIX), u"M") << Narrow(section);
  }
}

// A Chinese built-in is filled like the English one, so a message shown from it names its file.
TEST_F(LanguageFileTest, ChineseBuiltInsAreFilledLikeTheEnglishOnes) {
  // The Chinese built-in is filled with the file name although no file text was loaded for it. The
  // loop then requires each non-empty Chinese built-in to carry the same conversions as
  // BuiltInText; otherwise Format would show it unformatted.
  WriteUtf16(u"[LANGUAGE]\r\nlanguage=0\r\n");
  TextTable t;
  LoadTexts(ini_, path_, t);
  EXPECT_EQ(t.Format(TextKey::EXTRA_PROGRAM_FOLDER_NOT_WRITABLE, {std::u16string_view(u"Main.ini")}),
            u"\u65E0\u6CD5\u5199\u5165\u7A0B\u5E8F\u6587\u4EF6\u5939\u4E2D\u7684\u6587\u4EF6"
            u"\"Main.ini\"\u3002\u60A8\u7684\u66F4\u6539\u5C06\u4FDD\u7559\u5230\u7A0B\u5E8F"
            u"\u5173\u95ED\u3002");
  for (std::size_t i = 0; i < kTextKeyCount; ++i) {
    const auto key = static_cast<TextKey>(i);
    const std::u16string_view chinese = MissingText(key, Language::Chinese);
    if (chinese.empty()) continue;
    EXPECT_TRUE(SameConversions(chinese, BuiltInText(key))) << Narrow(TextKeyName(key));
  }
}

// LookUpText reads the file on every call: the second read sees the rewritten value, and a key
// missing from the section reads as empty.
TEST_F(LanguageFileTest, LookUpReadsAtTheMomentOfUse) {
  WriteUtf16(u"[ENGINSH]\r\nMENU_1=Import\r\n");
  EXPECT_EQ(LookUpText(ini_, path_, u"ENGINSH", u"MENU_1"), u"Import");
  WriteUtf16(u"[ENGINSH]\r\nMENU_1=Importieren\r\n");
  EXPECT_EQ(LookUpText(ini_, path_, u"ENGINSH", u"MENU_1"), u"Importieren");
  EXPECT_EQ(LookUpText(ini_, path_, u"ENGINSH", u"MENU_2"), u"");
}

// TextKey lookups answer from the table given at construction, so MAIN_CAPTION is "Loaded" despite
// the file. LiveTextKey lookups read the file at each call and fall back to empty or to the key's
// built-in when it is absent.
TEST_F(LanguageFileTest, LanguageTextsGiveTableTextsAndLiveTextsByTypedKey) {
  WriteUtf16(u"[LANGUAGE]\r\nlanguage=1\r\n[ENGINSH]\r\nMENU_11=Open\r\nGUANYU_BANQUAN=(c)\r\n"
             u"MAIN_CAPTION=From file\r\n");
  TextTable table;
  table.Set(TextKey::MAIN_CAPTION, u"Loaded");
  const LanguageTexts texts(table, ini_, path_);
  EXPECT_EQ(texts.Text(TextKey::MAIN_CAPTION), u"Loaded") << "loaded texts come from the table";
  EXPECT_EQ(texts.Text(LiveTextKey::MENU_11), u"Open");
  EXPECT_EQ(texts.Text(LiveTextKey::GUANYU_BANQUAN), u"(c)");
  EXPECT_EQ(texts.Text(LiveTextKey::MENU_22), u"") << "a missing key gives an empty text";
  EXPECT_EQ(texts.Text(LiveTextKey::MACRO_CYCLES), u"Cycles") << "or its built-in text";
  // Live texts follow the file as it is now, section choice included.
  WriteUtf16(u"[LANGUAGE]\r\nlanguage=2\r\n[ENGINSH]\r\nMENU_11=Open\r\n"
             u"[CHINESE]\r\nMENU_11=\u6253\u5F00\r\n");
  // Language 2 now picks CHINESE, so the same object returns that section's value without being
  // rebuilt.
  EXPECT_EQ(texts.Text(LiveTextKey::MENU_11), u"\u6253\u5F00");
}

// The captions of the windows that were first drawn in Chinese, with the built-in values of each
// language; the Chinese ones are the words those windows showed.
struct LiveCaption {
  LiveTextKey key;
  std::u16string english;
  std::u16string chinese;
};
// The Chinese column is what a missing key returns when the file picks CHINESE; the English column
// applies otherwise.
const LiveCaption kLiveCaptions[] = {
    {LiveTextKey::PROFILE_DLG_OK, u"OK", u"\u786E\u5B9A"},
    {LiveTextKey::PROFILE_DLG_CANCEL, u"Cancel", u"\u53D6\u6D88"},
    {LiveTextKey::PROFILE_DLG_ADD, u"Add", u"\u6DFB\u52A0"},
    {LiveTextKey::PROFILE_DLG_LOAD, u"Load", u"\u8F7D\u5165"},
    {LiveTextKey::PROFILE_DLG_DELETE, u"Delete", u"\u5220\u9664"},
    {LiveTextKey::PROFILE_DLG_APPLY, u"Apply", u"\u5E94\u7528"},
    {LiveTextKey::PROFILE_LIST_ACTIVE, u"Active", u"\u6FC0\u6D3B"},
    {LiveTextKey::PROFILE_LIST_NAME, u"Name", u"\u540D\u79F0"},
    {LiveTextKey::PROFILE_LIST_PATH, u"Path", u"\u8DEF\u5F84"},
    {LiveTextKey::UPDATE_OPEN, u"Open", u"\u6253\u5F00"},
    {LiveTextKey::UPDATE_START, u"Update", u"\u66F4\u65B0"},
    {LiveTextKey::UPDATE_CANCEL, u"Cancel update", u"\u53D6\u6D88\u66F4\u65B0"},
    {LiveTextKey::UPDATE_BACKUP, u"Back up", u"\u5907\u4EFD"},
    {LiveTextKey::UPDATE_PROGRAM_FILES, u"MyType Files (*.exe)", u"\u66F4\u65B0\u7A0B\u5E8F (*.exe)"},
    {LiveTextKey::ABOUT_CAPTION, u"About", u"\u5173\u4E8E"},
    {LiveTextKey::ABOUT_OK, u"OK", u"\u786E\u5B9A"},
    {LiveTextKey::MENU_SYSTEM_ABOUT, u"&About...", u"\u5173\u4E8E(&A)..."},
    {LiveTextKey::MENU_5, u"Update / Backup", u"\u66F4\u65B0 / \u5907\u4EFD"},
    {LiveTextKey::MAIN_OTHER_COLOUR, u"other", u"\u5176\u4ED6"},
};

// The texts object is built once, before any file exists, and each case only rewrites the file, so
// the language is chosen again at every lookup. "english" has no leading digits, reads 0 and picks
// Chinese.
TEST_F(LanguageFileTest, LiveTextsMissingFromTheFileFollowTheChosenLanguage) {
  const struct {
    const char* what;
    std::u16string file;
    bool chinese;
  } cases[] = {
      {"English, keys missing", u"[LANGUAGE]\r\nlanguage=1\r\n[ENGINSH]\r\nMENU_1=Import\r\n", false},
      {"Chinese, keys missing", u"[LANGUAGE]\r\nlanguage=0\r\n", true},
      {"unknown language value", u"[LANGUAGE]\r\nlanguage=english\r\n", true},
      {"English, keys only in the Chinese section",
       u"[LANGUAGE]\r\nlanguage=1\r\n[CHINESE]\r\nPROFILE_DLG_ADD=zh\r\nUPDATE_START=zh\r\n", false},
  };
  TextTable table;
  const LanguageTexts texts(table, ini_, path_);
  for (const auto& c : cases) {
    WriteUtf16(c.file);
    for (const auto& caption : kLiveCaptions) {
      EXPECT_EQ(texts.Text(caption.key), c.chinese ? caption.chinese : caption.english)
          << c.what << ": " << Narrow(LiveTextKeyName(caption.key));
    }
    // The first keys keep what they always read: their one English value, or an empty text.
    EXPECT_EQ(texts.Text(LiveTextKey::MACRO_CYCLES), u"Cycles") << c.what;
    EXPECT_EQ(texts.Text(LiveTextKey::COMPOSITE_PROMPT_OSK), u"Open the on-screen keyboard") << c.what;
    EXPECT_EQ(texts.Text(LiveTextKey::MENU_22), u"") << c.what;
    EXPECT_EQ(texts.Text(LiveTextKey::PROFILE_OK), u"") << c.what;
  }
  // A value in the chosen section comes before any built-in, and the other section's value is
  // ignored.
  WriteUtf16(u"[LANGUAGE]\r\nlanguage=1\r\n[ENGINSH]\r\nPROFILE_DLG_ADD=Add a file\r\n"
             u"[CHINESE]\r\nPROFILE_DLG_ADD=zh\r\n");
  EXPECT_EQ(texts.Text(LiveTextKey::PROFILE_DLG_ADD), u"Add a file") << "the file's text comes first";
}

// Nothing English falls back to a Chinese word.
TEST(LiveTextKeyTest, EnglishBuiltInsHoldNoChinese) {
  // Any unit from U+4E00 to U+9FFF, the main CJK ideograph block, fails the key.
  for (std::size_t i = 0; i < kLiveTextKeyCount; ++i) {
    const auto key = static_cast<LiveTextKey>(i);
    const std::u16string_view english = LiveTextBuiltIn(key, Language::English);
    EXPECT_TRUE(std::none_of(english.begin(), english.end(),
                             [](char16_t c) { return c >= 0x4E00 && c <= 0x9FFF; }))
        << Narrow(LiveTextKeyName(key));
  }
}

// Names must match the language file's keys letter for letter, misspellings such as PROFILE_CANCLE
// included, or lookups would miss the values stored under them.
TEST(LiveTextKeyTest, NamesAreTheLanguageFileKeys) {
  const struct {
    LiveTextKey key;
    std::u16string_view name;
  } cases[] = {
      {LiveTextKey::PROFILE_1, u"PROFILE_1"},           {LiveTextKey::PROFILE_CANCLE, u"PROFILE_CANCLE"},
      {LiveTextKey::PROFILE_APPLY, u"PROFILE_APPLY"},   {LiveTextKey::MENU_4, u"MENU_4"},
      {LiveTextKey::MENU_11, u"MENU_11"},               {LiveTextKey::MENU_33, u"MENU_33"},
      {LiveTextKey::GUANYU_JIESHAO, u"GUANYU_JIESHAO"}, {LiveTextKey::GUANYU_BANQUAN, u"GUANYU_BANQUAN"},
      {LiveTextKey::SINGLE_KEY, u"SINGLE_KEY"},         {LiveTextKey::MACRO_CANCLE, u"MACRO_CANCLE"},
      {LiveTextKey::COMPOSITE_PROMPT_OSK, u"COMPOSITE_PROMPT_OSK"},
      {LiveTextKey::MENU_5, u"MENU_5"},
      {LiveTextKey::MENU_SYSTEM_ABOUT, u"MENU_SYSTEM_ABOUT"},
      {LiveTextKey::PROFILE_DLG_ADD, u"PROFILE_DLG_ADD"},
      {LiveTextKey::PROFILE_LIST_PATH, u"PROFILE_LIST_PATH"},
      {LiveTextKey::UPDATE_PROGRAM_FILES, u"UPDATE_PROGRAM_FILES"},
      {LiveTextKey::MAIN_OTHER_COLOUR, u"MAIN_OTHER_COLOUR"},
  };
  for (const auto& c : cases) EXPECT_EQ(LiveTextKeyName(c.key), c.name);
}

}  // namespace
}  // namespace vendrel::texts
