/*
 * Lists processes by executable name from a Toolhelp snapshot and finds the top-level window among
 * them whose user data is kTagMain. The window search passes a MainWindowSearch through
 * EnumWindows' LPARAM. The callback fills found and stops the enumeration at the first match.
 */
#include "app/program/win32/running_instances.h"

#include <tlhelp32.h>

#include <algorithm>
#include <cstdint>

#include "app/program/startup.h"
#include "app/program/window_messages.h"
#include "controls/handles.h"
#include "platform/win32/wide_text.h"

namespace vendrel::app {
namespace {

struct MainWindowSearch {
  std::span<const DWORD> processes;
  HWND found = nullptr;
};

BOOL CALLBACK FindTaggedMainWindow(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<MainWindowSearch*>(data);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(window, &owner);
  if (std::find(search->processes.begin(), search->processes.end(), owner) ==
      search->processes.end()) {
    return TRUE;
  }
  // Windows of the listed processes that lack the tag are skipped, so only the main window
  // matches.
  if (static_cast<std::uint32_t>(::GetWindowLongPtrW(window, GWLP_USERDATA)) != kTagMain) {
    return TRUE;
  }
  search->found = window;
  return FALSE;
}

}  // namespace

std::vector<DWORD> ProcessesNamed(std::u16string_view exe_name, SelfProcess self) {
  std::vector<DWORD> found;
  controls::UniqueKernelHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  // A failed snapshot gives an empty list, the same as no process of that name.
  if (!snapshot || snapshot.get() == INVALID_HANDLE_VALUE) {
    snapshot.release();  // INVALID_HANDLE_VALUE is no handle to close
    return found;
  }
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof(entry);
  const DWORD own = ::GetCurrentProcessId();
  for (BOOL more = ::Process32FirstW(snapshot.get(), &entry); more;
       more = ::Process32NextW(snapshot.get(), &entry)) {
    // Left skips only this process's id; other instances of the same executable stay in the list.
    if (self == SelfProcess::Left && entry.th32ProcessID == own) continue;
    if (EqualsIgnoringCase(platform::win32::U16From(entry.szExeFile), exe_name)) {
      found.push_back(entry.th32ProcessID);
    }
  }
  return found;
}

HWND TaggedMainWindowOf(std::span<const DWORD> processes) {
  if (processes.empty()) return nullptr;
  MainWindowSearch search{processes};
  ::EnumWindows(&FindTaggedMainWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace vendrel::app
