// The main window's construction, its typed message handlers and its life cycle.
#include "app/main_window/win32/main_dialog.h"

#include "app/main_window/main_window_commands.h"
#include "app/main_window/pre_translate.h"
#include "app/program/window_messages.h"
#include "platform/win32/process_fatal_exit.h"

namespace vendrel::app {

COrvaneDlg::COrvaneDlg(const AppPaths& paths, platform::IniProfile& ini, ProgramServices& services,
                       MainWindowFlags& flags, Win32InstancePlatform& instance)
    : CBaseDialog(kMainDialogId, nullptr, ini, paths.main_skin_file, paths.skin_folder),
      paths_(paths),
      services_(services),
      ini_(ini),
      flags_(flags),
      instance_(instance),
      logic_(*this, services, flags),
      picture_(*this, services,
               KeyboardPictureWindow{
                   [this](const KeyDialogRequest& request, HWND key_button) {
                     // composite_ is made only in OnInitDialog, so a key click before that opens
                     // nothing.
                     if (composite_) composite_->Open(request, key_button);
                   },
                   [this] { logic_.SetSettingsChanged(true); }}) {
  // The flag starts cleared each time the window is built, so Apply begins disabled as far as the
  // flag goes.
  flags_.settings_changed = false;
  // The registration is kept as a member, so the tray icon is removed before any fatal exit for as
  // long as the window lives.
  tray_on_fatal_exit_ = platform::win32::ProcessFatalExit().BeforeExit([this] { tray_.Remove(); });
}

// The services drop their pointer to scenes_, which is destroyed along with the window.
COrvaneDlg::~COrvaneDlg() { services_.SetSceneSwitcher(nullptr); }

// ---- initialisation -------------------------------------------------------------------------

BOOL COrvaneDlg::OnInitDialog() {
  services_.SetHost(this, Hwnd());
  taskbar_created_ = ::RegisterWindowMessageW(L"TaskbarCreated");
  // The child dialogs and helpers need the window's handle, so they are made here and not in the
  // constructor.
  about_ = std::make_unique<CAboutDlg>(services_.Texts(), link_);
  file_dialogs_.SetOwner(Hwnd());
  transfer_ = std::make_unique<SettingsTransferLogic>(
      SettingsTransferParts{services_.Settings(), services_.Working(), services_.DeviceSettings(),
                            file_dialogs_, services_.Boxes(), services_.LoadedTexts(),
                            &services_.History().Keeper()},
      *this);
  // The key-setting dialog gets the picture as its host and draws on it.
  composite_ = std::make_unique<CCompositeDlg>(Hwnd(), ini_, paths_, services_.Working(),
                                               services_.Texts(), services_.LoadedTexts(),
                                               services_.RegistryProfile(), picture_);
  profile_ = std::make_unique<CProfileDlg>(Hwnd(), ini_, paths_, *this, services_.RegistryProfile(),
                                           services_.Texts());
  update_ = std::make_unique<CUpdateDlg>(Hwnd(), ini_, paths_, services_);
  // When the logic's initialisation fails, FALSE is returned before the scene switcher and game
  // following are set up.
  if (!logic_.OnInitDialog()) return FALSE;
  // With no command set, no scene switcher is made and no game following starts.
  if (device::CommandSet* commands = services_.Commands()) {
    scenes_ = std::make_unique<SceneSwitcher>(*this, services_.Texts(), *commands,
                                              services_.Settings(), services_.Working(),
                                              [this] { return services_.FactoryKeyMap(); });
    services_.SetSceneSwitcher(scenes_.get());
    StartGameFollowing();
  }
  return TRUE;
}

bool COrvaneDlg::InitialiseSkin() { return skin::CBaseDialog::InitialiseSkin(); }

void COrvaneDlg::PublishMainWindow() { services_.SetHost(this, Hwnd()); }

bool COrvaneDlg::LoadLayeredWindowFunction() {
  // The module stays loaded for the life of the process, like every system library.
  HMODULE user = ::LoadLibraryW(L"user32.dll");
  if (user == nullptr) return false;
  // This is false when user32 does not export SetLayeredWindowAttributes.
  return ::GetProcAddress(user, "SetLayeredWindowAttributes") != nullptr;
}

void COrvaneDlg::CreateNamedEvents() { events_.CreateAll(); }

// Posting the message lets the deferred initialisation run later from the message loop, after this
// call returns.
void COrvaneDlg::PostInitMessage() { ::PostMessageW(Hwnd(), kMsgInit, kTagInit, 0); }

// ---- shutdown -------------------------------------------------------------------------------

void COrvaneDlg::CloseInstanceMutex() { instance_.CloseMutex(); }

void COrvaneDlg::CloseNamedEvents() { events_.CloseAll(); }

void COrvaneDlg::ReleaseSkinBitmaps() {
  // Both the dialog's own bitmaps and the picture's sheets are released.
  ReleaseBitmaps();
  picture_.ReleaseSheets();
}

void COrvaneDlg::EndModalLoop() { EndModal(IDOK); }

void COrvaneDlg::ExitProcess() { platform::win32::ExitFatally(); }

// ---- HostWindow -----------------------------------------------------------------------------

void COrvaneDlg::SendToWindow(std::uint32_t message, std::uint32_t first, std::uint32_t second) {
  ::SendMessageW(Hwnd(), message, first, second);
}

void COrvaneDlg::PostToWindow(std::uint32_t message, std::uint32_t first, std::uint32_t second) {
  ::PostMessageW(Hwnd(), message, first, second);
}

// The flags are atomics, so they can be read from other threads.
bool COrvaneDlg::IsReady() const { return flags_.ready.load(); }

bool COrvaneDlg::StartFlag() const { return flags_.start.load(); }

void COrvaneDlg::SetStartFlag() { flags_.start = true; }

// ---- typed handlers -------------------------------------------------------------------------

void COrvaneDlg::OnOK() { logic_.OnOk(); }

void COrvaneDlg::OnCancel() { logic_.Hide(); }

bool COrvaneDlg::OnTimer(UINT_PTR id) {
  if (id == kTimerBusy) {
    OnBusyFrame();
    return true;
  }
  if (id == kTimerFrontSettle) {
    if (games_) games_->Follower().OnSettled();
    return true;
  }
  if (id == kTimerLighting) {
    ::KillTimer(Hwnd(), kTimerLighting);  // one shot
    if (lighting_) lighting_->Logic().Reload();
    return true;
  }
  return false;
}

bool COrvaneDlg::OnSysCommand(UINT command) {
  // About is the only system command handled here; the others get default handling.
  if (command != kSysCommandAbout) return false;
  if (about_) about_->Show();
  return true;
}

bool COrvaneDlg::PreTranslateMessage(MSG& msg) {
  // Messages for windows outside this one and its children pass through untouched.
  if (msg.hwnd != Hwnd() && !::IsChild(Hwnd(), msg.hwnd)) return false;
  // Whether the lighting mode list has the focus changes how a key message is classified.
  const bool mode_list_focus =
      lighting_ && lighting_->ModeList() != nullptr && ::GetFocus() == lighting_->ModeList();
  switch (ClassifyPreTranslate(msg.message, msg.wParam, mode_list_focus)) {
    case PreTranslate::Swallow: return true;
    case PreTranslate::RunApply: logic_.Apply(); return true;
    case PreTranslate::Normal: return false;
  }
  return false;
}

INT_PTR COrvaneDlg::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam, bool& handled) {
  // handled starts true and is set to false only when the message falls through to the end.
  handled = true;
  const PrivateMessage private_message =
      ClassifyPrivateMessage(message, static_cast<std::uintptr_t>(wparam));
  // Sent from another thread while Apply's transfer runs (a keyboard that came or went, a close
  // request): handled once the transfer is over, not in the middle of it.
  if (transfer_pump_.Running() && private_message != PrivateMessage::None) {
    // The message is kept with its parameters, and the sender gets 0 for now.
    transfer_pump_.Defer(message, wparam, lparam);
    return 0;
  }
  switch (private_message) {
    case PrivateMessage::Init: logic_.OnDeferredInit(); return 0;
    case PrivateMessage::Open: logic_.Show(); return 0;
    case PrivateMessage::Kill: logic_.CloseProgram(); return 0;
    case PrivateMessage::Profile: logic_.OnConnected(); return 0;
    case PrivateMessage::Detach: logic_.OnDisconnected(); return 0;
    // A bank change reported by the device link goes straight to the keyboard view's logic.
    case PrivateMessage::Led: picture_.Logic().OnBankChanged(); return 0;
    case PrivateMessage::Lighting: ::SetTimer(Hwnd(), kTimerLighting, 0, nullptr); return 0;
    case PrivateMessage::Quiet: logic_.OnConnectionQuiet(); return 0;
    case PrivateMessage::WindowInFront:
      if (games_) games_->Follower().OnFrontWindow(static_cast<FrontWindow>(lparam));
      return 0;
    case PrivateMessage::Apply:  // reaches the window only when sent; posted ones run in the loop
    case PrivateMessage::None: break;
  }
  // The check keeps a failed registration, whose id is 0, from matching message 0.
  if (message == taskbar_created_ && taskbar_created_ != 0) {
    logic_.OnTaskbarCreated();
    return 0;
  }
  switch (message) {
    case kMsgTrayCallback:
      OnTrayNotification(static_cast<std::uintptr_t>(lparam));
      return 0;
    case WM_COPYDATA:
      // A null lparam, or data tagged other than kTagScript, is left to default handling.
      if (lparam == 0) break;
      if (const auto& copy = *reinterpret_cast<const COPYDATASTRUCT*>(lparam);
          copy.dwData == kTagScript) {
        return OnScriptCommand(copy);
      }
      break;
    case kMsgBusyStarted:
      OnBusyStarted();
      return 0;
    case kMsgBusyStopped:
      OnBusyStopped();
      return 0;
    case controls::kMsgSliderMoved:
      if (lighting_) lighting_->OnSliderMoved(static_cast<int>(wparam), static_cast<int>(lparam));
      return 0;
    case WM_NCPAINT:
      // The logic draws the frame itself, so the default frame painting is skipped.
      logic_.OnFramePaint();
      return 0;
    case WM_PAINT:
      // When the window is not minimised, painting falls through to the default handler.
      if (!PaintMinimised()) break;
      return 0;
    case WM_SHOWWINDOW:
      OnShowWindow(wparam != FALSE);
      // The break leaves handled false, so default handling also runs after OnShowWindow.
      break;
    case WM_QUERYDRAGICON:
      // Windows draws the big icon when the minimised window is dragged.
      return reinterpret_cast<INT_PTR>(big_icon_);
    case WM_HELP:
      OpenHelp();
      return TRUE;
    default:
      break;
  }
  handled = false;
  return 0;
}

}  // namespace vendrel::app
