#pragma once
// The few numbers of the Windows API that the portable core decides on: window messages, virtual
// keys, the dialog manager's OK and Cancel, and the bits of a keyboard hook's key data. The core
// is built natively without <windows.h>, so it cannot take them from there; they are written here
// once instead, and platform/win32/win32_values_check.cpp holds each against <windows.h> in the
// Windows build, so a wrong copy stops that build.
#include <cstdint>

namespace vendrel::platform {

// Window messages.
inline constexpr std::uint32_t kWmPaint = 0x000F;
inline constexpr std::uint32_t kWmSyncPaint = 0x0088;
inline constexpr std::uint32_t kWmNcMouseMove = 0x00A0;      // the first non-client mouse message
inline constexpr std::uint32_t kWmNcXButtonDblClk = 0x00AD;  // the last non-client mouse message
inline constexpr std::uint32_t kWmInput = 0x00FF;
inline constexpr std::uint32_t kWmKeyFirst = 0x0100;
inline constexpr std::uint32_t kWmKeyDown = 0x0100;
inline constexpr std::uint32_t kWmKeyUp = 0x0101;
inline constexpr std::uint32_t kWmSysKeyDown = 0x0104;
inline constexpr std::uint32_t kWmSysKeyUp = 0x0105;
inline constexpr std::uint32_t kWmKeyLast = 0x0109;
inline constexpr std::uint32_t kWmTimer = 0x0113;
inline constexpr std::uint32_t kWmMouseFirst = 0x0200;
inline constexpr std::uint32_t kWmLButtonDblClk = 0x0203;
inline constexpr std::uint32_t kWmRButtonUp = 0x0205;
inline constexpr std::uint32_t kWmMouseLast = 0x020E;
inline constexpr std::uint32_t kWmNcMouseHover = 0x02A0;
inline constexpr std::uint32_t kWmMouseHover = 0x02A1;
inline constexpr std::uint32_t kWmNcMouseLeave = 0x02A2;
inline constexpr std::uint32_t kWmMouseLeave = 0x02A3;
// The first numbers free for a program's own messages: to its own window classes and thread
// queues (kWmUser and up), and to any window of the program (kWmApp and up).
inline constexpr std::uint32_t kWmUser = 0x0400;
inline constexpr std::uint32_t kWmApp = 0x8000;

// Virtual keys.
inline constexpr std::uint32_t kVkReturn = 0x0D;
inline constexpr std::uint32_t kVkEscape = 0x1B;
inline constexpr std::uint32_t kVkLeft = 0x25;
inline constexpr std::uint32_t kVkDown = 0x28;
inline constexpr std::uint32_t kVkLeftWindows = 0x5B;
inline constexpr std::uint32_t kVkRightWindows = 0x5C;
inline constexpr std::uint32_t kVkApps = 0x5D;
inline constexpr std::uint32_t kVkF13 = 0x7C;
inline constexpr std::uint32_t kVkF24 = 0x87;

// The dialog manager's OK and Cancel: the ids of the buttons and the commands of Enter and Escape.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

// Bits of the key data a thread keyboard hook and the key messages carry.
inline constexpr std::uint32_t kKeyDataWasDown = 1u << 30;
inline constexpr std::uint32_t kKeyDataReleased = 1u << 31;

}  // namespace vendrel::platform
