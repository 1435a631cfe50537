#pragma once
// A check box drawn in the skin's colours through the button's custom draw: a flat box framed in
// the state's colour (accent while focused), the mark in the accent, its text in the light text
// colour, everything dimmed when disabled. The button keeps its class and style, so the space
// bar, its text and what screen readers hear of it stay the button's own.
#include <windows.h>
#include <commctrl.h>

#include "controls/dark_control_colours.h"

namespace vendrel::controls {

// The answer to the check box's NM_CUSTOMDRAW: painted whole, the default painting skipped.
LRESULT DrawDarkCheckBox(NMCUSTOMDRAW& draw, const DarkColours& colours);

}  // namespace vendrel::controls
