// The key table: names, key-picker list, usages both ways, modifiers, virtual-key and hook codes,
// key buttons and LEDs.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "keys/key_button_ids.h"
#include "keys/key_table.h"
#include "texts/text_table.h"

namespace vendrel::keys {
namespace {

using texts::TextKey;
using texts::TextTable;

// Codes below 0x100 keep their value as slot. Codes 0x100-0x17F fold to 0x80 plus their low byte:
// 0x145 gives 0x80 + 0x45 = 0xC5. Unfold reverses this only for codes that are in use.
TEST(KeyFoldTest, FoldAndUnfoldAreInverseOnUsedCodes) {
  const struct {
    KeyCode code;
    KeySlot slot;
  } cases[] = {{0x001, 0x01}, {0x07E, 0x7E}, {0x100, 0x80}, {0x145, 0xC5}, {0x17F, 0xFF}};
  for (const auto& c : cases) {
    EXPECT_EQ(Fold(c.code), c.slot) << std::hex << c.code;
    EXPECT_EQ(Unfold(c.slot), c.code) << std::hex << c.code;
  }
}

// Unknown codes are written as at least three lowercase hex digits, so 0x05A gives "05a". 0x180
// folds to slot 0x00, which has no name. 0x1301 keeps all four digits.
TEST(KeyNameTest, NamesAndUnknownKeyFallback) {
  TextTable texts;
  texts.Set(TextKey::MEDIA_PALYER_1, u"Player");
  const struct {
    KeyCode code;
    std::u16string name;
  } cases[] = {
      {0x001, u"Esc"},
      {0x036, u"Right hand Shift"},
      {0x136, u"Right Shift"},
      {0x148, u"\u2191"},
      {0x02B, u"\\"},
      {0x16D, u"Player"},                 // media rows take the language text
      {0x000, u"Unknown Key: 000"},
      {0x05A, u"Unknown Key: 05a"},
      {0x180, u"Unknown Key: 180"},      // folds onto the empty slot 0x00
      {0x1301, u"Unknown Key: 1301"},    // wider than three digits is not cut
  };
  for (const auto& c : cases) EXPECT_EQ(KeyName(c.code, texts), c.name) << std::hex << c.code;
}

TEST(KeyNameTest, EmptyMediaTextFallsBackToUnknownKey) {
  TextTable texts;
  // An empty media text counts as no name, so the code falls back to the unknown-key form instead
  // of showing "".
  texts.Set(TextKey::MEDIA_CALC_17, u"");
  EXPECT_EQ(KeyName(0x121, texts), u"Unknown Key: 121");
}

TEST(KeyNameTest, HostileUnknownKeyFormatIsShownUnformatted) {
  TextTable texts;
  // The UNKNOWN_KEY text is used as the format. "%s%s%s%n" comes back literally. "%04X" is filled
  // with the code, giving 005A in upper case.
  texts.Set(TextKey::UNKNOWN_KEY, u"%s%s%s%n");
  EXPECT_EQ(KeyName(0x05A, texts), u"%s%s%s%n");
  texts.Set(TextKey::UNKNOWN_KEY, u"Taste %04X?");
  EXPECT_EQ(KeyName(0x05A, texts), u"Taste 005A?");
}

TEST(KeyNameTest, BufferVariantCutsAndTerminates) {
  TextTable texts;
  const struct {
    std::size_t capacity;
    std::u16string expected;
  } cases[] = {{260, u"Backspace"}, {10, u"Backspace"}, {5, u"Back"}, {1, u""}};
  for (const auto& c : cases) {
    // One extra '#' past capacity shows whether the call writes at buffer[capacity].
    std::vector<char16_t> buffer(c.capacity + 1, u'#');
    const std::size_t n = KeyName(0x00E, texts, buffer.data(), c.capacity);
    EXPECT_EQ(std::u16string(buffer.data(), n), c.expected) << c.capacity;
    EXPECT_EQ(buffer[n], u'\0') << c.capacity;
    EXPECT_EQ(buffer[c.capacity], u'#') << "wrote past capacity " << c.capacity;
  }
  char16_t untouched = u'#';
  // With capacity 0 nothing is written, not even a terminator.
  EXPECT_EQ(KeyName(0x00E, texts, &untouched, 0), 0u);
  EXPECT_EQ(untouched, u'#');
}

TEST(KeyListTest, ListPositionsNamesAndCodes) {
  TextTable texts;
  const struct {
    std::uint16_t list_code;
    std::u16string name;
    KeyCode code;
  } cases[] = {
      {0x00, u"A", 0x01E},  {0x19, u"Z", 0x02C},      {0x42, u"Break", 0x146},
      {0x67, u"Right hand Shift", 0x036},             {0x69, u"Right hand Win", 0x15C},
      {0x6A, u"", 0},       {0x8001, u"Power", 0x15E}, {0xFFFF, u"", 0x000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ListName(c.list_code, texts), c.name) << std::hex << c.list_code;
    EXPECT_EQ(ListKeyCode(c.list_code), c.code) << std::hex << c.list_code;
  }
  EXPECT_EQ(ListCodeOf(0x136), 0x67);
  // Both right-Shift rows, 0x136 and 0x036, map to position 0x67. A key with no position gives
  // kListCodeEmpty.
  EXPECT_EQ(ListCodeOf(0x036), 0x67);
  EXPECT_EQ(ListCodeOf(0x055), kListCodeEmpty);
}

TEST(KeyListTest, EveryPickerPositionHasADistinctKey) {
  const auto list = KeyList();
  std::set<KeyCode> keys;
  for (std::uint16_t n = 0; n < kKeyListSize; ++n) {
    const KeyCode k = list[n];
    EXPECT_NE(k, 0) << "list position " << n << " has no key";
    // Every position's key must map back to that same position, and the set size shows that no key
    // is offered twice.
    EXPECT_EQ(ListCodeOf(k), n);
    keys.insert(k);
  }
  EXPECT_EQ(keys.size(), kKeyListSize);
  EXPECT_EQ(list[0x67], 0x036) << "right Shift is offered as 0x036";
  EXPECT_EQ(list[0x1A], 0x002);
  EXPECT_EQ(list[0x41], 0x045);
}

TEST(KeyUsageTest, UsageOfKey) {
  const struct {
    KeyCode code;
    HidUsage usage;
  } cases[] = {
      {0x01E, {kPageKeyboard, 0x04}}, {0x130, {kPageConsumer, 0x00E9}},
      {0x15F, {kPageGenericDesktop, 0x82}}, {0x054, {0, 0}},
      {0x174, {kPageConsumer, 0x0000}},  // consumer entry 18 is zero
      {0x072, {kPageKeyboard, 0x90}},     {0x16E, {0, 0}},
      {0x000, {0, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(KeyUsage(c.code), c.usage) << std::hex << c.code;
}

// When several keys share a usage, the key with the lowest folded slot wins. Keyboard 0x48 gives
// 0x045 (slot 0x45) over 0x146 (slot 0xC6). Usage 0x104 and page 0x09 give 0.
TEST(KeyUsageTest, KeyOfUsageTakesLowestSlot) {
  const struct {
    std::uint16_t page;
    std::uint16_t usage;
    KeyCode code;
  } cases[] = {
      {kPageConsumer, 0x00B5, 0x119}, {kPageKeyboard, 0x46, 0x137}, {kPageKeyboard, 0x73, 0},
      {kPageKeyboard, 0x48, 0x045},   // Pause, not Break
      {kPageKeyboard, 0xE5, 0x036},   // not 0x136
      {kPageKeyboard, 0x00, 0},       {kPageKeyboard, 0x104, 0},  // wider than a usage byte
      {kPageGenericDesktop, 0x81, 0x15E}, {kPageGenericDesktop, 0x02, 0},
      // Consumer usage 0 finds entry 18 (0xD2): the keys whose consumer entry is zero decode
      // back to the first of them, as the macro image needs.
      {kPageConsumer, 0x0000, 0x174},
      {kPageConsumer, 0x00E9, 0x130}, {0x09, 0x01, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UsageKey(c.page, c.usage), c.code) << std::hex << c.page << "/" << c.usage;
  }
}

TEST(KeyUsageTest, EveryKeyboardUsageMapsBackToAKeyWithThatUsage) {
  // Slots with no usage, or with consumer usage 0, are skipped. Every other slot's usage must lead
  // back to a key with the same usage at the same or a lower slot.
  for (unsigned slot = 0; slot < 256; ++slot) {
    const KeyCode code = Unfold(static_cast<KeySlot>(slot));
    const HidUsage u = KeyUsage(code);
    if (u.page == 0 || (u.page == kPageConsumer && u.usage == 0)) continue;
    const KeyCode back = UsageKey(u.page, u.usage);
    EXPECT_EQ(KeyUsage(back), u) << std::hex << code;
    EXPECT_LE(Fold(back), Fold(code)) << std::hex << code;
  }
}

// For several bits, the lowest set bit picks the key: 0x30 has 0x10 and 0x20, and 0x10 gives
// 0x11D. Bits 0x00 give 0.
TEST(ModifierTest, LowestBitWinsAndBitsRoundTrip) {
  const struct {
    std::uint8_t bits;
    KeyCode code;
  } cases[] = {{0x01, 0x01D}, {0x02, 0x02A}, {0x04, 0x038}, {0x08, 0x15B}, {0x10, 0x11D},
               {0x20, 0x036}, {0x40, 0x138}, {0x80, 0x15C}, {0x30, 0x11D}, {0x00, 0}};
  for (const auto& c : cases) EXPECT_EQ(ModifierKey(c.bits), c.code) << int(c.bits);
  // Every single bit must round-trip through ModifierKey and ModifierBit.
  for (unsigned bit = 1; bit < 0x100; bit <<= 1) {
    EXPECT_EQ(ModifierBit(ModifierKey(static_cast<std::uint8_t>(bit))), bit);
  }
  EXPECT_EQ(ModifierBit(0x136), 0);  // the second right-Shift row is not a modifier
  EXPECT_EQ(ModifierBit(0x01E), 0);
}

TEST(VirtualKeyTest, ChosenRowsForSharedAndMissingCodes) {
  const struct {
    std::uint8_t vk;
    KeyCode code;
  } cases[] = {{0x0D, 0x01C}, {0x10, 0x02A}, {0x11, 0x01D}, {0x12, 0x038}, {0x2C, 0x137},
               {0xA1, 0x036}, {0x01, 0},     {0x02, 0},     {0x04, 0},     {0x0C, 0},
               {0xFF, 0},     {0x41, 0x01E}, {0x24, 0x147}, {0x03, 0x146}, {0x13, 0x045},
               {0x67, 0x047}, {0x07, 0}};
  for (const auto& c : cases) EXPECT_EQ(VirtualKeyCode(c.vk), c.code) << std::hex << int(c.vk);
}

// Builds the hook's lparam with the scan code in bits 16-23 and the extended flag in bit 24.
std::uint32_t HookParam(unsigned scan, bool extended) {
  return (scan << 16) | (extended ? (1u << 24) : 0u);
}

// The extended flag adds 0x100 to the scan code, so 0x36 gives 0x136 and VK 0x24 gives 0x047 or
// 0x147. A zero or mismatching scan code falls back to the VK's row. VK 0xFF uses the scan code as
// is.
TEST(HookKeyTest, KeystrokesFromTheHook) {
  const struct {
    const char* what;
    std::uint32_t vk;
    std::uint32_t lparam;
    KeyCode code;
  } cases[] = {
      {"right shift", 0xA1, HookParam(0x36, false), 0x036},
      {"right shift extended", 0xA1, HookParam(0x36, true), 0x136},
      {"plain letter", 0x41, HookParam(0x1E, false), 0x01E},
      {"keypad 7 with num lock off", 0x24, HookParam(0x47, false), 0x047},
      {"home key", 0x24, HookParam(0x47, true), 0x147},
      {"no scan code", 0x41, HookParam(0x00, false), 0x01E},
      {"vk 0xff gives scan code", 0xFF, HookParam(0x71, false), 0x071},
      {"injected key with foreign scan", 0x41, HookParam(0x10, false), 0x01E},
      {"generic shift vk with left scan", 0x10, HookParam(0x2A, false), 0x02A},
  };
  for (const auto& c : cases) EXPECT_EQ(HookKeyCode(c.vk, c.lparam), c.code) << c.what;
}

TEST(ReleaseOnlyTest, OnlyTheFourKeys) {
  std::set<KeyCode> found;
  // Every code from 0 through 0x17F is tried, so exactly these four codes are release-only.
  for (KeyCode code = 0; code < 0x180; ++code) {
    if (IsReleaseOnlyKey(code)) found.insert(code);
  }
  EXPECT_EQ(found, (std::set<KeyCode>{0x054, 0x071, 0x072, 0x137}));
}

TEST(KeyButtonTest, ButtonsLedsAndGKeys) {
  const auto buttons = KeyButtonTable();
  EXPECT_EQ(buttons[0].control_id, 1058);
  EXPECT_EQ(buttons[0].code, 0x01E);
  EXPECT_EQ(buttons[103].code, 0x04E);
  std::set<int> ids;
  std::set<std::uint8_t> leds;
  for (const auto& b : buttons) {
    ids.insert(b.control_id);
    leds.insert(b.led);
    EXPECT_LT(b.led, 126);
    // With an empty text table, unknown codes are named "Unknown Key: ...", so each button's key
    // must have a real name.
    EXPECT_NE(KeyName(b.code, TextTable{}).rfind(u"Unknown", 0), 0u) << b.control_id;
  }
  EXPECT_EQ(ids.size(), kKeyButtonCount);
  EXPECT_EQ(leds.size(), kKeyButtonCount);

  const struct {
    int id;
    std::uint8_t led;
  } cases[] = {{1022, 0x00}, {1111, 0x3E}, {1000, 0x7D}, {1143, 0x7D}, {1174, 0}, {9999, 0}};
  for (const auto& c : cases) EXPECT_EQ(LedIndexOf(c.id), c.led) << c.id;

  EXPECT_EQ(GKeyIndexOf(1000), std::optional<std::size_t>(0));
  EXPECT_EQ(GKeyIndexOf(1140), std::optional<std::size_t>(5));
  EXPECT_EQ(GKeyIndexOf(1143), std::optional<std::size_t>(8));
  // G-key ids are not contiguous: 1140 is index 5, while 1005 is no G key.
  EXPECT_EQ(GKeyIndexOf(1005), std::nullopt);
}

// The key table pairs each button id with a key; the id's name in keys/key_button_ids.h says
// which key that is, and the skin and the resource script go by the name.
TEST(KeyButtonTest, NamedIdsCarryTheKeysTheyName) {
  // ids are distinct, as checked above, so each entry keeps the single code of its button.
  std::map<int, KeyCode> key_of_id;
  for (const auto& b : KeyButtonTable()) key_of_id[b.control_id] = b.code;
  const struct {
    int id;
    KeyCode code;
  } cases[] = {
      {IDC_KEY_ESC, 0x001},          {IDC_KEY_DIGIT_1, 0x002},    {IDC_KEY_DIGIT_0, 0x00B},
      {IDC_KEY_Q, 0x010},            {IDC_KEY_P, 0x019},          {IDC_KEY_A, 0x01E},
      {IDC_KEY_L, 0x026},            {IDC_KEY_Z, 0x02C},          {IDC_KEY_M, 0x032},
      {IDC_KEY_GRAVE, 0x029},        {IDC_KEY_BACKSLASH, 0x02B},  {IDC_KEY_SPACE, 0x039},
      {IDC_KEY_F1, 0x03B},           {IDC_KEY_F4, 0x03E},         {IDC_KEY_F10, 0x044},
      {IDC_KEY_F11, 0x057},          {IDC_KEY_F12, 0x058},        {IDC_KEY_PAUSE, 0x045},
      {IDC_KEY_SCROLL_LOCK, 0x046},  {IDC_KEY_NUM_LOCK, 0x145},   {IDC_KEY_PRINT_SCREEN, 0x137},
      {IDC_KEY_NUM_7, 0x047},        {IDC_KEY_NUM_0, 0x052},      {IDC_KEY_NUM_DECIMAL, 0x053},
      {IDC_KEY_NUM_ENTER, 0x11C},    {IDC_KEY_NUM_DIVIDE, 0x135}, {IDC_KEY_NUM_MULTIPLY, 0x037},
      {IDC_KEY_LEFT_CTRL, 0x01D},    {IDC_KEY_RIGHT_CTRL, 0x11D}, {IDC_KEY_RIGHT_ALT, 0x138},
      {IDC_KEY_LEFT_WINDOWS, 0x15B}, {IDC_KEY_APPS, 0x15D},       {IDC_KEY_INSERT, 0x152},
      {IDC_KEY_UP, 0x148},           {IDC_KEY_LEFT, 0x14B},       {IDC_KEY_PAGE_DOWN, 0x151},
  };
  for (const auto& c : cases) {
    // ASSERT stops at the first missing id, so the at() call below never meets an absent key.
    ASSERT_EQ(key_of_id.count(c.id), 1u) << c.id;
    EXPECT_EQ(key_of_id.at(c.id), c.code) << c.id;
  }
  // D1..D6 and the spare carry no key; the G and Fn buttons are no key buttons.
  for (const int id : {IDC_KEY_D1, IDC_KEY_D6, IDC_KEY_SPARE, IDC_KEY_G1, IDC_KEY_G9, IDC_KEY_FN}) {
    // A count of 0 means no key-button row uses that id.
    EXPECT_EQ(key_of_id.count(id), 0u) << id;
  }
}

}  // namespace
}  // namespace vendrel::keys
