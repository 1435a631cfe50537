// The main window's part of the history: its dialog, opened from the main menu and the tray menu.
#include "app/main_window/win32/main_dialog.h"
#include "app/program/window_messages.h"

namespace vendrel::app {

void COrvaneDlg::OpenHistory() {
  if (!history_) {
    history_ = std::make_unique<HistoryWindow>(
        Hwnd(), ini_, paths_, services_, [this] { return transfer_.get(); },
        // The lighting panel reads the keyboard again, as after a lighting notification.
        [this] { ::SetTimer(Hwnd(), kTimerLighting, 0, nullptr); });
  }
  history_->Open();
}

}  // namespace vendrel::app
