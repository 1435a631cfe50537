#pragma once
// The two languages the language file holds, one section each.
#include <cstdint>

namespace vendrel::texts {

enum class Language : std::uint8_t { English, Chinese };

}  // namespace vendrel::texts
