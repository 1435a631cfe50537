#include "app/program/win32/script_handover.h"

#include <windows.h>

#include <string>
#include <vector>

#include "app/program/win32/running_instances.h"
#include "app/program/window_messages.h"

namespace vendrel::app {
namespace {

// How long the starting process waits for the instance: an import writes three key maps and the
// whole macro memory, which takes seconds, and a dialog's message box may hold it a while.
constexpr UINT kAnswerTimeoutMs = 120000;
// How long an instance that is still starting gets to show its main window.
constexpr int kWindowWaitSteps = 50;
constexpr DWORD kWindowWaitStepMs = 100;

}  // namespace

std::optional<ScriptResult> HandScriptToInstance(const ScriptCommand& command,
                                                 std::u16string_view exe_name) {
  const std::vector<DWORD> others = ProcessesNamed(exe_name, SelfProcess::Left);
  if (others.empty()) return std::nullopt;
  HWND instance = nullptr;
  for (int step = 0; instance == nullptr && step < kWindowWaitSteps; ++step) {
    instance = TaggedMainWindowOf(others);
    if (instance == nullptr) ::Sleep(kWindowWaitStepMs);
  }
  if (instance == nullptr) return ScriptResult::NoAnswer;

  const std::u16string data = EncodeScriptCommand(command);
  COPYDATASTRUCT copy{};
  copy.dwData = kTagScript;
  copy.cbData = static_cast<DWORD>(data.size() * sizeof(char16_t));
  copy.lpData = const_cast<char16_t*>(data.data());
  DWORD_PTR answer = 0;
  if (::SendMessageTimeoutW(instance, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy),
                            SMTO_NORMAL, kAnswerTimeoutMs, &answer) == 0) {
    return ScriptResult::NoAnswer;
  }
  if (answer < kScriptReplyBase || answer > kScriptReplyBase + 0xFF) return ScriptResult::NoAnswer;
  return static_cast<ScriptResult>(answer - kScriptReplyBase);
}

}  // namespace vendrel::app
