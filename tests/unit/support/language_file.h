#pragma once
// A language file written as the program's installer ships it: UTF-16 LE with a byte-order mark.
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace vendrel::testing {

inline void WriteLanguageFile(const std::u16string& path, std::u16string_view text) {
  std::ofstream out(std::filesystem::path(path), std::ios::binary | std::ios::trunc);
  out.put(static_cast<char>(0xFF)).put(static_cast<char>(0xFE));
  for (const char16_t c : text) out.put(static_cast<char>(c & 0xFF)).put(static_cast<char>(c >> 8));
}

}  // namespace vendrel::testing
