#pragma once
// COrvaneDlg: the main window. It turns window messages into calls on MainWindowLogic, does what
// the logic asks of the window (MainWindowView), and is the window the device link reports to
// (HostWindow). Its keys and skinned buttons are its KeyboardPicture (keyboard_picture.h), which
// the keyboard view, the lighting panel and the key-setting dialog draw on.
//
// Where each part of the window lives:
//   main_dialog.cpp            construction, the typed message handlers, life cycle, HostWindow
//   main_dialog_placement.cpp  sheets, controls placed from the skin, labels, caption
//   main_dialog_frame.cpp      frame styles, icons, showing and hiding
//   main_dialog_commands.cpp   command dispatch, the main menu, help and link
//   main_dialog_tray.cpp       the tray icon and its menu
//   main_dialog_paint.cpp      painting while minimised, looks held only while shown
//   main_dialog_apply.cpp      the Apply button, the busy picture and the transfer to the keyboard
//   main_dialog_scenes.cpp     profile buttons, the profile menu and switching, the profile dialog
//   main_dialog_wiring.cpp     the lighting panel, the child dialogs and message boxes
//   main_dialog_history.cpp    the history dialog
//   main_dialog_games.cpp      following the program in front, and commands from the command line
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/about/win32/about_dialog.h"
#include "app/game_profiles/win32/game_profiles_dialog.h"
#include "app/key_dialog/win32/composite_dialog.h"
#include "app/lighting_panel/win32/lighting_panel_view.h"
#include "app/main_window/main_window_logic.h"
#include "app/main_window/win32/game_follow_wiring.h"
#include "app/main_window/win32/history_window.h"
#include "app/main_window/win32/keyboard_picture.h"
#include "app/main_window/win32/program_services.h"
#include "app/main_window/win32/script_target.h"
#include "app/profiles/profile_dialog_logic.h"
#include "app/profiles/scene_switcher.h"
#include "app/profiles/settings_transfer_logic.h"
#include "app/profiles/win32/profile_dialog.h"
#include "app/profiles/win32/profile_menu_popup.h"
#include "app/program/app_paths.h"
#include "app/program/host_window.h"
#include "app/program/win32/busy_worker.h"
#include "app/program/win32/instance_platform_win32.h"
#include "app/program/win32/named_event_set.h"
#include "app/program/win32/transfer_pump.h"
#include "app/program/win32/tray_icon.h"
#include "app/update/win32/update_dialog.h"
#include "platform/fatal_exit.h"
#include "platform/win32/win32_file_dialogs.h"
#include "skin/ui/base_dialog.h"
#include "texts/live_text_key.h"
#include "texts/text_key.h"

