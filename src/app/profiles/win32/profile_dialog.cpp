/*
 * Runs the profile dialog's Win32 side: a skinned window with a report list whose rows can carry
 * check boxes, and buttons whose clicks go to logic_. logic_ decides what the list shows and fills
 * it through ClearRows, AppendRow, RemoveRow, SetChecked and SelectRow. Two pieces of state tie
 * these together. quiet_ counts the dialog's own list edits, so the change notices they raise are
 * not passed on as user checks. offers_check_ runs parallel to the list's rows and records which
 * rows were given a box.
 */
#include "app/profiles/win32/profile_dialog.h"

#include <commctrl.h>
#include <shellapi.h>

#include <iterator>

#include "app/program/resource_ids.h"
#include "controls/skin_font.h"
#include "platform/win32/wide_text.h"
#include "skin/control_palette_file.h"
#include "skin/placement.h"
#include "skin/ui/placement_ops.h"

namespace vendrel::app {
namespace {

using platform::win32::WideFrom;

// The window's name, which no frame shows; it tells the dialog apart for tools and tests.
constexpr wchar_t kWindowName[] = L"Profiles";
constexpr COLORREF kLabelColour = RGB(255, 255, 255);
constexpr skin::SkinnedButtons::SheetFiles kSheetFiles = {
    L"Profile_normal.jpg", L"Profile_over.jpg", L"Profile_down.jpg"};

constexpr skin::SkinnedButton kButtons[] = {
    {IDOK, u"CONTROL_OK"},
    {IDCANCEL, u"CONTROL_CANCEL"},
    {IDC_PRF_ADD, u"FUNC_ADD"},
    {IDC_PRF_LOAD, u"FUNC_LOAD"},
    {IDC_PRF_DELETE, u"FUNC_DELETE"},
    {IDC_PRF_APPLY, u"CONTROL2_APPLY"},
};
constexpr std::u16string_view kListSkinKey = u"PROGRAM_LIST";


// State image 0 shows no box, 1 an empty one, 2 a checked one.
UINT CheckImage(bool offered, bool checked) {
  // INDEXTOSTATEIMAGEMASK shifts the image index into bits 12 and up, so a checked, offered row
  // gives 2 << 12 = 0x2000. OnNotify undoes this shift with >> 12.
  return INDEXTOSTATEIMAGEMASK(offered ? (checked ? 2 : 1) : 0);
}

}  // namespace

// dialogs_ starts out owned by the main window, because this dialog has no window yet.
// OnInitDialog hands dialogs_ to the dialog once its window exists.
CProfileDlg::CProfileDlg(HWND owner, platform::IniProfile& ini, const AppPaths& paths,
                         ProfileDialogHost& host, platform::IniProfile& registry,
                         const texts::TextSource& texts)
    : CBaseDialog(IDD_PROFILE, owner, ini, paths.profile_skin_file, paths.profile_skin_folder),
      paths_(paths),
      texts_(texts),
      dialogs_(owner),
      logic_(*this, host, dialogs_, registry, texts) {}

CProfileDlg::~CProfileDlg() = default;

BOOL CProfileDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();  // ends the program when the skin's pictures cannot be loaded
  ::SetWindowTextW(Hwnd(), kWindowName);
  // From here on, file dialogs opened by the logic sit over this dialog rather than over the main
  // window.
  dialogs_.SetOwner(Hwnd());
  buttons_.LoadSheets(Hwnd(), SkinFolder(), kSheetFiles);
  PlaceControls();
  SetUpList();
  dark_controls_.Attach(Hwnd(), skin::ReadControlPalette(Ini()));
  dark_controls_.AddReportList(IDC_PRF_LIST);
  return TRUE;
}

