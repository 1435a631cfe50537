// The stock controls' colours: reading them from a skin file, and which of them a control or a
// list entry is drawn in for each state.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "control_logic/control_look.h"
#include "control_logic/control_palette.h"
#include "skin/control_palette_file.h"
#include "support/memory_ini_profile.h"

namespace vendrel::control_logic {
namespace {

// Checks the colour helpers the stock controls use. ParseColour reads "r,g,b" decimal or "#rrggbb"
// text into an Rgb, and Mix moves one colour towards another by a weight out of 255. FieldLook and
// EntryLook pick a fill, text and frame colour from a ControlPalette and a ControlState.
// ReadControlPalette is read from an in-memory profile, taking the CONTROLCOLOR section key by key
// and keeping DefaultControlPalette's colour for any key that is absent or does not parse. Most
// expected mixed colours are worked out from TestPalette's values.
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

// Each case pairs a text with the colour it must give; the hexadecimal form takes either letter
// case and the same surrounding blanks as the decimal form.
TEST(ParseColour, ReadsDecimalAndHexadecimalForms) {
  struct Case {
    const char16_t* text;
    Rgb colour;
  };
  const Case cases[] = {
      {u"34,211,238", {34, 211, 238}},
      {u" 34 , 211 ,238\t", {34, 211, 238}},  // blanks around the numbers
      {u"0,0,0", {0, 0, 0}},
      {u"255,255,255", {255, 255, 255}},
      {u"0000255,007,0", {255, 7, 0}},  // leading zeros do not count towards the limit
      {u"#22d3ee", {0x22, 0xd3, 0xee}},
      {u"#22D3EE", {0x22, 0xd3, 0xee}},
      {u"  #0e7490 ", {0x0e, 0x74, 0x90}},
  };
  for (const Case& c : cases) {
    const auto parsed = ParseColour(c.text);
    // The message narrows each UTF-16 unit to a char, which is enough to name the ASCII case that
    // failed.
    ASSERT_TRUE(parsed.has_value()) << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
    EXPECT_EQ(*parsed, c.colour);
  }
}

// Every text here must give no value. The range cases check the whole number against 0..255 before
// it is stored, so 65536 is refused instead of wrapping to 0, and an endless run of digits is
// refused instead of overflowing.
TEST(ParseColour, RefusesEverythingElseWithoutWrappingNumbers) {
  const char16_t* const cases[] = {
      u"",
      u"   ",
      u"256,0,0",                    // past a channel's range
      u"0,0,65536",                  // would wrap to 0 in 16 bits
      u"99999999999999999999999,0,0",  // would overflow any integer
      u"-1,0,0",
      u"+1,0,0",
      u"1,2",                        // too few
      u"1,2,3,4",                    // too many
      u"1,2,3,",
      u",1,2",
      u"1,,3",
      u"1 2,3,4",
      u"0x10,0,0",
      u"#12345",                     // too short
      u"#1234567",                   // too long
      u"#12345g",
      u"#",
      u"22d3ee",                     // hexadecimal needs its mark
      u"red",
  };
  for (const char16_t* text : cases) {
    EXPECT_FALSE(ParseColour(text).has_value())
        << std::string(text, text + std::char_traits<char16_t>::length(text));
  }
}

// The expected values fit from + (to - from) * weight / 255, rounded to nearest. Black to white at
// 128 gives 255 * 128 / 255 = 128, and 200 towards 100 at 128 gives 200 - 50.2, so 150.
TEST(Mix, MovesEachChannelTowardsTheTargetAndRounds) {
  struct Case {
    Rgb from;
    Rgb to;
    int weight;
    Rgb mixed;
  };
  const Case cases[] = {
      {kBlack, kWhite, 0, kBlack},
      {kBlack, kWhite, 255, kWhite},
      {kBlack, kWhite, 128, {128, 128, 128}},
      {{10, 200, 100}, {20, 100, 100}, 128, {15, 150, 100}},  // down as well as up
      {{0, 0, 0}, {1, 1, 1}, 128, {1, 1, 1}},                 // 0.502 rounds up
      {{0, 0, 0}, {1, 1, 1}, 127, {0, 0, 0}},                 // 0.498 rounds down
      {kBlack, kWhite, -40, kBlack},                          // weights outside 0..255 are held
      {kBlack, kWhite, 9999, kWhite},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Mix(c.from, c.to, c.weight), c.mixed) << c.weight;
  }
}

// Colours far apart, so that any mix-up of two of them shows.
ControlPalette TestPalette() {
  return ControlPalette{
      .background = {10, 10, 10},
      .field = {20, 20, 20},
      .text = {230, 230, 230},
      .text_dim = {120, 120, 120},
      .edge = {60, 60, 60},
      .accent = {0, 200, 250},
      .selection = {0, 100, 140},
  };
}

// The frame is the third colour. Hot gives a mix about halfway from edge to accent: 60 towards 0,
// 200 and 250 gives 30, 130 and 155. The disabled frame is edge 60 halfway to background 10, so
// 35, and being disabled overrides both focus and pointer.
TEST(FieldLook, ShowsFocusPointerAndDisabledState) {
  const ControlPalette p = TestPalette();
  struct Case {
    const char* name;
    ControlState state;
    ControlLook look;
  };
  const Case cases[] = {
      {"at rest", {}, {p.field, p.text, p.edge}},
      {"focused", {.focused = true}, {p.field, p.text, p.accent}},
      {"pointer over", {.hot = true}, {p.field, p.text, {30, 130, 155}}},
      {"focus wins over the pointer", {.focused = true, .hot = true}, {p.field, p.text, p.accent}},
      // disabled: on the background, dim text, a frame halfway between edge and background
      {"disabled", {.enabled = false}, {p.background, p.text_dim, {35, 35, 35}}},
      {"disabled shows no focus", {.enabled = false, .focused = true, .hot = true},
       {p.background, p.text_dim, {35, 35, 35}}},
  };
  for (const Case& c : cases) EXPECT_EQ(FieldLook(p, c.state), c.look) << c.name;
}

// The unfocused list's selection is field halfway to selection: 20 towards 0, 100 and 140 gives
// 10, 60 and 80. A hot row is field halfway to edge, 20 towards 60 giving 40. A disabled row drops
// the selection fill and keeps only the dim text.
TEST(EntryLook, SelectionTakesTheSelectionColourDimmedWithoutFocus) {
  const ControlPalette p = TestPalette();
  struct Case {
    const char* name;
    ControlState state;
    bool list_focused;
    ControlLook look;
  };
  const Case cases[] = {
      {"plain row", {}, true, {p.field, p.text, p.field}},
      {"selected", {.selected = true}, true, {p.selection, p.text, p.selection}},
      {"selected focus row", {.focused = true, .selected = true}, true,
       {p.selection, p.text, p.accent}},
      {"focus row not selected", {.focused = true}, true, {p.field, p.text, p.accent}},
      // list without focus: the selection at half strength, no focus frame
      {"selected, list unfocused", {.focused = true, .selected = true}, false,
       {{10, 60, 80}, p.text, {10, 60, 80}}},
      {"pointer over", {.hot = true}, true, {{40, 40, 40}, p.text, {40, 40, 40}}},
      {"disabled", {.enabled = false, .selected = true}, true, {p.field, p.text_dim, p.field}},
  };
  for (const Case& c : cases) EXPECT_EQ(EntryLook(p, c.state, c.list_focused), c.look) << c.name;
}

// Pins each default colour, so any change to the shipped defaults must be made here as well.
TEST(DefaultControlPalette, IsTheShippedSkinsColours) {
  const ControlPalette p = DefaultControlPalette();
  EXPECT_EQ(p.background, (Rgb{0x18, 0x1b, 0x22}));
  EXPECT_EQ(p.field, (Rgb{0x10, 0x12, 0x17}));
  EXPECT_EQ(p.text, (Rgb{0xe4, 0xe4, 0xe4}));
  EXPECT_EQ(p.text_dim, (Rgb{0x7d, 0x85, 0x96}));
  EXPECT_EQ(p.edge, (Rgb{0x3b, 0x42, 0x52}));
  EXPECT_EQ(p.accent, (Rgb{0x22, 0xd3, 0xee}));
  EXPECT_EQ(p.selection, (Rgb{0x0e, 0x74, 0x90}));
}

// Each case sets only ACCENT and TEXT, so the other five colours must stay at their defaults.
TEST(ReadControlPalette, TakesEachGoodEntryAndKeepsTheDefaultForTheRest) {
  struct Case {
    const char* name;
    std::u16string accent_value;  // empty: the key is absent
    std::optional<std::u16string> text_value;
    Rgb accent;
    Rgb text;
  };
  const ControlPalette d = DefaultControlPalette();
  const Case cases[] = {
      {"older skin without the keys", u"", std::nullopt, d.accent, d.text},
      {"both given", u"255,128,0", u"#102030", {255, 128, 0}, {0x10, 0x20, 0x30}},
      {"bad accent keeps its default only", u"300,0,0", u"1,2,3", d.accent, {1, 2, 3}},
      {"unreadable text", u"1,2,3", u"white", {1, 2, 3}, d.text},
  };
  for (const Case& c : cases) {
    testing::MemoryIniProfile ini;
    // An empty accent_value means the key is not written at all, which is how a skin without the
    // key reads.
    if (!c.accent_value.empty()) ini.values[{u"CONTROLCOLOR", u"ACCENT"}] = c.accent_value;
    if (c.text_value) ini.values[{u"CONTROLCOLOR", u"TEXT"}] = *c.text_value;
    ini.values[{u"BUTTONINFO", u"ACCENT"}] = u"9,9,9";  // another section's key is not read
    const skin::CIniFile file(ini, u"Skins\\Main.ini");
    const ControlPalette read = skin::ReadControlPalette(file);
    EXPECT_EQ(read.accent, c.accent) << c.name;
    EXPECT_EQ(read.text, c.text) << c.name;
    ControlPalette rest = read;  // nothing else moved
    // Overwriting the two tested colours with their defaults leaves a palette equal to the default
    // only if no other field was touched.
    rest.accent = d.accent;
    rest.text = d.text;
    EXPECT_EQ(rest, d) << c.name;
  }
}

// A distinct red value from 1 to 7 per key catches a key read into the wrong field.
TEST(ReadControlPalette, ReadsEveryKeyIntoItsOwnColour) {
  testing::MemoryIniProfile ini;
  const std::pair<const char16_t*, Rgb> entries[] = {
      {u"BACKGROUND", {1, 0, 0}}, {u"FIELD", {2, 0, 0}},  {u"TEXT", {3, 0, 0}},
      {u"TEXT_DIM", {4, 0, 0}},   {u"EDGE", {5, 0, 0}},   {u"ACCENT", {6, 0, 0}},
      {u"SELECTION", {7, 0, 0}},
  };
  for (const auto& [key, colour] : entries) {
    // Builds texts such as "3,0,0" from a single digit, which holds only because every red value
    // here is below 10.
    ini.values[{u"CONTROLCOLOR", key}] = std::u16string(1, char16_t(u'0' + colour.r)) + u",0,0";
  }
  const ControlPalette read = skin::ReadControlPalette(skin::CIniFile(ini, u"x.ini"));
  const ControlPalette expected{.background = {1, 0, 0}, .field = {2, 0, 0}, .text = {3, 0, 0},
                                .text_dim = {4, 0, 0},   .edge = {5, 0, 0},  .accent = {6, 0, 0},
                                .selection = {7, 0, 0}};
  EXPECT_EQ(read, expected);
}

}  // namespace
}  // namespace vendrel::control_logic
