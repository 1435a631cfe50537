#pragma once
// The keys of the language texts that are loaded once at start-up, with their names in the
// language file and their built-in values.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "texts/language_choice.h"

namespace vendrel::texts {

// In loading order.
enum class TextKey : std::uint8_t {
  MACRO_ACTION_RECORD_DELAY,
  MACRO_NEW_PREFIX,
  MACRO_ERR_MAX,
  MACRO_ERR_SAME,
  MACRO_ERR_NAME_SYSTEM,
  MACRO_DEFAULT_NAME,
  MACRO_ERR_RECORD,
  MACRO_KEYS_TISHI,
  MACRO_ACTION_TISHI,
  MACRO_DELAY_MS,
  MACRO_ACTION_CLEAR_CONFIRM,
  MACRO_ACTION_ERR_MODIFY,
  MACRO_ACTION_ERR_DELAY_MIN,
  MACRO_ACTION_ERR_DELAY_MAX,
  MACRO_ACTION_RECORD,
  MACRO_ACTION_STOP_RECORD,
  EXTRA_MACRO_TOO_LONG,
  UNKNOWN_KEY,
  MEDIA_PALYER_1,
  MEDIA_PALY_PAUSE_2,
  MEDIA_STOP_PALY_3,
  MEDIA_PREV_TRACK_4,
  MEDIA_Next_TRACK_5,
  MEDIA_V_LOW_6,
  MEDIA_V_ADD_7,
  MEDIA_MUTE_8,
  MEDIA_WWW_HOME_9,
  MEDIA_WWW_REFRESH_10,
  MEDIA_WWW_STOP_11,
  MEDIA_WWW_BACK_12,
  MEDIA_WWW_FORWARD_13,
  MEDIA_WWW_FAVORITE_14,
  MEDIA_WWW_SEARCH_15,
  MEDIA_MY_PC_16,
  MEDIA_CALC_17,
  MEDIA_MAIL_18,
  FUNC_KEY_DESC1,
  FUNC_KEY_DESC2,
  FUNC_KEY_DESC3,
  FUNC_KEY_DESC4,
  FUNC_KEY_DESC5,
  FUNC_KEY_DESC6,
  FUNC_KEY_DESC7,
  FUNC_KEY_DESC8,
  FUNC_KEY_DESC9,
  FUNC_KEY_DESC10,
  FUNC_KEY_DESC11,
  APPLY_PROMPT,
  MACRO_DELETE_CONFIRM_OF_KEYS,
  KEY_PROMPT,
  KEY_PROMPT_SET,
  KEY_PROMPT_SINGLE,
  KEY_PROMPT_MACRO,
  KEY_PROMPT_MEDIA,
  KEY_PROMPT_FUNCTION,
  DEFAULT_PROFILE_NAME,
  PROFILE_SELECT_PROMPT,
  PROFILE_SEELCT_PROMPT2,
  PROFILE_SELECT_PROMPT3,
  PROFILE_LOAD_PROMPT,
  PROFILE_CHECK_PROMPT,
  PROFILE_FORMAT_ERROR,
  PROFILE_NEW,
  PROFILE_TIP,
  PROFILE_EDITING,
  EXTRA_PROFILE_SPACE_TIGHT,
  MAIN_UPDATE_ERROR_TEXT,
  MAIN_BOOT_ERROR_TEXT,
  MAIN_SHELL_ERROR_TEXT,
  MAIN_UPDATE_BACKUP_OK,
  MAIN_UPDATE_BACKUP_NG,
  KEYBOARD_TRAY_DESC,
  MAIN_CAPTION,
  MAIN_HELP_PROMPT,
  MAIN_MINIMIZE_PROMPT,
  MAIN_MENU_PROMPT,
  MAIN_CLOSE_PROMPT,
  MAIN_BUTTON_KORVEL_VER,
  MAIN_PROMPT_DEFAULT,
  MAIN_PROMPT_INPORT,
  MAIN_SWITCH_FUNCTION_TEXT,
  MAIN_SWITCH_COLOR_TEXT,
  MAIN_DEFAULT_MATRIX_PROMPT,
  MAIN_NO_DEVICE_PROMPT,
  // The history of writes to the keyboard: what the user is told, the dialog, the change summary.
  HISTORY_FOLDER_NOT_WRITABLE,
  HISTORY_KEYBOARD_NOT_READ,
  HISTORY_DLG_RESTORE,
  HISTORY_DLG_EXPORT,
  HISTORY_DLG_DELETE,
  HISTORY_DLG_CLOSE,
  HISTORY_LIST_TIME,
  HISTORY_LIST_ACTION,
  HISTORY_LIST_CHANGE,
  HISTORY_ACTION_APPLY,
  HISTORY_ACTION_IMPORT,
  HISTORY_ACTION_DEFAULTS,
  HISTORY_ACTION_RESTORE,
  HISTORY_SUMMARY_PROFILE,
  HISTORY_SUMMARY_ALL,
  HISTORY_SUMMARY_KEY,
  HISTORY_SUMMARY_KEYS,
  HISTORY_SUMMARY_MACRO,
  HISTORY_SUMMARY_MACROS,
  HISTORY_SUMMARY_LIGHTING,
  HISTORY_SUMMARY_NOTHING,
  HISTORY_SUMMARY_UNKNOWN,
  HISTORY_DAMAGED,
  HISTORY_RESTORE_ASK,
  HISTORY_EXPORT_FAILED,
  HISTORY_DELETE_FAILED,
  HISTORY_LIGHTING_NOT_RESTORED,
  MACRO_KEY_UNSENDABLE,
  KEYBOARD_READ_FAILED,
  KEYBOARD_WRITE_FAILED,
  KEYBOARD_READ_AGAIN,
  EXTRA_PROFILE_ROW_NOT_ON_KEYBOARD,
  EXTRA_PROFILE_FILE_NOT_CREATED,
  KEYBOARD_WRITE_UNFINISHED,
  EXTRA_PROGRAM_FOLDER_NOT_WRITABLE,
  MACRO_RECORD_KEY_SKIPPED,
  // The caption of the program's message boxes.
  MAIN_BOX_CAPTION,
  // The tray tooltip after the keyboard followed the program in front, or held back for Apply.
  GAME_PROFILE_SWITCHED,
  GAME_PROFILE_WAITS_FOR_APPLY,
};
inline constexpr std::size_t kTextKeyCount =
    static_cast<std::size_t>(TextKey::GAME_PROFILE_WAITS_FOR_APPLY) + 1;

// Longest text a slot or a lookup holds, in UTF-16 units (the terminator not counted).
inline constexpr std::size_t kMaxTextLength = 259;

// The key's name as it appears in the language file.
std::u16string_view TextKeyName(TextKey key);
// The value a slot holds before loading: the English built-in value.
std::u16string_view BuiltInText(TextKey key);
// What the key reads as when the language file has no text for it. Keys that came with built-in
// values in both languages give the one of the chosen language, so that a file older than the key
// still shows that language; the first keys read as an empty text, as they always have.
std::u16string_view MissingText(TextKey key, Language language);

}  // namespace vendrel::texts
