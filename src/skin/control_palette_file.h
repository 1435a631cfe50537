#pragma once
// The stock controls' colours as a skin file gives them: section CONTROLCOLOR, one key per
// colour, each "R,G,B" or "#RRGGBB". A key that is missing or does not read as a colour keeps
// the built-in colour, so a skin older than these keys draws as the shipped one does.
#include <string_view>

#include "control_logic/control_palette.h"
#include "skin/ini_file.h"

namespace vendrel::skin {

inline constexpr std::u16string_view kSectionControlColour = u"CONTROLCOLOR";
inline constexpr std::u16string_view kKeyBackground = u"BACKGROUND";
inline constexpr std::u16string_view kKeyField = u"FIELD";
inline constexpr std::u16string_view kKeyText = u"TEXT";
inline constexpr std::u16string_view kKeyTextDim = u"TEXT_DIM";
inline constexpr std::u16string_view kKeyEdge = u"EDGE";
inline constexpr std::u16string_view kKeyAccent = u"ACCENT";
inline constexpr std::u16string_view kKeySelection = u"SELECTION";

control_logic::ControlPalette ReadControlPalette(const CIniFile& skin_file);

}  // namespace vendrel::skin
