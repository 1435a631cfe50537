/*
 * Loads named bitmap files from one folder, each name once, and lends their handles by name while
 * the map keeps ownership of every handle.
 */
#include "controls/panel_bitmaps.h"

#include <utility>

#include "platform/win32/wide_text.h"

namespace vendrel::controls {

using platform::win32::WideFrom;

void PanelBitmaps::Load(std::u16string_view folder, std::span<const std::u16string_view> names) {
  std::wstring prefix = WideFrom(folder);
  // A separator is added unless one is already there, so "skin" and "a.bmp" give "skin\a.bmp".
  if (!prefix.empty() && prefix.back() != L'\\' && prefix.back() != L'/') prefix += L'\\';
  for (const std::u16string_view name : names) {
    if (name.empty() || bitmaps_.find(name) != bitmaps_.end()) continue;
    const std::wstring path = prefix + WideFrom(name);
    UniqueBitmap bitmap(static_cast<HBITMAP>(::LoadImageW(
        nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
    // A failed load is stored too, as an empty handle, so Get returns null for it and later calls
    // to Load skip that name.
    bitmaps_.emplace(std::u16string(name), std::move(bitmap));
  }
}

HBITMAP PanelBitmaps::Get(std::u16string_view name) const {
  const auto found = bitmaps_.find(name);
  return found == bitmaps_.end() ? nullptr : found->second.get();
}

}  // namespace vendrel::controls
