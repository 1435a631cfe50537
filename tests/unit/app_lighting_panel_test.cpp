// The lighting panel's logic against the keyboard model behind the fake library: what each mode
// shows, the light switch, routing of key clicks, the connection-time read, the slider mappings and
// the lighting half of "restore defaults", checked through the recorded view, the keyboard's
// memory and the files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/lighting_panel/lighting_panel_controls.h"
#include "app/lighting_panel/lighting_panel_logic.h"
#include "app/lighting_panel/lighting_parts.h"
#include "device/command_codes.h"
#include "device/packet_frame.h"
#include "keys/key_table.h"
#include "platform/ini_profile_file.h"
#include "support/device_rig.h"
#include "support/name_texts.h"
#include "support/temp_folder.h"

namespace vendrel::app {
namespace {

using lighting::Colour;
using lighting::MakeColour;

// Keeps the last value each panel call gave, per control, so tests read the final state; -2 and -1
// start the fields that show whether a call came.
class RecordingPanel final : public LightingPanelView {
 public:
  void ShowPanelControl(int id, bool visible) override { visible_[id] = visible; }
  void SetPanelImage(int id, std::u16string_view bitmap) override { image[id] = bitmap; }
  // Keeps both the position and its picture, since the tests check the mapping from value to
  // picture.
  void SetSlider(int id, int position, std::u16string_view picture) override {
    slider[id] = {position, std::u16string(picture)};
  }
  void SetModeEntries(const std::vector<lighting::ModeEntry>& e) override { entries = e; }
  void SelectModeEntry(int index) override { mode_selection = index; }
  void SetColourButton(int id, Colour colour) override { colour_button[id] = colour; }
  void PressReportButton(int rate) override { report = rate; }
  void SetSlotNames(const std::array<std::u16string, lighting::kSlotCount>& n) override {
    slot_names = n;
  }
  void SelectSlotEntry(int slot) override { slot_selection = slot; }
  // The real combo has entries 0..9 alone: a call for any other slot is the logic's fault.
  void ReplaceSlotEntry(int slot, std::u16string_view text) override {
    ASSERT_TRUE(slot >= 0 && slot < lighting::kSlotCount) << "no combo entry " << slot;
    slot_names[static_cast<std::size_t>(slot)] = text;
  }
  void PlaceControl(int id, std::u16string_view key) override { placed[id] = key; }
  void ShowKeyColour(int id, Colour colour) override { key_colour[id] = colour; }
  // Clears the per-key colours and counts the calls, so a test can tell that the plain keys were
  // shown again.
  void ShowNormalKeys() override {
    key_colour.clear();
    ++normal_keys;
  }
  // The box is modal: whatever the window handles while it is up runs here.
  void ShowMessage(std::u16string_view text) override {
    // Records the text first and then runs the hook, so code queued behind a modal box can be run
    // while it is up.
    messages.push_back(testing::Narrow(text));
    if (while_message) while_message();
  }

  // A control never reported counts as hidden.
  bool Visible(int id) const {
    const auto it = visible_.find(id);
    return it != visible_.end() && it->second;
  }
  // Only the controls the switch and the mode govern are compared, so other controls do not
  // disturb the sets.
  std::set<int> VisibleSwitched() const {
    std::set<int> out;
    for (const int id : SwitchedPanelControls()) {
      if (Visible(id)) out.insert(id);
    }
    return out;
  }

  std::map<int, bool> visible_;
  std::map<int, std::u16string> image;
  std::map<int, std::pair<int, std::u16string>> slider;
  std::vector<lighting::ModeEntry> entries;
  // -2 means no selection came; -1 is what the logic sends when no entry matches.
  int mode_selection = -2;
  std::map<int, Colour> colour_button;
  // -1 means no report-rate button was pressed.
  int report = -1;
  std::array<std::u16string, lighting::kSlotCount> slot_names{};
  int slot_selection = -2;
  std::map<int, std::u16string> placed;
  std::map<int, Colour> key_colour;
  int normal_keys = 0;
  std::vector<std::string> messages;
  std::function<void()> while_message;
};

class FakeScenes final : public LightingPanelServices {
 public:
  // Records the profile asked for and answers with agree, so a test can refuse the scene change.
  bool SwitchScene(int profile) override {
    switched.push_back(profile);
    return agree;
  }
  int KeyboardActiveProfile() override { return active; }
  const texts::TextSource& Texts() override { return texts; }
  testing::NameTexts texts;
  bool agree = true;
  int active = 0;
  std::vector<int> switched;
};

// Every mode has a name except 19, as in the shipped skin.
std::u16string NameOf(int mode) {
  if (mode == 19) return u"1";
  std::u16string name = u"M";
  for (const char c : std::to_string(mode)) name.push_back(static_cast<char16_t>(c));
  return name;
}

class LightingPanel : public ::testing::Test {
 protected:
  // The parts read wskb.ini and the UserDengColor_ files in the temp folder and name modes with
  // NameOf; the logic works on the parts' model and colours, so parts and logic are declared after
  // everything they use.
  LightingPanel()
      : parts(rig.commands, ini, platform::PortableFileSystem(), folder.File("wskb.ini"),
              folder.File("UserDengColor_"), NameOf),
        logic(view, scenes, parts.model, parts.colours) {}

