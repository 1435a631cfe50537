#pragma once
// A combo box drawn in the skin's colours. Its entries are owner-drawn (the template gives it
// CBS_OWNERDRAWFIXED with CBS_HASSTRINGS, so its texts stay readable to screen readers and to
// type-ahead); its closed face, frame and arrow are painted here, because the system draws
// those in its own, themed colours whatever a WM_CTLCOLOR* answer says. The edit field of an
// editable combo paints itself, in the colours the dialog's WM_CTLCOLOREDIT answer gives.
// Wraps the dialog's combo box without owning it.
#include <windows.h>

#include <optional>

#include "control_logic/control_look.h"
#include "controls/dark_control_colours.h"
#include "controls/window_hook.h"

namespace vendrel::controls {

class DarkComboBox {
 public:
  DarkComboBox() = default;
  DarkComboBox(const DarkComboBox&) = delete;
  DarkComboBox& operator=(const DarkComboBox&) = delete;

  // colours must outlive this object.
  bool Attach(HWND combo, const DarkColours& colours);
  HWND Hwnd() const { return combo_; }
  int Id() const { return id_; }
  // Whether the window is this combo's edit field or its drop-down list.
  bool IsPart(HWND window) const;

  // The dialog's WM_DRAWITEM and WM_MEASUREITEM for this combo.
  void DrawItem(const DRAWITEMSTRUCT& item) const;
  void MeasureItem(MEASUREITEMSTRUCT& item) const;
  // The drop-down opened or closed: the arrow shows it.
  void Refresh() const;

 private:
  std::optional<LRESULT> OnMessage(UINT message, WPARAM wparam, LPARAM lparam);
  void Paint(HDC dc) const;
  void DrawFace(HDC dc, const RECT& face) const;
  control_logic::ControlState State() const;
  int EntryHeight() const;
  COMBOBOXINFO Info() const;

  HWND combo_ = nullptr;
  int id_ = 0;
  bool editable_ = false;
  bool hot_ = false;
  const DarkColours* colours_ = nullptr;
  WindowHook hook_;
};

}  // namespace vendrel::controls
