/*
 * Maps each LiveTextKey to its name in the language file and to the value shown when the file has
 * no text for it. Names come from an array indexed by the key's numeric value, so the array's
 * order must follow the enum's declaration order. Built-in values come from two switches.
 * LiveTextBuiltIn first answers the four English-only keys and then defers to BothLanguages, whose
 * unlisted keys yield empty views in both languages.
 */
#include "texts/live_text_key.h"

#include <array>
#include <cstddef>

namespace vendrel::texts {
namespace {

// Indexed by key.
constexpr std::array<std::u16string_view, kLiveTextKeyCount> kNames = {
    u"PROFILE_1",      u"PROFILE_2",      u"PROFILE_3",     u"PROFILE_MACRO", u"PROFILE_DEFAULT",
    u"PROFILE_OK",     u"PROFILE_CANCLE", u"PROFILE_APPLY", u"MENU_1",        u"MENU_2",
    u"MENU_3",         u"MENU_4",         u"MENU_11",       u"MENU_22",       u"MENU_33",
    u"GUANYU_JIESHAO", u"GUANYU_BANQUAN", u"SINGLE_KEY",    u"MACRO_SETTING", u"MULTI_MEDIA",
    u"FUNCTION_KEY",   u"A_TOP",          u"A_UP",          u"A_DOWN",        u"A_BOTTOM",
    u"A_RECORD",       u"A_DELETE",       u"A_CLEAR",       u"MACRO_OK",      u"MACRO_CANCLE",
    u"MACRO_CYCLES",   u"RECORD_DELAY",   u"SINGLE_STATIC", u"MACRO_NAME_SETTING",
    u"KEY_SETTING_TISHI", u"MACRO_EDIT_TISHI", u"MEDIA_EDIT_TISHI", u"FUNCTION_TISHI",
    u"COMPOSITE_PROMPT_CLEAR", u"COMPOSITE_PROMPT_OSK", u"MENU_5", u"MENU_HISTORY",
    u"MENU_SYSTEM_ABOUT", u"ABOUT_CAPTION", u"ABOUT_OK",
    u"PROFILE_DLG_OK", u"PROFILE_DLG_CANCEL", u"PROFILE_DLG_ADD", u"PROFILE_DLG_LOAD",
    u"PROFILE_DLG_DELETE", u"PROFILE_DLG_APPLY", u"PROFILE_LIST_ACTIVE", u"PROFILE_LIST_NAME",
    u"PROFILE_LIST_PATH", u"UPDATE_OPEN", u"UPDATE_START", u"UPDATE_CANCEL", u"UPDATE_BACKUP",
    u"UPDATE_PROGRAM_FILES", u"MAIN_OTHER_COLOUR",
    u"MENU_GAME_PROFILES",
};

// A key's built-in value in each language. It is value-initialized to two empty views when
// BothLanguages has no case for the key.
struct BuiltIn {
  std::u16string_view english;
  std::u16string_view chinese;
};

// The values of the keys that have one in each language. The Chinese captions of the two dialogs
// are those their windows were first drawn with.
BuiltIn BothLanguages(LiveTextKey key) {
  // Each case returns views of string literals, so the returned views stay valid for the whole
  // program.
  switch (key) {
    case LiveTextKey::MENU_5: return {u"Update / Backup", u"\u66F4\u65B0 / \u5907\u4EFD"};
    case LiveTextKey::MENU_HISTORY: return {u"History...", u"\u5386\u53F2\u8BB0\u5F55..."};
    case LiveTextKey::MENU_SYSTEM_ABOUT: return {u"&About...", u"\u5173\u4E8E(&A)..."};
    case LiveTextKey::ABOUT_CAPTION: return {u"About", u"\u5173\u4E8E"};
    case LiveTextKey::ABOUT_OK: return {u"OK", u"\u786E\u5B9A"};
    case LiveTextKey::PROFILE_DLG_OK: return {u"OK", u"\u786E\u5B9A"};
    case LiveTextKey::PROFILE_DLG_CANCEL: return {u"Cancel", u"\u53D6\u6D88"};
    case LiveTextKey::PROFILE_DLG_ADD: return {u"Add", u"\u6DFB\u52A0"};
    case LiveTextKey::PROFILE_DLG_LOAD: return {u"Load", u"\u8F7D\u5165"};
    case LiveTextKey::PROFILE_DLG_DELETE: return {u"Delete", u"\u5220\u9664"};
    case LiveTextKey::PROFILE_DLG_APPLY: return {u"Apply", u"\u5E94\u7528"};
    case LiveTextKey::PROFILE_LIST_ACTIVE: return {u"Active", u"\u6FC0\u6D3B"};
    case LiveTextKey::PROFILE_LIST_NAME: return {u"Name", u"\u540D\u79F0"};
    case LiveTextKey::PROFILE_LIST_PATH: return {u"Path", u"\u8DEF\u5F84"};
    case LiveTextKey::UPDATE_OPEN: return {u"Open", u"\u6253\u5F00"};
    case LiveTextKey::UPDATE_START: return {u"Update", u"\u66F4\u65B0"};
    case LiveTextKey::UPDATE_CANCEL: return {u"Cancel update", u"\u53D6\u6D88\u66F4\u65B0"};
    case LiveTextKey::UPDATE_BACKUP: return {u"Back up", u"\u5907\u4EFD"};
    case LiveTextKey::UPDATE_PROGRAM_FILES:
      return {u"MyType Files (*.exe)", u"\u66F4\u65B0\u7A0B\u5E8F (*.exe)"};
    case LiveTextKey::MAIN_OTHER_COLOUR: return {u"other", u"\u5176\u4ED6"};
    case LiveTextKey::MENU_GAME_PROFILES:
      return {u"Game profiles...", u"\u6E38\u620F\u914D\u7F6E..."};
    // This default covers the English-only keys and every earlier key without a value, such as
    // PROFILE_1.
    default: return {};
  }
}

}  // namespace

std::u16string_view LiveTextKeyName(LiveTextKey key) {
  // kNames has kLiveTextKeyCount entries, and that count is defined from the last enumerator, so
  // each enumerator's value indexes inside the array.
  return kNames[static_cast<std::size_t>(key)];
}

std::u16string_view LiveTextBuiltIn(LiveTextKey key, Language language) {
  // The first keys with a built-in value have it in English only, and show it in either language.
  switch (key) {
    case LiveTextKey::MACRO_CYCLES: return u"Cycles";
    case LiveTextKey::RECORD_DELAY: return u"Record Delay";
    case LiveTextKey::COMPOSITE_PROMPT_CLEAR: return u"Restore the default functiong of buttons";
    case LiveTextKey::COMPOSITE_PROMPT_OSK: return u"Open the on-screen keyboard";
    default: break;
  }
  const BuiltIn built_in = BothLanguages(key);
  // Example: MENU_HISTORY gives "History..." in English and its Chinese literal otherwise. A key
  // that is in neither switch gives an empty view, and LanguageTexts::Text then shows an empty
  // string.
  return language == Language::Chinese ? built_in.chinese : built_in.english;
}

}  // namespace vendrel::texts