  // Returns a copy of one area of the simulated keyboard's memory, so it can be compared after
  // later actions.
  std::vector<std::uint8_t> Area(sim::Area area) {
    return rig.library.WithModel([&](sim::KeyboardModel& m) {
      const auto bytes = m.AreaBytes(area);
      return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
    });
  }
  // Pads the list with zeros to the fixed list size before writing it into the info area; {6, 18}
  // yields exactly two mode entries.
  void SetModeList(std::vector<std::uint8_t> modes) {
    modes.resize(device::kModeListSize, 0);
    rig.library.WithModel([&](sim::KeyboardModel& m) {
      return m.WriteArea(sim::Area::Info, device::kInfoOffModeList, modes);
    });
  }
  void SetKeyboardProfile(int profile) {
    const std::uint8_t p = static_cast<std::uint8_t>(profile);
    rig.library.WithModel([&](sim::KeyboardModel& m) {
      return m.WriteArea(sim::Area::Info, device::kInfoOffActiveProfile, std::span(&p, 1));
    });
  }
  // Each profile's lighting block takes 42 bytes: profile 2's byte 1 is 2 * 42 + 1 = 85.
  void SetLightingField(int profile, std::size_t offset, std::uint8_t value) {
    rig.library.WithModel([&](sim::KeyboardModel& m) {
      return m.WriteArea(sim::Area::Lighting, static_cast<std::size_t>(profile) * 42 + offset,
                         std::span(&value, 1));
    });
  }
  void SwitchOn() {
    // Replaces wskb.ini as a whole with the light switch set on.
    std::ofstream(folder.Path() / "wskb.ini") << "[KEYCOLOR]\nDengCheck=1\n";
  }
  // Connects with the mode selected in the keyboard and the light switch on.
  void ConnectInMode(int mode, int profile = 0) {
    SwitchOn();
    // Byte 0 of a profile's block holds its mode.
    SetLightingField(profile, 0, static_cast<std::uint8_t>(mode));
    logic.LoadOnConnect(profile);
  }
  // The keyboard refuses the next requests with the fault; three are one refused command.
  void Refuse(sim::Fault fault, int requests = 3) {
    rig.library.WithModel([&](sim::KeyboardModel& m) {
      m.InjectFault(fault, requests);
      return 0;
    });
  }
  // A value of profile's colour file as the program's profile reads give it.
  std::u16string ColourFileValue(int profile, const std::u16string& section,
                                 const std::u16string& key) {
    // Reads through the program's own profile reads with a 260-character buffer, from the shown
    // profile's colour file.
    return platform::ReadProfileString(ini, section, key, u"", 260,
                                       folder.File("UserDengColor_" + std::to_string(profile) + ".userd"));
  }
  // Taken before an action, so SentCommands returns only what that action sent.
  std::size_t SentSoFar() const { return rig.library.SentPackets().size(); }
  // The command codes sent since the mark.
  std::vector<std::uint8_t> SentCommands(std::size_t mark) {
    const std::vector<device::Packet> sent = rig.library.SentPackets();
    std::vector<std::uint8_t> out;
    // PacketCommand gives each packet's command code.
    for (std::size_t i = mark; i < sent.size(); ++i) out.push_back(device::PacketCommand(sent[i]));
    return out;
  }

