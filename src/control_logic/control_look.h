#pragma once
// Which colours of the palette a control, or one entry of a list, is drawn in for its state.
#include "control_logic/control_palette.h"

namespace vendrel::control_logic {

struct ControlState {
  bool enabled = true;
  bool focused = false;   // the control has the keyboard focus (for an entry: the focus row)
  bool hot = false;       // the pointer is over it
  bool selected = false;  // entries only: the chosen row or the entry under the pointer
};

struct ControlLook {
  Rgb fill;
  Rgb text;
  Rgb frame;
  friend bool operator==(const ControlLook&, const ControlLook&) = default;
};

// A field, a closed drop-down or a check box's box. Focus shows in the accent frame, the pointer
// in a frame halfway to the accent; a disabled control sinks into the background with dim text
// and shows neither.
ControlLook FieldLook(const ControlPalette& palette, ControlState state);

// A row of a list or an entry of an opened drop-down. A selected entry lies on the selection
// colour, dimmed to half while its list does not have the focus (`list_focused`), so the user
// still sees which one is chosen; the focus row is framed in the accent. Disabled entries keep
// the field colour with dim text, selected or not.
ControlLook EntryLook(const ControlPalette& palette, ControlState state, bool list_focused);

}  // namespace vendrel::control_logic
