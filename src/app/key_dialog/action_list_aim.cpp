/*
 * Turns a click's x offset into an action-list column from running sums of the column widths, and
 * tells printable typed characters from control characters.
 */
#include "app/key_dialog/action_list_aim.h"

#include <algorithm>
#include <cstdint>

namespace vendrel::app {

std::optional<int> ActionCellAt(std::span<const int> column_widths, int x) {
  if (x < 0) return std::nullopt;
  // Summed in 64 bits so that many wide columns cannot overflow int.
  std::int64_t right = 0;
  for (std::size_t column = 0; column < column_widths.size(); ++column) {
    // A column dragged to nothing takes no click.
    right += std::max(column_widths[column], 0);
    if (x < right) return static_cast<int>(column);
  }
  return kBeyondActionColumns;
}

bool IsTypedIntoRow(char16_t typed) { return typed >= u' ' && typed != u'\x7F'; }

}  // namespace vendrel::app