  testing::DeviceRig rig;
  testing::TempFolder folder;
  platform::IniFileProfile ini;
  RecordingPanel view;
  FakeScenes scenes;
  LightingParts parts;
  LightingPanelLogic logic;
};

// ---- what each mode shows ----------------------------------------------------------------------

struct VisibilityCase {
  int mode;
  std::set<int> shown;
};

class PanelVisibility : public LightingPanel, public ::testing::WithParamInterface<VisibilityCase> {};

// Connecting with the switch on in each mode must show exactly that mode's controls among the
// switched ones, no more.
TEST_P(PanelVisibility, SwitchOnShowsExactlyTheModesControls) {
  ConnectInMode(GetParam().mode);
  EXPECT_EQ(view.VisibleSwitched(), GetParam().shown);
}

// The mode list and brightness are shown in every mode the program knows.
const std::set<int> kBase{IDC_MODE_COMBO, IDC_BRIGHTNESS_LABEL, IDC_BRIGHTNESS_SLIDER};
// Works on its own copy: adds the base controls and returns it.
std::set<int> With(std::set<int> more) {
  more.insert(kBase.begin(), kBase.end());
  return more;
}
const std::set<int> kSpeed{IDC_SPEED_LABEL, IDC_SPEED_SLIDER};
const std::set<int> kDirection{IDC_DIRECTION_LABEL, IDC_DIRECTION_FIRST, IDC_DIRECTION_SECOND};
const std::set<int> kColourA{IDC_COLOUR_A_LABEL, IDC_COLOUR_A_BUTTON, IDC_MULTI_A_TOGGLE,
                             IDC_MULTI_A_LABEL};
const std::set<int> kColourB{IDC_COLOUR_B_LABEL, IDC_COLOUR_B_BUTTON, IDC_MULTI_B_TOGGLE,
                             IDC_MULTI_B_LABEL};
std::set<int> Join(std::initializer_list<std::set<int>> sets) {
  std::set<int> out;
  for (const auto& s : sets) out.insert(s.begin(), s.end());
  return out;
}

// Each mode's set includes the base, except mode 19's; the test names come from the mode number,
// e.g. Mode17.
INSTANTIATE_TEST_SUITE_P(
    Modes, PanelVisibility,
    ::testing::Values(
        VisibilityCase{1, With(Join({kSpeed, kDirection, kColourB}))},
        VisibilityCase{4, With(kSpeed)},
        VisibilityCase{6, With(kColourA)},
        VisibilityCase{10, With(Join({kSpeed, kColourB}))},
        VisibilityCase{12, With(Join({kSpeed, kDirection}))},
        VisibilityCase{16, With(kColourA)},
        VisibilityCase{17, With({IDC_CHOICE_RED, IDC_CHOICE_YELLOW, IDC_CHOICE_GREEN,
                                 IDC_CHOICE_BLUE})},
        VisibilityCase{18, With(kDirection)},
        VisibilityCase{20, With({IDC_PAINT_LABEL, IDC_PAINT_BUTTON, IDC_BASE_LABEL,
                                 IDC_BASE_BUTTON, IDC_TOOL_LABEL, IDC_TOOL_0, IDC_TOOL_1,
                                 IDC_SLOT_COMBO})},
        // A mode the program does not know keeps only the mode list, to pick another.
        VisibilityCase{19, {IDC_MODE_COMBO}}),
    [](const auto& info) { return "Mode" + std::to_string(info.param.mode); });

TEST_F(LightingPanel, SwitchOffHidesEveryControlOfTheTableAndKeysOpenTheirDialog) {
  // Mode 20 is in the block, yet with the switch off nothing switched is shown, the switch shows
  // its up picture, and clicks on a key and on Fn return false so their dialog opens.
  SetLightingField(0, 0, 20);
  logic.LoadOnConnect(0);  // no wskb.ini: the switch reads off
  EXPECT_TRUE(view.VisibleSwitched().empty());
  EXPECT_EQ(view.image[IDC_LIGHT_SWITCH], u"dengup.bmp");
  EXPECT_FALSE(logic.OnKeyClick(keys::KeyButtonTable()[0].control_id));
  EXPECT_FALSE(logic.OnKeyClick(keys::kFnControlId));
}

struct DirectionCase {
  int mode;
  std::uint8_t direction;
  std::u16string first_place, first_image, second_image;
};

class PanelDirection : public LightingPanel, public ::testing::WithParamInterface<DirectionCase> {};

// Byte 3 holds the direction, 0xFF the first and 0 the second; the mode decides where the first
// picture is placed and which pair of pictures is drawn.
TEST_P(PanelDirection, ImagesAndPlacesFollowTheModesLayoutSet) {
  const DirectionCase& c = GetParam();
  SetLightingField(0, 3, c.direction);
  ConnectInMode(c.mode);
  EXPECT_EQ(view.placed[IDC_DIRECTION_FIRST], c.first_place);
  EXPECT_EQ(view.image[IDC_DIRECTION_FIRST], c.first_image);
  EXPECT_EQ(view.image[IDC_DIRECTION_SECOND], c.second_image);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, PanelDirection,
    ::testing::Values(
        DirectionCase{12, 0xFF, u"CONTROL_BLFXLStaPic3", u"updown.bmp", u"downup.bmp"},
        DirectionCase{12, 0x00, u"CONTROL_BLFXLStaPic3", u"upup.bmp", u"downdown.bmp"},
        DirectionCase{18, 0x00, u"CONTROL_BLFXLStaPic", u"kuosan.bmp", u"julongdown.bmp"},
        DirectionCase{2, 0xFF, u"CONTROL_BLFXLStaPic2", u"leftdown.bmp", u"rightup.bmp"}),
    [](const auto& info) {
      // e.g. Mode12_255 for direction 0xFF.
      return "Mode" + std::to_string(info.param.mode) + "_" + std::to_string(info.param.direction);
    });

// Brightness 4 shows position 4 with "4.bmp"; speed 1 shows position 4 with "10.bmp", the speed
// scale being reversed as 5 - 1; report rate 2 presses button 2; the switch shows its down picture
// and mode 17's entry is selected.
TEST_F(LightingPanel, RefreshShowsTheStateThroughItsMappings) {
  SetLightingField(0, 1, 4);   // brightness
  SetLightingField(0, 2, 1);   // speed: slider position 4
  SetLightingField(0, 8, 8);   // colour choice of the restore: shown as red
  SetLightingField(0, 15, 2);  // report rate
  ConnectInMode(17);
  EXPECT_EQ(view.slider[IDC_BRIGHTNESS_SLIDER], (std::pair<int, std::u16string>{4, u"4.bmp"}));
  EXPECT_EQ(view.slider[IDC_SPEED_SLIDER], (std::pair<int, std::u16string>{4, u"10.bmp"}));
  EXPECT_EQ(view.image[IDC_CHOICE_RED], u"hongok.bmp");
  EXPECT_EQ(view.image[IDC_CHOICE_BLUE], u"lan.bmp");
  EXPECT_EQ(view.report, 2);
  EXPECT_EQ(view.image[IDC_LIGHT_SWITCH], u"dengdown.bmp");
  // The selection is checked before it is used as an index.
  ASSERT_GE(view.mode_selection, 0);
  EXPECT_EQ(view.entries[static_cast<std::size_t>(view.mode_selection)].mode, 17);
}

// ---- the light switch ----------------------------------------------------------------------------

TEST_F(LightingPanel, SwitchOnAsksForTheKeyboardsSceneAndPersistsOnlyWhenItHappened) {
  // Connects with the switch off while the keyboard's active profile is 1; a click asks the
  // services to switch to that profile's scene, and only an agreed switch turns the light on,
  // shows mode 4's controls and stores the setting.
  SetLightingField(0, 0, 4);
  scenes.active = 1;
  logic.LoadOnConnect(0);
  scenes.agree = false;
  logic.OnLightSwitchClicked();
  EXPECT_EQ(scenes.switched, (std::vector<int>{1}));
  EXPECT_FALSE(logic.LightSwitchOn());
  EXPECT_TRUE(view.VisibleSwitched().empty());

  scenes.agree = true;
  logic.OnLightSwitchClicked();
  EXPECT_TRUE(logic.LightSwitchOn());
  EXPECT_EQ(view.VisibleSwitched(), With(kSpeed));
  EXPECT_EQ(view.image[IDC_LIGHT_SWITCH], u"dengdown.bmp");
  EXPECT_TRUE(parts.light_switch.Read());

  // A further click turns it off, in the panel and in the stored setting.
  logic.OnLightSwitchClicked();
  EXPECT_FALSE(parts.light_switch.Read());
  EXPECT_TRUE(view.VisibleSwitched().empty());
}

// ---- painting and key routing ------------------------------------------------------------------

TEST_F(LightingPanel, KeyClicksPaintOnlyInModeTwentyAndGKeysKeepTheirDialog) {
  // Key button 5 stands for any ordinary key; key.led gives its three colour bytes at led * 3.
  const keys::KeyButton key = keys::KeyButtonTable()[5];
  ConnectInMode(4);
  const std::vector<std::uint8_t> before = Area(sim::Area::Colours);
  // Outside mode 20 a key click is taken (true) but leaves the colours area unchanged; G keys
  // return false in both modes and keep their dialog.
  EXPECT_TRUE(logic.OnKeyClick(key.control_id));  // taken, but nothing painted outside mode 20
  EXPECT_EQ(Area(sim::Area::Colours), before);
  EXPECT_FALSE(logic.OnKeyClick(keys::kGKeyControlIds[0]));

  // After choosing mode 20 and blue as the paint colour, a click sets the key's first byte to 0
  // and third to 255 and shows blue on the key.
  logic.OnModeSelected(parts.model.ComboIndexOfMode(20));
  logic.OnColourButton(IDC_PAINT_BUTTON, MakeColour(0, 0, 255));
  EXPECT_TRUE(logic.OnKeyClick(key.control_id));
  const std::vector<std::uint8_t> after = Area(sim::Area::Colours);
  EXPECT_EQ(after[key.led * 3u + 2], 255);
  EXPECT_EQ(after[key.led * 3u], 0);
  EXPECT_EQ(view.key_colour[key.control_id], MakeColour(0, 0, 255));
  EXPECT_FALSE(logic.OnKeyClick(keys::kGKeyControlIds[0]));
}

TEST_F(LightingPanel, LeavingModeTwentyTakesTheColoursOffTheKeys) {
  ConnectInMode(20);
  EXPECT_FALSE(view.key_colour.empty());
  // Choosing mode 6 clears the per-key colours through ShowNormalKeys.
  logic.OnModeSelected(parts.model.ComboIndexOfMode(6));
  EXPECT_TRUE(view.key_colour.empty());
  EXPECT_GE(view.normal_keys, 1);
}

// ---- connection-time read ------------------------------------------------------------------------

TEST_F(LightingPanel, ConnectSendsTheActiveSlotInsideTheReadBracketBeforeTheReads) {
  const std::size_t mark = SentSoFar();
  logic.LoadOnConnect(0);
  using namespace device;
  // The information read, two begin-transfer commands, seven colour writes carrying the active
  // slot, one end, then three lighting reads and a final end, in exactly this order.
  const std::vector<std::uint8_t> expected{
      kCmdReadInformation, kCmdBeginTransfer, kCmdBeginTransfer, kCmdWriteColours,
      kCmdWriteColours,    kCmdWriteColours,  kCmdWriteColours,  kCmdWriteColours,
      kCmdWriteColours,    kCmdWriteColours,  kCmdEndTransfer,   kCmdReadLighting,
      kCmdReadLighting,    kCmdReadLighting,  kCmdEndTransfer};
  EXPECT_EQ(SentCommands(mark), expected);
  // With no colour file, slot 0 takes the default name "0".
  EXPECT_EQ(view.slot_names[0], u"0");  // no colour file yet: the default name
}

TEST_F(LightingPanel, WithoutModeTwentyConnectSendsNoColours) {
  // With only modes 6 and 18 offered, no colours are sent and the mode list holds two entries.
  SetModeList({6, 18});
  const std::size_t mark = SentSoFar();
  logic.LoadOnConnect(0);
  const std::vector<std::uint8_t> sent = SentCommands(mark);
  EXPECT_EQ(std::count(sent.begin(), sent.end(), device::kCmdWriteColours), 0);
  EXPECT_EQ(view.entries.size(), 2u);
}

TEST_F(LightingPanel, TheKeyboardsActiveProfileIsShownAndEdited) {
  // The block edited is the one LoadOnConnect was given: profile 2's brightness is byte 2 * 42 + 1
  // = 85, and moving the slider to 4 changes that byte alone.
  SetLightingField(2, 1, 2);
  logic.LoadOnConnect(2);
  EXPECT_EQ(view.slider[IDC_BRIGHTNESS_SLIDER].first, 2);
  const std::vector<std::uint8_t> before = Area(sim::Area::Lighting);
  logic.OnSlider(IDC_BRIGHTNESS_SLIDER, 4);
  std::vector<std::uint8_t> expected = before;
  expected[85] = 4;
  EXPECT_EQ(Area(sim::Area::Lighting), expected);
  EXPECT_EQ(view.slider[IDC_BRIGHTNESS_SLIDER], (std::pair<int, std::u16string>{4, u"4.bmp"}));
}

TEST_F(LightingPanel, AProfileButtonShowsThatProfilesBlockAndSwitchesTheLightOff) {
  std::ofstream(folder.Path() / "UserDengColor_1.userd") << "[MODENAME]\n0=Second\n";
  SetLightingField(1, 0, 20);
  SetLightingField(1, 1, 3);   // brightness
  SetLightingField(1, 15, 2);  // report rate
  ConnectInMode(4);
  ASSERT_TRUE(logic.LightSwitchOn());
  const std::vector<std::uint8_t> lighting_before = Area(sim::Area::Lighting);
  const std::size_t mark = SentSoFar();

  // Connected in profile 0, ShowProfile(1) shows profile 1's block and colour file, sends profile
  // 1's colour slot but writes no lighting, and turns the light off on screen and in the stored
  // setting.
  logic.ShowProfile(1);
  EXPECT_EQ(view.slider[IDC_BRIGHTNESS_SLIDER].first, 3);
  EXPECT_EQ(view.report, 2);
  EXPECT_EQ(view.entries[static_cast<std::size_t>(view.mode_selection)].mode, 20);
  EXPECT_EQ(view.slot_names[0], u"Second");
  // Profile 1's slot went to the keyboard; nothing of the lighting was written.
  const std::vector<std::uint8_t> sent = SentCommands(mark);
  EXPECT_GT(std::count(sent.begin(), sent.end(), device::kCmdWriteColours), 0);
  EXPECT_EQ(std::count(sent.begin(), sent.end(), device::kCmdWriteLighting), 0);
  EXPECT_EQ(Area(sim::Area::Lighting), lighting_before);
  // The light is off, in the panel and in the setting.
  EXPECT_FALSE(logic.LightSwitchOn());
  EXPECT_FALSE(parts.light_switch.Read());
  EXPECT_EQ(view.image[IDC_LIGHT_SWITCH], u"dengup.bmp");
  EXPECT_TRUE(view.VisibleSwitched().empty());

  // Edits now go to profile 1's block.
  logic.OnSlider(IDC_BRIGHTNESS_SLIDER, 5);
  std::vector<std::uint8_t> expected = lighting_before;
  // Profile 1's brightness is byte 42 + 1.
  expected[42 + 1] = 5;
  EXPECT_EQ(Area(sim::Area::Lighting), expected);
}

TEST_F(LightingPanel, AProfileBeyondTheKeyboardsIsNotShown) {
  SetLightingField(0, 1, 2);
  ConnectInMode(4);
  const std::size_t mark = SentSoFar();
  // Profiles 3 and -1 are ignored: nothing is sent, brightness still shows 2 and the switch stays
  // on.
  logic.ShowProfile(3);
  logic.ShowProfile(-1);
  EXPECT_TRUE(SentCommands(mark).empty());
  EXPECT_EQ(view.slider[IDC_BRIGHTNESS_SLIDER].first, 2);
  EXPECT_TRUE(logic.LightSwitchOn());
}

TEST_F(LightingPanel, SpeedSliderShowsItsPictureAndWritesTheReversedValue) {
  ConnectInMode(4);
  // Slider 0 writes 5 - 0 = 5 and shows "6.bmp", matching slider 4 with value 1 and "10.bmp".
  logic.OnSlider(IDC_SPEED_SLIDER, 0);
  EXPECT_EQ(Area(sim::Area::Lighting)[2], 5);
  EXPECT_EQ(view.slider[IDC_SPEED_SLIDER], (std::pair<int, std::u16string>{0, u"6.bmp"}));
}

// ---- restore defaults ----------------------------------------------------------------------------

TEST_F(LightingPanel, RestoreWritesTheDefaultBlockAndCopiesTheTemplate) {
  // Profile 3's colour file serves as the template that restore copies over profile 1's file.
  const std::string template_text = "[MODENAME]\n0=Gradient\n[Mode0]\n64=0,255,0,0\n";
  std::ofstream(folder.Path() / "UserDengColor_3.userd") << template_text;
  std::ofstream(folder.Path() / "UserDengColor_1.userd") << "[MODENAME]\n0=Mine\n";
  SetLightingField(1, 0, 7);
  SetLightingField(1, 1, 1);
  ConnectInMode(7, 1);
  // Restore works on the connected profile 1: its 35-byte default block replaces bytes 42 to 76,
  // the template is copied byte for byte, and the panel reloads with the template's slot name,
  // mode 18, brightness 5 and the red choice.
  logic.RestoreDefaults();

  const std::vector<std::uint8_t> lighting = Area(sim::Area::Lighting);
  const std::vector<std::uint8_t> block(lighting.begin() + 42, lighting.begin() + 42 + 35);
  const auto defaults = lighting::DefaultBlock();
  EXPECT_EQ(block, std::vector<std::uint8_t>(defaults.begin(), defaults.end()));
  std::ifstream copied(folder.Path() / "UserDengColor_1.userd");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copied), {}), template_text);
  EXPECT_EQ(view.slot_names[0], u"Gradient");
  EXPECT_EQ(view.entries[static_cast<std::size_t>(view.mode_selection)].mode, 18);
  EXPECT_EQ(view.slider[IDC_BRIGHTNESS_SLIDER].first, 5);
  EXPECT_EQ(view.image[IDC_CHOICE_RED], u"hongok.bmp");
}

