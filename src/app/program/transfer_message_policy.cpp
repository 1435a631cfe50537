/*
 * Sorts the window thread's messages while a transfer runs, and decides which kept messages a
 * later one makes pointless. ClassifyDuringTransfer tests in a fixed order: input first, so no
 * input message is ever dispatched, then paint and the busy notices, then timers, and anything
 * left is deferred. SupersedesKept compares the two messages by their private meaning, so a
 * message that ClassifyPrivateMessage maps to None neither supersedes nor is superseded.
 */
#include "app/program/transfer_message_policy.h"

#include "app/program/window_messages.h"
#include "platform/win32_values.h"

namespace vendrel::app {
namespace {

using platform::kWmInput;
using platform::kWmKeyFirst;
using platform::kWmKeyLast;
using platform::kWmMouseFirst;
using platform::kWmMouseLast;
using platform::kWmMouseLeave;
using platform::kWmNcMouseHover;
using platform::kWmNcMouseMove;
using platform::kWmNcXButtonDblClk;
using platform::kWmPaint;
using platform::kWmSyncPaint;
using platform::kWmTimer;

// Hovering and leaving, client and non-client, are the four numbers from kWmNcMouseHover to
// kWmMouseLeave.
bool IsInput(std::uint32_t m) {
  // Four ranges and one single message: non-client mouse, keyboard, client mouse, hover-to-leave,
  // and raw input.
  return (m >= kWmNcMouseMove && m <= kWmNcXButtonDblClk) || m == kWmInput ||
         (m >= kWmKeyFirst && m <= kWmKeyLast) || (m >= kWmMouseFirst && m <= kWmMouseLast) ||
         (m >= kWmNcMouseHover && m <= kWmMouseLeave);
}

}  // namespace

DuringTransfer ClassifyDuringTransfer(std::uint32_t message, std::uintptr_t first_param,
                                      bool to_main_window) {
  if (IsInput(message)) return DuringTransfer::Drop;
  if (message == kWmPaint || message == kWmSyncPaint) return DuringTransfer::Dispatch;
  if (message == kMsgBusyStarted || message == kMsgBusyStopped) return DuringTransfer::Dispatch;
  if (message == kWmTimer) {
    // A timer for another window or control keeps running, and so does the busy timer. For
    // example, the main window's kTimerBusy is dispatched, while any other main-window timer id is
    // paused.
    if (!to_main_window || first_param == static_cast<std::uintptr_t>(kTimerBusy)) {
      return DuringTransfer::Dispatch;
    }
    return DuringTransfer::Pause;  // the lighting re-read would talk to the keyboard meanwhile
  }
  return DuringTransfer::Defer;
}

bool SupersedesKept(std::uint32_t later, std::uintptr_t later_param, std::uint32_t earlier,
                    std::uintptr_t earlier_param) {
  const PrivateMessage now = ClassifyPrivateMessage(later, later_param);
  const PrivateMessage before = ClassifyPrivateMessage(earlier, earlier_param);
  switch (before) {
    case PrivateMessage::Profile: return now == PrivateMessage::Profile || now == PrivateMessage::Detach;
    case PrivateMessage::Detach: return now == PrivateMessage::Detach;
    case PrivateMessage::Quiet: return now == PrivateMessage::Quiet;
    // Only the window in front last counts: Alt+Tab during a write leaves one to look at.
    case PrivateMessage::WindowInFront: return now == PrivateMessage::WindowInFront;
    default: return false;
  }
}

}  // namespace vendrel::app
