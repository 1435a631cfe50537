/*
 * Shows the game profiles dialog as a skinned Win32 window and acts as the view of
 * GameProfilesDialogLogic. Button, label and control events go to the logic, and the logic calls
 * back through the view methods to redraw the list, the check box and the fallback box. While
 * those methods change controls themselves, the quiet_ counter is raised so that OnCommand does
 * not report the change back to the logic as a user edit. A rule's profile is chosen in place,
 * through a popup menu at its Profile cell or by keys on the list.
 */
#include "app/game_profiles/win32/game_profiles_dialog.h"

#include <commctrl.h>
#include <shellapi.h>

#include <utility>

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
constexpr wchar_t kWindowName[] = L"Game profiles";
// Joined to the skin folder as given, to form the skin file this dialog reads.
constexpr char16_t kSkinFile[] = u"GameProfiles.ini";
constexpr COLORREF kLabelColour = RGB(255, 255, 255);
constexpr skin::SkinnedButtons::SheetFiles kSheetFiles = {
    L"GameProfiles_normal.jpg", L"GameProfiles_over.jpg", L"GameProfiles_down.jpg"};
// The title label is drawn with this height in bold; the other labels use the 9-point label font.
constexpr int kTitleHeight = 17;  // pixels of the skin

struct SkinnedControl {
  int id;
  std::u16string_view skin_key;
};
constexpr skin::SkinnedButton kButtons[] = {
    {IDOK, u"CONTROL_OK"},
    {IDCANCEL, u"CONTROL_CANCEL"},
    {IDC_GPR_ADD, u"FUNC_ADD"},
    {IDC_GPR_REMOVE, u"FUNC_REMOVE"},
};
// Labels get transparent label controls, placed from the skin and given their caption texts.
constexpr SkinnedControl kLabels[] = {
    {IDC_GPR_TITLE, u"GAME_TITLE"},
    {IDC_GPR_NAME_LABEL, u"GAME_NAME_LABEL"},
    {IDC_GPR_FALLBACK_LABEL, u"GAME_FALLBACK_LABEL"},
};
// Stock controls are only moved to their skin places and given the label font.
constexpr SkinnedControl kStockControls[] = {
    {IDC_GPR_ENABLED, u"GAME_ENABLED"},
    {IDC_GPR_LIST, u"GAME_LIST"},
    {IDC_GPR_NAME, u"GAME_NAME"},
    {IDC_GPR_FALLBACK, u"GAME_FALLBACK"},
};
// Matches the column order of GameRuleColumns, where the profile is the second column.
constexpr int kProfileColumn = 1;

std::u16string SkinFileIn(const AppPaths& paths) {
  return paths.skin_folder + kSkinFile;
}

}  // namespace

// The file dialogs start owned by the owner window, and OnInitDialog moves them to this dialog.
// logic_ holds references to dialogs_ and to this view, so it must be built after them.
CGameProfilesDlg::CGameProfilesDlg(HWND owner, platform::IniProfile& ini, const AppPaths& paths,
                                   platform::IniProfile& registry,
                                   const texts::TextSource& texts,
                                   std::function<void(const GameProfileSettings&)> on_saved)
    : CBaseDialog(IDD_GAME_PROFILES, owner, ini, SkinFileIn(paths), paths.skin_folder),
      paths_(paths),
      texts_(texts),
      dialogs_(owner),
      logic_(*this, dialogs_, registry, texts, std::move(on_saved)) {}

CGameProfilesDlg::~CGameProfilesDlg() = default;

// The logic's open flag, not the window, decides whether the dialog counts as open.
void CGameProfilesDlg::Open() {
  // Asked again while open (from the tray menu): the open dialog comes forward with its edits.
  if (logic_.IsOpen()) {
    ::SetForegroundWindow(Hwnd());
    return;
  }
  if (Create() == nullptr) return;
  // The logic fills the controls, so it runs only after Create has made the window.
  logic_.Open();
  DoModalOverOwner();
}

bool CGameProfilesDlg::IsOpen() const { return logic_.IsOpen(); }

