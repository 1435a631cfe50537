/*
 * Ties a dialog's named controls to the dark painters and answers the dialog's messages for them.
 * Attach builds a DarkColours from the palette, stores it as a window property on the dialog so
 * that DarkColoursOf can reach it from any control, and hooks the dialog's procedure. The Add
 * methods must follow Attach, because each reads the dialog handle and the colours.
 * OnDialogMessage then routes colour, owner-draw, command and custom-draw messages to the matching
 * painter by window or by id. The property is removed when the dialog is destroyed or when this
 * object dies, and only while it still points at these colours.
 */
#include "controls/dark_controls.h"

#include <algorithm>

namespace vendrel::controls {
namespace {

// The dialog's property that leads to its colours, for controls drawn by owners of their own.
constexpr wchar_t kColoursProperty[] = L"Vendrel.DarkColours";

}  // namespace

const DarkColours* DarkColoursOf(HWND window) {
  // Climbs through the parents until a window has the property or is not a child. Because a
  // top-level window's GetParent gives its owner, the climb stops at the dialog and never reaches
  // an owner's windows.
  for (HWND w = window; w != nullptr; w = ::GetParent(w)) {
    if (auto* colours = static_cast<const DarkColours*>(::GetPropW(w, kColoursProperty))) {
      return colours;
    }
    if ((::GetWindowLongPtrW(w, GWL_STYLE) & WS_CHILD) == 0) break;  // top of the dialog
  }
  return nullptr;
}

DarkControls::~DarkControls() {
  // A successor attached to the same dialog keeps its own colours there.
  if (dialog_ != nullptr && ::IsWindow(dialog_) &&
      ::GetPropW(dialog_, kColoursProperty) == colours_.get()) {
    ::RemovePropW(dialog_, kColoursProperty);
  }
  dialog_hook_.Remove();
}

bool DarkControls::Attach(HWND dialog, const control_logic::ControlPalette& palette) {
  // A dialog window made anew for each opening attaches anew: nothing of the last one stays.
  dialog_hook_.Remove();
  edits_.clear();
  combos_.clear();
  check_boxes_.clear();
  lists_.clear();
  dialog_ = dialog;
  if (dialog_ == nullptr) return false;
  colours_ = std::make_unique<DarkColours>(palette);
  ::SetPropW(dialog_, kColoursProperty, const_cast<DarkColours*>(colours_.get()));
  return dialog_hook_.Install(
      dialog_, [this](UINT m, WPARAM w, LPARAM l) { return OnDialogMessage(m, w, l); });
}

void DarkControls::AddEdit(int id) {
  HWND edit = ::GetDlgItem(dialog_, id);
  if (edit == nullptr || !colours_) return;
  auto frame = std::make_unique<DarkFrame>();
  // The edit is kept for its colour messages even when its frame fails to hook it. It is then
  // repainted so the new colours show at once.
  frame->Attach(edit, *colours_);
  edits_.push_back({edit, std::move(frame)});
  ::InvalidateRect(edit, nullptr, TRUE);
}

void DarkControls::AddComboBox(int id) {
  HWND combo = ::GetDlgItem(dialog_, id);
  if (combo == nullptr || !colours_) return;
  auto painter = std::make_unique<DarkComboBox>();
  // Only a combo whose painter attached is kept, so WM_DRAWITEM for any other combo falls through
  // to the dialog.
  if (painter->Attach(combo, *colours_)) combos_.push_back(std::move(painter));
}

void DarkControls::AddCheckBox(int id) {
  HWND box = ::GetDlgItem(dialog_, id);
  if (box == nullptr || !colours_) return;
  // A check box needs no painter of its own. Its custom-draw notification reaches the dialog,
  // where OnDialogMessage answers it through DrawDarkCheckBox.
  check_boxes_.push_back(box);
  ::InvalidateRect(box, nullptr, TRUE);
}

void DarkControls::AddReportList(int id, bool rows_drawn_here) {
  HWND list = ::GetDlgItem(dialog_, id);
  if (list == nullptr || !colours_) return;
  auto painter = std::make_unique<DarkReportList>();
  if (painter->Attach(list, *colours_)) lists_.push_back({std::move(painter), rows_drawn_here});
}

// Also matches the combo's edit field and drop-down list, since they send colour messages under
// their own handles.
const DarkComboBox* DarkControls::ComboOwning(HWND window) const {
  for (const auto& combo : combos_) {
    if (combo->Hwnd() == window || combo->IsPart(window)) return combo.get();
  }
  return nullptr;
}

// Owner-draw messages name the control only by its id, so combos are looked up by id here.
const DarkComboBox* DarkControls::ComboWithId(UINT id) const {
  for (const auto& combo : combos_) {
    if (static_cast<UINT>(combo->Id()) == id) return combo.get();
  }
  return nullptr;
}

std::optional<LRESULT> DarkControls::ColourField(HDC dc, HWND control) const {
  const bool ours =
      std::any_of(edits_.begin(), edits_.end(), [&](const Edit& e) { return e.hwnd == control; }) ||
      ComboOwning(control) != nullptr;
  // Other controls get no answer, so the dialog's own procedure colours them.
  if (!ours) return std::nullopt;
  // A read-only field asks as a static does, and is drawn as the field it is.
  const control_logic::ControlState state{.enabled = ::IsWindowEnabled(control) != FALSE};
  return reinterpret_cast<LRESULT>(colours_->PrepareField(dc, state));
}

std::optional<LRESULT> DarkControls::OnDialogMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  // Until Attach has made colours, no message is answered.
  if (!colours_) return std::nullopt;
  switch (message) {
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:  // read-only and disabled fields ask as statics do
      return ColourField(reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam));
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
      if (item == nullptr || item->CtlType != ODT_COMBOBOX) return std::nullopt;
      const DarkComboBox* combo = ComboWithId(item->CtlID);
      if (combo == nullptr) return std::nullopt;
      combo->DrawItem(*item);
      // TRUE tells the dialog manager that the item has been drawn or measured.
      return TRUE;
    }
    case WM_MEASUREITEM: {
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lparam);
      if (item == nullptr || item->CtlType != ODT_COMBOBOX) return std::nullopt;
      const DarkComboBox* combo = ComboWithId(item->CtlID);
      if (combo == nullptr) return std::nullopt;
      combo->MeasureItem(*item);
      return TRUE;
    }
    case WM_COMMAND: {
      const UINT code = HIWORD(wparam);
      // The lparam of a combo notification is the combo's own window. Refresh repaints its arrow
      // for the open or closed state.
      if (code == CBN_DROPDOWN || code == CBN_CLOSEUP) {
        if (const DarkComboBox* combo = ComboOwning(reinterpret_cast<HWND>(lparam))) {
          combo->Refresh();
        }
      }
      return std::nullopt;  // the dialog acts on its commands as before
    }
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lparam);
      if (header == nullptr || header->code != NM_CUSTOMDRAW) return std::nullopt;
      if (std::find(check_boxes_.begin(), check_boxes_.end(), header->hwndFrom) !=
          check_boxes_.end()) {
        return DrawDarkCheckBox(*reinterpret_cast<NMCUSTOMDRAW*>(lparam), *colours_);
      }
      // A list added with rows_drawn_here false is passed over here, so its own owner answers its
      // row custom draw.
      for (const List& list : lists_) {
        if (list.rows_drawn_here && list.painter->Hwnd() == header->hwndFrom) {
          return list.painter->DrawRows(*reinterpret_cast<NMLVCUSTOMDRAW*>(lparam));
        }
      }
      return std::nullopt;
    }
    case WM_NCDESTROY:
      // No property outlives the dialog. The destructor's later check then finds the property
      // already gone.
      if (::GetPropW(dialog_, kColoursProperty) == colours_.get()) {
        ::RemovePropW(dialog_, kColoursProperty);
      }
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

}  // namespace vendrel::controls
