#pragma once
// Where the key-setting dialog opens: beside the key button that was clicked, and whole on the
// screen's work area, so that a key at any edge of the screen still gets a dialog the user can
// reach and that leaves the key in sight where there is room for both.
#include "control_logic/palette_geometry.h"

namespace vendrel::app {

// The dialog's top-left in screen coordinates: right of the key, top edges level; left of the
// key when only that side has room; on a work area too small for it, its top-left corner stays
// on the screen.
control_logic::Point KeyDialogPosition(control_logic::Size dialog, const control_logic::Rect& key,
                                       const control_logic::Rect& work_area);

}  // namespace vendrel::app
