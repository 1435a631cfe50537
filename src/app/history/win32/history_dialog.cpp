/*
 * Win32 view of the history dialog, built on the profile dialog's template, with its own skin file
 * and button sheets. It places four skinned buttons, hides and disables the template's unused
 * controls, and sets up a single-selection report list. The logic reaches the window through the
 * HistoryDialogView methods; button clicks and list selection changes go back to
 * HistoryDialogLogic. quiet_ is raised while the dialog changes the list itself, so the
 * item-changed notifications this causes are not passed on as user selections. Open creates the
 * window, lets the logic fill it, then runs modally over the owner.
 */
#include "app/history/win32/history_dialog.h"

#include <commctrl.h>

#include "app/program/resource_ids.h"
#include "controls/skin_font.h"
#include "platform/win32/wide_text.h"
#include "skin/control_palette_file.h"
#include "skin/placement.h"
#include "skin/ui/placement_ops.h"

namespace vendrel::app {
namespace {

using platform::win32::WideFrom;
using texts::TextKey;

// The window's name, which no frame shows; it tells the dialog apart for tools and tests.
constexpr wchar_t kWindowName[] = L"History";
// Colour of the button captions.
constexpr COLORREF kLabelColour = RGB(255, 255, 255);
// The history's own skin: the profile dialog's frame with the history's buttons only, and a list
// wide enough for the longest summary beside the time and the action.
constexpr char16_t kSkinFile[] = u"History.ini";
// One picture sheet for each button state: normal, pointer over, pressed.
constexpr skin::SkinnedButtons::SheetFiles kSheetFiles = {
    L"History_normal.jpg", L"History_over.jpg", L"History_down.jpg"};

// The profile dialog's places, and what this dialog puts there.
constexpr int kIdRestore = IDC_PRF_ADD;
constexpr int kIdExport = IDC_PRF_LOAD;
constexpr int kIdDelete = IDC_PRF_DELETE;
constexpr int kIdClose = IDCANCEL;
// Each button takes its place and its skin key from one of the profile dialog's own buttons.
constexpr skin::SkinnedButton kButtons[] = {
    {kIdRestore, u"FUNC_ADD"},
    {kIdExport, u"FUNC_LOAD"},
    {kIdDelete, u"FUNC_DELETE"},
    {kIdClose, u"CONTROL_CANCEL"},
};

TextKey CaptionOf(int id) {
  switch (id) {
    case kIdRestore: return TextKey::HISTORY_DLG_RESTORE;
    case kIdExport: return TextKey::HISTORY_DLG_EXPORT;
    case kIdDelete: return TextKey::HISTORY_DLG_DELETE;
    // The default branch covers kIdClose and gives the Close caption to any other id as well.
    default: return TextKey::HISTORY_DLG_CLOSE;
  }
}

// These are hidden and disabled in PlaceControls, and OnCommand still consumes their clicks.
constexpr int kHiddenControls[] = {IDOK, IDC_PRF_APPLY, IDC_PRF_UNUSED};
constexpr std::u16string_view kListSkinKey = u"PROGRAM_LIST";

}  // namespace

CHistoryDlg::CHistoryDlg(HWND owner, platform::IniProfile& ini, const AppPaths& paths,
                         HistoryDialogHost& host, store::HistoryKeeper& keeper,
                         const texts::TextSource& texts)
    : CBaseDialog(IDD_PROFILE, owner, ini, paths.skin_folder + kSkinFile, paths.skin_folder),
      texts_(texts),
      dialogs_(owner),
      logic_(*this, host, keeper, dialogs_, texts) {}

CHistoryDlg::~CHistoryDlg() = default;

BOOL CHistoryDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();  // ends the program when the skin's pictures cannot be loaded
  ::SetWindowTextW(Hwnd(), kWindowName);
  dialogs_.SetOwner(Hwnd());
  buttons_.LoadSheets(Hwnd(), SkinFolder(), kSheetFiles);
  PlaceControls();
  SetUpList();
  dark_controls_.Attach(Hwnd(), skin::ReadControlPalette(Ini()));
  dark_controls_.AddReportList(IDC_PRF_LIST);
  return TRUE;
}