TEST_F(LightingPanel, RestoreWithoutModeEighteenOfferedSelectsNothingButStillWritesTheBlock) {
  // When mode 18 is not offered, the mode list selects nothing (-1), yet byte 0 is still written
  // as 18.
  SetModeList({6, 7});
  SetLightingField(0, 0, 7);
  logic.LoadOnConnect(0);
  logic.RestoreDefaults();
  EXPECT_EQ(view.mode_selection, -1);
  EXPECT_EQ(Area(sim::Area::Lighting)[0], 18);
}

// ---- the handlers' fields and pictures ----------------------------------------------------------

struct HandlerCase {
  const char* what;
  int mode;
  std::size_t field;    // of the lighting block
  std::uint8_t before;  // the keyboard's byte before the change
  // The handler under test, run on the logic.
  std::function<void(LightingPanelLogic&)> act;
  // The byte expected at the field afterwards.
  std::uint8_t written;
  std::map<int, std::u16string> images;  // what the panel's images show afterwards
  int report;                            // the pressed report-rate button afterwards, -1: not asked
};

// Each case seeds its field and reconnects in profile 1, so earlier cases do not matter; only byte
// 42 + field may change, the images must show the new value, and no message may appear.
TEST_F(LightingPanel, EachHandlerWritesItsFieldOfTheShownProfileAndShowsIt) {
  // Offsets and values of the lighting block: direction 3 (0xFF first, 0 second), colour
  // choice 8 (0 red, 1 yellow, 2 green, 3 blue), report rate 15.
  const HandlerCase cases[] = {
      {"direction first in mode 12", 12, 3, 0x00, [](auto& l) { l.OnDirection(true); }, 0xFF,
       {{IDC_DIRECTION_FIRST, u"updown.bmp"}, {IDC_DIRECTION_SECOND, u"downup.bmp"}}, -1},
      {"direction second in mode 12", 12, 3, 0xFF, [](auto& l) { l.OnDirection(false); }, 0x00,
       {{IDC_DIRECTION_FIRST, u"upup.bmp"}, {IDC_DIRECTION_SECOND, u"downdown.bmp"}}, -1},
      {"direction first in mode 2", 2, 3, 0x00, [](auto& l) { l.OnDirection(true); }, 0xFF,
       {{IDC_DIRECTION_FIRST, u"leftdown.bmp"}, {IDC_DIRECTION_SECOND, u"rightup.bmp"}}, -1},
      {"green", 17, 8, 0, [](auto& l) { l.OnColourChoice(2); }, 2,
       {{IDC_CHOICE_RED, u"hong.bmp"}, {IDC_CHOICE_YELLOW, u"huang.bmp"},
        {IDC_CHOICE_GREEN, u"lvok.bmp"}, {IDC_CHOICE_BLUE, u"lan.bmp"}}, -1},
      {"yellow", 17, 8, 3, [](auto& l) { l.OnColourChoice(1); }, 1,
       {{IDC_CHOICE_RED, u"hong.bmp"}, {IDC_CHOICE_YELLOW, u"huangok.bmp"},
        {IDC_CHOICE_GREEN, u"lv.bmp"}, {IDC_CHOICE_BLUE, u"lan.bmp"}}, -1},
      {"report rate 4th button", 4, 15, 1, [](auto& l) { l.OnReportRate(3); }, 3, {}, 3},
      {"report rate 1st button", 4, 15, 2, [](auto& l) { l.OnReportRate(0); }, 0, {}, 0},
  };
  for (const HandlerCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetLightingField(1, c.field, c.before);
    ConnectInMode(c.mode, 1);
    const std::vector<std::uint8_t> before = Area(sim::Area::Lighting);

    c.act(logic);

    std::vector<std::uint8_t> expected = before;
    expected[42 + c.field] = c.written;
    EXPECT_EQ(Area(sim::Area::Lighting), expected);
    for (const auto& [id, image] : c.images) {
      EXPECT_EQ(view.image[id], image) << "control " << id;
    }
    // A report of -1 skips this check.
    if (c.report >= 0) EXPECT_EQ(view.report, c.report);
    EXPECT_TRUE(view.messages.empty());
  }
}

