#pragma once
// Handing a command-line command to the running instance: the command goes to its tagged main
// window as WM_COPYDATA (tag kTagScript) and its answer is the command's exit code. The starting
// process waits for it, since Import takes seconds.
#include <optional>
#include <string_view>

#include "app/program/script_command.h"

namespace vendrel::app {

// Nothing when no other process of the program runs: the caller then does the work itself.
std::optional<ScriptResult> HandScriptToInstance(const ScriptCommand& command,
                                                 std::u16string_view exe_name);

}  // namespace vendrel::app