void CHistoryDlg::PlaceControls() {
  // The font is made before the buttons and the list are set up, since both use it; label_font_
  // keeps it alive for the dialog's life.
  label_font_ = controls::CreateSkinFont(L"Tahoma", 9);
  buttons_.Place(
      Hwnd(), Ini(), kButtons, [this](int id) { return texts_.Text(CaptionOf(id)); },
      label_font_.get(), kLabelColour);
  for (const int id : kHiddenControls) {
    if (HWND h = ::GetDlgItem(Hwnd(), id)) {
      ::ShowWindow(h, SW_HIDE);
      ::EnableWindow(h, FALSE);
    }
  }
  // The list takes its position from the skin's button section under its own key.
  if (HWND list = List()) skin::PlaceOnly(list, Ini(), skin::kSectionButtonInfo, kListSkinKey);
}

HWND CHistoryDlg::List() const { return ::GetDlgItem(Hwnd(), IDC_PRF_LIST); }

void CHistoryDlg::SetUpList() {
  HWND list = List();
  if (list == nullptr) return;
  ::SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(label_font_.get()), FALSE);
  // Clicks select the whole row, and grid lines separate the cells.
  const DWORD ex = LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES;
  ::SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, ex, ex);
  // One entry at a time is restored, exported or deleted.
  const LONG_PTR style = ::GetWindowLongPtrW(list, GWL_STYLE);
  ::SetWindowLongPtrW(list, GWL_STYLE, style | LVS_SINGLESEL);
  const std::vector<HistoryListColumn> columns = HistoryListColumns(texts_);
  // Column i is inserted as subitem i, with its width from HistoryListColumns: 138, 134 and 230
  // before fitting.
  for (std::size_t i = 0; i < columns.size(); ++i) {
    std::wstring header = WideFrom(columns[i].header);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.pszText = header.data();
    column.cx = columns[i].width;
    column.iSubItem = static_cast<int>(i);
    ::SendMessageW(list, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
  }
}

void CHistoryDlg::Open() {
  // If the window cannot be created, nothing opens and the logic stays closed. Otherwise the logic
  // fills the rows before the modal loop starts.
  if (Create() == nullptr) return;
  logic_.Open();
  DoModalOverOwner();
}

// ---- what the logic asks ---------------------------------------------------------------------

void CHistoryDlg::ShowRows(const std::vector<HistoryRow>& rows) {
  HWND list = List();
  ++quiet_;
  ::SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    std::wstring time = WideFrom(rows[i].time);
    std::wstring action = WideFrom(rows[i].action);
    std::wstring change = WideFrom(rows[i].change);
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(i);
    item.pszText = time.data();
    const int index =
        static_cast<int>(::SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    // A row whose insert failed is skipped, and its action and change cells are not set.
    if (index < 0) continue;
    LVITEMW cell{};
    cell.iSubItem = 1;
    cell.pszText = action.data();
    ::SendMessageW(list, LVM_SETITEMTEXTW, index, reinterpret_cast<LPARAM>(&cell));
    cell.iSubItem = 2;
    cell.pszText = change.data();
    ::SendMessageW(list, LVM_SETITEMTEXTW, index, reinterpret_cast<LPARAM>(&cell));
  }
  // Fitting runs after all rows are in, since autosizing measures the current contents.
  FitChangeColumn();
  --quiet_;
}

