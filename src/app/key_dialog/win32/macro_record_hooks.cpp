#include "app/key_dialog/win32/macro_record_hooks.h"

#include <cstdint>

namespace vendrel::app {

namespace {

// Keys typed while another program is in front are that program's.
bool OurWindowInFront() {
  HWND front = ::GetForegroundWindow();
  return front != nullptr && ::GetWindowThreadProcessId(front, nullptr) == ::GetCurrentThreadId();
}

}  // namespace

bool MacroRecordListener::ThreadKey(MacroRecorder& recorder, WPARAM wparam, LPARAM lparam) {
  return recorder.OnThreadKey(static_cast<std::uint32_t>(wparam), static_cast<std::uint32_t>(lparam),
                              ::GetTickCount());
}

bool MacroRecordListener::LowLevelKey(MacroRecorder& recorder, WPARAM wparam,
                                      const KBDLLHOOKSTRUCT& event) {
  if (!OurWindowInFront()) return false;
  const LowLevelKeystroke keystroke{
      event.vkCode, event.scanCode, (event.flags & LLKHF_EXTENDED) != 0,
      wparam == WM_KEYDOWN || wparam == WM_SYSKEYDOWN,
      // Some systems leave the event's time empty; the hook runs as the key happens.
      event.time != 0 ? static_cast<std::uint32_t>(event.time) : ::GetTickCount()};
  return recorder.OnLowLevelKey(keystroke);
}

}  // namespace vendrel::app
