/*
 * Maps a command id from a control, the tray menu or a menu to the action the main window's shell
 * takes. The close button, the tray exit and the menu close all lead to CloseProgram. Ids not
 * listed, such as key buttons or the macro-edit button, yield None and are left to other handlers.
 */
#include "app/main_window/main_window_commands.h"

namespace vendrel::app {

MainWindowCommand ClassifyCommand(int id) {
  switch (id) {
    case kIdApply: return MainWindowCommand::Apply;
    case kIdOk: return MainWindowCommand::Ok;
    case kIdCancel: return MainWindowCommand::Cancel;
    case kIdDefault: return MainWindowCommand::RestoreDefaults;
    case kIdMenu: return MainWindowCommand::MainMenu;
    case kIdLink: return MainWindowCommand::OpenLink;
    case kIdHelp: return MainWindowCommand::Help;
    case kIdMinimise: return MainWindowCommand::Minimise;
    case kIdClose:
    case kCmdTrayExit:
    case kCmdMenuClose: return MainWindowCommand::CloseProgram;
    case kCmdOpen: return MainWindowCommand::Show;
    case kCmdAbout: return MainWindowCommand::About;
    case kCmdImport: return MainWindowCommand::Import;
    case kCmdExport: return MainWindowCommand::Export;
    case kIdProfiles: return MainWindowCommand::Profiles;
    case kCmdUpdate: return MainWindowCommand::Update;
    case kCmdHistory: return MainWindowCommand::History;
    case kCmdGameProfiles: return MainWindowCommand::GameProfiles;
    default: return MainWindowCommand::None;
  }
}

}  // namespace vendrel::app
