#pragma once
// The history dialog as the main window holds it: the dialog (through its door) and what it asks
// of the program. A restore goes through the main window's Import, so that it keeps an entry of
// its own, and then puts back the lighting a Restore defaults entry keeps beside its keys.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "app/history/win32/history_dialog.h"
#include "app/main_window/win32/program_services.h"
#include "app/profiles/settings_transfer_logic.h"
#include "app/program/app_paths.h"

namespace vendrel::app {

class HistoryWindow final : public HistoryDialogHost {
 public:
  // transfer gives the main window's Import (null before it exists); reload_lighting has the
  // lighting panel read the keyboard again. Every reference outlives this object.
  HistoryWindow(HWND owner, platform::IniProfile& ini, const AppPaths& paths,
                ProgramServices& services, std::function<SettingsTransferLogic*()> transfer,
                std::function<void()> reload_lighting);

  void Open() { dialog_.Open(); }
  void CloseIfOpen() { dialog_.CloseIfOpen(); }
  void OnKeyboardChanged() { dialog_.OnKeyboardChanged(); }

  // HistoryDialogHost
  bool KeyboardConnected() override { return services_.IsConnected(); }
  void RestoreEntry(const std::u16string& stem) override;

 private:
  ProgramServices& services_;
  std::function<SettingsTransferLogic*()> transfer_;
  std::function<void()> reload_lighting_;
  CHistoryDlg dialog_;
};

}  // namespace vendrel::app