TEST_F(LightingPanel, ToolIsKeptInTheActiveSlotOfTheShownProfileAndShown) {
  // Slot 3 is active in profile 1; OnTool stores the tool under Mode3 in that profile's file
  // alone, swaps the two tool pictures and sends nothing to the keyboard.
  std::ofstream(folder.Path() / "UserDengColor_1.userd") << "[PRESENTMODE]\nmode=3\n";
  ConnectInMode(20, 1);
  const std::size_t mark = SentSoFar();

  logic.OnTool(1);
  EXPECT_EQ(view.image[IDC_TOOL_0], u"user1up.bmp");
  EXPECT_EQ(view.image[IDC_TOOL_1], u"user2down.bmp");
  EXPECT_EQ(ColourFileValue(1, u"Mode3", u"tool"), u"1");
  EXPECT_EQ(ColourFileValue(1, u"Mode0", u"tool"), u"");
  EXPECT_EQ(ColourFileValue(0, u"Mode3", u"tool"), u"");

  logic.OnTool(0);
  EXPECT_EQ(view.image[IDC_TOOL_0], u"user1down.bmp");
  EXPECT_EQ(view.image[IDC_TOOL_1], u"user2up.bmp");
  EXPECT_EQ(ColourFileValue(1, u"Mode3", u"tool"), u"0");
  EXPECT_TRUE(SentCommands(mark).empty()) << "the tool is the program's, not the keyboard's";
}

