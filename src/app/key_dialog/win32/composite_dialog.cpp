/*
 * Runs the Win32 side of the key-setting dialog. When the window is created (OnInitDialog), it
 * loads the skin's picture sheets, places every control from the skin ini and wraps the skinned
 * ones in image buttons. It also fills the media and function boxes and hands the macro tab its
 * controls. Each Open rewrites the texts, resets the macro tab and lets CompositeDialogLogic set
 * its state, then shows the window modally beside the clicked button. The logic draws through the
 * CompositeDialogView methods. Commands and notifications go first to the macro tab view and only
 * then to the logic. macro_edit_ and tab_ record what the logic last asked for, so ShowTab and the
 * mask button can act on them.
 */
#include "app/key_dialog/win32/composite_dialog.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>

#include "app/key_dialog/key_dialog_position.h"
#include "app/program/resource_ids.h"
#include "controls/pointer_tracking.h"
#include "controls/skin_font.h"
#include "platform/win32/wide_text.h"
#include "keys/assignment_tables.h"
#include "keys/key_table.h"
#include "platform/sleeper.h"
#include "platform/win32/process_fatal_exit.h"
#include "skin/control_palette_file.h"
#include "skin/placement.h"
#include "skin/state_sheet.h"
#include "skin/ui/placement_ops.h"

namespace vendrel::app {
namespace {

using controls::ImageButton;
using platform::win32::WideFrom;

constexpr COLORREF kLabelColour = RGB(228, 228, 228);
// The window's name, which no frame shows; it tells the dialog apart for tools and tests.
constexpr wchar_t kWindowName[] = L"Key Setting";
// kTabButtons and kTabOfButton are parallel arrays: entry i of one pairs with entry i of the
// other. ShowTab and OnCommand index both with the same i, so the two must keep the same length
// and order.
constexpr int kTabButtons[] = {IDC_CMP_TAB_KEY, IDC_CMP_TAB_MACRO, IDC_CMP_TAB_MEDIA,
                               IDC_CMP_TAB_FUNCTION};
constexpr CompositeTab kTabOfButton[] = {CompositeTab::SingleKey, CompositeTab::Macro,
                                         CompositeTab::Media, CompositeTab::Function};
// Tabs and Clear that macro-edit mode takes away, and the labels it hides.
constexpr int kNotInMacroEdit[] = {IDC_CMP_TAB_KEY, IDC_CMP_TAB_MEDIA, IDC_CMP_TAB_FUNCTION,
                                   IDC_CMP_CLEAR};
// Hidden by ShowTab only while macro_edit_ is set, whatever tab is shown.
constexpr int kLabelsNotInMacroEdit[] = {IDC_CMP_KEY_LABEL, IDC_CMP_MEDIA_LABEL,
                                         IDC_CMP_FUNCTION_LABEL};

// A linear search of kCompositeLabels; HandleMessage uses it to choose which static controls are
// painted transparently in the label colour.
bool IsLabel(int id) {
  return std::find(kCompositeLabels.begin(), kCompositeLabels.end(), id) != kCompositeLabels.end();
}

// A search over a plain array range; ShowTab passes kLabelsNotInMacroEdit through it.
bool Contains(const int* begin, const int* end, int id) { return std::find(begin, end, id) != end; }

}  // namespace

// The members are built in their declaration order. macro_view_ must exist before macro_tab_,
// which is given it, and macro_tab_ before logic_, which is given the macro tab.
CCompositeDlg::CCompositeDlg(HWND owner, platform::IniProfile& ini, const AppPaths& paths,
                             store::WorkingStore& store, const texts::TextSource& texts,
                             const texts::TextTable& loaded_texts, platform::IniProfile& registry,
                             CompositeDialogHost& host)
    : CBaseDialog(IDD_COMPOSITE, owner, ini, paths.composite_skin_file, paths.composite_skin_folder),
      texts_(texts),
      loaded_texts_(loaded_texts),
      macro_view_(*this, host, loaded_texts.Text(texts::TextKey::MAIN_BOX_CAPTION)),
      // The registry profile has no file: the record-delay option names none.
      macro_tab_(store, macro_view_, loaded_texts, platform::SystemSleeper(), registry, u""),
      logic_(*this, macro_tab_, host, store, loaded_texts) {}

// Takes both hooks down before any member is destroyed, so no hook procedure can reach the logic
// while the dialog is being torn down.
CCompositeDlg::~CCompositeDlg() { hooks_.Remove(); }

BOOL CCompositeDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();  // ends the program when the skin's pictures cannot be loaded
  ::SetWindowTextW(Hwnd(), kWindowName);
  // The sheets come first because PlaceControls gives each image button pointers into sheets_.
  // PlaceControls in turn creates label_font_, which the macro view's Attach then receives.
  LoadSheets();
  PlaceControls();
  FillBoxes();
  macro_view_.Attach(Hwnd(), macro_tab_, Button(IDC_CMP_RECORD), label_font_.get());
  DarkenStockControls();
  return TRUE;
}

