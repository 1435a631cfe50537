#include "app/program/win32/script_handover.h"

#include <windows.h>

#include <tlhelp32.h>

#include <string>
#include <vector>

#include "app/program/startup.h"
#include "app/program/window_messages.h"
#include "controls/handles.h"
#include "platform/win32/wide_text.h"

namespace vendrel::app {
namespace {

// How long the starting process waits for the instance: an import writes three key maps and the
// whole macro memory, which takes seconds, and a dialog's message box may hold it a while.
constexpr UINT kAnswerTimeoutMs = 120000;
// How long an instance that is still starting gets to show its main window.
constexpr int kWindowWaitSteps = 50;
constexpr DWORD kWindowWaitStepMs = 100;

// The other processes of the program, oldest first as the system lists them.
std::vector<DWORD> OtherInstances(std::u16string_view exe_name) {
  std::vector<DWORD> found;
  controls::UniqueKernelHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return found;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof(entry);
  const DWORD self = ::GetCurrentProcessId();
  for (BOOL more = ::Process32FirstW(snapshot.get(), &entry); more;
       more = ::Process32NextW(snapshot.get(), &entry)) {
    if (entry.th32ProcessID != self &&
        EqualsIgnoringCase(platform::win32::U16From(entry.szExeFile), exe_name)) {
      found.push_back(entry.th32ProcessID);
    }
  }
  return found;
}

struct MainWindowSearch {
  std::vector<DWORD> processes;
  HWND found = nullptr;
};

BOOL CALLBACK FindTaggedMainWindow(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<MainWindowSearch*>(data);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(window, &owner);
  for (const DWORD process : search->processes) {
    if (owner == process &&
        static_cast<std::uint32_t>(::GetWindowLongPtrW(window, GWLP_USERDATA)) == kTagMain) {
      search->found = window;
      return FALSE;
    }
  }
  return TRUE;
}

}  // namespace

std::optional<ScriptResult> HandScriptToInstance(const ScriptCommand& command,
                                                 std::u16string_view exe_name) {
  MainWindowSearch search{OtherInstances(exe_name)};
  if (search.processes.empty()) return std::nullopt;
  for (int step = 0; search.found == nullptr && step < kWindowWaitSteps; ++step) {
    ::EnumWindows(&FindTaggedMainWindow, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr) ::Sleep(kWindowWaitStepMs);
  }
  if (search.found == nullptr) return ScriptResult::NoAnswer;

  const std::u16string data = EncodeScriptCommand(command);
  COPYDATASTRUCT copy{};
  copy.dwData = kTagScript;
  copy.cbData = static_cast<DWORD>(data.size() * sizeof(char16_t));
  copy.lpData = const_cast<char16_t*>(data.data());
  DWORD_PTR answer = 0;
  if (::SendMessageTimeoutW(search.found, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy),
                            SMTO_NORMAL, kAnswerTimeoutMs, &answer) == 0) {
    return ScriptResult::NoAnswer;
  }
  if (answer < kScriptReplyBase || answer > kScriptReplyBase + 0xFF) return ScriptResult::NoAnswer;
  return static_cast<ScriptResult>(answer - kScriptReplyBase);
}

}  // namespace vendrel::app