// Cancel does nothing when the dialog is not open, so this is harmless at any time.
void CGameProfilesDlg::CloseIfOpen() { logic_.Cancel(); }

BOOL CGameProfilesDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();  // ends the program when the skin's pictures cannot be loaded
  ::SetWindowTextW(Hwnd(), kWindowName);
  dialogs_.SetOwner(Hwnd());
  buttons_.LoadSheets(Hwnd(), SkinFolder(), kSheetFiles);
  // Placing the controls creates label_font_, which the list, the edit and the combo box are then
  // given.
  PlaceControls();
  SetUpList();
  // Filling the entries in order 0..3 makes each combo index equal its fallback number, which
  // ShowFallback and OnCommand both rely on.
  FillFallback();
  // Dark drawing is attached only after the controls are placed and filled.
  dark_controls_.Attach(Hwnd(), skin::ReadControlPalette(Ini()));
  dark_controls_.AddCheckBox(IDC_GPR_ENABLED);
  dark_controls_.AddReportList(IDC_GPR_LIST);
  dark_controls_.AddEdit(IDC_GPR_NAME);
  dark_controls_.AddComboBox(IDC_GPR_FALLBACK);
  AddTooltip(IDC_GPR_ADD, texts_.Text(texts::TextKey::GAME_TIP_ADD));
  AddTooltip(IDC_GPR_NAME, texts_.Text(texts::TextKey::GAME_TIP_ADD));
  AddTooltip(IDC_GPR_REMOVE, texts_.Text(texts::TextKey::GAME_TIP_REMOVE));
  AddTooltip(IDC_GPR_LIST, texts_.Text(texts::TextKey::GAME_TIP_LIST));
  return TRUE;
}

void CGameProfilesDlg::PlaceControls() {
  // Created before any WM_SETFONT below uses it, and kept in a member because the controls use the
  // font handle for as long as they exist.
  label_font_ = controls::CreateSkinFont(L"Tahoma", 9);
  buttons_.Place(
      Hwnd(), Ini(), kButtons, [this](int id) { return GameProfilesDialogCaption(id, texts_); },
      label_font_.get(), kLabelColour);
  for (const SkinnedControl& l : kLabels) {
    auto& label = labels_[l.id];
    label = std::make_unique<controls::TransparentLabel>();
    if (!label->Attach(Hwnd(), l.id)) continue;
    skin::PlaceOnly(label->Hwnd(), Ini(), skin::kSectionButtonInfo, l.skin_key);
    // The title gets its own bold font; if that fails, it falls back to the label font like the
    // other labels.
    if (l.id != IDC_GPR_TITLE || !label->MakeFont(L"Tahoma", kTitleHeight, FW_BOLD)) {
      label->SetFont(label_font_.get());
    }
    label->SetText(WideFrom(GameProfilesDialogCaption(l.id, texts_)));
  }
  for (const SkinnedControl& c : kStockControls) {
    HWND control = Item(c.id);
    // A control missing from the dialog template is skipped rather than placed.
    if (control == nullptr) continue;
    skin::PlaceOnly(control, Ini(), skin::kSectionButtonInfo, c.skin_key);
    ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(label_font_.get()), FALSE);
  }
  ::SetWindowTextW(Item(IDC_GPR_ENABLED),
                   WideFrom(GameProfilesDialogCaption(IDC_GPR_ENABLED, texts_)).c_str());
  ::SendMessageW(Item(IDC_GPR_NAME), EM_LIMITTEXT, kMaxGameProgramLength, 0);
}

void CGameProfilesDlg::SetUpList() {
  HWND list = Item(IDC_GPR_LIST);
  if (list == nullptr) return;
  const DWORD ex = LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES;
  ::SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, ex, ex);
  const std::vector<GameRuleColumn> columns = GameRuleColumns(texts_);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    std::wstring header = WideFrom(columns[i].header);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    // The header string outlives the insert message, which reads pszText while it is being sent.
    column.pszText = header.data();
    column.cx = columns[i].width;
    column.iSubItem = static_cast<int>(i);
    ::SendMessageW(list, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
  }
}