void CCompositeDlg::DarkenStockControls() {
  // The stock combo boxes, edits, check box and list are recoloured with the palette the skin ini
  // names.
  dark_controls_.Attach(Hwnd(), skin::ReadControlPalette(Ini()));
  for (int id : {IDC_CMP_MEDIA_BOX, IDC_CMP_FUNCTION_BOX, IDC_CMP_MACRO_BOX}) {
    dark_controls_.AddComboBox(id);
  }
  for (int id : {IDC_CMP_KEY_FIELD, IDC_CMP_CYCLES}) dark_controls_.AddEdit(id);
  dark_controls_.AddCheckBox(IDC_CMP_RECORD_DELAY);
  dark_controls_.AddReportList(IDC_CMP_ACTION_LIST, false);  // the macro tab's list draws its rows
}

void CCompositeDlg::LoadSheets() {
  RECT client{};
  ::GetClientRect(Hwnd(), &client);
  // One surface size, derived from the client area, serves every sheet.
  const skin::SurfaceSize size = skin::SheetSurfaceSize(client.right, client.bottom);
  for (std::size_t set = 0; set < sheets_.size(); ++set) {
    for (std::size_t state = 0; state < kCompositeSheetStates; ++state) {
      // Each image set has kCompositeSheetStates files, one per button state, found in the skin
      // folder.
      const std::u16string file = SkinFolder() + std::u16string(kCompositeSheetFiles[set][state]);
      // An unreadable file leaves its images empty; a surface that cannot exist at all cannot be
      // drawn from, so the program ends as it does for the main window's sheets.
      if (!sheets_[set][state].Load(WideFrom(file), size.width, size.height)) {
        platform::win32::ExitFatally();
      }
    }
  }
}

const CCompositeDlg::SheetSet& CCompositeDlg::Sheets(CompositeImageSet set) const {
  // An image set whose enum value is n uses sheets_[n - 1]. None has no sheets of its own and
  // borrows Key's.
  const auto index = static_cast<std::size_t>(set == CompositeImageSet::None ? CompositeImageSet::Key : set) - 1;
  return sheets_[index];
}

void CCompositeDlg::SetButtonImages(ImageButton& button, CompositeImageSet set, POINT origin) {
  const SheetSet& s = Sheets(set);
  using skin::ButtonSlot;
  // Each slot takes its sheet by state index, cut at the same origin: 0 normal, 1 hover, 2
  // pressed, 3 disabled.
  button.SetSlot(ButtonSlot::Normal, {&s[0], origin});
  button.SetSlot(ButtonSlot::Hover, {&s[1], origin});
  button.SetSlot(ButtonSlot::Pressed, {&s[2], origin});
  button.SetSlot(ButtonSlot::Disabled, {&s[3], origin});
  button.SetSlot(ButtonSlot::Selected, {&s[2], origin});  // the active tab looks pressed
  button.Redraw();
}

ImageButton* CCompositeDlg::Button(int id) {
  const auto it = buttons_.find(id);
  // Returns null for controls without an image button (those whose image set is None), so every
  // caller checks the result.
  return it == buttons_.end() ? nullptr : it->second.get();
}

