/*
 * Serves texts two ways: a TextKey reads the table filled earlier, while a LiveTextKey rereads the
 * language and its text from the file on every call.
 */
#include "texts/language_texts.h"

#include "texts/language_file.h"

namespace vendrel::texts {

std::u16string LanguageTexts::Text(TextKey key) const { return table_.Text(key); }

std::u16string LanguageTexts::Text(LiveTextKey key) const {
  const Language language = ChosenLanguage(ini_, file_);
  std::u16string text =
      LookUpText(ini_, file_, SectionOf(language), std::u16string(LiveTextKeyName(key)));
  // An empty built-in leaves the text empty.
  if (text.empty()) text = LiveTextBuiltIn(key, language);
  return text;
}

}  // namespace vendrel::texts
