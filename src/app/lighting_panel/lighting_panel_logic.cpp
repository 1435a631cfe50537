/*
 * Keeps the lighting panel on the main window in step with the lighting model and the per-key
 * colour store. Free helpers turn model values into picture names, skin layout keys and per-mode
 * visibility. LightingPanelLogic takes the user's actions, writes them through the model or colour
 * store, and redraws from their state. Init must run first; Refresh then redraws everything from
 * the model. Each write outcome passes through Took, which redraws and reports on failure, and
 * each per-key change ends with ReportUnwritten.
 */
#include "app/lighting_panel/lighting_panel_logic.h"

#include <algorithm>

#include "app/lighting_panel/lighting_panel_controls.h"
#include "keys/key_table.h"
#include "texts/text_key.h"

namespace vendrel::app {
namespace {

using lighting::ColourGroup;
using lighting::DirectionLayout;
using lighting::ModeTraits;

// Slider pictures are numbered files: brightness position p shows "p.bmp" and speed position p
// shows "(6+p).bmp". For example, speed position 2 gives "8.bmp".
constexpr int kBrightnessPictureBase = 0;
constexpr int kSpeedPictureBase = 6;
// The progress animation cycles through jdt1.bmp to jdt10.bmp.
constexpr int kProgressFrames = 10;

// Indexed in parallel with kChoiceIds, so choice i shows kChoiceChosen[i] on kChoiceIds[i] and the
// plain picture on the others.
constexpr std::array<std::u16string_view, 4> kChoicePlain{u"hong.bmp", u"huang.bmp", u"lv.bmp",
                                                          u"lan.bmp"};
constexpr std::array<std::u16string_view, 4> kChoiceChosen{u"hongok.bmp", u"huangok.bmp",
                                                           u"lvok.bmp", u"lanok.bmp"};
constexpr std::array<int, 4> kChoiceIds{IDC_CHOICE_RED, IDC_CHOICE_YELLOW, IDC_CHOICE_GREEN,
                                        IDC_CHOICE_BLUE};

// Which group of the visibility table a control belongs to.
enum class Group { Always, Speed, Direction, ColourA, ColourB, Choice, Slots };

// Only these controls follow the light switch and the mode. The light switch, its label, the
// report label and the progress image are never hidden by ApplyVisibility or HideSwitchedControls.
struct SwitchedControl {
  int id;
  Group group;
};

constexpr SwitchedControl kSwitched[] = {
    {IDC_MODE_COMBO, Group::Always},         {IDC_BRIGHTNESS_LABEL, Group::Always},
    {IDC_BRIGHTNESS_SLIDER, Group::Always},  {IDC_SPEED_LABEL, Group::Speed},
    {IDC_SPEED_SLIDER, Group::Speed},        {IDC_DIRECTION_LABEL, Group::Direction},
    {IDC_DIRECTION_FIRST, Group::Direction}, {IDC_DIRECTION_SECOND, Group::Direction},
    {IDC_COLOUR_A_LABEL, Group::ColourA},    {IDC_COLOUR_A_BUTTON, Group::ColourA},
    {IDC_MULTI_A_TOGGLE, Group::ColourA},    {IDC_MULTI_A_LABEL, Group::ColourA},
    {IDC_COLOUR_B_LABEL, Group::ColourB},    {IDC_COLOUR_B_BUTTON, Group::ColourB},
    {IDC_MULTI_B_TOGGLE, Group::ColourB},    {IDC_MULTI_B_LABEL, Group::ColourB},
    {IDC_CHOICE_RED, Group::Choice},         {IDC_CHOICE_YELLOW, Group::Choice},
    {IDC_CHOICE_GREEN, Group::Choice},       {IDC_CHOICE_BLUE, Group::Choice},
    {IDC_PAINT_LABEL, Group::Slots},         {IDC_PAINT_BUTTON, Group::Slots},
    {IDC_BASE_LABEL, Group::Slots},          {IDC_BASE_BUTTON, Group::Slots},
    {IDC_TOOL_LABEL, Group::Slots},          {IDC_TOOL_0, Group::Slots},
    {IDC_TOOL_1, Group::Slots},              {IDC_SLOT_COMBO, Group::Slots},
};

// Without traits (a mode the model does not know), every group is hidden; VisibleForMode still
// keeps the mode combo. The final return covers enum values outside the switch.
bool GroupVisible(Group group, const std::optional<ModeTraits>& traits) {
  if (!traits) return false;
  switch (group) {
    case Group::Always: return true;
    case Group::Speed: return traits->speed;
    case Group::Direction: return traits->direction != DirectionLayout::None;
    case Group::ColourA: return traits->colour == ColourGroup::A;
    case Group::ColourB: return traits->colour == ColourGroup::B;
    case Group::Choice: return traits->colour_choice;
    case Group::Slots: return traits->per_key;
  }
  return false;
}

// The layout set that places the direction controls; modes without a direction keep set 2.
DirectionLayout LayoutOfMode(int mode) {
  const std::optional<ModeTraits> traits = lighting::TraitsOf(mode);
  // Both a mode without traits and a mode whose direction is None fall back to set 2.
  if (traits && traits->direction != DirectionLayout::None) return traits->direction;
  return DirectionLayout::Set2;
}

}  // namespace

// Any language other than 0 or 1 gets no caption section.
std::optional<std::u16string_view> CaptionSection(int language) {
  if (language == 0) return u"Control_Name";
  if (language == 1) return u"Control_Name1";
  return std::nullopt;
}

// Any id other than the speed slider uses the brightness base. The position is clamped to
// 0..kMaxLevel, and to_string's ASCII digits are widened one by one into char16_t. For example,
// brightness 3 gives "3.bmp".
std::u16string SliderPicture(int slider_id, int position) {
  const int base = slider_id == IDC_SPEED_SLIDER ? kSpeedPictureBase : kBrightnessPictureBase;
  const int clamped = std::clamp(position, 0, lighting::kMaxLevel);
  std::u16string name;
  for (const char c : std::to_string(base + clamped)) name.push_back(static_cast<char16_t>(c));
  return name + u".bmp";
}

// Returns the skin keys for the label and the two images. Set2 and None share the set-2 keys.
DirectionPlaces DirectionPlacesOf(DirectionLayout layout) {
  switch (layout) {
    case DirectionLayout::Set1:
      return {u"CONTROL_BLFXStatic", u"CONTROL_BLFXLStaPic", u"CONTROL_BLFXRStaPic"};
    case DirectionLayout::Set3:
      return {u"CONTROL_BLFXStatic3", u"CONTROL_BLFXLStaPic3", u"CONTROL_BLFXRStaPic3"};
    case DirectionLayout::Set2:
    case DirectionLayout::None: break;
  }
  return {u"CONTROL_BLFXStatic2", u"CONTROL_BLFXLStaPic2", u"CONTROL_BLFXRStaPic2"};
}

// Only a direction equal to kDirectionFirst picks the first pair; any other value picks the
// second. The layout comes from the mode, so an unknown mode gets the set-2 images.
DirectionImages DirectionImagesOf(int mode, int direction) {
  const bool first = direction == lighting::kDirectionFirst;
  switch (LayoutOfMode(mode)) {
    case DirectionLayout::Set1:
      return first ? DirectionImages{u"kuosandown.bmp", u"julong.bmp"}
                   : DirectionImages{u"kuosan.bmp", u"julongdown.bmp"};
    case DirectionLayout::Set3:
      return first ? DirectionImages{u"updown.bmp", u"downup.bmp"}
                   : DirectionImages{u"upup.bmp", u"downdown.bmp"};
    case DirectionLayout::Set2:
    case DirectionLayout::None: break;
  }
  return first ? DirectionImages{u"leftdown.bmp", u"rightup.bmp"}
               : DirectionImages{u"leftup.bmp", u"rightdown.bmp"};
}

// An id that is not in kSwitched is reported as hidden.
bool VisibleForMode(int control_id, int mode) {
  const std::optional<ModeTraits> traits = lighting::TraitsOf(mode);
  for (const SwitchedControl& c : kSwitched) {
    if (c.id != control_id) continue;
    // The mode list stays whenever the switch is on: a mode the program does not know must not
    // leave the user without the means to pick another.
    if (c.id == IDC_MODE_COMBO) return true;
    return GroupVisible(c.group, traits);
  }
  return false;
}

// Built once on the first call, in the order of kSwitched, and shared by ApplyVisibility and
// HideSwitchedControls.
const std::vector<int>& SwitchedPanelControls() {
  static const std::vector<int> ids = [] {
    std::vector<int> out;
    for (const SwitchedControl& c : kSwitched) out.push_back(c.id);
    return out;
  }();
  return ids;
}

// Only references are kept, so the view, services, model and colour store must outlive this
// object.
LightingPanelLogic::LightingPanelLogic(LightingPanelView& view, LightingPanelServices& services,
                                       lighting::LightingModel& model,
                                       lighting::PerKeyColours& colours)
    : view_(view), services_(services), model_(model), colours_(colours) {}

// The sliders start at 0 and the progress image starts hidden. The light switch is read before
// Refresh because Refresh chooses between showing and hiding the switched controls based on it.
void LightingPanelLogic::Init() {
  view_.SetSlider(IDC_BRIGHTNESS_SLIDER, 0, SliderPicture(IDC_BRIGHTNESS_SLIDER, 0));
  view_.SetSlider(IDC_SPEED_SLIDER, 0, SliderPicture(IDC_SPEED_SLIDER, 0));
  view_.SetPanelImage(IDC_PROGRESS, u"jdt1.bmp");
  view_.ShowPanelControl(IDC_PROGRESS, false);
  model_.ReadLightSwitch();
  Refresh();
}

int LightingPanelLogic::SelectedMode() const {
  // -1 means no combo entry is selected, and then mode 0 is assumed.
  return combo_selection_ < 0 ? 0 : model_.ModeOfComboIndex(combo_selection_);
}

void LightingPanelLogic::SelectCombo(int combo_index) {
  combo_selection_ = combo_index;
  view_.SelectModeEntry(combo_index);
}

void LightingPanelLogic::Refresh() {
  const lighting::LightingState& s = model_.State();
  // The mode list is rebuilt before it is handed to the view. s is a reference, so s.mode_map
  // already holds the new list.
  model_.BuildModeList();
  view_.SetModeEntries(s.mode_map);
  // Cleared after the entries are replaced, so the old index cannot point into the new list before
  // SelectCombo sets the model's mode.
  combo_selection_ = -1;
  view_.PressReportButton(s.report_rate);
  ShowSliders();
  ShowColours();
  ShowColourChoice();
  ShowSlotControls();
  SelectCombo(model_.ComboIndexOfMode(s.mode));
  view_.SetPanelImage(IDC_LIGHT_SWITCH, s.light_switch ? u"dengdown.bmp" : u"dengup.bmp");
  if (s.light_switch) {
    // Visibility and key colouring come after SelectCombo because ShowKeysForMode reads
    // SelectedMode.
    ApplyVisibility(s.mode);
  } else {
    HideSwitchedControls();
  }
  ShowDirection();
  ShowKeysForMode();
}

void LightingPanelLogic::ShowSliders() {
  const lighting::LightingState& s = model_.State();
  view_.SetSlider(IDC_BRIGHTNESS_SLIDER, s.brightness,
                  SliderPicture(IDC_BRIGHTNESS_SLIDER, s.brightness));
  // Speed is stored as a value and turned into a slider position. Brightness is used as the
  // position directly.
  const int speed_position = lighting::LightingModel::SpeedPosition(s.speed);
  view_.SetSlider(IDC_SPEED_SLIDER, speed_position, SliderPicture(IDC_SPEED_SLIDER, speed_position));
}

void LightingPanelLogic::ShowColours() {
  const lighting::LightingState& s = model_.State();
  // Both groups show the same colour and toggle, so whichever one the mode makes visible is
  // already up to date.
  view_.SetColourButton(IDC_COLOUR_A_BUTTON, s.colour);
  view_.SetColourButton(IDC_COLOUR_B_BUTTON, s.colour);
  const std::u16string_view toggle = s.multicolour ? u"sjsdown.bmp" : u"sjsup.bmp";
  view_.SetPanelImage(IDC_MULTI_A_TOGGLE, toggle);
  view_.SetPanelImage(IDC_MULTI_B_TOGGLE, toggle);
}

void LightingPanelLogic::ShowColourChoice() {
  int choice = model_.State().colour_choice;
  // Only the display falls back; the model's value stays as it is.
  if (choice < 0 || choice > lighting::kMaxColourChoice) choice = 0;  // the restore's 8 shows red
  for (int i = 0; i < static_cast<int>(kChoiceIds.size()); ++i) {
    view_.SetPanelImage(kChoiceIds[i], i == choice ? kChoiceChosen[i] : kChoicePlain[i]);
  }
}

void LightingPanelLogic::ShowDirection() {
  const lighting::LightingState& s = model_.State();
  const DirectionImages images = DirectionImagesOf(s.mode, s.direction);
  view_.SetPanelImage(IDC_DIRECTION_FIRST, images.first);
  view_.SetPanelImage(IDC_DIRECTION_SECOND, images.second);
  // The controls are moved again on every call because the layout set can change with the mode.
  const DirectionPlaces places = DirectionPlacesOf(LayoutOfMode(s.mode));
  view_.PlaceControl(IDC_DIRECTION_LABEL, places.label);
  view_.PlaceControl(IDC_DIRECTION_FIRST, places.first);
  view_.PlaceControl(IDC_DIRECTION_SECOND, places.second);
}

void LightingPanelLogic::ShowSlotControls() {
  const lighting::SlotState& slot = colours_.Slot();
  view_.SelectSlotEntry(slot.active_slot);
  view_.SetColourButton(IDC_PAINT_BUTTON, slot.paint);
  view_.SetColourButton(IDC_BASE_BUTTON, slot.base);
  // Tool 0 presses the first image. Any other tool value presses the second.
  view_.SetPanelImage(IDC_TOOL_0, slot.tool == 0 ? u"user1down.bmp" : u"user1up.bmp");
  view_.SetPanelImage(IDC_TOOL_1, slot.tool == 0 ? u"user2up.bmp" : u"user2down.bmp");
}

void LightingPanelLogic::ApplyVisibility(int mode) {
  for (const int id : SwitchedPanelControls()) view_.ShowPanelControl(id, VisibleForMode(id, mode));
}

void LightingPanelLogic::HideSwitchedControls() {
  for (const int id : SwitchedPanelControls()) view_.ShowPanelControl(id, false);
}

void LightingPanelLogic::ShowColoursOnKeys() {
  const int profile = model_.State().current_profile;
  for (const keys::KeyButton& key : keys::KeyButtonTable()) {
    // The key table, the G keys and Fn are coloured separately. keys_coloured_ records that a
    // later switch back to normal keys is needed.
    view_.ShowKeyColour(key.control_id, colours_.ControlColour(profile, key.control_id));
  }
  for (const int g : keys::kGKeyControlIds) {
    view_.ShowKeyColour(g, colours_.ControlColour(profile, g));
  }
  view_.ShowKeyColour(keys::kFnControlId, colours_.ControlColour(profile, keys::kFnControlId));
  keys_coloured_ = true;
}

// The picture shows the per-key colours exactly while the switch is on in mode 20.
void LightingPanelLogic::ShowKeysForMode() {
  if (LightSwitchOn() && SelectedMode() == lighting::kModePerKey) {
    ShowColoursOnKeys();
  } else if (keys_coloured_) {
    view_.ShowNormalKeys();
    keys_coloured_ = false;
  }
}

void LightingPanelLogic::RefreshPerKeySlots() {
  const int profile = model_.State().current_profile;
  // The slot names go to the combo before the active slot is loaded for the same profile.
  view_.SetSlotNames(colours_.SlotNames(profile));
  colours_.LoadActiveSlot(profile);
}

void LightingPanelLogic::LoadOnConnect(int active_profile) {
  model_.SetCurrentProfile(active_profile);
  // Here the slot refresh runs inside Load's callback, whereas ShowProfile calls it directly after
  // Load.
  model_.Load([this] {
    if (model_.PerKeySupported()) RefreshPerKeySlots();
  });
  Refresh();
}

void LightingPanelLogic::ShowProfile(int profile) {
  // A profile outside 0..kProfileCount-1 is ignored.
  if (profile < 0 || profile >= lighting::kProfileCount) return;
  model_.SetCurrentProfile(profile);
  model_.Load();
  if (model_.PerKeySupported()) RefreshPerKeySlots();
  Refresh();
  // After a profile is shown, the light is always left off.
  if (LightSwitchOn()) SwitchLightOff();
}

void LightingPanelLogic::Reload() {
  model_.Load();
  Refresh();
}

void LightingPanelLogic::RestoreDefaults() {
  // The default mode may be missing from the list. Then the index is negative, the combo shows
  // nothing, the model is not changed and SelectedMode falls back to 0.
  const int default_index = model_.ComboIndexOfMode(lighting::kModeDefault);
  SelectCombo(default_index);
  if (default_index >= 0) model_.SelectMode(default_index);
  if (LightSwitchOn()) {
    model_.SetLightSwitch(true);
    view_.SetPanelImage(IDC_LIGHT_SWITCH, u"dengdown.bmp");
    ApplyVisibility(SelectedMode());
  } else {
    SwitchLightOff();
  }
  // Default values are taken after the mode choice and before everything is redrawn, so the
  // controls show the defaults. The default block is written last, after the whole panel shows
  // them.
  model_.TakeDefaultValues();
  view_.PressReportButton(model_.State().report_rate);
  ShowSliders();
  ShowColours();
  ShowColourChoice();
  ShowDirection();
  if (model_.PerKeySupported()) {
    const int profile = model_.State().current_profile;
    colours_.ResetFromTemplate(profile);
    view_.SetSlotNames(colours_.SlotNames(profile));
    ShowSlotControls();
    ReportUnwritten();
  }
  ShowKeysForMode();
  model_.WriteDefaultBlock();
}

void LightingPanelLogic::SwitchLightOff() {
  model_.SetLightSwitch(false);
  view_.SetPanelImage(IDC_LIGHT_SWITCH, u"dengup.bmp");
  // Normal keys are redrawn unconditionally, unlike in ShowKeysForMode.
  view_.ShowNormalKeys();
  keys_coloured_ = false;
  HideSwitchedControls();
}

void LightingPanelLogic::OnLightSwitchClicked() {
  if (LightSwitchOn()) {
    SwitchLightOff();
    return;
  }
  // The light is only turned on when the scene switch to the keyboard's active profile succeeds.
  // On failure nothing changes.
  if (!services_.SwitchScene(services_.KeyboardActiveProfile())) return;
  model_.SetLightSwitch(true);
  view_.SetPanelImage(IDC_LIGHT_SWITCH, u"dengdown.bmp");
  ApplyVisibility(SelectedMode());
  ShowKeysForMode();
  view_.SetColourButton(IDC_BASE_BUTTON, colours_.Slot().base);
}

void LightingPanelLogic::OnModeSelected(int combo_index) {
  // Set before the write so that a NotNeeded outcome keeps the user's pick. On Failed, Took's
  // Refresh resets it from the model.
  combo_selection_ = combo_index;
  const lighting::WriteOutcome outcome = model_.SelectMode(combo_index);
  // A mode the program does not know writes nothing and leaves the panel as it is.
  if (outcome == lighting::WriteOutcome::NotNeeded || !Took(outcome)) return;
  if (LightSwitchOn()) ApplyVisibility(model_.State().mode);
  ShowDirection();
  ShowKeysForMode();
}

void LightingPanelLogic::OnSlider(int slider_id, int position) {
  // For example, -3 becomes 0. The picture is updated before the write, and on failure Took's
  // Refresh redraws from the model. An unknown slider id only gets its picture updated.
  const int clamped = std::clamp(position, 0, lighting::kMaxLevel);
  view_.SetSlider(slider_id, clamped, SliderPicture(slider_id, clamped));
  if (slider_id == IDC_BRIGHTNESS_SLIDER) {
    Took(model_.SetBrightness(clamped));
  } else if (slider_id == IDC_SPEED_SLIDER) {
    Took(model_.SetSpeed(clamped));
  }
}

void LightingPanelLogic::OnDirection(bool first) {
  if (Took(model_.SetDirection(first))) ShowDirection();
}

void LightingPanelLogic::OnColourButton(int button_id, lighting::Colour colour) {
  const int profile = model_.State().current_profile;
  switch (button_id) {
    case IDC_COLOUR_A_BUTTON:
    case IDC_COLOUR_B_BUTTON:
      if (Took(model_.SetColour(colour))) ShowColours();
      return;
    case IDC_PAINT_BUTTON:
      // The paint colour is only stored, so no write outcome goes through Took.
      colours_.SetPaintColour(profile, colour);
      view_.SetColourButton(IDC_PAINT_BUTTON, colour);
      ReportUnwritten();
      return;
    case IDC_BASE_BUTTON: {
      const lighting::PerKeyColours::BaseColourOutcome base =
          colours_.SetBaseColourOnKeyboard(profile, colour);
      // Changed keys are only recoloured while the keyboard picture shows per-key colours.
      for (const lighting::KeyRecolour& key : base.changed) {
        if (keys_coloured_) view_.ShowKeyColour(key.control_id, key.colour);
      }
      // The button shows the slot's stored base colour, not the requested colour.
      view_.SetColourButton(IDC_BASE_BUTTON, colours_.Slot().base);
      Took(base.write);
      ReportUnwritten();
      return;
    }
    default: return;
  }
}

void LightingPanelLogic::OnMulticolourToggle() {
  if (Took(model_.ToggleMulticolour())) ShowColours();
}

void LightingPanelLogic::OnColourChoice(int choice) {
  if (Took(model_.SetColourChoice(choice))) ShowColourChoice();
}

void LightingPanelLogic::OnReportRate(int rate) {
  // The pressed button is taken from the model's state, not from the argument.
  if (Took(model_.SetReportRate(rate))) view_.PressReportButton(model_.State().report_rate);
}

void LightingPanelLogic::OnTool(int tool) {
  colours_.SetTool(model_.State().current_profile, tool);
  ShowSlotControls();
  ReportUnwritten();
}

void LightingPanelLogic::OnSlotSelected(int slot) {
  colours_.SelectSlot(model_.State().current_profile, slot);
  ShowSlotControls();
  // Selecting another slot changes the per-key colours, so the key picture is redrawn.
  ShowKeysForMode();
  ReportUnwritten();
}

void LightingPanelLogic::OnSlotRenamed(const std::u16string& text) {
  const int slot = colours_.Slot().active_slot;
  // An active slot beyond the combo's entries (a file may name one) has no entry to replace.
  if (slot >= 0 && slot < lighting::kSlotCount) view_.ReplaceSlotEntry(slot, text);
  // The rename is stored even when there is no combo entry to replace.
  colours_.RenameSlot(model_.State().current_profile, text);
  ReportUnwritten();
}

void LightingPanelLogic::ReportUnwritten() {
  // Reports only when the colour store returns a file name and a callback has been set.
  const std::optional<std::u16string> file = colours_.TakeUnwrittenFile();
  if (file && report_unwritten_) report_unwritten_(*file);
}

bool LightingPanelLogic::Took(lighting::WriteOutcome outcome) {
  // Every outcome except Failed counts as taken, including NotNeeded.
  if (outcome != lighting::WriteOutcome::Failed) return true;
  Refresh();
  // While the failure message is showing, a nested failure still refreshes the panel but shows no
  // second message.
  if (!telling_) {
    telling_ = true;
    view_.ShowMessage(services_.Texts().Text(texts::TextKey::KEYBOARD_WRITE_FAILED));
    telling_ = false;
  }
  return false;
}

bool LightingPanelLogic::OnKeyClick(int control_id) {
  // Returning false leaves the click to the caller. When the light is on and the key is paintable,
  // the click is always consumed.
  if (!LightSwitchOn() || !lighting::PerKeyColours::IsPaintable(control_id)) return false;
  if (SelectedMode() != lighting::kModePerKey) return true;  // painting is for mode 20 only
  const lighting::PerKeyColours::PaintOutcome painted =
      colours_.PaintKeyOnKeyboard(model_.State().current_profile, control_id);
  // The key's shown colour only changes once the keyboard write has succeeded.
  if (painted.write == lighting::WriteOutcome::Written) {
    view_.ShowKeyColour(control_id, painted.colour);
  }
  Took(painted.write);
  ReportUnwritten();
  return true;
}

void LightingPanelLogic::ShowProgress(bool visible) {
  // Showing the progress image restarts it at the first frame.
  if (visible) view_.SetPanelImage(IDC_PROGRESS, u"jdt1.bmp");
  view_.ShowPanelControl(IDC_PROGRESS, visible);
}

void LightingPanelLogic::ShowProgressFrame(int frame) {
  // Wraps any frame number into 0..9, including negative ones. For example, -1 gives 9
  // ("jdt10.bmp") and 12 gives 2 ("jdt3.bmp").
  const int f = ((frame % kProgressFrames) + kProgressFrames) % kProgressFrames;
  std::u16string name = u"jdt";
  for (const char c : std::to_string(f + 1)) name.push_back(static_cast<char16_t>(c));
  view_.SetPanelImage(IDC_PROGRESS, name + u".bmp");
}

}  // namespace vendrel::app
