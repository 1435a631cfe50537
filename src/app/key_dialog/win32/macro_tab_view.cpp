/*
 * Connects the macro tab's Win32 controls to MacroEditor. Attach wires the macro box, the action
 * list and its message hook to editor calls, and the editor answers through the box, row, picker,
 * field and button methods. Every change made to the rows happens under list_quiet_, so
 * LVN_ITEMCHANGED notifications caused by those changes never reach the editor as user selections.
 * delay_text_ holds the delay cell's text both when the number editor opens and when a number is
 * entered. noted_prompt_ keeps the prompt that a record note covered, so it can be put back.
 */
#include "app/key_dialog/win32/macro_tab_view.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "app/key_dialog/action_list_aim.h"
#include "app/program/resource_ids.h"
#include "control_logic/cell_editor_input.h"
#include "controls/control_messages.h"
#include "controls/transparent_label.h"
#include "platform/win32/wide_text.h"

namespace vendrel::app {
namespace {

using platform::win32::U16From;
using platform::win32::WideFrom;

using controls::kMsgAimBeyondColumns;
// EnableActionControls enables or disables these together, the Record button included.
constexpr int kActionControls[] = {IDC_CMP_RECORD,   IDC_CMP_ACTION_DELETE, IDC_CMP_ACTION_CLEAR,
                                   IDC_CMP_MOVE_TOP, IDC_CMP_MOVE_UP,       IDC_CMP_MOVE_DOWN,
                                   IDC_CMP_MOVE_BOTTOM};

std::u16string WindowText(HWND hwnd) {
  const int length = ::GetWindowTextLengthW(hwnd);
  // One extra character leaves room for the terminator. The string is then cut to the count
  // actually copied, and a failed call leaves it empty.
  std::wstring text(static_cast<std::size_t>(std::max(length, 0)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      std::max(::GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size())), 0)));
  return U16From(text.c_str());
}

}  // namespace

MacroTabView::MacroTabView(CompositeDialogView& dialog, CompositeDialogHost& host,
                           std::u16string box_caption)
    : dialog_(dialog), host_(host), boxes_(nullptr, std::move(box_caption)) {}

void MacroTabView::Attach(HWND dialog, MacroEditor& editor, controls::ImageButton* record,
                          HFONT font) {
  hwnd_ = dialog;
  // editor_ is null until Attach. OnCommand, OnNotify and the list hook check for that before
  // using it.
  editor_ = &editor;
  record_ = record;
  font_ = font;
  boxes_.SetOwner(dialog);
  box_.Attach(dialog, IDC_CMP_MACRO_BOX);
  box_.OnSelectionChanged([this](int index) { editor_->OnBoxSelectionChanged(index); });
  box_.OnTextChanged([this](const std::wstring& text) { editor_->OnBoxTextChanged(U16From(text.c_str())); });
  list_.Attach(dialog, IDC_CMP_ACTION_LIST);
  list_.OnCellClicked([this](int row, int column) { editor_->BeginCellEdit(row, column); });
  // Only the key and kind columns open pickers, so an entry chosen in any column other than the
  // key column belongs to the kind picker.
  list_.OnEntryChosen([this](int, int column, int index) {
    if (column == kKeyColumn) {
      editor_->OnKeyChosen(index);
    } else {
      editor_->OnKindChosen(index);
    }
  });
  list_.OnNumberEntered([this](int, int, const std::wstring& digits) { OnDelayEntered(digits); });
  // list_aim_ sees the list's messages before the list does. A value takes the message, and
  // nullopt lets the list handle it.
  list_aim_.Install(list_.Hwnd(), [this](UINT message, WPARAM wparam, LPARAM lparam) {
    return OnListAim(message, wparam, lparam);
  });
}

