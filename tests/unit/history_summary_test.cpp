// What a write changed, counted between the entry the history keeps and the settings written
// after it, and the small file that carries the count beside the entry.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "keys/profile_key_table.h"
#include "profiles/settings_file_codec.h"
#include "store/history_summary.h"
#include "store/key_store.h"

namespace vendrel::store {
namespace {

using keys::AssignmentType;
using keys::KeyAssignment;

// Only the name is set. Names tell otherwise equal macros apart.
macros::MacroRecord NamedMacro(const char16_t* name) {
  macros::MacroRecord record;
  record.name = name;
  return record;
}

void TwoMacros(profiles::SettingsContent& s) {
  s.macros.push_back(NamedMacro(u"one"));
  s.macros.push_back(NamedMacro(u"two"));
}

struct SummaryCase {
  const char* name;
  // Any change the case makes to after is compared against the shared before.
  std::function<void(profiles::SettingsContent&)> after;  // applied to a copy of the common "before"
  std::optional<int> profile;
  bool lighting;
  ChangeSummary expected;
};

class ChangeSummaryTest : public ::testing::TestWithParam<SummaryCase> {};

// Both sides share the default table, a LaunchProgram at block 1 record 10, its text at
// kRecordsPerBlock + 10 and two macros. The text cases count that slot as a key of profile 1.
TEST_P(ChangeSummaryTest, CountsWhatDiffers) {
  const SummaryCase& c = GetParam();
  profiles::SettingsContent before;
  profiles::SettingsContent after;
  for (profiles::SettingsContent* s : {&before, &after}) {
    profiles::MakeDefaultTable(s->table);
    s->table.At(1, 10) = KeyAssignment{AssignmentType::LaunchProgram, 0, 0, 0, 0};
    s->strings.Set(keys::kRecordsPerBlock + 10, u"notepad.exe");
    TwoMacros(*s);
  }
  c.after(after);
  // A nullopt profile counts every keyboard profile. The lighting flag passes into the summary
  // unchanged.
  EXPECT_EQ(SummarizeChange(before, after, c.profile, c.lighting), c.expected);
}

// Differs from the default at each record the cases change, so each set counts as one changed key.
const KeyAssignment kKeyA{AssignmentType::Key, 0, 0x04, 0, 0};

INSTANTIATE_TEST_SUITE_P(
    Pairs, ChangeSummaryTest,
    ::testing::Values(
        SummaryCase{"NothingChanged", [](profiles::SettingsContent&) {}, 0, false, {0, 0, 0, false}},
        SummaryCase{"ThreeKeysOfTheWrittenProfile",
                    [](profiles::SettingsContent& s) {
                      // Three records of profile 1, so three keys.
                      for (std::size_t r : {1u, 2u, 200u}) s.table.At(1, r) = kKeyA;
                    },
                    1, false, {1, 3, 0, false}},
        // Apply writes one profile: keys of the others are not what it changed.
        SummaryCase{"KeysOfAnotherProfileAreNotCountedForOne",
                    [](profiles::SettingsContent& s) { s.table.At(2, 5) = kKeyA; }, 1, false, {1, 0, 0, false}},
        SummaryCase{"AllProfilesCountEveryKeyboardProfile",
                    [](profiles::SettingsContent& s) {
                      // Changes in profiles 0 and 2 both count when the profile is nullopt: 1 + 2
                      // = 3.
                      s.table.At(0, 5) = kKeyA;
                      s.table.At(2, 5) = kKeyA;
                      s.table.At(2, 6) = kKeyA;
                    },
                    std::nullopt, false, {std::nullopt, 3, 0, false}},
        // Block 3 travels in files only; the keyboard has no such profile.
        SummaryCase{"TheFileOnlyBlockIsNoProfile",
                    [](profiles::SettingsContent& s) { s.table.At(3, 5) = kKeyA; }, std::nullopt, false,
                    {std::nullopt, 0, 0, false}},
        SummaryCase{"AChangedTextIsAChangedKey",
                    [](profiles::SettingsContent& s) { s.strings.Set(keys::kRecordsPerBlock + 10, u"calc.exe"); },
                    1, false, {1, 1, 0, false}},
        SummaryCase{"ARemovedTextIsAChangedKey",
                    [](profiles::SettingsContent& s) { s.strings.Clear(keys::kRecordsPerBlock + 10); }, 1, false,
                    {1, 1, 0, false}},
        SummaryCase{"AnEditedMacro", [](profiles::SettingsContent& s) { s.macros[1].cycles = 3; }, 0, false,
                    {0, 0, 1, false}},
        SummaryCase{"AddedMacros",
                    [](profiles::SettingsContent& s) {
                      s.macros.push_back(NamedMacro(u"three"));
                      s.macros.push_back(NamedMacro(u"four"));
                    },
                    0, false, {0, 0, 2, false}},
        SummaryCase{"RemovedMacros", [](profiles::SettingsContent& s) { s.macros.clear(); }, 0, false,
                    {0, 0, 2, false}},
        // Removing the first moves the second into its slot: both slots now hold another macro.
        SummaryCase{"TheFirstMacroRemoved",
                    [](profiles::SettingsContent& s) { s.macros.erase(s.macros.begin()); }, 0, false,
                    {0, 0, 2, false}},
        SummaryCase{"RestoreDefaultsWithLighting",
                    [](profiles::SettingsContent& s) {
                      // Record 10's assignment and its text both go, yet the expected count is one
                      // key. The other cleared records count nothing against the defaults.
                      for (std::size_t r = 0; r < keys::kRecordsPerBlock; ++r) {
                        s.table.At(1, r) = KeyAssignment{};
                      }
                      s.strings.Clear(keys::kRecordsPerBlock + 10);
                    },
                    1, true, {1, 1, 0, true}},
        SummaryCase{"AProfileOutsideTheKeyboardCountsAll",
                    [](profiles::SettingsContent& s) { s.table.At(2, 5) = kKeyA; }, 3, false,
                    {std::nullopt, 1, 0, false}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each summary survives encoding and decoding unchanged, the all-profiles one included.
TEST(ChangeSummaryFile, RoundTripsAndRefusesWhatIsNoSummary) {
  for (const ChangeSummary& s : {ChangeSummary{0, 3, 1, false}, ChangeSummary{2, 0, 0, true},
                                 ChangeSummary{std::nullopt, 41, 5, true}}) {
    const auto bytes = EncodeChangeSummary(s);
    EXPECT_EQ(DecodeChangeSummary(bytes.data(), bytes.size()), s);
  }
  // Fields as the file lays them: tag, profile (0xFF all), lighting, keys and macros u16 LE.
  const auto bytes = EncodeChangeSummary(ChangeSummary{std::nullopt, 0x0129, 5, true});
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()),
            (std::vector<std::uint8_t>{'H', 'S', 'U', 'M', 0xFF, 1, 0x29, 0x01, 5, 0, 0, 0}));
  // Counts past 16 bits are held at the top rather than wrapped into small ones.
  const auto big = EncodeChangeSummary(ChangeSummary{0, 70000, 0, false});
  EXPECT_EQ(DecodeChangeSummary(big.data(), big.size())->keys, 0xFFFF);

  auto bad_tag = bytes;
  bad_tag[0] = 'X';
  auto bad_profile = bytes;
  // Profile byte 3 is refused, while 2 round-trips above.
  bad_profile[4] = 3;
  auto bad_lighting = bytes;
  // The lighting byte must be 0 or 1.
  bad_lighting[5] = 2;
  for (const auto& b : {bad_tag, bad_profile, bad_lighting}) {
    EXPECT_FALSE(DecodeChangeSummary(b.data(), b.size()).has_value());
  }
  // One byte short is refused, and so is a null pointer with length 0.
  EXPECT_FALSE(DecodeChangeSummary(bytes.data(), bytes.size() - 1).has_value());
  EXPECT_FALSE(DecodeChangeSummary(nullptr, 0).has_value());
}

}  // namespace
}  // namespace vendrel::store
