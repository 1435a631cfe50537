#pragma once
// The one line a command-line command prints: on the console the program was started from, or
// into whatever its output was redirected to. A program started without either prints nothing.
#include <string_view>

namespace vendrel::app {

void PrintConsoleLine(std::u16string_view line);

}  // namespace vendrel::app
