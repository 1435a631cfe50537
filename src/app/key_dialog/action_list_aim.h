#pragma once
// What a click or a keystroke on the macro tab's action list aims at, apart from Win32: a cell of
// the selected row that the macro editor then opens for editing or refuses. The list's own control
// reports clicks on its three columns; the rest of a row and the keyboard are decided here.
#include <optional>
#include <span>

namespace vendrel::app {

// The aim of a click on the selected row beyond the last column: no cell the user may edit.
inline constexpr int kBeyondActionColumns = 3;

// The column of the selected row under a click x pixels right of the row's left edge, with the
// columns as wide as given: 0.. for a column, kBeyondActionColumns right of them all; none left
// of the row.
std::optional<int> ActionCellAt(std::span<const int> column_widths, int x);

// Whether a character typed on the list is an attempt to write into the selected row: any
// printable character. Control characters (Tab, Enter, Escape, Backspace) keep their meaning.
bool IsTypedIntoRow(char16_t typed);

}  // namespace vendrel::app
