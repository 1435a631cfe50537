/*
 * Holds one row per text key: the key's name in the language file, an English built-in value and,
 * for the later keys, a Chinese value. Lookups use the key's numeric value directly as the row
 * index. Two compile-time checks keep that indexing sound: the table has exactly kTextKeyCount
 * rows, and each row sits at the position of its key. TextKeyName supplies the file key that
 * LoadTexts reads, and MissingText supplies what LoadTexts stores when the file lacks that key.
 * BuiltInText exposes the English value by itself.
 */
#include "texts/text_key.h"

#include <iterator>

namespace vendrel::texts {
namespace {

// One row of kTexts. Rows are found by position, never by searching, so the key field exists only
// for the order check. A row put in the wrong place fails to compile, so it never silently serves
// another key's text.
struct TextDefinition {
  // Compared with the row's position by DefinitionsInKeyOrder; lookups do not read it.
  TextKey key;
  // The key as written in the language file. TextKeyName returns it, and LoadTexts turns it into
  // the key it looks up in the chosen section. If it is renamed, language files that use the old
  // name no longer match, and the slot falls back to MissingText.
  std::u16string_view name;
  // BuiltInText returns it for every key. MissingText returns it only in English, and only for
  // rows that also have a Chinese value. Some values hold format specifiers such as %d, %s or
  // %03x, which must survive any change to the text.
  std::u16string_view built_in;  // English
  // Empty for the first keys, which read as an empty text when the file lacks them; the keys
  // added since carry a Chinese value too and fall back to the chosen language's value.
  std::u16string_view chinese = {};
};

// The English value of several earlier rows, such as APPLY_PROMPT and KEY_PROMPT. None of these
// rows has a Chinese value, so MissingText gives them an empty text and only BuiltInText returns
// this.
constexpr std::u16string_view kPlaceholder = u"Hello world";
// The English value of every MEDIA_ row. It differs from kPlaceholder only in case and, like it,
// is reachable only through BuiltInText.
constexpr std::u16string_view kMediaPlaceholder = u"hello world";
// The English value of MACRO_KEYS_TISHI, MACRO_ACTION_TISHI and MACRO_DELAY_MS, reachable only
// through BuiltInText for the same reason.
constexpr std::u16string_view kPromptPlaceholder = u"hello";

// The rows are in TextKey order. Rows up to MAIN_NO_DEVICE_PROMPT have no Chinese value, and every
// row from HISTORY_FOLDER_NOT_WRITABLE on has one. Where both values exist, they carry the same
// format specifiers in the same order; for example, GAME_PROFILE_SWITCHED has %d then %s in each.
// The Chinese values of HISTORY_SUMMARY_KEY and HISTORY_SUMMARY_KEYS are identical, as are those
// of HISTORY_SUMMARY_MACRO and HISTORY_SUMMARY_MACROS, so only English tells one from many. A new
// key needs its row at the position of its enumerator.
constexpr TextDefinition kTexts[] = {
    {TextKey::MACRO_ACTION_RECORD_DELAY, u"MACRO_ACTION_RECORD_DELAY", u"RecordDelay"},
    {TextKey::MACRO_NEW_PREFIX, u"MACRO_NEW_PREFIX", u"Macro"},
    {TextKey::MACRO_ERR_MAX, u"MACRO_ERR_MAX", u"The maximum number of macro: %d   "},
    {TextKey::MACRO_ERR_SAME, u"MACRO_ERR_SAME", u"Same macro name!   "},
    {TextKey::MACRO_ERR_NAME_SYSTEM, u"MACRO_ERR_NAME_SYSTEM", u"This macro is used in the system! "},
    {TextKey::MACRO_DEFAULT_NAME, u"MACRO_DEFAULT_NAME", u"Empty Macro"},
    {TextKey::MACRO_ERR_RECORD, u"MACRO_ERR_RECORD", u"Please stop the macro record first! "},
    {TextKey::MACRO_KEYS_TISHI, u"MACRO_KEYS_TISHI", kPromptPlaceholder},
    {TextKey::MACRO_ACTION_TISHI, u"MACRO_ACTION_TISHI", kPromptPlaceholder},
    {TextKey::MACRO_DELAY_MS, u"MACRO_DELAY_MS", kPromptPlaceholder},
    {TextKey::MACRO_ACTION_CLEAR_CONFIRM, u"MACRO_ACTION_CLEAR_CONFIRM", u"Really need to clear the macro action? "},
    {TextKey::MACRO_ACTION_ERR_MODIFY, u"MACRO_ACTION_ERR_MODIFY", u"You can not edit, use the macro record button. "},
    {TextKey::MACRO_ACTION_ERR_DELAY_MIN, u"MACRO_ACTION_ERR_DELAY_MIN", u"Minimum delay time is: %d(ms) "},
    {TextKey::MACRO_ACTION_ERR_DELAY_MAX, u"MACRO_ACTION_ERR_DELAY_MAX", u"Maximum delay time is: %d(ms) "},
    {TextKey::MACRO_ACTION_RECORD, u"MACRO_ACTION_RECORD", u"Record"},
    {TextKey::MACRO_ACTION_STOP_RECORD, u"MACRO_ACTION_STOP_RECORD", u"Stop Record"},
    {TextKey::EXTRA_MACRO_TOO_LONG, u"EXTRA_MACRO_TOO_LONG",
     u"Macro space exceeds the hardware space.\r\n Please reduce the number of macros or macro "
     u"action number\uFF0Cand then download."},
    {TextKey::UNKNOWN_KEY, u"UNKNOWN_KEY", u"Unknown Key: %03x"},
    {TextKey::MEDIA_PALYER_1, u"MEDIA_PALYER_1", kMediaPlaceholder},
    {TextKey::MEDIA_PALY_PAUSE_2, u"MEDIA_PALY_PAUSE_2", kMediaPlaceholder},
    {TextKey::MEDIA_STOP_PALY_3, u"MEDIA_STOP_PALY_3", kMediaPlaceholder},
    {TextKey::MEDIA_PREV_TRACK_4, u"MEDIA_PREV_TRACK_4", kMediaPlaceholder},
    {TextKey::MEDIA_Next_TRACK_5, u"MEDIA_Next_TRACK_5", kMediaPlaceholder},
    {TextKey::MEDIA_V_LOW_6, u"MEDIA_V_LOW_6", kMediaPlaceholder},
    {TextKey::MEDIA_V_ADD_7, u"MEDIA_V_ADD_7", kMediaPlaceholder},
    {TextKey::MEDIA_MUTE_8, u"MEDIA_MUTE_8", kMediaPlaceholder},
    {TextKey::MEDIA_WWW_HOME_9, u"MEDIA_WWW_HOME_9", kMediaPlaceholder},
    {TextKey::MEDIA_WWW_REFRESH_10, u"MEDIA_WWW_REFRESH_10", kMediaPlaceholder},
    {TextKey::MEDIA_WWW_STOP_11, u"MEDIA_WWW_STOP_11", kMediaPlaceholder},
    {TextKey::MEDIA_WWW_BACK_12, u"MEDIA_WWW_BACK_12", kMediaPlaceholder},
    {TextKey::MEDIA_WWW_FORWARD_13, u"MEDIA_WWW_FORWARD_13", kMediaPlaceholder},
    {TextKey::MEDIA_WWW_FAVORITE_14, u"MEDIA_WWW_FAVORITE_14", kMediaPlaceholder},
    {TextKey::MEDIA_WWW_SEARCH_15, u"MEDIA_WWW_SEARCH_15", kMediaPlaceholder},
    {TextKey::MEDIA_MY_PC_16, u"MEDIA_MY_PC_16", kMediaPlaceholder},
    {TextKey::MEDIA_CALC_17, u"MEDIA_CALC_17", kMediaPlaceholder},
    {TextKey::MEDIA_MAIL_18, u"MEDIA_MAIL_18", kMediaPlaceholder},
    {TextKey::FUNC_KEY_DESC1, u"FUNC_KEY_DESC1", u"Open"},
    {TextKey::FUNC_KEY_DESC2, u"FUNC_KEY_DESC2", u"New"},
    {TextKey::FUNC_KEY_DESC3, u"FUNC_KEY_DESC3", u"Undo"},
    {TextKey::FUNC_KEY_DESC4, u"FUNC_KEY_DESC4", u"Save"},
    {TextKey::FUNC_KEY_DESC5, u"FUNC_KEY_DESC5", u"Copy"},
    {TextKey::FUNC_KEY_DESC6, u"FUNC_KEY_DESC6", u"Cut"},
    {TextKey::FUNC_KEY_DESC7, u"FUNC_KEY_DESC7", u"Paste"},
    {TextKey::FUNC_KEY_DESC8, u"FUNC_KEY_DESC8", u"Find"},
    {TextKey::FUNC_KEY_DESC9, u"FUNC_KEY_DESC9", u"Select All"},
    {TextKey::FUNC_KEY_DESC10, u"FUNC_KEY_DESC10", u"Zoom-"},
    {TextKey::FUNC_KEY_DESC11, u"FUNC_KEY_DESC11", u"Zoom+"},
    {TextKey::APPLY_PROMPT, u"APPLY_PROMPT", kPlaceholder},
    {TextKey::MACRO_DELETE_CONFIRM_OF_KEYS, u"MACRO_DELETE_CONFIRM_OF_KEYS",
     u"Detect some key points to set this macro, \n  really need to remove this macro?  "},
    {TextKey::KEY_PROMPT, u"KEY_PROMPT", kPlaceholder},
    {TextKey::KEY_PROMPT_SET, u"KEY_PROMPT_SET", u"Keys, Set: "},
    {TextKey::KEY_PROMPT_SINGLE, u"KEY_PROMPT_SINGLE", u"Key("},
    {TextKey::KEY_PROMPT_MACRO, u"KEY_PROMPT_MACRO", u"Macro("},
    {TextKey::KEY_PROMPT_MEDIA, u"KEY_PROMPT_MEDIA", u"Media("},
    {TextKey::KEY_PROMPT_FUNCTION, u"KEY_PROMPT_FUNCTION", u"Function("},
    {TextKey::DEFAULT_PROFILE_NAME, u"DEFAULT_PROFILE_NAME", u"<Default Profile>"},
    {TextKey::PROFILE_SELECT_PROMPT, u"PROFILE_SELECT_PROMPT", u"Whether to save the profile settings made?"},
    {TextKey::PROFILE_SEELCT_PROMPT2, u"PROFILE_SEELCT_PROMPT2",
     u"When fast switch scene mode, you must first close the editor dialog box."},
    {TextKey::PROFILE_SELECT_PROMPT3, u"PROFILE_SELECT_PROMPT3", kPlaceholder},
    {TextKey::PROFILE_LOAD_PROMPT, u"PROFILE_LOAD_PROMPT", kPlaceholder},
    {TextKey::PROFILE_CHECK_PROMPT, u"PROFILE_CHECK_PROMPT", kPlaceholder},
    {TextKey::PROFILE_FORMAT_ERROR, u"PROFILE_FORMAT_ERROR", u"wrong file format, revert to the default values: \n  %s"},
    {TextKey::PROFILE_NEW, u"PROFILE_NEW", u"\\The new contextual  mode"},
    {TextKey::PROFILE_TIP, u"PROFILE_TIP", u"The current contextual  mode: "},
    {TextKey::PROFILE_EDITING, u"PROFILE_EDITING", kPlaceholder},
    {TextKey::EXTRA_PROFILE_SPACE_TIGHT, u"EXTRA_PROFILE_SPACE_TIGHT",
     u"shortage of hardware space, cancelled the macro name of storage."},
    {TextKey::MAIN_UPDATE_ERROR_TEXT, u"MAIN_UPDATE_ERROR_TEXT", u"\u8BF7\u9009\u62E9\u6B63\u786E\u7684\u66F4\u65B0\u6587\u4EF6! "},
    {TextKey::MAIN_BOOT_ERROR_TEXT, u"MAIN_BOOT_ERROR_TEXT", u"\u65E0\u6CD5\u8FDB\u5165Boot\u6A21\u5F0F! "},
    {TextKey::MAIN_SHELL_ERROR_TEXT, u"MAIN_SHELL_ERROR_TEXT", u"\u65E0\u6CD5\u6267\u884C\u66F4\u65B0\u6587\u4EF6! "},
    {TextKey::MAIN_UPDATE_BACKUP_OK, u"MAIN_UPDATE_BACKUP_OK", u"\u5907\u4EFD\u6210\u529F!"},
    {TextKey::MAIN_UPDATE_BACKUP_NG, u"MAIN_UPDATE_BACKUP_NG", u"\u5907\u4EFD\u5931\u8D25,\u8BF7\u91CD\u65B0\u5907\u4EFD!"},
    {TextKey::KEYBOARD_TRAY_DESC, u"KEYBOARD_TRAY_DESC", u"Tarnwick"},
    {TextKey::MAIN_CAPTION, u"MAIN_CAPTION", u"Gaming Keyboard Settings"},
    {TextKey::MAIN_HELP_PROMPT, u"MAIN_HELP_PROMPT", u"Help"},
    {TextKey::MAIN_MINIMIZE_PROMPT, u"MAIN_MINIMIZE_PROMPT", u"Minimize"},
    {TextKey::MAIN_MENU_PROMPT, u"MAIN_MENU_PROMPT", u"Menu"},
    {TextKey::MAIN_CLOSE_PROMPT, u"MAIN_CLOSE_PROMPT", u"Close"},
    {TextKey::MAIN_BUTTON_KORVEL_VER, u"MAIN_BUTTON_KORVEL_VER", u""},
    {TextKey::MAIN_PROMPT_DEFAULT, u"MAIN_PROMPT_DEFAULT", u"Do you want to restore the default settings?"},
    {TextKey::MAIN_PROMPT_INPORT, u"MAIN_PROMPT_INPORT", u"File format error, import failed! "},
    {TextKey::MAIN_SWITCH_FUNCTION_TEXT, u"MAIN_SWITCH_FUNCTION_TEXT", u"Switch to the color keys mode"},
    {TextKey::MAIN_SWITCH_COLOR_TEXT, u"MAIN_SWITCH_COLOR_TEXT", u"Switch to the function keys mode"},
    {TextKey::MAIN_DEFAULT_MATRIX_PROMPT, u"MAIN_DEFAULT_MATRIX_PROMPT", kPlaceholder},
    {TextKey::MAIN_NO_DEVICE_PROMPT, u"MAIN_NO_DEVICE_PROMPT",
     u"Device is not detected\uFF0Cthe key settings can not be displayed! "},
    {TextKey::HISTORY_FOLDER_NOT_WRITABLE, u"HISTORY_FOLDER_NOT_WRITABLE", u"The history folder \"%s\" cannot be written, so writes to the keyboard cannot be undone. They still go ahead.",
     u"\u65E0\u6CD5\u5199\u5165\u5386\u53F2\u8BB0\u5F55\u6587\u4EF6\u5939\"%s\"\uFF0C\u5199\u5165\u952E\u76D8\u7684\u64CD\u4F5C\u5C06\u65E0\u6CD5\u64A4\u9500\uFF0C\u4F46\u4ECD\u4F1A\u8FDB\u884C\u3002"},
    {TextKey::HISTORY_KEYBOARD_NOT_READ, u"HISTORY_KEYBOARD_NOT_READ", u"What the keyboard held could not be read, so this write cannot be undone from the history.",
     u"\u65E0\u6CD5\u8BFB\u53D6\u952E\u76D8\u4E2D\u539F\u6709\u7684\u8BBE\u7F6E\uFF0C\u6B64\u6B21\u5199\u5165\u65E0\u6CD5\u4ECE\u5386\u53F2\u8BB0\u5F55\u4E2D\u64A4\u9500\u3002"},
    {TextKey::HISTORY_DLG_RESTORE, u"HISTORY_DLG_RESTORE", u"Restore",
     u"\u6062\u590D"},
    {TextKey::HISTORY_DLG_EXPORT, u"HISTORY_DLG_EXPORT", u"Export",
     u"\u5BFC\u51FA"},
    {TextKey::HISTORY_DLG_DELETE, u"HISTORY_DLG_DELETE", u"Delete",
     u"\u5220\u9664"},
    {TextKey::HISTORY_DLG_CLOSE, u"HISTORY_DLG_CLOSE", u"Close",
     u"\u5173\u95ED"},
    {TextKey::HISTORY_LIST_TIME, u"HISTORY_LIST_TIME", u"Time",
     u"\u65F6\u95F4"},
    {TextKey::HISTORY_LIST_ACTION, u"HISTORY_LIST_ACTION", u"Action",
     u"\u64CD\u4F5C"},
    {TextKey::HISTORY_LIST_CHANGE, u"HISTORY_LIST_CHANGE", u"What it changed",
     u"\u66F4\u6539\u5185\u5BB9"},
    {TextKey::HISTORY_ACTION_APPLY, u"HISTORY_ACTION_APPLY", u"Apply",
     u"\u5E94\u7528"},
    {TextKey::HISTORY_ACTION_IMPORT, u"HISTORY_ACTION_IMPORT", u"Import",
     u"\u5BFC\u5165"},
    {TextKey::HISTORY_ACTION_DEFAULTS, u"HISTORY_ACTION_DEFAULTS", u"Restore defaults",
     u"\u6062\u590D\u9ED8\u8BA4"},
    {TextKey::HISTORY_ACTION_RESTORE, u"HISTORY_ACTION_RESTORE", u"Restore from history",
     u"\u4ECE\u5386\u53F2\u8BB0\u5F55\u6062\u590D"},
    {TextKey::HISTORY_SUMMARY_PROFILE, u"HISTORY_SUMMARY_PROFILE", u"profile %d",
     u"\u914D\u7F6E %d"},
    {TextKey::HISTORY_SUMMARY_ALL, u"HISTORY_SUMMARY_ALL", u"all profiles",
     u"\u5168\u90E8\u914D\u7F6E"},
    {TextKey::HISTORY_SUMMARY_KEY, u"HISTORY_SUMMARY_KEY", u"%d key",
     u"%d \u4E2A\u6309\u952E"},
    {TextKey::HISTORY_SUMMARY_KEYS, u"HISTORY_SUMMARY_KEYS", u"%d keys",
     u"%d \u4E2A\u6309\u952E"},
    {TextKey::HISTORY_SUMMARY_MACRO, u"HISTORY_SUMMARY_MACRO", u"%d macro",
     u"%d \u4E2A\u5B8F"},
    {TextKey::HISTORY_SUMMARY_MACROS, u"HISTORY_SUMMARY_MACROS", u"%d macros",
     u"%d \u4E2A\u5B8F"},
    {TextKey::HISTORY_SUMMARY_LIGHTING, u"HISTORY_SUMMARY_LIGHTING", u"lighting",
     u"\u706F\u5149"},
    {TextKey::HISTORY_SUMMARY_NOTHING, u"HISTORY_SUMMARY_NOTHING", u"no keys or macros",
     u"\u6309\u952E\u548C\u5B8F\u5747\u65E0\u66F4\u6539"},
    {TextKey::HISTORY_SUMMARY_UNKNOWN, u"HISTORY_SUMMARY_UNKNOWN", u"not known",
     u"\u672A\u77E5"},
    {TextKey::HISTORY_DAMAGED, u"HISTORY_DAMAGED", u"damaged: it can only be deleted",
     u"\u5DF2\u635F\u574F\uFF1A\u53EA\u80FD\u5220\u9664"},
    {TextKey::HISTORY_RESTORE_ASK, u"HISTORY_RESTORE_ASK", u"Write what the keyboard held at %s back to it? What it holds now is kept in the history first.",
     u"\u5C06\u952E\u76D8\u5728 %s \u65F6\u7684\u8BBE\u7F6E\u5199\u56DE\u952E\u76D8\uFF1F\u5F53\u524D\u8BBE\u7F6E\u4F1A\u5148\u4FDD\u5B58\u5230\u5386\u53F2\u8BB0\u5F55\u4E2D\u3002"},
    {TextKey::HISTORY_EXPORT_FAILED, u"HISTORY_EXPORT_FAILED", u"The entry could not be copied there.",
     u"\u65E0\u6CD5\u5C06\u8BE5\u8BB0\u5F55\u590D\u5236\u5230\u8BE5\u4F4D\u7F6E\u3002"},
    {TextKey::HISTORY_DELETE_FAILED, u"HISTORY_DELETE_FAILED", u"The entry could not be deleted.",
     u"\u65E0\u6CD5\u5220\u9664\u8BE5\u8BB0\u5F55\u3002"},
    {TextKey::HISTORY_LIGHTING_NOT_RESTORED, u"HISTORY_LIGHTING_NOT_RESTORED", u"The keys and macros were restored, but the lighting could not be written back.",
     u"\u6309\u952E\u548C\u5B8F\u5DF2\u6062\u590D\uFF0C\u4F46\u65E0\u6CD5\u5199\u56DE\u706F\u5149\u8BBE\u7F6E\u3002"},
    {TextKey::MACRO_KEY_UNSENDABLE, u"MACRO_KEY_UNSENDABLE",
     u"The macro \"%s\" holds the key \"%s\", which cannot be played by the keyboard. "
     u"Remove it from the macro or choose another key.",
     u"\u5B8F\"%s\"\u4E2D\u7684\u6309\u952E\"%s\"\u65E0\u6CD5\u7531\u952E\u76D8\u64AD\u653E\u3002\u8BF7\u5C06\u8BE5\u6309\u952E\u4ECE\u5B8F\u4E2D\u5220\u9664\uFF0C\u6216\u9009\u62E9\u5176\u4ED6\u6309\u952E\u3002"},
    {TextKey::KEYBOARD_READ_FAILED, u"KEYBOARD_READ_FAILED",
     u"The keyboard's settings could not be read. Your settings on the keyboard were left unchanged. "
     u"Unplug the keyboard, plug it in again, and try again.",
     u"\u65E0\u6CD5\u8BFB\u53D6\u952E\u76D8\u7684\u8BBE\u7F6E\u3002\u952E\u76D8\u4E0A\u7684\u8BBE\u7F6E\u4FDD\u6301\u4E0D\u53D8\u3002\u8BF7\u62D4\u4E0B\u952E\u76D8\uFF0C\u91CD\u65B0\u63D2\u5165\u540E\u518D\u8BD5\u4E00\u6B21\u3002"},
    {TextKey::KEYBOARD_WRITE_FAILED, u"KEYBOARD_WRITE_FAILED",
     u"The settings could not be written to the keyboard. Your changes are kept; check the keyboard's "
     u"connection and press Apply again.",
     u"\u65E0\u6CD5\u5C06\u8BBE\u7F6E\u5199\u5165\u952E\u76D8\u3002\u60A8\u7684\u66F4\u6539\u5DF2\u4FDD\u7559\uFF1B\u8BF7\u68C0\u67E5\u952E\u76D8\u7684\u8FDE\u63A5\uFF0C\u7136\u540E\u518D\u6B21\u70B9\u51FB\u5E94\u7528\u3002"},
    {TextKey::KEYBOARD_READ_AGAIN, u"KEYBOARD_READ_AGAIN",
     u"The keyboard's settings have now been read and are shown. Changes made while they were unknown "
     u"were not written; make them again and press Apply.",
     u"\u73B0\u5DF2\u8BFB\u53D6\u5E76\u663E\u793A\u952E\u76D8\u7684\u8BBE\u7F6E\u3002\u5728\u8BBE\u7F6E\u672A\u77E5\u65F6\u6240\u505A\u7684\u66F4\u6539\u672A\u5199\u5165\u952E\u76D8\uFF1B\u8BF7\u91CD\u65B0\u66F4\u6539\u540E\u70B9\u51FB\u5E94\u7528\u3002"},
    {TextKey::EXTRA_PROFILE_ROW_NOT_ON_KEYBOARD, u"EXTRA_PROFILE_ROW_NOT_ON_KEYBOARD",
     u"The keyboard has three profiles: only one of the first three rows can be the active one.",
     u"\u952E\u76D8\u53EA\u6709\u4E09\u4E2A\u60C5\u666F\u6A21\u5F0F\uFF1A\u53EA\u80FD\u6FC0\u6D3B\u524D\u4E09\u884C\u4E2D\u7684\u4E00\u884C\u3002"},
    {TextKey::EXTRA_PROFILE_FILE_NOT_CREATED, u"EXTRA_PROFILE_FILE_NOT_CREATED",
     u"The settings file could not be written there; no row was added.",
     u"\u65E0\u6CD5\u5728\u8BE5\u4F4D\u7F6E\u5199\u5165\u8BBE\u7F6E\u6587\u4EF6\uFF0C\u672A\u6DFB\u52A0\u65B0\u884C\u3002"},
    {TextKey::KEYBOARD_WRITE_UNFINISHED, u"KEYBOARD_WRITE_UNFINISHED",
     u"The last write to the keyboard did not finish, so the keyboard may hold only part of your "
     u"settings. Press Apply to finish it.",
     u"\u4E0A\u6B21\u5199\u5165\u952E\u76D8\u672A\u5B8C\u6210\uFF0C\u952E\u76D8\u53EF\u80FD\u53EA\u4FDD\u5B58\u4E86\u90E8\u5206\u8BBE\u7F6E\u3002\u8BF7\u70B9\u51FB\u5E94\u7528\u5B8C\u6210\u5199\u5165\u3002"},
    {TextKey::EXTRA_PROGRAM_FOLDER_NOT_WRITABLE, u"EXTRA_PROGRAM_FOLDER_NOT_WRITABLE",
     u"The file \"%s\" in the program's folder could not be written. Your change is kept until the "
     u"program closes.",
     u"\u65E0\u6CD5\u5199\u5165\u7A0B\u5E8F\u6587\u4EF6\u5939\u4E2D\u7684\u6587\u4EF6\"%s\"\u3002\u60A8\u7684\u66F4\u6539\u5C06\u4FDD\u7559\u5230\u7A0B\u5E8F\u5173\u95ED\u3002"},
    {TextKey::MACRO_RECORD_KEY_SKIPPED, u"MACRO_RECORD_KEY_SKIPPED",
     u"\"%s\" cannot be played by the keyboard and was not recorded.",
     u"\u952E\u76D8\u65E0\u6CD5\u64AD\u653E\"%s\"\uFF0C\u8BE5\u6309\u952E\u672A\u88AB\u5F55\u5236\u3002"},
    {TextKey::MAIN_BOX_CAPTION, u"MAIN_BOX_CAPTION", u"Corvasse Vendrel Gaming Keyboard",
     u"Corvasse Vendrel \u6E38\u620F\u952E\u76D8"},
    {TextKey::GAME_PROFILE_SWITCHED, u"GAME_PROFILE_SWITCHED", u"Profile %d, for %s",
     u"\u914D\u7F6E %d\uFF0C\u7528\u4E8E %s"},
    {TextKey::GAME_PROFILE_WAITS_FOR_APPLY, u"GAME_PROFILE_WAITS_FOR_APPLY",
     u"Profile %d for %s waits until your changes are applied",
     u"\u914D\u7F6E %d\uFF08%s\uFF09\u5C06\u5728\u5E94\u7528\u66F4\u6539\u540E\u5207\u6362"},
};
// Fails the build when a TextKey is added or removed without a matching row. Together with the
// order check below, this keeps every index taken from a key inside kTexts.
static_assert(std::size(kTexts) == kTextKeyCount, "one definition per key");

// Runs at compile time. It walks the rows and reports false at the first row whose key value
// differs from its position; for example, swapping the first two rows fails at row 0, which then
// holds key 1.
constexpr bool DefinitionsInKeyOrder() {
  for (std::size_t i = 0; i < std::size(kTexts); ++i) {
    if (static_cast<std::size_t>(kTexts[i].key) != i) return false;
  }
  return true;
}
// Together with the size check, this guarantees that kTexts[k] is the row of key k. TextKeyName,
// BuiltInText and MissingText rely on that without searching or checking the key.
static_assert(DefinitionsInKeyOrder(), "definitions are indexed by key");

}  // namespace

// The returned view points into kTexts, so it stays valid for the whole program.
std::u16string_view TextKeyName(TextKey key) { return kTexts[static_cast<std::size_t>(key)].name; }

// Gives the English value whether or not the key has a Chinese one. LoadTexts does not use it; it
// takes MissingText instead.
std::u16string_view BuiltInText(TextKey key) {
  return kTexts[static_cast<std::size_t>(key)].built_in;
}

// What LoadTexts stores when the chosen section lacks the key or holds an empty text for it.
std::u16string_view MissingText(TextKey key, Language language) {
  const TextDefinition& text = kTexts[static_cast<std::size_t>(key)];
  // The test is on the Chinese value alone. A row without one yields an empty view in either
  // language, so a missing key reads as empty rather than as its English value; for example,
  // MACRO_NEW_PREFIX missing from the file gives an empty text, not Macro.
  if (text.chinese.empty()) return {};
  // Every language other than Chinese gets the English value. For example, HISTORY_DLG_CLOSE
  // missing from an English section gives Close, and missing from a Chinese section gives its
  // Chinese value.
  return language == Language::Chinese ? text.chinese : text.built_in;
}

}  // namespace vendrel::texts