// A click on the selected row right of its columns, or a character typed on it, aims at no cell
// the user may edit; the editor answers with its refusal. Reported once the list's own message
// has returned, since the answer is a message box.
std::optional<LRESULT> MacroTabView::OnListAim(UINT message, WPARAM wparam, LPARAM lparam) {
  const int row = list_.Selected();
  switch (message) {
    case WM_LBUTTONDOWN: {
      if (row < 0) return std::nullopt;
      RECT bounds{};
      // LVM_GETITEMRECT reads which rectangle to return from the left field.
      bounds.left = LVIR_BOUNDS;
      if (::SendMessageW(list_.Hwnd(), LVM_GETITEMRECT, static_cast<WPARAM>(row),
                         reinterpret_cast<LPARAM>(&bounds)) == FALSE) {
        return std::nullopt;
      }
      const POINT at{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
      // Only clicks inside the selected row's height count.
      if (at.y < bounds.top || at.y >= bounds.bottom) return std::nullopt;
      // The column widths are read from the list at each click.
      int widths[std::size(kActionColumnWidths)]{};
      for (std::size_t c = 0; c < std::size(widths); ++c) {
        widths[c] = static_cast<int>(::SendMessageW(list_.Hwnd(), LVM_GETCOLUMNWIDTH, c, 0));
      }
      // Only a click beyond the last column continues. Clicks on a cell fall through to the list's
      // own cell handling.
      if (ActionCellAt(widths, at.x - bounds.left) != kBeyondActionColumns) return std::nullopt;
      ::SetFocus(list_.Hwnd());
      ::PostMessageW(list_.Hwnd(), kMsgAimBeyondColumns, static_cast<WPARAM>(row), 0);
      // Taking the click also keeps the list from changing its selection.
      return 0;  // the row stays selected
    }
    case WM_CHAR:
      // IsTypedIntoRow decides which characters count as typing into the row; any other character,
      // or typing with no row selected, goes to the list.
      if (row < 0 || !IsTypedIntoRow(static_cast<char16_t>(wparam))) return std::nullopt;
      ::PostMessageW(list_.Hwnd(), kMsgAimBeyondColumns, static_cast<WPARAM>(row), 0);
      return 0;  // no search by the typed letter, which would move the selection
    case kMsgAimBeyondColumns:
      // Passing kBeyondActionColumns as the column makes the editor answer with its refusal.
      if (editor_ != nullptr) editor_->BeginCellEdit(static_cast<int>(wparam), kBeyondActionColumns);
      ::SetFocus(list_.Hwnd());  // after the message box, typing goes on in the list
      return 0;
    default:
      return std::nullopt;
  }
}

void MacroTabView::Reset(const texts::TextTable& texts) {
  // Any open cell editor is closed before the rows are removed.
  list_.EndEdit(false);
  {
    // The quiet hold lasts only for this block, so the removal reports no selection change.
    auto quiet = list_quiet_.Hold();
    list_.RemoveAll();
  }
  const controls::ReportColumn columns[] = {
      {WideFrom(texts.Text(texts::TextKey::MACRO_KEYS_TISHI)), kActionColumnWidths[kKeyColumn], true},
      {WideFrom(texts.Text(texts::TextKey::MACRO_ACTION_TISHI)), kActionColumnWidths[kKindColumn], true},
      {WideFrom(texts.Text(texts::TextKey::MACRO_DELAY_MS)), kActionColumnWidths[kDelayColumn], false},
  };
  list_.SetColumns(columns);
  box_.Clear();
  box_.SetText(L"");
  // The delay text and the saved prompt are cleared, so nothing from the previous opening carries
  // over.
  delay_text_.clear();
  noted_prompt_.reset();  // the opening writes the prompt afresh
}

// ---- the dialog's notifications ------------------------------------------------------------

bool MacroTabView::OnCommand(int id, int code) {
  // Before Attach, nothing is handled here.
  if (editor_ == nullptr) return false;
  if (id == IDC_CMP_CYCLES) {
    // Each edit passes the field's whole text. Other notifications from this field are taken
    // without doing anything.
    if (code == EN_CHANGE) editor_->OnCyclesTextChanged(WindowText(::GetDlgItem(hwnd_, id)));
    return true;
  }
  if (code != BN_CLICKED) return false;
  switch (id) {
    case IDC_CMP_MACRO_ADD: editor_->AddMacro(); return true;
    case IDC_CMP_MACRO_DELETE: editor_->DeleteMacro(); return true;
    // The tick count at the click becomes the time recording starts from.
    case IDC_CMP_RECORD: editor_->OnRecordClicked(::GetTickCount()); return true;
    case IDC_CMP_ACTION_DELETE: editor_->DeleteAction(); return true;
    case IDC_CMP_ACTION_CLEAR: editor_->ClearActions(); return true;
    case IDC_CMP_MOVE_TOP: editor_->MoveToTop(); return true;
    case IDC_CMP_MOVE_UP: editor_->MoveUp(); return true;
    case IDC_CMP_MOVE_DOWN: editor_->MoveDown(); return true;
    case IDC_CMP_MOVE_BOTTOM: editor_->MoveToBottom(); return true;
    case IDC_CMP_RECORD_DELAY: editor_->OnRecordDelayClicked(); return true;
    default: return false;
  }
}

bool MacroTabView::OnNotify(int id, const NMHDR& header) {
  if (editor_ == nullptr || id != IDC_CMP_ACTION_LIST || header.code != LVN_ITEMCHANGED) return false;
  // Changes made under list_quiet_ are taken but not reported.
  if (list_quiet_.Suppressed()) return true;
  const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
  // Only a flip of the selected bit counts; changes to focus or other state bits are ignored.
  const bool selection_changed =
      (change.uChanged & LVIF_STATE) != 0 && ((change.uOldState ^ change.uNewState) & LVIS_SELECTED) != 0;
  if (selection_changed) editor_->OnRowSelected(list_.Selected());
  return true;
}

// ---- the macro box -------------------------------------------------------------------------

void MacroTabView::AppendBoxEntry(std::u16string_view name) { box_.InsertEntry(-1, WideFrom(name)); }

void MacroTabView::InsertBoxEntry(int position, std::u16string_view name) {
  // AppendBoxEntry uses position -1 for the end.
  box_.InsertEntry(position, WideFrom(name));
}

void MacroTabView::ReplaceBoxEntry(int position, std::u16string_view name) {
  box_.ReplaceEntry(position, WideFrom(name));
}

void MacroTabView::RemoveBoxEntry(int position) {
  box_.RemoveEntry(position);
  // A box without entries keeps no text of a macro that is gone.
  if (box_.Count() == 0) box_.SetText(L"");
}

void MacroTabView::SelectBoxEntry(int position) { box_.Select(position); }

void MacroTabView::EnableMacroBox(bool enabled) { box_.Enable(enabled); }

void MacroTabView::EnableAddDeleteButtons(bool enabled) {
  Enable(IDC_CMP_MACRO_ADD, enabled);
  Enable(IDC_CMP_MACRO_DELETE, enabled);
}

void MacroTabView::Enable(int id, bool enabled) const {
  ::EnableWindow(::GetDlgItem(hwnd_, id), enabled ? TRUE : FALSE);
}

// ---- the action list -----------------------------------------------------------------------

void MacroTabView::InsertRow(int row, const ActionRowTexts& texts) {
  // The cells are in the column order Reset sets: key, kind, delay.
  const std::wstring cells[] = {WideFrom(texts.key), WideFrom(texts.kind), WideFrom(texts.delay)};
  // Inserting can move the selection, which must not reach the editor.
  auto quiet = list_quiet_.Hold();
  list_.InsertRow(row, cells);
}

void MacroTabView::RemoveRow(int row) {
  auto quiet = list_quiet_.Hold();
  list_.RemoveRow(row);
}

void MacroTabView::RemoveAllRows() {
  auto quiet = list_quiet_.Hold();
  list_.RemoveAll();
}

void MacroTabView::SetCellText(int row, int column, std::u16string_view text) {
  auto quiet = list_quiet_.Hold();
  list_.SetCell(row, column, WideFrom(text));
}

void MacroTabView::SelectRow(int row) {
  auto quiet = list_quiet_.Hold();
  list_.Select(row);
}

void MacroTabView::EnsureRowVisible(int row) { list_.EnsureVisible(row); }

void MacroTabView::FocusActionList() { ::SetFocus(list_.Hwnd()); }

void MacroTabView::GreyKeyAndKindColumns() {
  list_.SetColumnGrey(kKeyColumn, true);
  list_.SetColumnGrey(kKindColumn, true);
}

// ---- cell editors --------------------------------------------------------------------------

void MacroTabView::OpenPicker(int row, int column, std::span<const std::u16string> entries,
                              int selected, int visible_rows) {
  std::vector<std::wstring> items;
  items.reserve(entries.size());
  for (const std::u16string& entry : entries) items.push_back(WideFrom(entry));
  list_.EditDropDown(row, column, items, selected, visible_rows);
}

void MacroTabView::OpenKeyPicker(int row, std::span<const std::u16string> names, int selected) {
  OpenPicker(row, kKeyColumn, names, selected, kKeyPickerRows);
}

void MacroTabView::OpenKindPicker(int row, std::span<const std::u16string> labels, int selected) {
  OpenPicker(row, kKindColumn, labels, selected, kKindPickerRows);
}

void MacroTabView::OpenDelayEditor(int row, std::u16string_view text) {
  // The opening text is stored first, so DelayEditorText still has an answer if the field closes
  // without a number being entered.
  delay_text_ = text;
  list_.EditNumber(row, kDelayColumn, WideFrom(text));
}

std::u16string MacroTabView::DelayEditorText() const {
  // Still open (the editor ends it from Apply or a tab change): the field holds the text.
  HWND focus = ::GetFocus();
  // While the number field is open and focused, its live text is read with non-digits dropped;
  // otherwise the last stored text is used.
  if (list_.Editing() && list_.IsEditor(focus)) return control_logic::KeepDigits(WindowText(focus));
  return delay_text_;
}

void MacroTabView::OnDelayEntered(const std::wstring& digits) {
  // The digits are stored before EndCellEdit, so the editor reads the new value through
  // DelayEditorText.
  delay_text_ = U16From(digits.c_str());
  editor_->EndCellEdit();
}

void MacroTabView::CloseCellEditor() { list_.EndEdit(false); }

// ---- fields and buttons --------------------------------------------------------------------

void MacroTabView::SetCyclesText(std::u16string_view text) {
  ::SetDlgItemTextW(hwnd_, IDC_CMP_CYCLES, WideFrom(text).c_str());
}

void MacroTabView::EnableActionControls(bool enabled) {
  for (int id : kActionControls) Enable(id, enabled);
}

void MacroTabView::SetRecordButton(std::u16string_view caption, bool pressed) {
  // Without an image button, only the caption is set and the pressed state is not shown.
  if (record_ == nullptr) {
    ::SetDlgItemTextW(hwnd_, IDC_CMP_RECORD, WideFrom(caption).c_str());
    return;
  }
  record_->SetLabel(WideFrom(caption), font_, controls::kLabelColour);
  record_->SetSelected(pressed);
}

void MacroTabView::SetRecordDelayChecked(bool checked) {
  ::CheckDlgButton(hwnd_, IDC_CMP_RECORD_DELAY, checked ? BST_CHECKED : BST_UNCHECKED);
}

bool MacroTabView::InstallKeyboardHooks() {
  // Hooks are installed for the editor's recorder. The result is false before Attach, or when the
  // low-level hook could not be put in place.
  return editor_ != nullptr && hooks_.Install(editor_->Recorder());
}

void MacroTabView::RemoveKeyboardHooks() { hooks_.Remove(); }

void MacroTabView::ShowRecordNote(std::u16string_view text) {
  HWND prompt = ::GetDlgItem(hwnd_, IDC_CMP_PROMPT);
  if (prompt == nullptr) return;
  if (text.empty()) {
    // An empty note restores the prompt it covered, or does nothing if no note is showing.
    if (!noted_prompt_) return;
    ::SetWindowTextW(prompt, WideFrom(*noted_prompt_).c_str());
    noted_prompt_.reset();
  } else {
    // Only the first note saves the prompt, so after several notes in a row the original prompt is
    // still the one restored.
    if (!noted_prompt_) noted_prompt_ = WindowText(prompt);
    ::SetWindowTextW(prompt, WideFrom(text).c_str());
  }
  // The label is drawn transparently: the skin behind it is painted again under the new text.
  RECT area{};
  ::GetWindowRect(prompt, &area);
  ::MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&area), 2);
  ::InvalidateRect(hwnd_, &area, TRUE);
}

void MacroTabView::MacroAssignmentsChanged() {
  // A macro change affects the stored settings and the key buttons' captions, so the host
  // refreshes both.
  host_.SettingsChanged();
  host_.RefreshKeyButtons();
}

}  // namespace vendrel::app
