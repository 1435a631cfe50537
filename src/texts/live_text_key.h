#pragma once
// The keys of the language texts that are read from the language file each time they are shown
// (labels, menu items, the about box), so an edited file shows without a restart.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "texts/language_choice.h"

namespace vendrel::texts {

enum class LiveTextKey : std::uint8_t {
  PROFILE_1,
  PROFILE_2,
  PROFILE_3,
  PROFILE_MACRO,
  PROFILE_DEFAULT,
  PROFILE_OK,
  PROFILE_CANCLE,
  PROFILE_APPLY,
  MENU_1,
  MENU_2,
  MENU_3,
  MENU_4,
  MENU_11,
  MENU_22,
  MENU_33,
  GUANYU_JIESHAO,
  GUANYU_BANQUAN,
  // The key-setting dialog.
  SINGLE_KEY,
  MACRO_SETTING,
  MULTI_MEDIA,
  FUNCTION_KEY,
  A_TOP,
  A_UP,
  A_DOWN,
  A_BOTTOM,
  A_RECORD,
  A_DELETE,
  A_CLEAR,
  MACRO_OK,
  MACRO_CANCLE,
  MACRO_CYCLES,
  RECORD_DELAY,
  SINGLE_STATIC,
  MACRO_NAME_SETTING,
  KEY_SETTING_TISHI,
  MACRO_EDIT_TISHI,
  MEDIA_EDIT_TISHI,
  FUNCTION_TISHI,
  COMPOSITE_PROMPT_CLEAR,
  COMPOSITE_PROMPT_OSK,
  // The main menu's update and backup item.
  MENU_5,
  // The main menu's and the tray menu's item that opens the history of writes.
  MENU_HISTORY,
  // The About item of the main window's system menu.
  MENU_SYSTEM_ABOUT,
  // The about box's caption and button.
  ABOUT_CAPTION,
  ABOUT_OK,
  // The profile dialog's buttons and list columns.
  PROFILE_DLG_OK,
  PROFILE_DLG_CANCEL,
  PROFILE_DLG_ADD,
  PROFILE_DLG_LOAD,
  PROFILE_DLG_DELETE,
  PROFILE_DLG_APPLY,
  PROFILE_LIST_ACTIVE,
  PROFILE_LIST_NAME,
  PROFILE_LIST_PATH,
  // The update dialog's buttons and the file type its program chooser offers.
  UPDATE_OPEN,
  UPDATE_START,
  UPDATE_CANCEL,
  UPDATE_BACKUP,
  UPDATE_PROGRAM_FILES,
  // The lighting panel's colour buttons: the entry that opens the full colour chooser.
  MAIN_OTHER_COLOUR,
  // The main menu's and the tray menu's item that opens the game profiles dialog.
  MENU_GAME_PROFILES,
};
inline constexpr std::size_t kLiveTextKeyCount =
    static_cast<std::size_t>(LiveTextKey::MENU_GAME_PROFILES) + 1;

// The key's name as it appears in the language file.
std::u16string_view LiveTextKeyName(LiveTextKey key);
// What the key reads when the language file has no text for it in the chosen language. Keys that
// came with built-in values in both languages give the one of that language; of the first keys a
// few give their one English value in either language and the others an empty text.
std::u16string_view LiveTextBuiltIn(LiveTextKey key, Language language);

}  // namespace vendrel::texts
