#pragma once
// A report-style list view drawn in the skin's colours: its rows (selection, focus row, check
// boxes, quieter columns), its header and its border. The list keeps its class, its styles and
// its texts, so keyboard use and screen readers see the list they always saw; only the painting
// is ours. The row painting is also offered on its own, for a list whose owner already answers
// its custom-draw notifications.
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <optional>

#include "controls/dark_control_colours.h"
#include "controls/dark_frame.h"
#include "controls/window_hook.h"

namespace vendrel::controls {

// Whether a column's texts are drawn dimmed on rows that are not selected.
using QuietColumn = std::function<bool(int column)>;

// The answer to the list's NM_CUSTOMDRAW: each row painted whole, the default painting skipped.
LRESULT DrawDarkRows(NMLVCUSTOMDRAW& draw, const DarkColours& colours, const QuietColumn& quiet);
// The answer to the header's NM_CUSTOMDRAW, which the header sends to the list.
LRESULT DrawDarkHeader(NMCUSTOMDRAW& draw, const DarkColours& colours);

class DarkReportList {
 public:
  DarkReportList() = default;
  DarkReportList(const DarkReportList&) = delete;
  DarkReportList& operator=(const DarkReportList&) = delete;

  // colours must outlive this object. Its empty area, header and border take the colours; its
  // rows too when the dialog passes their custom draw to DrawRows.
  bool Attach(HWND list, const DarkColours& colours);
  HWND Hwnd() const { return list_; }
  LRESULT DrawRows(NMLVCUSTOMDRAW& draw) const;

 private:
  std::optional<LRESULT> OnMessage(UINT message, WPARAM wparam, LPARAM lparam);

  HWND list_ = nullptr;
  const DarkColours* colours_ = nullptr;
  DarkFrame frame_;
  WindowHook hook_;
};

// Gives the list the field colour behind its rows and drops the system's grid lines, which
// would be drawn in a light system colour across the dark rows; the rows draw their own.
void UseDarkListBackground(HWND list, const DarkColours& colours);

}  // namespace vendrel::controls
