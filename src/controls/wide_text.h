#pragma once
// The views' conversion between the core's UTF-16 strings (char16_t) and the Win32 API's wide
// strings (wchar_t). Both hold UTF-16 code units on Windows, so each unit is copied unchanged, no
// pair is joined or checked: WideFrom copies a whole UTF-16 string view, U16From a wide string up
// to its terminator (a null pointer gives an empty string).
#include <string>
#include <string_view>

namespace vendrel::controls {

inline std::wstring WideFrom(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

inline std::u16string U16From(const wchar_t* text) {
  if (text == nullptr) return {};
  const std::wstring_view view(text);
  return std::u16string(view.begin(), view.end());
}

}  // namespace vendrel::controls