void CCompositeDlg::PlaceControls() {
  for (const CompositeControl& c : kCompositeControls) {
    HWND control = ::GetDlgItem(Hwnd(), c.id);
    // A control that the dialog resource lacks is skipped.
    if (control == nullptr) continue;
    // Every control is positioned from the skin's button-info section, even one that stays a plain
    // Win32 control.
    const skin::Placement p = skin::PlaceOnly(control, Ini(), skin::kSectionButtonInfo, c.skin_key);
    if (c.images == CompositeImageSet::None) continue;
    // buttons_ owns the image buttons. origins_ keeps each button's cut point, so ShowMode can
    // swap image sets later without reading the skin again.
    auto& button = buttons_[c.id];
    button = std::make_unique<ImageButton>();
    button->Attach(Hwnd(), c.id);
    origins_[c.id] = POINT{p.x, p.y};
    SetButtonImages(*button, c.images, origins_[c.id]);
    // A control the skin does not place is kept but disabled.
    if (p.Absent()) ::EnableWindow(control, FALSE);
  }
  // The mask button is used only if the dialog has one. It starts with the Key pictures, and
  // ShowTab swaps them for the shown tab.
  if (mask_.Attach(Hwnd(), IDC_CMP_MASK)) {
    const skin::Placement p =
        skin::PlaceOnly(mask_.Hwnd(), Ini(), skin::kSectionButtonInfo, kCompositeMaskSkinKey);
    mask_origin_ = POINT{p.x, p.y};
    SetButtonImages(mask_, CompositeImageSet::Key, mask_origin_);
  }
  // The font is kept as a member because every child keeps using its handle after the call.
  label_font_ = controls::CreateSkinFont(L"Tahoma", 9);
  controls::SetFontOnChildren(Hwnd(), label_font_.get());
}

