#pragma once
// Finding the program's other running processes and the main window each shows, tagged with
// kTagMain in its user data: start-up signals the running instance through it, and a command
// given on the command line is handed to it.
#include <windows.h>

#include <span>
#include <string_view>
#include <vector>

namespace vendrel::app {

// The processes whose executable is exe_name (letter case ignored), as the system lists them
// (oldest first); this process too unless left out.
enum class SelfProcess { Included, Left };
std::vector<DWORD> ProcessesNamed(std::u16string_view exe_name, SelfProcess self);

// The first top-level window tagged as the main window that belongs to one of processes; null
// when none of them shows one (yet).
HWND TaggedMainWindowOf(std::span<const DWORD> processes);

}  // namespace vendrel::app
