/*
 * Turns the menu specs into popup items in their given order, looking up and widening each text at
 * call time so that every opening shows the current language.
 */
#include "app/main_window/win32/popup_items.h"

#include "platform/win32/wide_text.h"

namespace vendrel::app {

std::vector<controls::PopupItem> PopupItems(std::span<const MenuItemSpec> specs,
                                            const texts::TextSource& texts) {
  std::vector<controls::PopupItem> items;
  for (const MenuItemSpec& spec : specs) {
    items.push_back({spec.position, platform::win32::WideFrom(texts.Text(spec.text)), spec.command});
  }
  return items;
}

}  // namespace vendrel::app
