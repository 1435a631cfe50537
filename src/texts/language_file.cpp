/*
 * Reads the language file through the platform profile reader. The LANGUAGE/language value picks a
 * section, and each text key is then looked up in that section. LanguageValue parses the value
 * with LeadingInteger and clamps it, ChosenLanguage turns the result into English or Chinese, and
 * SectionOf names the section. LoadTexts makes this choice once and then fills every TextTable
 * slot, falling back to MissingText for keys the section lacks. ChosenLanguage reads the file on
 * each call.
 */
#include "texts/language_file.h"

#include <algorithm>
#include <limits>

namespace vendrel::texts {
namespace {

constexpr char16_t kLanguageSection[] = u"LANGUAGE";
constexpr char16_t kLanguageKey[] = u"language";
// A single blank: the reader removes it, so a missing key reads as an empty text.
constexpr char16_t kBlankDefault[] = u" ";
// Once value reaches this bound, further digits are skipped, so the result stays below about 10^13
// and far inside long long.
constexpr long long kSaturated = 1'000'000'000'000LL;

}  // namespace

// Worked example: for "  -42abc" the blanks are skipped, the sign sets negative, 4 and 2 give 42,
// and the loop stops at 'a', so the result is -42.
long long LeadingInteger(std::u16string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
  bool negative = false;
  // Only one sign is taken; for "+-5" the second sign stops the digit loop at once, so the result
  // is 0.
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  long long value = 0;
  while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
    // Saturates: an absurdly long number must not wrap round to 1.
    if (value < kSaturated) value = value * 10 + (text[i] - u'0');
    ++i;
  }
  return negative ? -value : value;
}

int LanguageValue(const platform::IniProfile& ini, const std::u16string& file) {
  const std::u16string value = platform::ReadProfileString(
      ini, kLanguageSection, kLanguageKey, kBlankDefault, kMaxTextLength + 1, file);
  // Clamped rather than cast: 2^32 + 1 must not come out as 1.
  return static_cast<int>(std::clamp<long long>(LeadingInteger(value),
                                                std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

Language ChosenLanguage(const platform::IniProfile& ini, const std::u16string& file) {
  // Only exactly 1 selects English. Any other value, including 0 from a missing key and a value
  // clamped to the int limits, selects Chinese.
  return LanguageValue(ini, file) == 1 ? Language::English : Language::Chinese;
}

std::u16string SectionOf(Language language) {
  return language == Language::English ? kSectionEnglish : kSectionChinese;
}

std::u16string LanguageSection(const platform::IniProfile& ini, const std::u16string& file) {
  return SectionOf(ChosenLanguage(ini, file));
}

std::u16string LookUpText(const platform::IniProfile& ini, const std::u16string& file,
                          const std::u16string& section, const std::u16string& key) {
  return platform::ReadProfileString(ini, section, key, kBlankDefault, kMaxTextLength + 1, file);
}

void LoadTexts(const platform::IniProfile& ini, const std::u16string& file, TextTable& table) {
  const Language language = ChosenLanguage(ini, file);
  const std::u16string section = SectionOf(language);
  for (std::size_t i = 0; i < kTextKeyCount; ++i) {
    const auto key = static_cast<TextKey>(i);
    const std::u16string text = LookUpText(ini, file, section, std::u16string(TextKeyName(key)));
    // A text that is present but empty is handled like a missing one. For keys whose MissingText
    // is empty, the slot is left empty.
    table.Set(key, text.empty() ? MissingText(key, language) : std::u16string_view(text));
  }
}

}  // namespace vendrel::texts
