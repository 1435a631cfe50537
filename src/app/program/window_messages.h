#pragma once
// The program's private window messages and the tags that must accompany them. A message whose
// first parameter does not carry the expected tag is a stray and is ignored.
#include <cstdint>

#include "codec/four_char_tag.h"
#include "platform/win32_values.h"

namespace vendrel::app {

using codec::FourCharTag;

inline constexpr std::uint32_t kMsgInit = 0x4D4E;
inline constexpr std::uint32_t kMsgOpen = 0x5350;
inline constexpr std::uint32_t kMsgKill = 0x4D4B;
inline constexpr std::uint32_t kMsgProfile = 0x5452;  // a keyboard came: refresh from it
inline constexpr std::uint32_t kMsgDetach = 0x4753;   // the keyboard went: child dialogs close
inline constexpr std::uint32_t kMsgLed = 0x5045;      // the bank key was pressed
// The keyboard changed its lighting itself. Posted from the library's thread so that the main
// thread, which owns the window, starts the lighting timer.
inline constexpr std::uint32_t kMsgLighting = 0x4C47;
// The connection worker has handled every plug and unplug reported so far and the keyboard is
// attached. Posted: the window tells then what the last connect refresh left to tell.
inline constexpr std::uint32_t kMsgConnectionQuiet = 0x5154;
inline constexpr std::uint32_t kMsgPostedApply = 0x001E;
// A window came in front; the second parameter is its handle. Posted by the foreground event hook
// and, because some systems deliver no such events across processes, by anyone who wants the
// program to look at a window: it only makes the program look at the window it names.
inline constexpr std::uint32_t kMsgFrontWindow = 0x4657;
// Posted to the main window by the busy worker: show the progress picture and start the busy
// timer; stop it and hide the picture.
inline constexpr std::uint32_t kMsgBusyStarted = platform::kWmApp + 0x50;
inline constexpr std::uint32_t kMsgBusyStopped = platform::kWmApp + 0x51;
inline constexpr std::uint32_t kMsgTrayCallback = 0x06BD;

// Posted to the busy worker's own thread queue, which no window shares: show the progress
// picture; hide it a little later; run the job handed over.
inline constexpr std::uint32_t kMsgBusyShow = platform::kWmUser + 1;
inline constexpr std::uint32_t kMsgBusyHide = platform::kWmUser + 2;
inline constexpr std::uint32_t kMsgBusyRunJob = platform::kWmUser + 3;

// The main window's timers.
inline constexpr int kTimerBusy = 1050;
// Frame period of the busy indicator while Apply runs.
inline constexpr unsigned kBusyFramePeriodMs = 50;
inline constexpr int kTimerLighting = 1051;  // started by kMsgLighting, one shot
// One shot: the window in front has stayed there long enough for the keyboard to follow it.
inline constexpr int kTimerFrontSettle = 1052;

inline constexpr std::uint32_t kTagInit = FourCharTag("INIT");
inline constexpr std::uint32_t kTagOpen = FourCharTag("OPEN");
// The close request's documented wire value has the characters of "KILL" in reverse order; the
// receiver also accepts the value built like the other tags, so both forms close the program.
inline constexpr std::uint32_t kTagKill = 0x4C4C494B;
inline constexpr std::uint32_t kTagKillInOrder = FourCharTag("KILL");
inline constexpr std::uint32_t kTagProfile = FourCharTag("PROF");
inline constexpr std::uint32_t kTagLed = FourCharTag("LED");
inline constexpr std::uint32_t kTagLighting = FourCharTag("LGHT");
inline constexpr std::uint32_t kTagQuiet = FourCharTag("CALM");
inline constexpr std::uint32_t kTagMain = FourCharTag("MAIN");  // the main window's user data
inline constexpr std::uint32_t kTagFront = FourCharTag("FRNT");
// A command-line command handed to the running instance: the dwData of its WM_COPYDATA, whose
// data is the command's arguments (script_command.h). The reply is the command's exit code.
inline constexpr std::uint32_t kTagScript = FourCharTag("SCRP");
// The running instance answers kScriptReplyBase plus the command's exit code, so that a window
// that does not know the command (and answers 0) is not taken for one that carried it out.
inline constexpr std::uint32_t kScriptReplyBase = 0x5C00;
// The longest command data taken: two arguments, the second a path.
inline constexpr std::uint32_t kMaxScriptDataBytes = 2 * 32768 * 2;

// What a private message asks of the main window, after its tag was checked.
enum class PrivateMessage {
  None, Init, Open, Kill, Profile, Detach, Led, Lighting, Quiet, Apply, WindowInFront
};

PrivateMessage ClassifyPrivateMessage(std::uint32_t message, std::uintptr_t first_param);

}  // namespace vendrel::app
