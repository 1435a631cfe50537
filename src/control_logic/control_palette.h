#pragma once
// The colours the stock controls (fields, drop-downs, lists, check boxes) are drawn in, so that
// they sit in the skin's dark look instead of the system's white one. The skin may give each
// colour; what it leaves out or gets wrong keeps the built-in colour of the shipped skin.
#include <cstdint>
#include <optional>
#include <string_view>

namespace vendrel::control_logic {

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct ControlPalette {
  Rgb background;  // behind the controls: the panel they sit on
  Rgb field;       // inside a field, a closed drop-down and a list
  Rgb text;
  Rgb text_dim;    // disabled texts and the list's quieter columns
  Rgb edge;        // a field's frame at rest
  Rgb accent;      // the frame of the focused control, the check mark
  Rgb selection;   // behind the selected row or entry, which is drawn in `text`
  friend bool operator==(const ControlPalette&, const ControlPalette&) = default;
};

// The shipped skin's colours, for a skin that names none of its own.
ControlPalette DefaultControlPalette();

// "R,G,B" in decimal (blanks around the numbers allowed) or "#RRGGBB" in hexadecimal; nothing for
// any other text, a number outside 0..255, or a missing or extra part.
std::optional<Rgb> ParseColour(std::u16string_view text);

// `from` moved towards `to` by weight/255 (0 keeps `from`, 255 gives `to`), each channel rounded.
Rgb Mix(Rgb from, Rgb to, int weight);

}  // namespace vendrel::control_logic
