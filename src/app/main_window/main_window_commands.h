/*
 * Gives typed names to the resource numbers of the main window's controls, commands, menus and
 * dialogs. It also declares MainWindowCommand and ClassifyCommand, which turns one of those ids
 * into the shell action it asks for.
 */
#pragma once
// Command ids of the main window's own controls and menus, and what each asks for.
#include <cstdint>

#include "app/program/resource_ids.h"
#include "platform/win32_values.h"

namespace vendrel::app {

// Typed names of the numbers the resource script uses (app/resource_ids.h).
inline constexpr int kIdOk = platform::kIdOk;  // the dialog manager's OK and Cancel
inline constexpr int kIdCancel = platform::kIdCancel;
inline constexpr int kIdProfiles = IDC_PROFILES;
inline constexpr int kIdApply = IDC_APPLY;
// This id has no case in ClassifyCommand, so it classifies as None. The lock, flip, arrow,
// profile, colour-switch and report ids below do the same.
inline constexpr int kIdMacroEdit = IDC_MACRO_EDIT;
inline constexpr int kIdLink = IDC_LINK;
inline constexpr int kIdHelp = IDC_HELP_BUTTON;
inline constexpr int kIdMinimise = IDC_MINIMISE;
inline constexpr int kIdClose = IDC_CLOSE;
inline constexpr int kIdLockCaps = IDC_LOCK_CAPS;
inline constexpr int kIdLockNum = IDC_LOCK_NUM;
inline constexpr int kIdLockScroll = IDC_LOCK_SCROLL;
inline constexpr int kIdBankIndicator = IDC_BANK_INDICATOR;
inline constexpr int kIdFlip0 = IDC_FLIP_0;
inline constexpr int kIdFlip1 = IDC_FLIP_1;
inline constexpr int kIdFlip2 = IDC_FLIP_2;
inline constexpr int kIdLeftArrow = IDC_LEFT_ARROW;
inline constexpr int kIdRightArrow = IDC_RIGHT_ARROW;
inline constexpr int kIdVersion = IDC_VERSION;
inline constexpr int kIdProfile1 = IDC_PROFILE_1;
inline constexpr int kIdProfile2 = IDC_PROFILE_2;
inline constexpr int kIdProfile3 = IDC_PROFILE_3;
inline constexpr int kIdDefault = IDC_DEFAULT;
inline constexpr int kIdMenu = IDC_MENU;
inline constexpr int kIdColourSwitch = IDC_COLOUR_SWITCH;
inline constexpr int kIdReport1 = IDC_REPORT_1;
inline constexpr int kIdReport2 = IDC_REPORT_2;
inline constexpr int kIdReport3 = IDC_REPORT_3;
inline constexpr int kIdReport4 = IDC_REPORT_4;
inline constexpr int kIdProfileMenu = IDC_PROFILE_MENU;
inline constexpr int kCmdOpen = ID_CMD_OPEN;
inline constexpr int kCmdAbout = ID_CMD_ABOUT;
inline constexpr int kCmdTrayExit = ID_CMD_TRAY_EXIT;
inline constexpr int kCmdImport = ID_CMD_IMPORT;
inline constexpr int kCmdExport = ID_CMD_EXPORT;
inline constexpr int kCmdMenuClose = ID_CMD_MENU_CLOSE;
inline constexpr int kCmdUpdate = ID_CMD_UPDATE;
inline constexpr int kCmdHistory = ID_CMD_HISTORY;
inline constexpr int kCmdGameProfiles = ID_CMD_GAME_PROFILES;

// kTrayIconId and kTrayMenuId are the same number; each constant is used in its own role.
inline constexpr int kTrayIconId = IDM_TRAY;  // also the tray menu's resource
inline constexpr int kTrayMenuId = IDM_TRAY;
inline constexpr int kMainMenuId = IDM_MAIN;
inline constexpr int kMainDialogId = IDD_MAIN;
inline constexpr int kAboutDialogId = IDD_ABOUTBOX;

inline constexpr std::uint32_t kSysCommandAbout = 0x0010;

// Values and ids are not one-to-one: ClassifyCommand sends three different ids to CloseProgram.
enum class MainWindowCommand {
  None,        // not the shell's: the keyboard view, lighting or profiles handle it
  Apply,
  Ok,
  Cancel,
  RestoreDefaults,
  MainMenu,
  OpenLink,
  Help,
  Minimise,
  CloseProgram,
  Show,
  About,
  Import,
  Export,
  Profiles,
  Update,
  History,
  GameProfiles,
};

// Any id without a case yields None, so this never fails.
MainWindowCommand ClassifyCommand(int id);

}  // namespace vendrel::app
