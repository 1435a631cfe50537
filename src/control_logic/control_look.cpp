/*
 * Picks the fill, text and frame colours for a control or list entry from its state, blending two
 * palette colours where a state lies between them. Both functions test the disabled case first, so
 * a disabled control never shows focus or hover.
 */
#include "control_logic/control_look.h"

namespace vendrel::control_logic {
namespace {

// Mix weight out of 255, just past the midpoint. Blending channel 0 towards 255 gives (255·128 +
// 127) / 255 = 128.
constexpr int kHalf = 128;

}  // namespace

ControlLook FieldLook(const ControlPalette& palette, ControlState state) {
  if (!state.enabled) {
    return {palette.background, palette.text_dim, Mix(palette.edge, palette.background, kHalf)};
  }
  Rgb frame = palette.edge;
  if (state.focused) {
    frame = palette.accent;
  } else if (state.hot) {
    frame = Mix(palette.edge, palette.accent, kHalf);
  }
  return {palette.field, palette.text, frame};
}

ControlLook EntryLook(const ControlPalette& palette, ControlState state, bool list_focused) {
  if (!state.enabled) return {palette.field, palette.text_dim, palette.field};
  Rgb fill = palette.field;
  if (state.selected) {
    fill = list_focused ? palette.selection : Mix(palette.selection, palette.field, kHalf);
  } else if (state.hot) {
    fill = Mix(palette.field, palette.edge, kHalf);
  }
  // Outside the focus row of a focused list, the frame is the fill itself. Callers can then skip
  // framing when the two are equal.
  const Rgb frame = state.focused && list_focused ? palette.accent : fill;
  return {fill, palette.text, frame};
}

}  // namespace vendrel::control_logic
