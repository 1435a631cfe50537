#pragma once
// The items of the main window's menus (main and tray) with their language texts, read each time
// a menu opens so that a language changed meanwhile shows.
#include <span>
#include <vector>

#include "app/main_window/main_window_menus.h"
#include "controls/popup_menu.h"
#include "texts/text_source.h"

namespace vendrel::app {

std::vector<controls::PopupItem> PopupItems(std::span<const MenuItemSpec> specs,
                                            const texts::TextSource& texts);

}  // namespace vendrel::app
