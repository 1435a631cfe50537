// Apply: its button, the busy picture while the keyboard is written, and the transfer that writes
// it off the window thread (Import writes through the same worker and pump).
#include "app/main_window/win32/main_dialog.h"

#include <utility>

#include "app/main_window/main_window_commands.h"
#include "app/program/window_messages.h"

namespace vendrel::app {

void COrvaneDlg::EnableApply(bool enabled) {
  if (controls::ImageButton* apply = picture_.Button(kIdApply)) {
    ::EnableWindow(apply->Hwnd(), enabled ? TRUE : FALSE);
    apply->Redraw();
  } else if (HWND h = ::GetDlgItem(Hwnd(), kIdApply)) {
    ::EnableWindow(h, enabled ? TRUE : FALSE);
  }
  if (!enabled && games_) games_->OnEditsApplied();
}

BusyWorker& COrvaneDlg::Busy() {
  if (!busy_) busy_ = std::make_unique<BusyWorker>(Hwnd());
  return *busy_;
}

void COrvaneDlg::StartBusy() { Busy().Show(); }

void COrvaneDlg::StopBusy() { Busy().Hide(); }

void COrvaneDlg::RunTransfer(std::function<void()> work) {
  transfer_pump_.Run(Hwnd(), Busy(), std::move(work));
}

void COrvaneDlg::OnBusyStarted() {
  if (lighting_) lighting_->Logic().ShowProgress(true);
  ::SetTimer(Hwnd(), kTimerBusy, kBusyFramePeriodMs, nullptr);
}

void COrvaneDlg::OnBusyFrame() {
  const int frame = logic_.NextBusyFrame();
  if (lighting_) lighting_->Logic().ShowProgressFrame(frame);
}

void COrvaneDlg::OnBusyStopped() {
  ::KillTimer(Hwnd(), kTimerBusy);
  if (lighting_) lighting_->Logic().ShowProgress(false);
}

}  // namespace vendrel::app
