#pragma once
// The one conversion between the core's UTF-16 strings (char16_t) and the Win32 API's wide strings
// (wchar_t). Both hold UTF-16 code units on Windows, so each unit is taken unchanged, no pair is
// joined or checked: WideFrom copies a whole UTF-16 string view, U16From a wide string up to its
// terminator (a null pointer gives an empty string), and AsWide / AsU16 only look at the same units
// through the other type, for calls that take or fill a buffer in place.
#include <string>
#include <string_view>

namespace vendrel::platform::win32 {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Win32 wide strings are UTF-16");

inline std::wstring WideFrom(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

inline std::u16string U16From(const wchar_t* text) {
  if (text == nullptr) return {};
  const std::wstring_view view(text);
  return std::u16string(view.begin(), view.end());
}

inline const wchar_t* AsWide(const char16_t* text) { return reinterpret_cast<const wchar_t*>(text); }
inline wchar_t* AsWide(char16_t* text) { return reinterpret_cast<wchar_t*>(text); }
inline const char16_t* AsU16(const wchar_t* text) { return reinterpret_cast<const char16_t*>(text); }

}  // namespace vendrel::platform::win32