void CProfileDlg::PlaceControls() {
  // The font has to exist before Place and SetUpList use it, so PlaceControls must run before
  // SetUpList.
  label_font_ = controls::CreateSkinFont(L"Tahoma", 9);
  buttons_.Place(
      Hwnd(), Ini(), kButtons, [this](int id) { return ProfileDialogCaption(id, texts_); },
      label_font_.get(), kLabelColour);
  ::ShowWindow(::GetDlgItem(Hwnd(), IDC_PRF_UNUSED), SW_HIDE);
  if (HWND list = List()) skin::PlaceOnly(list, Ini(), skin::kSectionButtonInfo, kListSkinKey);
}

HWND CProfileDlg::List() const { return ::GetDlgItem(Hwnd(), IDC_PRF_LIST); }

void CProfileDlg::SetUpList() {
  HWND list = List();
  if (list == nullptr) return;
  ::SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(label_font_.get()), FALSE);
  // LVS_EX_CHECKBOXES provides the state images 1 and 2 that CheckImage selects.
  const DWORD ex = LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES;
  ::SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, ex, ex);
  const std::vector<ProfileListColumn> columns = ProfileListColumns(texts_);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    std::wstring header = WideFrom(columns[i].header);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.pszText = header.data();
    column.cx = columns[i].width;
    // Rows leave column 0 without text. AppendRow writes the name into subitem 1 and the folder
    // into subitem 2.
    column.iSubItem = static_cast<int>(i);
    ::SendMessageW(list, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
  }
}

void CProfileDlg::Open() {
  // If the window cannot be created, the logic is not opened and nothing is shown.
  if (Create() == nullptr) return;
  // The logic fills the list before the modal loop starts, so the first paint already shows the
  // rows.
  logic_.Open();
  DoModalOverOwner();
}

// ---- what the logic asks ---------------------------------------------------------------------

void CProfileDlg::ClearRows() {
  // quiet_ is a counter rather than a flag, so nested edits stay quiet until the outermost one
  // finishes.
  ++quiet_;
  ::SendMessageW(List(), LVM_DELETEALLITEMS, 0, 0);
  offers_check_.clear();
  --quiet_;
}

void CProfileDlg::AppendRow(const ProfileRow& row, bool offer_check) {
  HWND list = List();
  ++quiet_;
  const std::wstring name = WideFrom(row.name);
  const std::wstring folder = WideFrom(row.folder);
  LVITEMW item{};
  item.mask = LVIF_TEXT;
  // A new row goes at the end, at the index equal to the current row count.
  item.iItem = static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  item.pszText = const_cast<wchar_t*>(L"");
  const int index = static_cast<int>(::SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
  if (index >= 0) {
    LVITEMW cell{};
    cell.iSubItem = 1;
    cell.pszText = const_cast<wchar_t*>(name.c_str());
    ::SendMessageW(list, LVM_SETITEMTEXTW, index, reinterpret_cast<LPARAM>(&cell));
    cell.iSubItem = 2;
    cell.pszText = const_cast<wchar_t*>(folder.c_str());
    ::SendMessageW(list, LVM_SETITEMTEXTW, index, reinterpret_cast<LPARAM>(&cell));
    // The entry is pushed only when the insert succeeded, which keeps offers_check_ aligned with
    // the list's rows.
    offers_check_.push_back(offer_check);
    LVITEMW state{};
    state.stateMask = LVIS_STATEIMAGEMASK;
    // A new row always starts unchecked. It gets an empty box only when it is offered one.
    state.state = CheckImage(offer_check, false);
    ::SendMessageW(list, LVM_SETITEMSTATE, index, reinterpret_cast<LPARAM>(&state));
  }
  --quiet_;
}

void CProfileDlg::RemoveRow(int row) {
  ++quiet_;
  ::SendMessageW(List(), LVM_DELETEITEM, row, 0);
  // When the row is outside offers_check_, the vector is left unchanged.
  if (row >= 0 && row < static_cast<int>(offers_check_.size())) {
    offers_check_.erase(offers_check_.begin() + row);
  }
  --quiet_;
}

void CProfileDlg::SetChecked(int row, bool checked) {
  // Rows unknown to offers_check_ are ignored, so the lookup below stays in range.
  if (row < 0 || row >= static_cast<int>(offers_check_.size())) return;
  ++quiet_;
  LVITEMW state{};
  state.stateMask = LVIS_STATEIMAGEMASK;
  state.state = CheckImage(offers_check_[static_cast<std::size_t>(row)], checked);
  ::SendMessageW(List(), LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&state));
  --quiet_;
}