namespace vendrel::app {

class COrvaneDlg final : public skin::CBaseDialog,
                         public MainWindowView,
                         public HostWindow,
                         public ProfileDialogHost,
                         public SceneView,
                         public SettingsTransferHost {
 public:
  COrvaneDlg(const AppPaths& paths, platform::IniProfile& ini, ProgramServices& services,
             MainWindowFlags& flags, Win32InstancePlatform& instance);
  ~COrvaneDlg() override;

  // MainWindowView
  bool InitialiseSkin() override;
  void AddAboutToSystemMenu() override;
  void SetWindowIcons(int icon_id) override;
  void PublishMainWindow() override;
  bool LoadLayeredWindowFunction() override;
  void LoadStateSheets() override;
  void ReadLink() override;
  void PlaceControls() override;
  void LayOutLightingPanel() override;
  void PrepareFrame() override;
  void SetCaption(std::u16string_view caption) override;
  void CreateNamedEvents() override;
  void SetColourKeysSwitchText(std::u16string_view text) override;
  void PostInitMessage() override;
  void ApplyLabels() override;
  void AddTrayIcon(int icon_id, std::u16string_view tooltip) override;
  void ChangeTrayIcon(int icon_id) override;
  void RemoveTrayIcon() override;
  void Hide() override;
  void ShowAsApplicationWindow() override;
  void ShowMessage(std::u16string_view text) override;
  bool AskYesNo(std::u16string_view text) override;
  void EnableApply(bool enabled) override;
  void StartBusy() override;
  void StopBusy() override;
  void RunTransfer(std::function<void()> work) override;
  void RefreshKeyButtons() override;
  void MarkActiveProfile(int profile) override;
  void CloseChildDialogs() override;
  void RestoreDefaultLighting() override;
  void LoadLightingOnConnect(int active_profile) override;
  bool ChildAgreesToClose(ChildDialog child) override;
  void CloseInstanceMutex() override;
  void CloseNamedEvents() override;
  void ReleaseSkinBitmaps() override;
  void EndModalLoop() override;
  void ExitProcess() override;

  // ProfileDialogHost
  int ActiveProfile() override { return services_.ActiveProfile(); }
  std::u16string CacheFilePath() override { return services_.Settings().CacheFilePath(); }
  std::u16string UserFolder() override;
  bool CreateDefaultSettingsFile(const std::u16string& path) override;
  void SetActiveProfile(int profile) override { services_.SetKeyboardActiveProfile(profile); }
  void RefreshCache() override;
  void RebuildProfileMenu() override;
  void SettingsWritten() override;

  // SceneView (ShowMessage, AskYesNo and MarkActiveProfile are shared with MainWindowView)
  bool EditorOpen() override;
  bool MainSettingsChanged() override;
  void ApplyMainSettings() override;
  void SetSettingsChanged(bool changed) override;  // also SettingsTransferHost's
  void RedrawKeyButtons() override;
  void ShowProfileMenu(const ProfileMenu& menu) override;
  void ColourKeysModeOff() override;
  void ShowLightingOf(int profile) override;
  bool ProfileDialogChanged() override;
  void MarkProfileDialogRow(int profile) override;

  // SettingsTransferHost (RefreshKeyButtons, StartBusy, StopBusy and RunTransfer are shared with
  // MainWindowView: an import writes through the same busy worker and pump as Apply)
  std::optional<KeyboardLink> KeyboardForWrite() override { return services_.KeyboardForWrite(); }

  // HostWindow
  void SendToWindow(std::uint32_t message, std::uint32_t first, std::uint32_t second) override;
  void PostToWindow(std::uint32_t message, std::uint32_t first, std::uint32_t second) override;
  void HideWindow() override;
  void SetTrayIcon(int icon_id) override;
  bool IsReady() const override;
  bool StartFlag() const override;
  void SetStartFlag() override;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  bool PreTranslateMessage(MSG& msg) override;
  bool OnCommand(int id, int code, HWND control) override;
  bool OnTimer(UINT_PTR id) override;
  bool OnSysCommand(UINT command) override;
  // Private, registered and tray messages, and painting while minimised.
  INT_PTR HandleMessage(UINT message, WPARAM wparam, LPARAM lparam, bool& handled) override;

 private:
  // ---- commands (main_dialog_commands.cpp)
  void ShowMainMenu();
  void OpenHelp();
  void OpenLink();
  // A click of the keyboard view; false when the id is not the keyboard view's.
  bool OnKeyboardCommand(int id);
  // ---- scenes (main_dialog_scenes.cpp)
  // Profile buttons, the scene button and the profile menu's commands; false for other ids.
  bool OnProfileMenuCommand(int id);
  // ---- tray (main_dialog_tray.cpp)
  void ShowTrayMenu();
  // The tray icon's callback; mouse_message is the mouse message it reports.
  void OnTrayNotification(std::uintptr_t mouse_message);
  // ---- frame (main_dialog_frame.cpp)
  // Every change of the window's frame style bits goes through here: bits in remove are cleared,
  // then bits in add set. which is GWL_STYLE or GWL_EXSTYLE.
  void ChangeFrameStyle(int which, LONG_PTR add, LONG_PTR remove);
  // ---- painting (main_dialog_paint.cpp)
  // The icon in the middle of the minimised window; false while the window is not minimised.
  bool PaintMinimised();
  // Shown or hidden: the looks are held only while the window is on the screen.
  void OnShowWindow(bool shown);
  // ---- Apply and the busy picture (main_dialog_apply.cpp)
  BusyWorker& Busy();
  void OnBusyStarted();
  void OnBusyStopped();
  void OnBusyFrame();
  // ---- labels (main_dialog_placement.cpp)
  std::wstring TextW(texts::TextKey key);
  std::wstring TextW(texts::LiveTextKey key);
  // ---- game profiles and scripts (main_dialog_games.cpp)
  void StartGameFollowing();
  // The game profiles dialog; its OK hands the new settings to the follower.
  void OpenGameProfiles();
  // A command handed over by a process started with /Profile, /Export or /Import; the answer is
  // the reply that process reads (kScriptReplyBase plus its exit code).
  LRESULT OnScriptCommand(const COPYDATASTRUCT& copy);
  ScriptState ScriptStateNow();
  void ShowGameTrayTip(std::u16string_view text);
  // ---- the history of writes to the keyboard (main_dialog_history.cpp)
  void OpenHistory();
  // ---- child dialogs (main_dialog_wiring.cpp)
  // Message boxes belong to the key-setting dialog while it is open, so that closing one does
  // not enable the main window under that modal dialog.
  HWND MessageOwner() const;

  const AppPaths& paths_;
  ProgramServices& services_;
  platform::IniProfile& ini_;
  MainWindowFlags& flags_;
  Win32InstancePlatform& instance_;
  MainWindowLogic logic_;
  // The keys, the window's own buttons and the sheets they are cut from; the lighting panel and
  // the key-setting dialog draw on it, so it outlives both.
  KeyboardPicture picture_;
  std::unique_ptr<CCompositeDlg> composite_;
  std::unique_ptr<CProfileDlg> profile_;
  bool write_pending_ = false;  // the last refresh kept an unfinished write to send
  std::unique_ptr<CLightingPanel> lighting_;  // once the device link and the skin are there
  std::unique_ptr<SceneSwitcher> scenes_;     // once the device link is there
  CProfileMenuPopup profile_menu_;
  CTrayIcon tray_;
  // A fatal exit from any window or thread takes the icon away first.
  platform::FatalExit::Registration tray_on_fatal_exit_;
  NamedEventSet events_;
  std::unique_ptr<CAboutDlg> about_;
  std::unique_ptr<CUpdateDlg> update_;  // keeps the chosen update program for the run

  // Import and Export of the main menu.
  platform::win32::Win32FileDialogs file_dialogs_{nullptr};
  std::unique_ptr<SettingsTransferLogic> transfer_;
  std::unique_ptr<HistoryWindow> history_;  // the history dialog, made when first opened
  std::unique_ptr<GameFollowWiring> games_;       // once the device link is there
  std::unique_ptr<CGameProfilesDlg> game_profiles_;
  std::unique_ptr<WiredScriptTarget> script_;     // commands from the command line
  std::unique_ptr<BusyWorker> busy_;  // made when the window first shows, reused by every Apply
  TransferPump transfer_pump_;
  std::wstring link_;
  UINT taskbar_created_ = 0;
  HICON big_icon_ = nullptr;    // shared resource icons: owned by the system
  HICON small_icon_ = nullptr;
};

}  // namespace vendrel::app
