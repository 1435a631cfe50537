#pragma once
// The commands scripts and launchers give the program on its command line:
//   /Profile <1..3>  makes that profile the keyboard's active one
//   /Export <file>   writes the current settings file to <file>, as Export does
//   /Import <file>   imports <file> with every check and refusal of Import
// A running instance carries the command out when there is one; otherwise the starting process
// does it against the keyboard and exits. Either way the process ends with a ScriptResult code.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vendrel::app {

enum class ScriptVerb { Profile, Export, Import };

struct ScriptCommand {
  ScriptVerb verb = ScriptVerb::Profile;
  int profile = 0;      // 1..3 for /Profile
  std::u16string file;  // for /Export and /Import

  friend bool operator==(const ScriptCommand&, const ScriptCommand&) = default;
};

// The process's exit code; each failure has its own, so that a script can tell them apart.
enum class ScriptResult : int {
  Done = 0,
  BadCommand = 2,         // an unknown verb, a missing argument, a profile other than 1..3
  FileNotFound = 3,       // /Import of a file that is not there or cannot be read
  InvalidFile = 4,        // /Import of a file that is no settings file: nothing was written
  NoKeyboard = 5,         // no keyboard is connected, or its settings are not known
  KeyboardRefused = 6,    // the keyboard did not take the write or the switch
  FileNotWritten = 7,     // /Export could not write the file
  Busy = 8,               // the running instance has a dialog open or a write under way
  EditsPending = 9,       // the running instance holds edits that wait for Apply
  NoAnswer = 10,          // the running instance did not take the command or did not answer
};

struct ScriptParse {
  std::optional<ScriptCommand> command;  // nothing when the arguments hold no script command
  bool malformed = false;                // a script verb with a missing or wrong argument
};

// Looks for one of the three verbs among the arguments after the program name (letter case is
// ignored). Other switches ("/Start", "/Kill") are left to the start-up decision.
ScriptParse ParseScriptCommand(std::span<const std::u16string> arguments);

// The command as the arguments a running instance is handed ("/Profile" "2", "/Import" "<file>"),
// each ended by a null character; ParseScriptCommand(DecodeScriptArguments(...)) reads it back.
std::u16string EncodeScriptCommand(const ScriptCommand& command);
std::vector<std::u16string> DecodeScriptArguments(std::u16string_view data);

// The arguments of a command another process handed over as `bytes` bytes at data (its
// WM_COPYDATA): nothing when no command can be there (no data, an odd count of bytes, more than
// kMaxScriptDataBytes). The bytes are copied, so data need not be aligned.
std::optional<std::vector<std::u16string>> ScriptArgumentsFromData(const void* data,
                                                                    std::size_t bytes);

}  // namespace vendrel::app