void CGameProfilesDlg::FillFallback() {
  HWND combo = Item(IDC_GPR_FALLBACK);
  // Resetting and refilling the combo box must not report a selection change to the logic.
  ++quiet_;
  ::SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  for (int choice = 0; choice <= 3; ++choice) {
    const std::wstring text = WideFrom(GameProfileChoiceText(choice, texts_));
    ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  --quiet_;
}

void CGameProfilesDlg::AddTooltip(int id, std::u16string_view text) {
  if (tooltip_ == nullptr) {
    // The tooltip window is created by the first call and shared by every tool. If creation fails,
    // this tool is skipped, and the next call tries again.
    tooltip_ = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                 Hwnd(), nullptr, ::GetModuleHandleW(nullptr), nullptr);
    if (tooltip_ == nullptr) return;
    ::SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, 360);
  }
  std::wstring wide = WideFrom(text);
  TTTOOLINFOW info{};
  info.cbSize = sizeof(info);
  // The tool is identified by the control's window handle, and the tooltip subclasses that control
  // to see its mouse messages.
  info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  info.hwnd = Hwnd();
  info.uId = reinterpret_cast<UINT_PTR>(Item(id));
  info.lpszText = wide.data();
  ::SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

// ---- what the logic asks ---------------------------------------------------------------------

void CGameProfilesDlg::ShowEnabled(bool enabled) {
  // Setting the check state here must not come back through OnCommand as the user's change.
  ++quiet_;
  ::SendMessageW(Item(IDC_GPR_ENABLED), BM_SETCHECK, enabled ? BST_CHECKED : BST_UNCHECKED, 0);
  --quiet_;
}

void CGameProfilesDlg::ShowFallback(int fallback) {
  ++quiet_;
  ::SendMessageW(Item(IDC_GPR_FALLBACK), CB_SETCURSEL, static_cast<WPARAM>(fallback), 0);
  --quiet_;
}

void CGameProfilesDlg::ClearRows() {
  ++quiet_;
  ::SendMessageW(Item(IDC_GPR_LIST), LVM_DELETEALLITEMS, 0, 0);
  --quiet_;
}

void CGameProfilesDlg::AppendRow(const GameRuleRowText& row) {
  HWND list = Item(IDC_GPR_LIST);
  ++quiet_;
  std::wstring program = WideFrom(row.program);
  LVITEMW item{};
  item.mask = LVIF_TEXT;
  // Inserting at the current item count appends the row after the last one.
  item.iItem = static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  item.pszText = program.data();
  const int index =
      static_cast<int>(::SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
  --quiet_;
  // The insert sets only the first column, so SetRow fills both columns. A failed insert returns
  // -1 and adds nothing.
  if (index >= 0) SetRow(index, row);
}

void CGameProfilesDlg::SetRow(int row, const GameRuleRowText& text) {
  HWND list = Item(IDC_GPR_LIST);
  std::wstring program = WideFrom(text.program);
  std::wstring profile = WideFrom(text.profile);
  LVITEMW cell{};
  cell.iSubItem = 0;
  cell.pszText = program.data();
  ::SendMessageW(list, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&cell));
  // The same cell struct is reused; only the column and the text change for the profile column.
  cell.iSubItem = kProfileColumn;
  cell.pszText = profile.data();
  ::SendMessageW(list, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&cell));
}

void CGameProfilesDlg::RemoveRow(int row) {
  ++quiet_;
  ::SendMessageW(Item(IDC_GPR_LIST), LVM_DELETEITEM, row, 0);
  --quiet_;
}

