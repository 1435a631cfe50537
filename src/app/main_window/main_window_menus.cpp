/*
 * Turns the tray callback's mouse message into an action: right-button release shows the menu,
 * left double-click opens the window, anything else does nothing.
 */
#include "app/main_window/main_window_menus.h"

namespace vendrel::app {

TrayAction ClassifyTrayNotification(std::uintptr_t mouse_message) {
  switch (mouse_message) {
    case kWmRButtonUp: return TrayAction::ShowMenu;
    case kWmLButtonDblClk: return TrayAction::Open;
    default: return TrayAction::None;
  }
}

}  // namespace vendrel::app
