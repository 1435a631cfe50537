/*
 * Turns clicks, hovers and refreshes on the main window's keyboard picture into store edits and
 * drawing calls, through two interfaces: the view draws, and the services supply the working
 * store, the active profile, the G bank, texts and the registry profile. A key click resolves its
 * control to a record, then either toggles that record's colour flag under a store hold or opens
 * the key dialog. Caption refreshes rebuild every button's state with KeyButtonStates and push
 * marks, tooltips and colour flags to the view. The colour-keys mode, Flip and the two hover flags
 * persist between calls, and ApplyFlip redraws the keys and arrows from them.
 */
#include "app/main_window/keyboard_view_logic.h"

#include <mutex>
#include <vector>

#include "app/main_window/g_bank_look.h"
#include "app/main_window/key_button_states.h"
#include "keys/profile_key_table.h"

namespace vendrel::app {
namespace {

// F1..F4 and the six D keys share their places on the picture; Flip chooses which are usable.
constexpr int kFirstFKeyId = IDC_KEY_F1;
constexpr int kLastFKeyId = IDC_KEY_F4;
constexpr int kFirstDKeyId = IDC_KEY_D1;
constexpr int kLastDKeyId = IDC_KEY_D6;

// A bank outside 0..kGBankCount-1, such as -1 or kGBankCount itself, falls back to bank 0 rather
// than indexing past the G records.
std::size_t BankOf(int g_bank) {
  const bool valid = g_bank >= 0 && static_cast<std::size_t>(g_bank) < keys::kGBankCount;
  return valid ? static_cast<std::size_t>(g_bank) : 0;
}

// Linear search of the key button table; the index found is also the record of that button's
// colour flag. G buttons and ids not in the table give nullopt.
std::optional<std::size_t> KeyButtonPosition(int control_id) {
  const auto table = keys::KeyButtonTable();
  for (std::size_t n = 0; n < table.size(); ++n) {
    if (table[n].control_id == control_id) return n;
  }
  return std::nullopt;
}

}  // namespace

// G buttons are tried first because their record depends on the bank. Any other button takes its
// table entry's folded code as its slot, so the bank has no effect on it. Ids found in neither,
// such as D1..D6, give nullopt.
std::optional<std::size_t> KeySlotOfControl(int control_id, int g_bank) {
  if (const auto g = keys::GKeyIndexOf(control_id)) return keys::GRecordIndex(BankOf(g_bank), *g);
  if (const auto n = KeyButtonPosition(control_id)) return keys::Fold(keys::KeyButtonTable()[*n].code);
  return std::nullopt;
}

std::optional<std::size_t> ColourFlagRecordOfControl(int control_id, int g_bank) {
  // G flags lie bank after bank. If kGKeyCount is 9, G3 (index 2) in bank 1 lands in record 9 * 1
  // + 2 = 11.
  if (const auto g = keys::GKeyIndexOf(control_id)) return keys::kGKeyCount * BankOf(g_bank) + *g;
  return KeyButtonPosition(control_id);
}

std::u16string FlipArrowKey(bool flip, FlipArrow arrow, bool pointer_over) {
  // Example: Flip on, left arrow, pointer over gives UP_ARROW_LEFT2.
  std::u16string key = flip ? u"UP_ARROW_" : u"DOWN_ARROW_";
  key += arrow == FlipArrow::Left ? u"LEFT" : u"RIGHT";
  key += pointer_over ? u'2' : u'1';
  return key;
}

KeyboardViewLogic::KeyboardViewLogic(KeyboardPictureView& view, KeyboardViewServices& services)
    : view_(view), services_(services) {}

std::optional<std::size_t> KeyboardViewLogic::CurrentBlock() {
  const int profile = services_.ActiveProfile();
  // ActiveProfile gives -1 when the profile is unknown; that value, or any value at or past
  // kDeviceProfileCount, yields no block.
  if (profile < 0 || static_cast<std::size_t>(profile) >= keys::kDeviceProfileCount) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(profile);
}

void KeyboardViewLogic::KeyClick(int control_id) {
  const bool macro_edit = control_id == kMacroEditKeyId;
  const int bank = services_.GBank();
  const std::optional<std::size_t> slot = KeySlotOfControl(control_id, bank);
  if (!slot) return;  // D1..D6 and the hidden button carry no key
  // Without a known profile there is no block that Apply would write: an edit would be lost or,
  // worse, land in another profile.
  const std::optional<std::size_t> block = CurrentBlock();
  if (!block) return;

  if (colour_keys_mode_) {
    // Safe to dereference because a slot was found, so the control is a G button or an entry of
    // the key button table, and ColourFlagRecordOfControl finds a record for either.
    const std::size_t record = *ColourFlagRecordOfControl(control_id, bank);
    bool flag = false;
    {
      // The hold is scoped so the store is released before the view redraws and reports the
      // change.
      const auto held = services_.Working().Hold();
      keys::KeyAssignment& a = held.Table().At(*block, record);
      // Any nonzero value counts as set and becomes 0; 0 becomes 1.
      a.colour_flag = a.colour_flag != 0 ? 0u : 1u;
      flag = a.colour_flag != 0;
    }
    view_.ShowColourFlag(control_id, flag);
    view_.SettingsChanged();
    return;
  }

  // The button stays lit while the modal dialog is open and gets its usual images back once
  // OpenKeyDialog returns.
  view_.KeepKeyLit(control_id, true);
  view_.OpenKeyDialog({*block, *slot, control_id, macro_edit});
  view_.KeepKeyLit(control_id, false);
}

void KeyboardViewLogic::ToggleColourKeysMode() {
  colour_keys_mode_ = !colour_keys_mode_;
  const texts::TextKey text = colour_keys_mode_ ? texts::TextKey::MAIN_SWITCH_COLOR_TEXT
                                                : texts::TextKey::MAIN_SWITCH_FUNCTION_TEXT;
  view_.SetColourKeysSwitchText(services_.Texts().Text(text));
  view_.ShowColourKeys(colour_keys_mode_);
}

void KeyboardViewLogic::RefreshCaptions() {
  const std::vector<KeyButtonState> states = KeyButtonStates(
      services_.Working(), services_.ActiveProfile(), services_.GBank(), services_.LoadedTexts());
  for (const KeyButtonState& s : states) {
    view_.ShowKeyMark(s.control_id, s.set);
    view_.SetKeyTooltip(s.control_id, s.tooltip);
    if (colour_keys_mode_) view_.ShowColourFlag(s.control_id, s.colour_flag);
  }
  // Runs last so the enabled state of the F and D keys set by Flip is asserted again after every
  // button has been redrawn.
  ApplyFlip();
}

void KeyboardViewLogic::RefreshTooltips() {
  const std::vector<KeyButtonState> states = KeyButtonStates(
      services_.Working(), services_.ActiveProfile(), services_.GBank(), services_.LoadedTexts());
  for (const KeyButtonState& s : states) view_.SetKeyTooltip(s.control_id, s.tooltip);
}

void KeyboardViewLogic::OnAssignmentApplied(int control_id) {
  const std::vector<KeyButtonState> states = KeyButtonStates(
      services_.Working(), services_.ActiveProfile(), services_.GBank(), services_.LoadedTexts());
  for (const KeyButtonState& s : states) {
    if (s.control_id == control_id) view_.ShowKeyMark(s.control_id, s.set);
    view_.SetKeyTooltip(s.control_id, s.tooltip);
  }
}

void KeyboardViewLogic::OnBankChanged() {
  const int bank = services_.GBank();
  const std::vector<KeyButtonState> states = KeyButtonStates(
      services_.Working(), services_.ActiveProfile(), bank, services_.LoadedTexts());
  for (const KeyButtonState& s : states) {
    const std::optional<std::size_t> g = keys::GKeyIndexOf(s.control_id);
    // Key buttons do not depend on the bank, so only G buttons are redrawn.
    if (!g) continue;
    view_.SetGKeyLabel(s.control_id, GKeyBankLabel(bank, *g));
    view_.ShowKeyMark(s.control_id, s.set);
    if (colour_keys_mode_) view_.ShowColourFlag(s.control_id, s.colour_flag);
  }
  view_.ShowBankIndicator(BankIndicatorSheets(bank));
}

void KeyboardViewLogic::LoadFlip() {
  const std::u16string value =
      platform::ReadProfileString(services_.RegistryProfile(), std::u16string(kProfilesSection),
                                  std::u16string(kFlipKey), u"0", 16, u"");
  // Anything other than exactly "1", including the default "0" or an empty value, leaves Flip off.
  flip_ = value == u"1";
  ApplyFlip();
}

void KeyboardViewLogic::ToggleFlip() {
  flip_ = !flip_;
  // Stored before applying, so the registry holds the value that LoadFlip reads at the next start.
  services_.RegistryProfile().WriteString(std::u16string(kProfilesSection).c_str(),
                                          std::u16string(kFlipKey).c_str(), flip_ ? u"1" : u"0",
                                          u"");
  ApplyFlip();
}

void KeyboardViewLogic::OnFlipButtonHover(int control_id, bool pointer_over) {
  if (control_id == kFlipButtonLeft) {
    // The hover state is remembered so that ApplyFlip, after a toggle, draws each arrow in the
    // phase the pointer is currently in.
    over_left_ = pointer_over;
    view_.ShowArrow(FlipArrow::Left, FlipArrowKey(flip_, FlipArrow::Left, over_left_));
  } else if (control_id == kFlipButtonRight) {
    over_right_ = pointer_over;
    view_.ShowArrow(FlipArrow::Right, FlipArrowKey(flip_, FlipArrow::Right, over_right_));
  }
}

void KeyboardViewLogic::ApplyFlip() {
  // F1..F4 are usable with Flip off and D1..D6 with Flip on. Each loop walks every integer from
  // the first id to the last.
  for (int id = kFirstFKeyId; id <= kLastFKeyId; ++id) view_.EnableKey(id, !flip_);
  for (int id = kFirstDKeyId; id <= kLastDKeyId; ++id) view_.EnableKey(id, flip_);
  view_.ShowArrow(FlipArrow::Left, FlipArrowKey(flip_, FlipArrow::Left, over_left_));
  view_.ShowArrow(FlipArrow::Right, FlipArrowKey(flip_, FlipArrow::Right, over_right_));
}

}  // namespace vendrel::app
