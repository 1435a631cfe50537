/*
 * Loads the three state sheets at the dialog's client size, then attaches, places and labels the
 * image buttons. The buttons are kept in a map by control id, so Enable can find one and redraw
 * it. LoadSheets must run before Place, because Place hands the sheets' addresses to every button
 * as its image slots.
 */
#include "skin/ui/skinned_buttons.h"

#include "platform/win32/process_fatal_exit.h"
#include "platform/win32/wide_text.h"
#include "skin/placement.h"
#include "skin/state_sheet.h"
#include "skin/ui/placement_ops.h"

namespace vendrel::skin {

using platform::win32::WideFrom;

void SkinnedButtons::LoadSheets(HWND dialog, const std::u16string& skin_folder,
                                const SheetFiles& files) {
  RECT client{};
  ::GetClientRect(dialog, &client);
  const SurfaceSize size = SheetSurfaceSize(client.right, client.bottom);
  const std::wstring folder = WideFrom(skin_folder);
  for (std::size_t i = 0; i < sheets_.size(); ++i) {
    if (!sheets_[i].Load(folder + files[i], size.width, size.height)) {
      platform::win32::ExitFatally();
    }
  }
}

void SkinnedButtons::Place(HWND dialog, const CIniFile& ini,
                           std::span<const SkinnedButton> buttons,
                           const std::function<std::u16string(int id)>& caption, HFONT font,
                           COLORREF colour) {
  // Five image slots come from three sheets: the pressed sheet fills the last three.
  const SlotSurfaces slots{&sheets_[0], &sheets_[1], &sheets_[2], &sheets_[2], &sheets_[2]};
  for (const SkinnedButton& b : buttons) {
    // A new button replaces any button already held under this id.
    auto& button = buttons_[b.id];
    button = std::make_unique<controls::ImageButton>();
    if (!button->Attach(dialog, b.id)) continue;
    PlaceWithImages(*button, ini, kSectionButtonInfo, b.skin_key, slots);
    button->SetLabel(WideFrom(caption(b.id)), font, colour);
  }
}

void SkinnedButtons::Enable(HWND dialog, int id, bool enabled) const {
  ::EnableWindow(::GetDlgItem(dialog, id), enabled ? TRUE : FALSE);
  const auto it = buttons_.find(id);
  // The button is redrawn so that it shows the look for its new state; an id that was never placed
  // is only enabled or disabled.
  if (it != buttons_.end() && it->second) it->second->Redraw();
}

}  // namespace vendrel::skin
