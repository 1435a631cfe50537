#include "app/program/tray_tip.h"

namespace vendrel::app {

std::u16string TrayTipText(std::u16string_view description, std::u16string_view detail,
                           std::size_t capacity) {
  std::u16string tip(description);
  if (!detail.empty()) {
    tip += u'\n';
    tip += detail;
  }
  const std::size_t limit = capacity == 0 ? 0 : capacity - 1;
  if (tip.size() > limit) {
    std::size_t cut = limit;
    // A high surrogate whose low half falls beyond the cut goes too.
    if (cut > 0 && tip[cut - 1] >= 0xD800 && tip[cut - 1] <= 0xDBFF) --cut;
    tip.resize(cut);
  }
  return tip;
}

}  // namespace vendrel::app
