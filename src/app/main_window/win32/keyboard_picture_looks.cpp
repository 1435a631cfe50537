// What the keyboard view's logic, the lighting panel and the key-setting dialog show on the
// keyboard picture: marks, tooltips, colour-keys looks, Flip's keys and arrows, the bank, tints.
#include "app/main_window/win32/keyboard_picture.h"

#include <vector>

#include "app/lighting_panel/lighting_panel_controls.h"
#include "app/main_window/key_button_states.h"
#include "app/main_window/main_window_commands.h"
#include "app/main_window/main_window_controls.h"
#include "app/main_window/win32/label_look.h"
#include "platform/win32/wide_text.h"
#include "keys/key_table.h"
#include "skin/placement.h"
#include "skin/ui/placement_ops.h"

namespace vendrel::app {

using controls::ImageButton;
using platform::win32::WideFrom;
using skin::MainSheet;

// The key is cut from the Colour1 sheet when flagged and from Colour0 otherwise, at the place
// recorded for it in key_origins_, so both looks line up with the key's spot on the picture.
controls::SlotImage KeyboardPicture::ColourLook(int control_id, bool flag) {
  const MainSheet sheet = flag ? MainSheet::Colour1 : MainSheet::Colour0;
  return {Sheet(sheet), key_origins_[control_id]};
}

// ---- KeyboardPictureView -------------------------------------------------------------------------

void KeyboardPicture::KeepKeyLit(int control_id, bool lit) {
  if (ImageButton* b = Button(control_id)) b->KeepLit(lit);
}

void KeyboardPicture::OpenKeyDialog(const KeyDialogRequest& request) {
  // A request for a control with no button still reaches the window, with a null button handle.
  ImageButton* b = Button(request.control_id);
  window_needs_.open_key_dialog(request, b ? b->Hwnd() : nullptr);
}

void KeyboardPicture::ShowColourFlag(int control_id, bool flag) {
  // The fixed look is held over the button's own state images until it is replaced or cleared.
  if (ImageButton* b = Button(control_id)) b->SetFixedLook(ColourLook(control_id, flag));
}

void KeyboardPicture::ShowColourKeys(bool on) {
  // The states are worked out afresh from the working settings, the active profile, the G bank and
  // the loaded texts, so each key's flag follows the bank shown now.
  const std::vector<KeyButtonState> states = KeyButtonStates(
      services_.Working(), services_.ActiveProfile(), services_.GBank(), services_.LoadedTexts());
  for (const KeyButtonState& state : states) {
    ImageButton* b = Button(state.control_id);
    if (b == nullptr) continue;
    // With the mode off, nullopt drops the held look and the button goes back to its sheet images.
    b->SetFixedLook(on ? std::optional(ColourLook(state.control_id, state.colour_flag))
                       : std::nullopt);
  }
}

void KeyboardPicture::SetColourKeysSwitchText(std::u16string_view text) {
  if (ImageButton* sw = Button(kIdColourSwitch)) {
    // Font keeps one font per face and size, so setting the text often makes no new fonts.
    sw->SetLabel(WideFrom(text), Font(L"Arial", 10), kLabelGrey);
  }
}

void KeyboardPicture::SettingsChanged() { window_needs_.settings_changed(); }

void KeyboardPicture::EnableKey(int control_id, bool enabled) {
  ImageButton* b = Button(control_id);
  // Disabling is always carried out, but enabling a key this model lacks is ignored. For example,
  // EnableKey(id, true) on a key in absent_keys_ leaves it disabled.
  if (b == nullptr || (enabled && absent_keys_.count(control_id) != 0)) return;
  ::EnableWindow(b->Hwnd(), enabled ? TRUE : FALSE);
}

void KeyboardPicture::ShowArrow(FlipArrow arrow, std::u16string_view variant_key) {
  const bool left = arrow == FlipArrow::Left;
  // This does not return early on a missing button: it goes through AddButton, which hands back a
  // reference.
  ImageButton& b = AddButton(left ? kIdLeftArrow : kIdRightArrow);
  // The place is read from the window's ini under the ButtonInfo section, with the variant key
  // looked up under ButtonInfo2, and the images come from the Arrow sheet.
  skin::PlaceWithVariant(b, window_.Ini(), skin::kSectionButtonInfo,
                         left ? u"LEFT_ARROW" : u"RIGHT_ARROW", skin::kSectionButtonInfo2,
                         variant_key, Sheet(MainSheet::Arrow));
  // The redraw shows the arrow at its new place and with its new images.
  b.Redraw();
}

void KeyboardPicture::ShowKeyMark(int control_id, bool set) {
  if (ImageButton* b = Button(control_id)) b->SetSelected(set);
}

void KeyboardPicture::SetKeyTooltip(int control_id, std::u16string_view text) {
  if (ImageButton* b = Button(control_id)) AddTooltip(b->Hwnd(), WideFrom(text));
}

void KeyboardPicture::SetGKeyLabel(int control_id, std::u16string_view label) {
  if (ImageButton* b = Button(control_id)) {
    b->SetLabel(WideFrom(label), Font(L"Tahoma", 9), kLabelGrey);
  }
}

void KeyboardPicture::ShowBankIndicator(const skin::SlotSheets& sheets) {
  ImageButton* b = Button(kIdBankIndicator);
  if (b == nullptr) return;
  controls::SlotSheetSurfaces surfaces{};
  // Each slot's sheet id is turned into its loaded surface, one slot at a time.
  for (std::size_t i = 0; i < surfaces.size(); ++i) surfaces[i] = Sheet(sheets[i]);
  b->SetSlotsAtOwnPosition(surfaces);
}

// ---- LightingKeyPicture -----------------------------------------------------------------------

void KeyboardPicture::TintKey(int control_id, std::optional<COLORREF> colour) {
  if (ImageButton* b = Button(control_id)) b->SetTint(colour);
}

void KeyboardPicture::UntintKeysAndRedraw() {
  // The tints are cleared on every placed key button.
  for (const KeyButtonPlacement& p : KeyButtonPlacements()) {
    if (ImageButton* b = Button(p.id)) b->SetTint(std::nullopt);
  }
  // The Fn button gets its tint cleared here too.
  if (ImageButton* fn = Button(keys::kFnControlId)) fn->SetTint(std::nullopt);
  // Once the tints are gone, the logic refreshes the key captions.
  logic_.RefreshCaptions();
}

void KeyboardPicture::PressReportButton(int rate) {
  for (std::size_t i = 0; i < kReportRateButtons.size(); ++i) {
    // Only the button whose index equals rate is selected, and the others are deselected. For
    // example, rate 2 selects the third button, and a rate outside the list selects none.
    if (ImageButton* b = Button(kReportRateButtons[i])) b->SetSelected(static_cast<int>(i) == rate);
  }
}

// ---- CompositeDialogHost ----------------------------------------------------------------------

// The dialog's own idea of the mark is not used: the bank may have changed while it was open.
void KeyboardPicture::ShowAssignment(int control_id, bool) {
  // The logic works the mark out again from the control id alone.
  logic_.OnAssignmentApplied(control_id);
}

void KeyboardPicture::RefreshKeyButtons() { logic_.RefreshCaptions(); }

}  // namespace vendrel::app