TEST_F(LightingPanel, SlotsSelectAndRenameInTheShownProfileEvenFromASlotBeyondTheList) {
  // The file names slot 12 active: no combo entry stands for it.
  std::ofstream(folder.Path() / "UserDengColor_2.userd")
      << "[PRESENTMODE]\nmode=12\n[MODENAME]\n0=Zero\n4=Four\n"
      << "[Mode4]\n64=0,0,255,0\n";
  // Connecting selects slot 12 though the combo has only ten entries.
  ConnectInMode(20, 2);
  EXPECT_EQ(view.slot_selection, 12);
  EXPECT_EQ(view.slot_names[0], u"Zero");

  // Renaming slot 12 writes its name to the file and changes no combo entry; the recording view
  // fails any call for a slot beyond 9.
  logic.OnSlotRenamed(u"Night");
  EXPECT_EQ(ColourFileValue(2, u"MODENAME", u"12"), u"Night");
  EXPECT_EQ(view.slot_names[0], u"Zero");
  EXPECT_EQ(view.slot_names[4], u"Four");
  EXPECT_EQ(ColourFileValue(2, u"MODENAME", u"0"), u"Zero");

  // Selecting slot 4 stores it, selects it and sends its colours: LED 64 of profile 2 lands at 2 *
  // 512 + 64 * 3 = 1216.
  logic.OnSlotSelected(4);
  EXPECT_EQ(ColourFileValue(2, u"PRESENTMODE", u"mode"), u"4");
  EXPECT_EQ(view.slot_selection, 4);
  // Slot 4's colour of LED 64 went to profile 2's share of the per-key area (512 bytes each).
  const std::vector<std::uint8_t> colours = Area(sim::Area::Colours);
  EXPECT_EQ(std::vector<std::uint8_t>(colours.begin() + 1024 + 64 * 3, colours.begin() + 1024 + 64 * 3 + 3),
            (std::vector<std::uint8_t>{0, 0, 255}));

  // The rename now goes to slot 4, and slot 12's stored name stays.
  logic.OnSlotRenamed(u"Evening");
  EXPECT_EQ(view.slot_names[4], u"Evening");
  EXPECT_EQ(ColourFileValue(2, u"MODENAME", u"4"), u"Evening");
  EXPECT_EQ(ColourFileValue(2, u"MODENAME", u"12"), u"Night");

  logic.OnSlotSelected(10);  // no such entry
  EXPECT_EQ(ColourFileValue(2, u"PRESENTMODE", u"mode"), u"4");
  EXPECT_EQ(view.slot_selection, 4);
}