void CHistoryDlg::FitChangeColumn() {
  HWND list = List();
  constexpr int kChange = 2;
  // As wide as its longest summary, so that each shows whole, and at least as wide as what the
  // other columns leave of the list (without its scroll bar), so that no bare strip follows it.
  ::SendMessageW(list, LVM_SETCOLUMNWIDTH, kChange, LVSCW_AUTOSIZE);
  const int content = static_cast<int>(::SendMessageW(list, LVM_GETCOLUMNWIDTH, kChange, 0));
  RECT client{};
  ::GetClientRect(list, &client);
  int rest = client.right;
  for (int column = 0; column < kChange; ++column) {
    rest -= static_cast<int>(::SendMessageW(list, LVM_GETCOLUMNWIDTH, column, 0));
  }
  // For example, a client width of 600 minus 138 and 134 leaves 328. A longest summary of 250 is
  // widened to 328; one of 400 keeps 400.
  if (content < rest) ::SendMessageW(list, LVM_SETCOLUMNWIDTH, kChange, rest);
}

int CHistoryDlg::SelectedRow() const {
  // Searching from -1 returns the first selected item, or -1 when none is selected.
  return static_cast<int>(
      ::SendMessageW(List(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void CHistoryDlg::SelectRow(int row) {
  HWND list = List();
  ++quiet_;
  LVITEMW clear{};
  clear.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  ::SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&clear));
  if (row >= 0) {
    LVITEMW select{};
    select.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    select.state = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageW(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&select));
    ::SendMessageW(list, LVM_ENSUREVISIBLE, row, FALSE);
  }
  --quiet_;
}

void CHistoryDlg::EnableButtons(const HistoryButtons& buttons) {
  buttons_.Enable(Hwnd(), kIdRestore, buttons.restore);
  buttons_.Enable(Hwnd(), kIdExport, buttons.export_entry);
  buttons_.Enable(Hwnd(), kIdDelete, buttons.remove);
}

void CHistoryDlg::ShowMessage(std::u16string_view text) {
  ::MessageBoxW(Hwnd(), WideFrom(text).c_str(),
                WideFrom(texts_.Text(TextKey::MAIN_BOX_CAPTION)).c_str(),
                MB_OK | MB_ICONINFORMATION);
}

bool CHistoryDlg::AskYesNo(std::u16string_view text) {
  return ::MessageBoxW(Hwnd(), WideFrom(text).c_str(),
                       WideFrom(texts_.Text(TextKey::MAIN_BOX_CAPTION)).c_str(),
                       MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void CHistoryDlg::EndDialog() {
  ::ShowWindow(Hwnd(), SW_HIDE);
  EndModal(IDCANCEL);
}

// ---- messages --------------------------------------------------------------------------------

bool CHistoryDlg::OnClose() {
  // Closing the window goes through the logic so that open_ is cleared with the dialog.
  logic_.Close();
  return true;
}

bool CHistoryDlg::OnCommand(int id, int code, HWND) {
  // Only clicks are handled; other command codes go back to the base dialog.
  if (code != BN_CLICKED) return false;
  switch (id) {
    case kIdRestore: logic_.OnRestore(); return true;
    case kIdExport: logic_.OnExport(); return true;
    case kIdDelete: logic_.OnDelete(); return true;
    case kIdClose: logic_.Close(); return true;
    case IDOK:
    case IDC_PRF_APPLY:
    // The hidden template controls are consumed here so that the base dialog does not act on them.
    case IDC_PRF_UNUSED: return true;
    default: return false;
  }
}

bool CHistoryDlg::OnNotify(int id, NMHDR& header, LRESULT&) {
  // Changes made while quiet_ is raised come from ShowRows or SelectRow, not from the user.
  if (id != IDC_PRF_LIST || header.code != LVN_ITEMCHANGED || quiet_ > 0) return false;
  const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
  if ((change.uChanged & LVIF_STATE) == 0) return false;
  // Only a flip of the selected bit counts. Moving the selection flips it on both the old and the
  // new row, so the logic may be told twice, which only recomputes the same buttons.
  if (((change.uOldState ^ change.uNewState) & LVIS_SELECTED) == 0) return false;
  logic_.OnSelectionChanged();
  return true;
}

}  // namespace vendrel::app
