#pragma once
// A command-line command carried out by the starting process itself, when no instance runs: it
// starts the device link, reads the keyboard as a start does, does the one command and ends. It
// never shows the main window and never puts an icon into the tray; the only window is a
// message-only one, which the device link reports to.
#include "app/main_window/win32/program_services.h"
#include "app/program/script_command.h"

namespace vendrel::app {

ScriptResult RunScriptAlone(const ScriptCommand& command, ProgramServices& services);

}  // namespace vendrel::app