// ---- the progress picture ------------------------------------------------------------------------

TEST_F(LightingPanel, ProgressPictureShowsFromItsFirstFrameStepsThroughTenAndHides) {
  // Init leaves the progress picture hidden.
  logic.Init();
  EXPECT_FALSE(view.Visible(IDC_PROGRESS));

  logic.ShowProgress(true);
  EXPECT_TRUE(view.Visible(IDC_PROGRESS));
  EXPECT_EQ(view.image[IDC_PROGRESS], u"jdt1.bmp");
  const std::u16string frames[] = {u"jdt1.bmp", u"jdt2.bmp", u"jdt3.bmp", u"jdt4.bmp",
                                   u"jdt5.bmp", u"jdt6.bmp", u"jdt7.bmp", u"jdt8.bmp",
                                   u"jdt9.bmp", u"jdt10.bmp"};
  for (int frame = 0; frame < 10; ++frame) {
    // Frame f shows jdt(f + 1): frame 0 is jdt1.bmp and frame 9 is jdt10.bmp.
    logic.ShowProgressFrame(frame);
    EXPECT_EQ(view.image[IDC_PROGRESS], frames[frame]) << "frame " << frame;
  }
  logic.ShowProgress(false);
  EXPECT_FALSE(view.Visible(IDC_PROGRESS));

  // The next Apply starts from the first frame again, whatever frame the last one ended on.
  logic.ShowProgress(true);
  EXPECT_EQ(view.image[IDC_PROGRESS], u"jdt1.bmp");
  EXPECT_TRUE(view.Visible(IDC_PROGRESS));
}

// ---- the light switch without the keyboard ---------------------------------------------------------

TEST_F(LightingPanel, SwitchOnWithTheKeyboardUnreachableAsksForTheKnownSceneAndShowsTheMode) {
  // Runs for a known profile 2 and for -1; each pass removes wskb.ini, so the switch starts off.
  for (const int known : {2, -1}) {
    SCOPED_TRACE(known);
    std::filesystem::remove(folder.Path() / "wskb.ini");
    SetLightingField(0, 0, 12);
    rig.library.SetAttached(1, false);
    logic.LoadOnConnect(0);
    ASSERT_FALSE(logic.LightSwitchOn());
    // From here the click runs without a reachable keyboard, and it must send nothing.
    rig.library.SetAttached(0, false);
    scenes.switched.clear();
    scenes.active = known;
    const std::size_t mark = SentSoFar();

    logic.OnLightSwitchClicked();

    // The services are still asked for the known profile, and the switch turns on, is stored and
    // shows mode 12's controls without any message.
    EXPECT_EQ(scenes.switched, (std::vector<int>{known}));
    EXPECT_TRUE(logic.LightSwitchOn());
    EXPECT_TRUE(parts.light_switch.Read());
    EXPECT_EQ(view.image[IDC_LIGHT_SWITCH], u"dengdown.bmp");
    EXPECT_EQ(view.VisibleSwitched(), With(Join({kSpeed, kDirection})));
    EXPECT_TRUE(SentCommands(mark).empty());
    EXPECT_TRUE(view.messages.empty());
  }
}

// ---- a keyboard that does not take a change ----------------------------------------------------------

struct RefusedCase {
  const char* what;
  int mode;
  std::function<void(LightingPanelLogic&)> act;
  // The control the change was made on shows the keyboard's value again.
  std::function<void(const RecordingPanel&)> shows_old;
};

// For both refusal statuses and every handler: one write-failed message, the lighting area, mode
// selection and visible controls unchanged, and the touched control redrawn from the keyboard's
// value; with the three refused requests used up, the same action then writes and adds no message.
TEST_F(LightingPanel, ARefusedChangeIsToldOnceAndThePanelShowsWhatTheKeyboardHolds) {
  const RefusedCase cases[] = {
      {"mode", 4, [this](auto&) { logic.OnModeSelected(parts.model.ComboIndexOfMode(7)); },
       [](const RecordingPanel& v) { EXPECT_EQ(v.image.at(IDC_DIRECTION_FIRST), u"leftdown.bmp"); }},
      {"brightness", 1, [](auto& l) { l.OnSlider(IDC_BRIGHTNESS_SLIDER, 5); },
       [](const RecordingPanel& v) {
         EXPECT_EQ(v.slider.at(IDC_BRIGHTNESS_SLIDER), (std::pair<int, std::u16string>{2, u"2.bmp"}));
       }},
      {"speed", 1, [](auto& l) { l.OnSlider(IDC_SPEED_SLIDER, 0); },
       [](const RecordingPanel& v) {
         EXPECT_EQ(v.slider.at(IDC_SPEED_SLIDER), (std::pair<int, std::u16string>{4, u"10.bmp"}));
       }},
      {"direction", 1, [](auto& l) { l.OnDirection(false); },
       [](const RecordingPanel& v) {
         EXPECT_EQ(v.image.at(IDC_DIRECTION_FIRST), u"leftdown.bmp");
         EXPECT_EQ(v.image.at(IDC_DIRECTION_SECOND), u"rightup.bmp");
       }},
      {"colour", 1, [](auto& l) { l.OnColourButton(IDC_COLOUR_B_BUTTON, MakeColour(0, 0, 255)); },
       [](const RecordingPanel& v) {
         EXPECT_EQ(v.colour_button.at(IDC_COLOUR_B_BUTTON), MakeColour(0x40, 0x41, 0x42));
         EXPECT_EQ(v.image.at(IDC_MULTI_B_TOGGLE), u"sjsdown.bmp");
       }},
      {"multicolour", 1, [](auto& l) { l.OnMulticolourToggle(); },
       [](const RecordingPanel& v) { EXPECT_EQ(v.image.at(IDC_MULTI_B_TOGGLE), u"sjsdown.bmp"); }},
      {"colour choice", 17, [](auto& l) { l.OnColourChoice(3); },
       [](const RecordingPanel& v) {
         EXPECT_EQ(v.image.at(IDC_CHOICE_YELLOW), u"huangok.bmp");
         EXPECT_EQ(v.image.at(IDC_CHOICE_BLUE), u"lan.bmp");
       }},
      {"report rate", 1, [](auto& l) { l.OnReportRate(0); },
       [](const RecordingPanel& v) { EXPECT_EQ(v.report, 2); }},
  };
  for (const sim::Fault fault : {sim::Fault::StatusFF, sim::Fault::StatusFE}) {
    for (const RefusedCase& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.what << (fault == sim::Fault::StatusFF ? " FF" : " FE"));
      // Brightness 2, speed 1 (slider 4), direction first, multicolour on, colour 40 41 42,
      // colour choice yellow, report rate 2.
      const std::uint8_t block[] = {0, 2, 1, 0xFF, 1, 0x40, 0x41, 0x42, 1};
      // Byte 0 is left out, since ConnectInMode writes the case's mode there.
      for (std::size_t i = 1; i < std::size(block); ++i) SetLightingField(0, i, block[i]);
      SetLightingField(0, 15, 2);
      ConnectInMode(c.mode);
      view.messages.clear();
      const std::vector<std::uint8_t> before = Area(sim::Area::Lighting);
      // Taken after connecting, so only the refused change is compared.
      const int shown_entry = view.mode_selection;
      const std::set<int> shown_controls = view.VisibleSwitched();
      // Three refused requests make one refused command, so only the first act fails.
      Refuse(fault);

      c.act(logic);

      EXPECT_EQ(view.messages, (std::vector<std::string>{"<KEYBOARD_WRITE_FAILED>"}));
      EXPECT_EQ(Area(sim::Area::Lighting), before);
      EXPECT_EQ(view.mode_selection, shown_entry);
      EXPECT_EQ(view.VisibleSwitched(), shown_controls);
      c.shows_old(view);

      // The keyboard takes changes again: the next one is written, with nothing to tell.
      c.act(logic);
      EXPECT_NE(Area(sim::Area::Lighting), before);
      EXPECT_EQ(view.messages.size(), 1u);
    }
  }
}

