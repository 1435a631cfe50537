#pragma once
// The one place a dialog's stock controls (fields, drop-downs, report lists, check boxes) get the
// skin's dark look. A dialog owns one, attaches it once its controls exist, and names the
// controls to draw; from then on this object answers the dialog's WM_CTLCOLOR*, WM_DRAWITEM,
// WM_MEASUREITEM and custom-draw notifications for those controls, ahead of the dialog's own
// procedure, and leaves every other control and message to it. A list drawn by an owner of its
// own (ReportList) finds the colours through DarkColoursOf.
#include <windows.h>

#include <memory>
#include <optional>
#include <vector>

#include "control_logic/control_palette.h"
#include "controls/dark_check_box.h"
#include "controls/dark_combo_box.h"
#include "controls/dark_control_colours.h"
#include "controls/dark_frame.h"
#include "controls/dark_report_list.h"
#include "controls/window_hook.h"

namespace vendrel::controls {

class DarkControls {
 public:
  DarkControls() = default;
  DarkControls(const DarkControls&) = delete;
  DarkControls& operator=(const DarkControls&) = delete;
  ~DarkControls();

  bool Attach(HWND dialog, const control_logic::ControlPalette& palette);

  // Each names a control of the dialog by id; a missing control is passed over.
  void AddEdit(int id);
  void AddComboBox(int id);
  void AddCheckBox(int id);
  // rows_drawn_here false: the list's owner answers its row custom draw itself (ReportList).
  void AddReportList(int id, bool rows_drawn_here = true);

 private:
  struct Edit {
    HWND hwnd = nullptr;
    std::unique_ptr<DarkFrame> frame;
  };
  struct List {
    std::unique_ptr<DarkReportList> painter;
    bool rows_drawn_here = true;
  };

  std::optional<LRESULT> OnDialogMessage(UINT message, WPARAM wparam, LPARAM lparam);
  std::optional<LRESULT> ColourField(HDC dc, HWND control) const;
  const DarkComboBox* ComboOwning(HWND window) const;
  const DarkComboBox* ComboWithId(UINT id) const;

  HWND dialog_ = nullptr;
  std::unique_ptr<DarkColours> colours_;
  std::vector<Edit> edits_;
  std::vector<std::unique_ptr<DarkComboBox>> combos_;
  std::vector<HWND> check_boxes_;
  std::vector<List> lists_;
  WindowHook dialog_hook_;
};

// The colours a dialog's DarkControls draw in, found from the dialog or any of its controls;
// null when the window's dialog has none.
const DarkColours* DarkColoursOf(HWND window);

}  // namespace vendrel::controls
