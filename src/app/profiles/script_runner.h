#pragma once
// Carrying out a command-line command (/Profile, /Export, /Import) in the program that holds the
// keyboard: the running instance, or a process started for the command alone. Nothing here asks
// a question: a script cannot answer one, so whatever would need one (edits that wait for Apply, an
// open dialog) refuses the command instead, and the refusal is the script's answer.
#include <string>

#include "app/profiles/settings_transfer_logic.h"
#include "app/program/script_command.h"
#include "texts/text_source.h"

namespace vendrel::app {

struct ScriptState {
  bool connected = false;       // a keyboard is attached and was read
  bool settings_known = false;  // the store holds the keyboard's settings (read, or being written)
  bool busy = false;            // a dialog of ours is open, or a write runs
  bool edits_pending = false;   // the main window's Apply is enabled
  int active_profile = 1;       // 1..3
};

// What a command works on; the Win32 side wires it to the main window or to the process that
// runs for the command alone.
class ScriptTarget {
 public:
  virtual ~ScriptTarget() = default;
  virtual ScriptState State() = 0;
  // Makes profile 1..3 the keyboard's active one through the profile buttons' path; true when the
  // keyboard is on it afterwards.
  virtual bool SwitchProfile(int profile) = 0;
  virtual bool FileReadable(const std::u16string& path) = 0;
  // Import and Export of the main menu without their file dialogs; they tell the user nothing.
  virtual ImportResult ImportFile(const std::u16string& path) = 0;
  virtual ExportResult ExportFile(const std::u16string& path) = 0;
};

ScriptResult RunScript(const ScriptCommand& command, ScriptTarget& target);

// The one line the starting process prints for the command's outcome. command is null when the
// command line could not be read.
std::u16string ScriptResultLine(const ScriptCommand* command, ScriptResult result,
                                const texts::TextSource& texts);

}  // namespace vendrel::app
