#pragma once
// The tray icon's tooltip: the program's description with a line under it (the game profile the
// keyboard follows, for example), cut to what the icon holds.
#include <cstddef>
#include <string>
#include <string_view>

namespace vendrel::app {

// The icon's tooltip holds 127 characters and its terminator.
inline constexpr std::size_t kTrayTipCapacity = 128;

// description, a line break and detail, cut to capacity - 1 characters; a cut never leaves half
// of a surrogate pair behind. Without detail, the description alone.
std::u16string TrayTipText(std::u16string_view description, std::u16string_view detail,
                           std::size_t capacity = kTrayTipCapacity);

}  // namespace vendrel::app