void CCompositeDlg::FillBoxes() {
  HWND media = ::GetDlgItem(Hwnd(), IDC_CMP_MEDIA_BOX);
  ::SendMessageW(media, CB_RESETCONTENT, 0, 0);
  for (const keys::MediaFunction& m : keys::kMediaTable) {
    const std::wstring name = WideFrom(keys::KeyName(m.code, loaded_texts_));
    ::SendMessageW(media, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  }
  HWND functions = ::GetDlgItem(Hwnd(), IDC_CMP_FUNCTION_BOX);
  ::SendMessageW(functions, CB_RESETCONTENT, 0, 0);
  for (const texts::TextKey text : keys::kFunctionTable) {
    const std::wstring name = WideFrom(loaded_texts_.Text(text));
    ::SendMessageW(functions, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  }
}

void CCompositeDlg::AddTooltip(int id, const std::wstring& text) {
  // The tooltip window is created on the first call only and is then reused for every tool.
  if (tooltip_ == nullptr) {
    tooltip_ = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                 Hwnd(), nullptr, ::GetModuleHandleW(nullptr), nullptr);
  }
  TTTOOLINFOW info{};
  info.cbSize = sizeof(info);
  // With TTF_IDISHWND, uId is the control's window handle; TTF_SUBCLASS lets the tooltip watch
  // that control's mouse messages itself.
  info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  info.hwnd = Hwnd();
  info.uId = reinterpret_cast<UINT_PTR>(::GetDlgItem(Hwnd(), id));
  info.lpszText = const_cast<wchar_t*>(text.c_str());
  ::SendMessageW(tooltip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
  ::SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

void CCompositeDlg::ApplyTexts() {
  // Image buttons draw their own caption in the label colour; any other control gets the text as
  // its window text.
  for (const CompositeCaption& c : kCompositeCaptions) {
    const std::wstring text = WideFrom(texts_.Text(c.text));
    if (ImageButton* b = Button(c.id)) {
      b->SetLabel(text, label_font_.get(), kLabelColour);
    } else {
      ::SetDlgItemTextW(Hwnd(), c.id, text.c_str());
    }
  }
  AddTooltip(IDC_CMP_CLEAR, WideFrom(texts_.Text(texts::LiveTextKey::COMPOSITE_PROMPT_CLEAR)));
  AddTooltip(IDC_CMP_OSK, WideFrom(texts_.Text(texts::LiveTextKey::COMPOSITE_PROMPT_OSK)));
}

void CCompositeDlg::Open(const KeyDialogRequest& request, HWND clicked_button) {
  // If the window cannot be created, the dialog is not opened at all.
  if (Create() == nullptr) return;
  // Texts and the macro tab are reset before the logic opens, so the state the logic writes lands
  // on fresh controls.
  ApplyTexts();
  macro_view_.Reset(loaded_texts_);
  logic_.Open(request.block, request.slot, request.control_id);
  PlaceBeside(clicked_button);
  // Blocks until EndDialog calls EndModal.
  DoModalOverOwner();
}

void CCompositeDlg::PlaceBeside(HWND clicked_button) {
  RECT window{};
  ::GetWindowRect(Hwnd(), &window);
  const int width = window.right - window.left;
  const int height = window.bottom - window.top;
  RECT anchor{};
  // Without a button to stand beside, the dialog's own rectangle serves as the anchor.
  if (clicked_button == nullptr || !::GetWindowRect(clicked_button, &anchor)) anchor = window;
  RECT work{};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  // KeyDialogPosition picks the top-left corner from the dialog's size, the anchor and the work
  // area; the size is left unchanged.
  const control_logic::Point at = KeyDialogPosition(
      {width, height}, {anchor.left, anchor.top, anchor.right, anchor.bottom},
      {work.left, work.top, work.right, work.bottom});
  ::SetWindowPos(Hwnd(), HWND_TOP, at.x, at.y, 0, 0, SWP_NOSIZE);
}

void CCompositeDlg::EndDialog() {
  ::ShowWindow(Hwnd(), SW_HIDE);
  // The window is hidden before the modal loop ends.
  controls::StopPointerTracking();  // the pointer rests where the closing click was
  EndModal(IDOK);
}

bool CCompositeDlg::OnClose() {
  logic_.Close();
  return true;
}

// ---- what the logic asks ---------------------------------------------------------------------

void CCompositeDlg::ShowMode(bool macro_edit) {
  // Kept for ShowTab, which reads it. A mode change therefore takes effect on the tab labels only
  // once ShowTab runs again.
  macro_edit_ = macro_edit;
  // In macro edit, the other tabs and Clear are disabled; leaving macro edit enables them again.
  for (int id : kNotInMacroEdit) ::EnableWindow(::GetDlgItem(Hwnd(), id), macro_edit ? FALSE : TRUE);
  for (const CompositeControl& c : kCompositeControls) {
    if (!c.macro_edit_images) continue;
    if (ImageButton* b = Button(c.id)) {
      // Controls flagged for it show the Macro2 pictures in macro edit and their own set
      // otherwise, cut at the origin saved by PlaceControls.
      SetButtonImages(*b, macro_edit ? CompositeImageSet::Macro2 : c.images, origins_[c.id]);
    }
  }
  const texts::LiveTextKey prompt =
      macro_edit ? texts::LiveTextKey::MACRO_EDIT_TISHI : texts::LiveTextKey::KEY_SETTING_TISHI;
  ::SetDlgItemTextW(Hwnd(), IDC_CMP_PROMPT, WideFrom(texts_.Text(prompt)).c_str());
  if (macro_edit) {
    // Only entering macro edit empties these captions.
    for (int id : kCaptionsEmptyInMacroEdit) {
      if (ImageButton* b = Button(id)) b->SetLabel(L"", label_font_.get(), kLabelColour);
    }
  }
}

void CCompositeDlg::ShowTab(CompositeTab tab) {
  tab_ = tab;
  for (const CompositeControl& c : kCompositeControls) {
    if (!c.tab) continue;
    // A control tied to a tab is shown only while that tab is active.
    bool shown = *c.tab == tab;
    if (macro_edit_ && Contains(std::begin(kLabelsNotInMacroEdit), std::end(kLabelsNotInMacroEdit), c.id)) {
      shown = false;
    }
    ::ShowWindow(::GetDlgItem(Hwnd(), c.id), shown ? SW_SHOW : SW_HIDE);
  }
  for (std::size_t i = 0; i < std::size(kTabButtons); ++i) {
    // Exactly the button whose tab matches is drawn selected; every other tab button is cleared.
    if (ImageButton* b = Button(kTabButtons[i])) b->SetSelected(kTabOfButton[i] == tab);
  }
  // The mask pictures follow the shown tab.
  SetButtonImages(mask_, MaskImageSet(tab), mask_origin_);
  ::InvalidateRect(Hwnd(), nullptr, TRUE);
  // On the single-key tab, focus moves to the key field.
  if (tab == CompositeTab::SingleKey) ::SetFocus(::GetDlgItem(Hwnd(), IDC_CMP_KEY_FIELD));
}

void CCompositeDlg::SetKeyField(std::u16string_view text) {
  ::SetDlgItemTextW(Hwnd(), IDC_CMP_KEY_FIELD, WideFrom(text).c_str());
}

void CCompositeDlg::EnableApply(bool enabled) {
  ::EnableWindow(::GetDlgItem(Hwnd(), IDC_CMP_APPLY), enabled ? TRUE : FALSE);
}

void CCompositeDlg::SelectMedia(int position) {
  ::SendDlgItemMessageW(Hwnd(), IDC_CMP_MEDIA_BOX, CB_SETCURSEL, static_cast<WPARAM>(position), 0);
}

void CCompositeDlg::SelectFunction(int position) {
  ::SendDlgItemMessageW(Hwnd(), IDC_CMP_FUNCTION_BOX, CB_SETCURSEL, static_cast<WPARAM>(position), 0);
}

int CCompositeDlg::SelectedMedia() const {
  // CB_GETCURSEL gives CB_ERR, which is -1, when nothing is selected; the value is passed on
  // unchanged.
  return static_cast<int>(::SendDlgItemMessageW(Hwnd(), IDC_CMP_MEDIA_BOX, CB_GETCURSEL, 0, 0));
}

int CCompositeDlg::SelectedFunction() const {
  return static_cast<int>(::SendDlgItemMessageW(Hwnd(), IDC_CMP_FUNCTION_BOX, CB_GETCURSEL, 0, 0));
}

// ---- messages --------------------------------------------------------------------------------

bool CCompositeDlg::PreTranslateMessage(MSG& msg) {
  // Messages for windows outside the dialog are left alone.
  if (msg.hwnd != Hwnd() && !::IsChild(Hwnd(), msg.hwnd)) return false;
  // A cell editor of the action list ends on Enter and Escape.
  if (macro_view_.IsCellEditor(msg.hwnd)) return false;
  // Neither Enter nor Escape closes the dialog: the user may be choosing either as a key.
  const bool key_message = msg.message == WM_KEYDOWN || msg.message == WM_KEYUP;
  // Only key-down and key-up of these two keys are taken; characters and every other key go on as
  // usual.
  return key_message && (msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE);
}

bool CCompositeDlg::OnCommand(int id, int code, HWND) {
  // The macro view goes first: it claims the cycles field and the macro tab's buttons.
  if (macro_view_.OnCommand(id, code)) return true;
  if (code != BN_CLICKED) return false;  // list and edit notifications keep their defaults
  // A tab button is looked up in kTabButtons, and the same index in kTabOfButton gives its tab.
  for (std::size_t i = 0; i < std::size(kTabButtons); ++i) {
    if (id == kTabButtons[i]) {
      logic_.OnTabButton(kTabOfButton[i]);
      return true;
    }
  }
  switch (id) {
    case IDOK: logic_.Ok(); return true;
    case IDCANCEL: logic_.Close(); return true;
    case IDC_CMP_APPLY: logic_.Apply(); return true;
    case IDC_CMP_CLEAR: logic_.OnClear(); return true;
    case IDC_CMP_OSK:
      ::ShellExecuteW(Hwnd(), L"open", L"osk.exe", L"", L"", SW_SHOW);
      return true;
    case IDC_CMP_MASK: {
      // MaskFocusTarget gives the control to focus for the current tab, or 0 when there is none.
      // In that case the dialog is only repainted.
      const int focus = MaskFocusTarget(tab_);
      if (focus == 0) {
        ::InvalidateRect(Hwnd(), nullptr, TRUE);
      } else {
        ::SetFocus(::GetDlgItem(Hwnd(), focus));
      }
      return true;
    }
    default: return false;
  }
}

bool CCompositeDlg::OnNotify(int id, NMHDR& header, LRESULT&) {
  // Only the macro view handles notifications; it answers for the action list alone.
  return macro_view_.OnNotify(id, header);
}

INT_PTR CCompositeDlg::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam, bool& handled) {
  // F1 while recording is a keystroke for the macro, not a request for help.
  if (message == WM_HELP && macro_tab_.Recording()) {
    handled = true;
    return TRUE;
  }
  // Labels are drawn with a transparent background and a null brush, so the skin behind them shows
  // through.
  if (message == WM_CTLCOLORSTATIC && IsLabel(::GetDlgCtrlID(reinterpret_cast<HWND>(lparam)))) {
    HDC dc = reinterpret_cast<HDC>(wparam);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, kLabelColour);
    handled = true;
    return reinterpret_cast<INT_PTR>(::GetStockObject(NULL_BRUSH));
  }
  // Any other message is left to default handling, with handled still false.
  return 0;
}

}  // namespace vendrel::app
