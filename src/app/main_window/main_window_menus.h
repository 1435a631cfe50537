#pragma once
// The items that replace, by position, the entries of the tray menu (IDM_TRAY) and the main menu
// (IDM_MAIN) each time one opens; their texts are read from the language file at that moment.
#include <array>
#include <cstdint>
#include <string_view>

#include "app/main_window/main_window_commands.h"
#include "platform/win32_values.h"
#include "texts/live_text_key.h"

namespace vendrel::app {

struct MenuItemSpec {
  int position;
  texts::LiveTextKey text;
  int command;
};

inline constexpr std::array<MenuItemSpec, 7> kMainMenuItems{{
    {0, texts::LiveTextKey::MENU_1, kCmdImport},
    {1, texts::LiveTextKey::MENU_2, kCmdExport},
    {2, texts::LiveTextKey::MENU_3, kCmdAbout},
    {3, texts::LiveTextKey::MENU_4, kCmdMenuClose},
    {4, texts::LiveTextKey::MENU_5, kCmdUpdate},
    {5, texts::LiveTextKey::MENU_GAME_PROFILES, kCmdGameProfiles},
    {6, texts::LiveTextKey::MENU_HISTORY, kCmdHistory},
}};

// Exit stays last, where a hand that knows the menu looks for it.
inline constexpr std::array<MenuItemSpec, 5> kTrayMenuItems{{
    {0, texts::LiveTextKey::MENU_11, kCmdOpen},
    {1, texts::LiveTextKey::MENU_GAME_PROFILES, kCmdGameProfiles},
    {2, texts::LiveTextKey::MENU_HISTORY, kCmdHistory},
    {3, texts::LiveTextKey::MENU_22, kCmdAbout},
    {4, texts::LiveTextKey::MENU_33, kCmdTrayExit},
}};

using platform::kWmLButtonDblClk;
using platform::kWmRButtonUp;

enum class TrayAction { None, ShowMenu, Open };

// The tray callback's second parameter carries the mouse message.
TrayAction ClassifyTrayNotification(std::uintptr_t mouse_message);

}  // namespace vendrel::app
