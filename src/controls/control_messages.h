#pragma once
// The private window messages of our controls, in one place so that no two of them, and none of
// them and the program's own (app/program/window_messages.h), share a number.
#include <windows.h>

namespace vendrel::controls {

// A slider posts it to its dialog at every change the user makes; wParam: the slider's id,
// lParam: its new position.
inline constexpr UINT kMsgSliderMoved = 0x28D1;
// A colour button's palette posts it to the button when it is done.
inline constexpr UINT kMsgPaletteDone = WM_APP + 0x0A1;
// A report list posts these to itself, so that they run outside its mouse handling and outside an
// editor's own messages: a click on a cell (wParam x, lParam y) and the destruction of an editor
// that has been put away.
inline constexpr UINT kMsgCellClicked = WM_APP + 0x3A0;
inline constexpr UINT kMsgDestroyRetired = WM_APP + 0x3A1;
// The key-setting dialog's action list posts it to itself for a click right of the columns of the
// selected row; wParam: the row.
inline constexpr UINT kMsgAimBeyondColumns = WM_APP + 0x3B0;

}  // namespace vendrel::controls