int CProfileDlg::SelectedRow() const {
  return static_cast<int>(::SendMessageW(List(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void CProfileDlg::SelectRow(int row) {
  HWND list = List();
  LVITEMW clear{};
  clear.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  ::SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&clear));
  if (row < 0) return;
  LVITEMW select{};
  select.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  select.state = LVIS_SELECTED | LVIS_FOCUSED;
  ::SendMessageW(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&select));
  ::SendMessageW(list, LVM_ENSUREVISIBLE, row, FALSE);
}

void CProfileDlg::EnableApply(bool enabled) { buttons_.Enable(Hwnd(), IDC_PRF_APPLY, enabled); }

void CProfileDlg::ShowMessage(std::u16string_view text) {
  ::MessageBoxW(Hwnd(), WideFrom(text).c_str(),
                WideFrom(texts_.Text(texts::TextKey::MAIN_BOX_CAPTION)).c_str(),
                MB_OK | MB_ICONINFORMATION);
}

void CProfileDlg::EndDialog() {
  ::ShowWindow(Hwnd(), SW_HIDE);
  // The modal loop always ends with IDCANCEL. Whatever OK or Cancel did has already gone through
  // the logic.
  EndModal(IDCANCEL);
}

// ---- messages --------------------------------------------------------------------------------

bool CProfileDlg::OnClose() {
  // The frame's close box counts as Cancel.
  logic_.Cancel();
  return true;
}

bool CProfileDlg::OnCommand(int id, int code, HWND) {
  // Only button clicks are handled. Any other notification code goes back to the default handling.
  if (code != BN_CLICKED) return false;
  switch (id) {
    case IDOK: logic_.Ok(); return true;
    case IDCANCEL: logic_.Cancel(); return true;
    case IDC_PRF_ADD: logic_.OnAdd(); return true;
    case IDC_PRF_LOAD: logic_.OnLoad(); return true;
    case IDC_PRF_DELETE: logic_.OnDelete(); return true;
    case IDC_PRF_APPLY: logic_.Apply(); return true;
    case IDC_PRF_UNUSED: return true;
    default: return false;
  }
}

bool CProfileDlg::OnNotify(int id, NMHDR& header, LRESULT&) {
  // While quiet_ is above 0 the change is the dialog's own, so it is not reported.
  if (id != IDC_PRF_LIST || header.code != LVN_ITEMCHANGED || quiet_ > 0) return false;
  const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
  if ((change.uChanged & LVIF_STATE) == 0 || change.iItem < 0) return false;
  const UINT before = (change.uOldState & LVIS_STATEIMAGEMASK) >> 12;
  const UINT after = (change.uNewState & LVIS_STATEIMAGEMASK) >> 12;
  // An unchanged image means only selection or focus moved. An image of 0 means the box was
  // removed. Neither is a user check.
  if (before == after || after == 0) return false;
  // A row without a box that the space bar gave one asks for a check the logic takes back.
  const auto row = static_cast<std::size_t>(change.iItem);
  const bool offered = row < offers_check_.size() && offers_check_[row];
  // For an offered row, going from 1 to 2 reports true and going from 2 to 1 reports false.
  logic_.OnRowCheck(change.iItem, offered ? after == 2 : true);
  return true;
}

INT_PTR CProfileDlg::HandleMessage(UINT message, WPARAM, LPARAM, bool& handled) {
  // F1 opens index.html from the help folder through the shell. Every other message returns 0 with
  // handled left as it was.
  if (message == WM_HELP) {
    ::ShellExecuteW(Hwnd(), L"open", L"index.html", nullptr, WideFrom(paths_.help_folder).c_str(),
                    SW_SHOWNORMAL);
    handled = true;
    return TRUE;
  }
  return 0;
}

}  // namespace vendrel::app
