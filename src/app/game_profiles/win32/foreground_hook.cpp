#include "app/game_profiles/win32/foreground_hook.h"

#include "app/program/window_messages.h"

namespace vendrel::app {
namespace {

// One hook per process: the callback has no context of its own, and the main window is the only
// one that follows the program in front.
HWND g_target = nullptr;

}  // namespace

bool CForegroundHook::Start(HWND target) {
  if (hook_ != nullptr) return true;
  g_target = target;
  hook_ = ::SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr,
                            &CForegroundHook::OnEvent, 0, 0,
                            WINEVENT_OUTOFCONTEXT);
  return hook_ != nullptr;
}

void CForegroundHook::Stop() {
  if (hook_ == nullptr) return;
  ::UnhookWinEvent(hook_);
  hook_ = nullptr;
  g_target = nullptr;
}

void CALLBACK CForegroundHook::OnEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG,
                                       DWORD, DWORD) {
  if (event != EVENT_SYSTEM_FOREGROUND || object != OBJID_WINDOW || window == nullptr) return;
  if (g_target == nullptr) return;
  ::PostMessageW(g_target, kMsgFrontWindow, kTagFront, reinterpret_cast<LPARAM>(window));
}

}  // namespace vendrel::app
