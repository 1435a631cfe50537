#pragma once
// The process's one fatal exit: every place that ends the program because it cannot go on calls
// ExitFatally, never ExitProcess itself.
#include "platform/fatal_exit.h"

namespace vendrel::platform::win32 {

// Where the owners of what must not outlive the process register its removal.
FatalExit& ProcessFatalExit();

// Runs the registered steps, then ends the process with exit code 0.
[[noreturn]] void ExitFatally();

}  // namespace vendrel::platform::win32