TEST_F(LightingPanel, APaintedKeyTheKeyboardRefusesIsToldAndKeepsItsColour) {
  // The file gives slot 0 of profile 0 green as its paint colour and an entry for LED 64.
  std::ofstream(folder.Path() / "UserDengColor_0.userd")
      << "[Mode0]\ncolor=0,255,0\n64=0,0,255,0\n";
  const keys::KeyButton key = keys::KeyButtonTable()[5];
  ConnectInMode(20);
  // A refused paint keeps the shown and the stored key colour; the next click paints green, the
  // key's second byte becoming 255.
  const Colour shown = view.key_colour[key.control_id];
  const std::vector<std::uint8_t> before = Area(sim::Area::Colours);
  Refuse(sim::Fault::StatusFE);

  EXPECT_TRUE(logic.OnKeyClick(key.control_id));

  EXPECT_EQ(view.messages, (std::vector<std::string>{"<KEYBOARD_WRITE_FAILED>"}));
  EXPECT_EQ(view.key_colour[key.control_id], shown);
  EXPECT_EQ(Area(sim::Area::Colours), before);

  EXPECT_TRUE(logic.OnKeyClick(key.control_id));
  EXPECT_EQ(view.key_colour[key.control_id], MakeColour(0, 255, 0));
  EXPECT_EQ(Area(sim::Area::Colours)[key.led * 3u + 1], 255);
  EXPECT_EQ(view.messages.size(), 1u);
}

TEST_F(LightingPanel, ABaseColourTheKeyboardRefusesIsToldAndNothingChanges) {
  // The file sets green as the base colour; after the refusal it must remain on the button, on the
  // keys, in the keyboard and in the file.
  std::ofstream(folder.Path() / "UserDengColor_0.userd")
      << "[Mode0]\njcolor=0,255,0\n64=0,255,0,1\n";
  ConnectInMode(20);
  const std::map<int, Colour> keys_before = view.key_colour;
  const std::vector<std::uint8_t> before = Area(sim::Area::Colours);
  Refuse(sim::Fault::StatusFF);

  logic.OnColourButton(IDC_BASE_BUTTON, MakeColour(9, 9, 9));

  EXPECT_EQ(view.messages, (std::vector<std::string>{"<KEYBOARD_WRITE_FAILED>"}));
  EXPECT_EQ(view.colour_button[IDC_BASE_BUTTON], MakeColour(0, 255, 0));
  EXPECT_EQ(view.key_colour, keys_before);
  EXPECT_EQ(Area(sim::Area::Colours), before);
  EXPECT_EQ(ColourFileValue(0, u"Mode0", u"jcolor"), u"0,255,0");
}

TEST_F(LightingPanel, ChangesRefusedWhileTheMessageIsUpAddNoSecondMessage) {
  SetLightingField(0, 1, 2);
  ConnectInMode(4);
  // Six refused requests cover two commands: the first move and the one run while the message is
  // up.
  Refuse(sim::Fault::StatusFF, 6);  // this move and the next
  // Slider moves queued behind the first reach the window while its message is up.
  int moves = 0;
  // Only the first message runs a move, so the test ends after one nested move.
  view.while_message = [&] {
    if (moves++ == 0) logic.OnSlider(IDC_BRIGHTNESS_SLIDER, 4);
  };

  logic.OnSlider(IDC_BRIGHTNESS_SLIDER, 5);

  EXPECT_EQ(moves, 1);
  EXPECT_EQ(view.messages.size(), 1u);
  // Both moves were refused, so byte 1 and the slider keep brightness 2.
  EXPECT_EQ(Area(sim::Area::Lighting)[1], 2);
  EXPECT_EQ(view.slider[IDC_BRIGHTNESS_SLIDER].first, 2);
}

}  // namespace
}  // namespace vendrel::app
