/*
 * The Win32 side of the update and backup dialog: it loads the two button pictures, places the
 * controls from the skin's ini, sends button clicks to UpdateDialogLogic and serves that logic as
 * its own view and host. Open creates the window, moves the file dialogs and message boxes onto
 * it, centres it, shows the chosen program and runs the modal loop. CloseDialog hides the window
 * and ends that loop.
 */
#include "app/update/win32/update_dialog.h"

#include <shellapi.h>

#include "app/update/update_dialog_controls.h"
#include "controls/skin_font.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/process_fatal_exit.h"
#include "platform/win32/win32_file_system.h"
#include "skin/placement.h"
#include "skin/state_sheet.h"
#include "skin/ui/placement_ops.h"

namespace vendrel::app {
namespace {

using platform::win32::WideFrom;

// The window's name, which no frame shows; it tells the dialog apart for tools and tests.
constexpr wchar_t kWindowName[] = L"Update and Backup";
constexpr COLORREF kCaptionColour = RGB(228, 228, 228);

}  // namespace

// The file dialogs and message boxes start owned by the main window; Open moves them to this
// dialog's window once it exists.
CUpdateDlg::CUpdateDlg(HWND owner, platform::IniProfile& ini, const AppPaths& paths,
                       UpdateServices& services)
    : CBaseDialog(IDD_UPDATE, owner, ini, paths.update_skin_file, paths.update_skin_folder),
      owner_(owner),
      services_(services),
      dialogs_(owner),
      boxes_(owner, services.Texts().Text(texts::TextKey::MAIN_BOX_CAPTION)),
      logic_(*this, *this, dialogs_, platform::win32::Win32FileSystem(), services.Settings(),
             services.Texts(), paths.package_folder) {}

CUpdateDlg::~CUpdateDlg() = default;

void CUpdateDlg::Open() {
  // When the window cannot be created nothing is shown and the chosen program is kept.
  if (Create() == nullptr) return;
  // From here file dialogs and message boxes open above this dialog rather than above the main
  // window.
  dialogs_.SetOwner(Hwnd());
  boxes_.SetOwner(Hwnd());
  CentreOnOwner();
  logic_.OnOpen();
  DoModalOverOwner();
}

void CUpdateDlg::CloseIfOpen() {
  // Only a visible dialog is closed; a hidden one, or one never created, is left alone.
  if (Hwnd() != nullptr && ::IsWindowVisible(Hwnd())) CloseDialog();
}

void CUpdateDlg::CentreOnOwner() {
  RECT window{};
  ::GetWindowRect(Hwnd(), &window);
  RECT anchor{};
  // The work area is used when there is no owner, when it is hidden, or when its rectangle cannot
  // be read.
  if (owner_ == nullptr || !::IsWindowVisible(owner_) || !::GetWindowRect(owner_, &anchor)) {
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &anchor, 0);
  }
  const int width = window.right - window.left;
  const int height = window.bottom - window.top;
  // An anchor 1000 wide starting at 0 and a window 400 wide give x = 0 + (1000 - 400) / 2 = 300.
  const int x = anchor.left + (anchor.right - anchor.left - width) / 2;
  const int y = anchor.top + (anchor.bottom - anchor.top - height) / 2;
  ::SetWindowPos(Hwnd(), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CUpdateDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();  // ends the program when the skin's pictures cannot be loaded
  ::SetWindowTextW(Hwnd(), kWindowName);
  // The sheets are sized from the client area, so the window must exist before they load.
  LoadSheets();
  PlaceControls();
  return TRUE;
}

void CUpdateDlg::LoadSheets() {
  // Later calls return at once and the loaded surfaces are reused.
  if (sheets_loaded_) return;
  RECT client{};
  ::GetClientRect(Hwnd(), &client);
  const skin::SurfaceSize size = skin::SheetSurfaceSize(client.right, client.bottom);
  // An unreadable picture leaves its buttons blank; a surface that cannot exist at all ends the
  // program, as for the other windows' sheets.
  for (auto [sheet, file] : {std::pair{&normal_sheet_, kUpdateNormalSheet},
                             std::pair{&over_sheet_, kUpdateOverSheet}}) {
    // A false Load from either picture ends the process through ExitFatally.
    if (!sheet->Load(WideFrom(SkinFolder() + std::u16string(file)), size.width, size.height)) {
      platform::win32::ExitFatally();
    }
  }
  sheets_loaded_ = true;
}

void CUpdateDlg::PlaceControls() {
  // Each call creates a new font_; the buttons and the label are handed this one.
  font_ = controls::CreateSkinFont(L"Tahoma", 9);
  controls::SetFontOnChildren(Hwnd(), font_.get());
  for (const UpdateDialogControl& c : kUpdateDialogControls) {
    HWND control = ::GetDlgItem(Hwnd(), c.id);
    // A control missing from the dialog template is skipped.
    if (control == nullptr) continue;
    // Every control is placed; only buttons go on to get pictures and a caption.
    const skin::Placement p = skin::PlaceOnly(control, Ini(), skin::kSectionButtonInfo, c.skin_key);
    if (!c.button) continue;
    // Buttons are kept by id; a new ImageButton replaces any earlier one for the same id.
    auto& button = buttons_[c.id];
    button = std::make_unique<controls::ImageButton>();
    button->Attach(Hwnd(), c.id);
    const POINT origin{p.x, p.y};
    using skin::ButtonSlot;
    // Hover and Pressed draw from the over picture, the other states from the normal one, all at
    // the button's own origin, so each button's picture lies at the same place in both sheets.
    button->SetSlot(ButtonSlot::Normal, {&normal_sheet_, origin});
    button->SetSlot(ButtonSlot::Hover, {&over_sheet_, origin});
    button->SetSlot(ButtonSlot::Pressed, {&over_sheet_, origin});
    button->SetSlot(ButtonSlot::Disabled, {&normal_sheet_, origin});
    button->SetSlot(ButtonSlot::Selected, {&normal_sheet_, origin});
    button->SetLabel(WideFrom(UpdateDialogCaption(c.id, services_.Texts())), font_.get(),
                     kCaptionColour);
    // A button absent from the skin is still attached and labelled, but disabled.
    if (p.Absent()) ::EnableWindow(control, FALSE);
  }
  ::ShowWindow(::GetDlgItem(Hwnd(), IDC_UPD_PROGRAMS), SW_HIDE);
  // The label gets the font only when it attached.
  if (path_label_.Attach(Hwnd(), IDC_UPD_PATH, kCaptionColour)) path_label_.SetFont(font_.get());
}

bool CUpdateDlg::OnCommand(int id, int code, HWND control) {
  // Notifications other than clicks go to the base dialog unchanged.
  if (code != BN_CLICKED) return CBaseDialog::OnCommand(id, code, control);
  switch (id) {
    case IDC_UPD_BACKUP: logic_.Backup(); return true;
    case IDC_UPD_OPEN: logic_.ChooseProgram(); return true;
    case IDC_UPD_START: logic_.StartUpdate(); return true;
    case IDC_UPD_CANCEL: logic_.CancelUpdate(); return true;
    default: return CBaseDialog::OnCommand(id, code, control);
  }
}

void CUpdateDlg::ShowProgramPath(std::u16string_view path) {
  // UpdateWindow repaints at once, so the label shows the new path before a following message box
  // or shell call.
  path_label_.SetText(WideFrom(path));
  ::UpdateWindow(Hwnd());
}

void CUpdateDlg::ShowMessage(std::u16string_view text) { boxes_.ShowOk(text); }

void CUpdateDlg::CloseDialog() {
  ::ShowWindow(Hwnd(), SW_HIDE);
  // The window is hidden before the loop ends; every close ends it with IDCANCEL.
  EndModal(IDCANCEL);
}

device::CommandSet* CUpdateDlg::Commands() { return services_.Commands(); }

bool CUpdateDlg::StartProgram(const std::u16string& path) {
  const HINSTANCE result = ::ShellExecuteW(Hwnd(), L"open", WideFrom(path).c_str(), nullptr,
                                           nullptr, SW_SHOWNORMAL);
  // ShellExecuteW reports success with a value above 32; lower values are error codes.
  return reinterpret_cast<INT_PTR>(result) > 32;
}

void CUpdateDlg::SetCurrentFolder(const std::u16string& folder) {
  ::SetCurrentDirectoryW(WideFrom(folder).c_str());
}

}  // namespace vendrel::app