int CGameProfilesDlg::SelectedRow() const {
  // Searching from -1 returns the first selected item, or -1 when none is, as the view contract
  // expects.
  return static_cast<int>(::SendMessageW(Item(IDC_GPR_LIST), LVM_GETNEXTITEM,
                                         static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void CGameProfilesDlg::SelectRow(int row) {
  HWND list = Item(IDC_GPR_LIST);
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

std::u16string CGameProfilesDlg::TypedName() const {
  HWND edit = Item(IDC_GPR_NAME);
  const int length = ::GetWindowTextLengthW(edit);
  if (length <= 0) return {};
  // One extra character leaves room for the terminator that GetWindowTextW writes.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int read = ::GetWindowTextW(edit, text.data(), length + 1);
  // Only the characters actually read are kept; a failed read gives an empty name.
  text.resize(static_cast<std::size_t>(read > 0 ? read : 0));
  // Each wchar_t is copied into one char16_t; both are UTF-16 units on Windows.
  return std::u16string(text.begin(), text.end());
}

void CGameProfilesDlg::ClearTypedName() { ::SetWindowTextW(Item(IDC_GPR_NAME), L""); }

void CGameProfilesDlg::ShowMessage(std::u16string_view text) {
  ::MessageBoxW(Hwnd(), WideFrom(text).c_str(),
                WideFrom(texts_.Text(texts::TextKey::MAIN_BOX_CAPTION)).c_str(),
                MB_OK | MB_ICONINFORMATION);
}

void CGameProfilesDlg::EndDialog() {
  ::ShowWindow(Hwnd(), SW_HIDE);
  EndModal(IDCANCEL);
}

// ---- the profile chosen in place -------------------------------------------------------------

void CGameProfilesDlg::ChooseProfile(int row) {
  // Rows and rules share their index, so the row is checked against the logic's rules.
  const std::vector<GameRule>& rules = logic_.Settings().rules;
  if (row < 0 || row >= static_cast<int>(rules.size())) return;
  const GameRule& rule = rules[static_cast<std::size_t>(row)];
  if (!rule.valid) return;  // a value that is no rule has no profile to choose
  HWND list = Item(IDC_GPR_LIST);
  RECT cell{};
  // For LVM_GETSUBITEMRECT, the column is passed in top and the part of the cell to measure in
  // left.
  cell.top = kProfileColumn;
  cell.left = LVIR_BOUNDS;
  if (!::SendMessageW(list, LVM_GETSUBITEMRECT, row, reinterpret_cast<LPARAM>(&cell))) return;
  // The menu opens below the cell's left edge, converted from list coordinates to screen
  // coordinates.
  POINT at{cell.left, cell.bottom};
  ::ClientToScreen(list, &at);

  const controls::UniqueMenu menu(::CreatePopupMenu());
  if (!menu) return;
  for (int profile = 1; profile <= 3; ++profile) {
    const std::wstring text = WideFrom(GameProfileChoiceText(profile, texts_));
    const UINT flags = MF_STRING | (profile == rule.profile ? MF_CHECKED : MF_UNCHECKED);
    ::AppendMenuW(menu.get(), flags, static_cast<UINT_PTR>(profile), text.c_str());
  }
  ::SetMenuDefaultItem(menu.get(), static_cast<UINT>(rule.profile), FALSE);
  const int chosen = static_cast<int>(::TrackPopupMenu(
      menu.get(), TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON,
      at.x, at.y, 0, Hwnd(), nullptr));
  // With TPM_RETURNCMD the call returns the chosen item id, which is the profile number itself, or
  // 0 when the menu is dismissed.
  if (chosen >= 1 && chosen <= 3) logic_.OnRowProfile(row, chosen);
}

bool CGameProfilesDlg::OnListKey(WORD key) {
  const int row = SelectedRow();
  switch (key) {
    // Delete removes the selected row, whatever row was read above.
    case VK_DELETE: logic_.OnRemove(); return true;
    case VK_SPACE:
    // Space and F2 open the profile menu for the selected row; with no selection, row -1 makes
    // ChooseProfile return at once.
    case VK_F2: ChooseProfile(row); return true;
    case '1':
    case '2':
    case '3':
    case VK_NUMPAD1:
    case VK_NUMPAD2:
    case VK_NUMPAD3:
      // Numpad keys map by their offset from VK_NUMPAD1, so VK_NUMPAD2 gives 2; digit keys
      // subtract '0', so '3' gives 3. A row of -1 is refused by OnRowProfile.
      logic_.OnRowProfile(row, key >= VK_NUMPAD1 ? key - VK_NUMPAD1 + 1 : key - '0');
      return true;
    default: return false;
  }
}

// ---- messages --------------------------------------------------------------------------------

void CGameProfilesDlg::OnOK() {
  // Enter in the file name field adds what was typed, which OK would otherwise drop unsaved.
  if (::GetFocus() == Item(IDC_GPR_NAME) && !TypedName().empty()) {
    // OnAdd trims the name, so a field of blanks that passes this test opens the file dialog
    // instead.
    logic_.OnAdd();
    return;
  }
  logic_.Ok();
}

bool CGameProfilesDlg::OnClose() {
  // Closing the window discards the copy, the same way Cancel does.
  logic_.Cancel();
  return true;
}

bool CGameProfilesDlg::OnCommand(int id, int code, HWND) {
  if (id == IDC_GPR_FALLBACK) {
    // Only real selection changes count; changes made while quiet_ is raised come from the view
    // methods.
    if (code != CBN_SELCHANGE || quiet_ > 0) return false;
    const auto choice =
        static_cast<int>(::SendMessageW(Item(IDC_GPR_FALLBACK), CB_GETCURSEL, 0, 0));
    // CB_ERR, when nothing is selected, is not passed on.
    if (choice != CB_ERR) logic_.OnFallback(choice);
    return true;
  }
  if (code != BN_CLICKED) return false;
  switch (id) {
    case IDOK: OnOK(); return true;
    case IDCANCEL: logic_.Cancel(); return true;
    case IDC_GPR_ADD: logic_.OnAdd(); return true;
    case IDC_GPR_REMOVE: logic_.OnRemove(); return true;
    case IDC_GPR_ENABLED:
      // Check state changes made by ShowEnabled arrive while quiet_ is raised and are ignored; the
      // state is read back from the box itself.
      if (quiet_ == 0) {
        logic_.OnEnabled(::SendMessageW(Item(IDC_GPR_ENABLED), BM_GETCHECK, 0, 0) == BST_CHECKED);
      }
      return true;
    default: return false;
  }
}

bool CGameProfilesDlg::OnNotify(int id, NMHDR& header, LRESULT& result) {
  if (id != IDC_GPR_LIST) return false;
  if (header.code == LVN_KEYDOWN) {
    const auto& key = reinterpret_cast<const NMLVKEYDOWN&>(header);
    // Key handling returns false for unhandled keys, which lets the list process them normally.
    return OnListKey(key.wVKey);
  }
  if (header.code == NM_CLICK || header.code == NM_DBLCLK) {
    const auto& click = reinterpret_cast<const NMITEMACTIVATE&>(header);
    // Only a click on the Profile cell opens the choice; elsewhere a click selects the row. The
    // cell is found here, since not every list fills in the notification's column.
    LVHITTESTINFO hit{};
    hit.pt = click.ptAction;
    ::SendMessageW(Item(IDC_GPR_LIST), LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    // A double click anywhere on a row opens the choice, while a single click does so only on the
    // Profile cell. A click below the last row hits no item.
    if (hit.iItem < 0 || (header.code == NM_CLICK && hit.iSubItem != kProfileColumn)) return false;
    ChooseProfile(hit.iItem);
    // A result of 0 tells the list the click was handled.
    result = 0;
    return true;
  }
  return false;
}

INT_PTR CGameProfilesDlg::HandleMessage(UINT message, WPARAM, LPARAM, bool& handled) {
  // F1 or the help button opens index.html from the help folder with the shell's open verb.
  if (message == WM_HELP) {
    ::ShellExecuteW(Hwnd(), L"open", L"index.html", nullptr, WideFrom(paths_.help_folder).c_str(),
                    SW_SHOWNORMAL);
    handled = true;
    return TRUE;
  }
  return 0;
}

}  // namespace vendrel::app
