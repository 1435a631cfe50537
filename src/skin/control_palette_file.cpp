/*
 * Builds the stock controls' palette by starting from DefaultControlPalette and overwriting,
 * through a table that pairs each key with a pointer into the palette, every colour that
 * ParseColour accepts.
 */
#include "skin/control_palette_file.h"

#include <utility>

namespace vendrel::skin {

control_logic::ControlPalette ReadControlPalette(const CIniFile& skin_file) {
  control_logic::ControlPalette palette = control_logic::DefaultControlPalette();
  const std::pair<std::u16string_view, control_logic::Rgb*> entries[] = {
      {kKeyBackground, &palette.background}, {kKeyField, &palette.field},
      {kKeyText, &palette.text},             {kKeyTextDim, &palette.text_dim},
      {kKeyEdge, &palette.edge},             {kKeyAccent, &palette.accent},
      {kKeySelection, &palette.selection},
  };
  // Each key is read on its own, so one bad value changes only its own colour.
  for (const auto& [key, colour] : entries) {
    const auto value = skin_file.GetString(kSectionControlColour, key);
    if (!value) continue;
    if (const auto parsed = control_logic::ParseColour(*value)) *colour = *parsed;
  }
  return palette;
}

}  // namespace vendrel::skin
