// The lighting model against the keyboard model: the mode list and its names, the light switch
// setting, loading the three blocks, and the setters' packets and the bytes they change.
#include "lighting/lighting_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "device/command_codes.h"
#include "device/packet_frame.h"
#include "keys/key_table.h"
#include "lighting/light_switch_setting.h"
#include "lighting/mode_list.h"
#include "lighting/per_key_colours.h"
#include "platform/file_system.h"
#include "support/device_rig.h"
#include "support/memory_ini_profile.h"

namespace vendrel::lighting {
namespace {

using device::kCmdBeginTransfer;
using device::kCmdEndTransfer;
using device::kCmdReadInformation;
using device::kCmdReadLighting;
using device::kCmdWriteLighting;
using Bytes = std::vector<std::uint8_t>;

// The light switch setting reads off for an empty path, as a later test shows, so the fixture
// passes this non-empty one. The profile it reads and writes is the fixture's in-memory one.
constexpr char16_t kSwitchFile[] = u"/docs/Orvane_05D/wskb.ini";

// ---------------------------------------------------------------------------------------------
// Mode list and names

SupportedModes Modes(std::initializer_list<std::uint8_t> leading) {
  // Puts the given modes in the first slots and leaves every later slot zero. Zero is the empty
  // slot that BuildModeList skips, so Modes({0, 5}) lists only mode 5.
  SupportedModes modes{};
  std::copy(leading.begin(), leading.end(), modes.begin());
  return modes;
}

ModeNameLookup Names(std::map<int, std::u16string> names) {
  // The map is moved into the lambda, so the lookup owns its names and outlives the caller's map.
  // A mode with no entry gets "1", which IsOfferedName turns away, so an unnamed mode drops out of
  // the list. For example, Names({{5, u"Wave"}})(7) yields "1".
  return [names = std::move(names)](int mode) {
    const auto found = names.find(mode);
    return found == names.end() ? std::u16string(u"1") : found->second;
  };
}

std::ostream& operator<<(std::ostream& os, const ModeEntry& e) {
  // Only the name's length is printed because a UTF-16 string does not stream to an ostream. gtest
  // uses this printer to show a mismatching entry.
  return os << "[" << e.combo_index << "] mode " << e.mode << " name length " << e.name.size();
}

// Each case pairs a mode table and a name map with the list it should give. Entries keep the
// keyboard's slot order, and combo indexes count only the entries kept, so {0, 5, 0, 18} gives
// indexes 0 and 1 to modes 5 and 18.
TEST(ModeListTest, EntriesAreTheNamedSupportedModesWithDenseIndexes) {
  const std::map<int, std::u16string> all = {{5, u"Wave"}, {7, u"Ripple"}, {18, u"Breath"},
                                             {20, u"Per key"}};
  const struct {
    const char* what;
    SupportedModes supported;
    std::map<int, std::u16string> names;
    std::vector<ModeEntry> entries;
  } cases[] = {
      {"32 zeros", Modes({}), all, {}},
      {"empty slots skipped", Modes({0, 5, 0, 18}), all, {{0, 5, u"Wave"}, {1, 18, u"Breath"}}},
      {"keyboard order kept", Modes({18, 5}), all, {{0, 18, u"Breath"}, {1, 5, u"Wave"}}},
      {"missing name hidden", Modes({5, 7, 18}), {{5, u"Wave"}, {18, u"Breath"}},
       {{0, 5, u"Wave"}, {1, 18, u"Breath"}}},
      {"name reading as 1 hidden", Modes({5, 7, 18}), {{5, u" 1st"}, {7, u"Ripple"}, {18, u"1"}},
       {{0, 7, u"Ripple"}}},
      {"last slot read", [] {
         // Only index 31 is filled, so the scan must run to the table's end rather than stop at
         // the first empty slot.
         SupportedModes m{};
         m[31] = 20;
         return m;
       }(),
       all, {{0, 20, u"Per key"}}},
      {"modes outside the table still listed", Modes({19, 200}), {{19, u"X"}, {200, u"Y"}},
       {{0, 19, u"X"}, {1, 200, u"Y"}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BuildModeList(c.supported, Names(c.names)), c.entries) << c.what;
  }
  // With an empty lookup no mode is listed, not even a supported one.
  EXPECT_TRUE(BuildModeList(Modes({5, 18}), ModeNameLookup{}).empty()) << "no names: nothing offered";
}

// A name is refused when its leading integer, read as a leading-integer parse reads it, equals 1.
// So " 1", "+1", "01" and "1 wave" are refused, while "10", "-1", "0", "" and "Mode 1" read as
// something else and are offered.
TEST(ModeListTest, OfferedNames) {
  const struct {
    std::u16string name;
    bool offered;
  } cases[] = {{u"1", false},   {u" 1", false}, {u"+1", false},  {u"01", false},
               {u"1 wave", false}, {u"Wave", true}, {u"10", true}, {u"-1", true},
               {u"0", true},    {u"", true},    {u"Mode 1", true}};
  for (const auto& c : cases) {
    // The name is narrowed one unit at a time for the failure message; every case here is ASCII,
    // so nothing is lost.
    EXPECT_EQ(IsOfferedName(c.name), c.offered) << std::string(c.name.begin(), c.name.end());
  }
}

// Language 1 reads section "Mode1", and every other language, 2 and -1 included, reads "Mode". A
// name missing from the chosen section gives "1" with no fall back to the other section, as case
// 1/18 shows. The key is the mode in plain decimal, so "05" never answers mode 5.
TEST(ModeListTest, SkinNameSectionFollowsTheLanguage) {
  testing::MemoryIniProfile ini;
  ini.values[{u"Mode", u"5"}] = u"Wave";
  ini.values[{u"Mode1", u"5"}] = u"Welle";
  ini.values[{u"Mode", u"18"}] = u"Breath";
  ini.values[{u"Mode", u"05"}] = u"not the key of 5";
  const struct {
    int language;
    int mode;
    std::u16string name;
  } cases[] = {{0, 5, u"Wave"},  {1, 5, u"Welle"}, {2, 5, u"Wave"},   {-1, 5, u"Wave"},
               {0, 18, u"Breath"}, {1, 18, u"1"},  {0, 7, u"1"},      {1, 7, u"1"}};
  for (const auto& c : cases) {
    EXPECT_EQ(SkinModeName(ini, u"/skin/Main.ini", c.language, c.mode), c.name)
        << c.language << "/" << c.mode;
  }
}

// ---------------------------------------------------------------------------------------------
// Light switch setting

TEST(LightSwitchSettingTest, ReadsDengCheckAsOneForOn) {
  const struct {
    const char* value;  // nullptr: key missing
    bool on;
  } cases[] = {{"1", true},  {"0", false}, {nullptr, false}, {" 1", true}, {"1x", true},
               {"01", true}, {"2", false}, {"on", false},    {"", false}};
  for (const auto& c : cases) {
    // Each case builds a fresh profile and setting, so no value carries over from the case before.
    testing::MemoryIniProfile ini;
    if (c.value) {
      const std::string v = c.value;
      ini.values[{u"KEYCOLOR", u"DengCheck"}] = std::u16string(v.begin(), v.end());
    }
    const LightSwitchSetting setting(ini, kSwitchFile);
    EXPECT_EQ(setting.Read(), c.on) << (c.value ? c.value : "(missing)");
  }
}

// Each Write lands in the profile as its own entry, in call order, under section KEYCOLOR and key
// DengCheck.
TEST(LightSwitchSettingTest, WritesOneOrZero) {
  testing::MemoryIniProfile ini;
  LightSwitchSetting setting(ini, kSwitchFile);
  setting.Write(true);
  setting.Write(false);
  const std::vector<testing::MemoryIniProfile::Write> expected = {
      {u"KEYCOLOR", u"DengCheck", u"1"}, {u"KEYCOLOR", u"DengCheck", u"0"}};
  EXPECT_EQ(ini.writes, expected);
}

TEST(LightSwitchSettingTest, WithoutAPathReadsOffAndWritesNothing) {
  // With an empty path the stored "1" is not read, and Write(true) records nothing.
  testing::MemoryIniProfile ini;
  ini.values[{u"KEYCOLOR", u"DengCheck"}] = u"1";
  LightSwitchSetting setting(ini, u"");
  EXPECT_FALSE(setting.Read());
  setting.Write(true);
  EXPECT_TRUE(ini.writes.empty());
}

TEST(LightSwitchSettingTest, FilePathUnderTheDocumentsFolder) {
  // The folder and file names are added under the documents folder without doubling a trailing
  // separator. An empty documents folder gives an empty path.
  const std::u16string sep(1, platform::kPathSeparator);
  EXPECT_EQ(LightSwitchFilePath(u"docs"), u"docs" + sep + u"Orvane_05D" + sep + u"wskb.ini");
  EXPECT_EQ(LightSwitchFilePath(u"docs" + sep), u"docs" + sep + u"Orvane_05D" + sep + u"wskb.ini");
  EXPECT_EQ(LightSwitchFilePath(u""), u"");
}

// ---------------------------------------------------------------------------------------------
// The model against the keyboard

struct Sent {
  // The header fields of one sent packet, as SentSinceWatch decodes them. Comparing these keeps
  // the expectations free of the rest of the frame.
  std::uint8_t command;
  std::uint8_t length;
  std::uint16_t address;
  Bytes payload;  // the written bytes of a lighting write, otherwise empty
  // The defaulted equality compares all four fields, payload included, so a write with the right
  // length and address but wrong bytes still fails.
  friend bool operator==(const Sent&, const Sent&) = default;
};

std::ostream& operator<<(std::ostream& os, const Sent& s) {
  // Bytes are cast to int so they print as numbers rather than characters.
  os << "cmd " << int(s.command) << " len " << int(s.length) << " at " << s.address;
  for (const std::uint8_t b : s.payload) os << " " << int(b);
  return os;
}

// Begin and End frame each exchange the model makes; neither carries a length or an address.
Sent Begin() { return {kCmdBeginTransfer, 0, 0, {}}; }
Sent End() { return {kCmdEndTransfer, 0, 0, {}}; }
// A write's length byte is its payload size, so Write(47, {0x12, 0x34, 0x56}) expects length 3.
Sent Write(std::uint16_t address, Bytes bytes) {
  return {kCmdWriteLighting, static_cast<std::uint8_t>(bytes.size()), address, std::move(bytes)};
}
// A block read asks for 56 bytes at the block's address, and the information read asks for 44 at
// address 0. These are the lengths the model is expected to send.
Sent Read(std::uint16_t address) { return {kCmdReadLighting, 56, address, {}}; }
Sent ReadInfo() { return {kCmdReadInformation, 44, 0, {}}; }

// A block with every field set apart from its neighbours, so a write to the wrong
// offset shows.
Bytes DistinctBlock(std::uint8_t mode, std::uint8_t seed) {
  // Direction and multicolour hold 0xFF, which the setters' writes differ from: direction false is
  // 0x00, and multicolour on is written as 1. The colour bytes run seed, seed + 1, seed + 2, so
  // profile 1's seed 0x20 reads back as colour 0x222120.
  Bytes block(kBlockSize, 0);
  block[kOffMode] = mode;
  block[kOffBrightness] = 2;
  block[kOffSpeed] = 3;
  block[kOffDirection] = 0xFF;
  block[kOffMulticolour] = 0xFF;
  block[kOffColour] = seed;
  block[kOffColour + 1] = static_cast<std::uint8_t>(seed + 1);
  block[kOffColour + 2] = static_cast<std::uint8_t>(seed + 2);
  block[kOffColourChoice] = 1;
  block[kOffReportRate] = 2;
  // The trailing bytes are seed XOR offset, which differ in each block and at each offset, so a
  // write that spills past its field shows.
  for (std::size_t i = kOffEffectOptions; i < kBlockSize; ++i) block[i] = static_cast<std::uint8_t>(seed ^ i);
  return block;
}

class LightingModelTest : public ::testing::Test {
 protected:
  LightingModelTest()
      : setting(ini, kSwitchFile),
        model(rig.commands, setting,
              Names({{4, u"Static"}, {5, u"Wave"}, {7, u"Ripple"}, {10, u"Rain"}, {17, u"Choice"},
                     {18, u"Breath"}, {19, u"Unknown"}, {20, u"Per key"}})) {
    // Every mode named in the lookup is marked supported, so each gets a combo index once the list
    // is built.
    SetSupported({4, 5, 7, 10, 17, 18, 19, 20});
    for (int p = 0; p < kProfileCount; ++p) {
      // Profile p gets mode 4 + p and seed 0x10 * (p + 1). So profile 0 holds mode 4 with colour
      // bytes 0x10..0x12, profile 1 mode 5 with 0x20..0x22, and profile 2 mode 6 with 0x30..0x32.
      SetBlock(p, DistinctBlock(static_cast<std::uint8_t>(4 + p), static_cast<std::uint8_t>(0x10 * (p + 1))));
    }
    // The reserved bytes after the three blocks, so a write past a block shows too.
    WriteArea(sim::Area::Lighting, kMirrorSize, Bytes(8, 0xA5));
  }

  void WriteArea(sim::Area area, std::size_t offset, const Bytes& bytes) {
    // ASSERT_TRUE in a void helper ends only this helper on failure; the calling test carries on.
    ASSERT_TRUE(rig.library.WithModel(
        [&](sim::KeyboardModel& m) { return m.WriteArea(area, offset, bytes); }));
  }
  void SetSupported(std::initializer_list<std::uint8_t> modes) {
    // The supported-mode table is 32 bytes at offset 12 of the information area, zero after the
    // given modes.
    Bytes list(32, 0);
    std::copy(modes.begin(), modes.end(), list.begin());
    WriteArea(sim::Area::Info, 12, list);
  }
  void SetBlock(int profile, const Bytes& block) {
    // Blocks sit back to back, kBlockSize apart. Profile 2's block starts at 2 * 42 = 84, which
    // matches the reads at 0, 42 and 84.
    WriteArea(sim::Area::Lighting, static_cast<std::size_t>(profile) * kBlockSize, block);
  }
  void SetByte(std::size_t address, std::uint8_t value) {
    // Writes straight into the simulated keyboard, past the model, so the model learns of the
    // change only by reading.
    WriteArea(sim::Area::Lighting, address, Bytes{value});
  }
  Bytes Area() {
    // Returns a copy, so later writes to the keyboard leave an earlier snapshot as it was.
    return rig.library.WithModel([](sim::KeyboardModel& m) {
      const auto bytes = m.AreaBytes(sim::Area::Lighting);
      return Bytes(bytes.begin(), bytes.end());
    });
  }

  // Loads the given profile and builds the mode list, then starts watching what is sent.
  void LoadProfile(int profile) {
    // The profile is set before Load, so the state's fields come from that profile's block.
    model.SetCurrentProfile(profile);
    ASSERT_EQ(model.Load(), 0);
    // Building the list here gives the setters their combo indexes; Load alone leaves the list
    // empty.
    model.BuildModeList();
    // Watching starts after the load, so its reads stay out of SentSinceWatch and the snapshot
    // already holds what the load left.
    Watch();
  }
  void Watch() {
    // Counts packets instead of clearing the log, so earlier packets stay in place.
    watched_from_ = rig.library.SentPackets().size();
    before_ = Area();
  }
  // The packets sent since Watch(); lighting writes with their bytes.
  std::vector<Sent> SentSinceWatch() const {
    const auto all = rig.library.SentPackets();
    std::vector<Sent> out;
    for (std::size_t i = watched_from_; i < all.size(); ++i) {
      const device::Packet& p = all[i];
      Sent s{device::PacketCommand(p), device::PacketLength(p), device::PacketAddress(p), {}};
      if (s.command == kCmdWriteLighting) {
        // Only a lighting write carries bytes worth comparing. Its payload is the length byte's
        // count of bytes from the payload offset, so trailing frame bytes are left out.
        s.payload.assign(p.begin() + device::kOffPayload, p.begin() + device::kOffPayload + s.length);
      }
      out.push_back(std::move(s));
    }
    return out;
  }
  // at() throws for an address past the snapshot instead of reading beyond it.
  std::uint8_t WatchedByte(std::size_t address) const { return before_.at(address); }
  // Address -> new value of every byte of the lighting area that differs from Watch() time.
  std::map<std::size_t, std::uint8_t> ChangedBytes() {
    const Bytes now = Area();
    std::map<std::size_t, std::uint8_t> changed;
    for (std::size_t i = 0; i < now.size(); ++i) {
      // A byte written back with its old value does not count as changed.
      if (now[i] != before_[i]) changed[i] = now[i];
    }
    return changed;
  }

  // Members are built in declaration order. So the rig and profile exist before the setting takes
  // the profile and before the model takes the rig's commands and the setting.
  testing::DeviceRig rig;
  testing::MemoryIniProfile ini;
  LightSwitchSetting setting;
  LightingModel model;

 private:
  // The index in SentPackets where the current watch began.
  std::size_t watched_from_ = 0;
  Bytes before_;
};

using Changes = std::map<std::size_t, std::uint8_t>;

TEST_F(LightingModelTest, LoadReadsInfoThenTheThreeBlocksInOneBracket) {
  // The keyboard keeps 7 in profile 1's report rate byte while the state holds 3, and the load
  // changes no keyboard byte.
  SetByte(42 + kOffReportRate, 7);  // held as 3
  ini.values[{u"KEYCOLOR", u"DengCheck"}] = u"1";
  model.SetCurrentProfile(1);
  Watch();
  std::size_t sent_at_hook = 0;
  // The hook records how many packets had gone out when it ran.
  ASSERT_EQ(model.Load([&] { sent_at_hook = rig.library.SentPackets().size(); }), 0);

  const std::vector<Sent> expected = {ReadInfo(), Begin(), Read(0), Read(42), Read(84), End()};
  EXPECT_EQ(SentSinceWatch(), expected);
  // Four packets follow the hook: the three block reads and End. So the hook runs right after
  // Begin and before the first read.
  EXPECT_EQ(sent_at_hook, rig.library.SentPackets().size() - 4) << "the hook runs after Begin";
  EXPECT_TRUE(ChangedBytes().empty());

  const LightingState& s = model.State();
  EXPECT_EQ(s.current_profile, 1);
  EXPECT_EQ(s.mode, 5);
  EXPECT_EQ(s.brightness, 2);
  EXPECT_EQ(s.speed, 3);
  EXPECT_EQ(s.direction, 0xFF);
  EXPECT_TRUE(s.multicolour);
  // The colour packs red into the low byte, so 0x20, 0x21, 0x22 give 0x222120.
  EXPECT_EQ(s.colour, 0x222120u);
  EXPECT_EQ(s.colour_choice, 1);
  EXPECT_EQ(s.report_rate, 3);
  // Taken from the profile during Load, where DengCheck was set to "1" above.
  EXPECT_TRUE(s.light_switch);
  EXPECT_EQ(s.supported_modes, Modes({4, 5, 7, 10, 17, 18, 19, 20}));
  EXPECT_TRUE(s.mode_map.empty()) << "the panel builds the list";
  const Bytes area = Area();
  // Only the mirror's length is compared, from the front of the area; the reserved bytes after the
  // blocks are not part of it.
  EXPECT_TRUE(std::equal(s.mirror.begin(), s.mirror.end(), area.begin()))
      << "the mirror holds the three blocks";
}

TEST_F(LightingModelTest, LoadEmptiesTheListBeforeReading) {
  // A second Load after a built list empties it, and the refreshed table holds only mode 5. The
  // list stays empty until BuildModeList runs again.
  LoadProfile(0);
  ASSERT_FALSE(model.State().mode_map.empty());
  SetSupported({5});
  ASSERT_EQ(model.Load(), 0);
  EXPECT_TRUE(model.State().mode_map.empty());
  EXPECT_EQ(model.State().supported_modes, Modes({5}));
  EXPECT_TRUE(ChangedBytes().empty());
}

TEST_F(LightingModelTest, UnreadableInfoReturnsMinusOneAndKeepsTheRest) {
  LoadProfile(0);
  model.SetBrightness(4);
  const LightingState before = model.State();
  SetBlock(0, DistinctBlock(7, 0x70));
  ini.values[{u"KEYCOLOR", u"DengCheck"}] = u"1";
  Watch();
  rig.library.WithModel([](sim::KeyboardModel& m) {
    m.InjectFault(sim::Fault::StatusFF, 3);  // refused on every attempt
    return 0;
  });

  // The information read is tried three times, then Load gives -1 without opening a bracket.
  EXPECT_EQ(model.Load(), -1);

  const std::vector<Sent> expected = {ReadInfo(), ReadInfo(), ReadInfo()};
  EXPECT_EQ(SentSinceWatch(), expected) << "no bracket and no reads after the refusal";
  // The list and table are cleared, while mode, the edited brightness 4, colour, light switch and
  // mirror stay as they were, even though block 0 and DengCheck changed meanwhile.
  const LightingState& s = model.State();
  EXPECT_TRUE(s.mode_map.empty());
  EXPECT_EQ(s.supported_modes, SupportedModes{});
  EXPECT_EQ(s.mode, before.mode);
  EXPECT_EQ(s.brightness, 4);
  EXPECT_EQ(s.colour, before.colour);
  EXPECT_EQ(s.light_switch, before.light_switch);
  EXPECT_EQ(s.mirror, before.mirror);
  EXPECT_TRUE(ChangedBytes().empty());
}

TEST_F(LightingModelTest, AFailedBlockReadKeepsThatBlockAndTheState) {
  LoadProfile(2);
  model.SetBrightness(4);  // an edit since the last read, which the mirror does not hold
  const LightingState before = model.State();
  SetBlock(0, DistinctBlock(9, 0x90));
  SetBlock(2, DistinctBlock(13, 0xD0));
  // Info, Begin, the reads of blocks 0 and 1 get through; the read of block 2 and End do not.
  Watch();
  // Counting from this call: 1 is the information read, 2 is Begin, and 3 and 4 are the reads of
  // blocks 0 and 1. The fifth packet, block 2's read, and End are refused.
  rig.library.RefuseWritesFrom(5);  // counted from this call

  EXPECT_EQ(model.Load(), 0) << "read failures are not reported";

  // Block 0 goes into the mirror, and block 2 keeps its old mirror bytes. The state belongs to
  // profile 2, so it keeps its values, including the unsaved brightness 4.
  const LightingState& s = model.State();
  EXPECT_EQ(s.mirror[kOffMode], 9) << "block 0 was read";
  EXPECT_EQ(std::vector(s.mirror.begin() + 84, s.mirror.end()),
            std::vector(before.mirror.begin() + 84, before.mirror.end()));
  EXPECT_EQ(s.mode, before.mode);
  EXPECT_EQ(s.brightness, 4);
  EXPECT_EQ(s.colour, before.colour);
  EXPECT_EQ(s.supported_modes, before.supported_modes);
  EXPECT_TRUE(ChangedBytes().empty());
}

TEST_F(LightingModelTest, ComboIndexesAndSupport) {
  SetSupported({0, 5, 0, 18, 3, 20});  // 3 has no name
  LoadProfile(0);
  const struct {
    int mode;
    int combo_index;
    bool supported;
  } cases[] = {{5, 0, true}, {18, 1, true}, {20, 2, true}, {3, -1, true},
               {0, -1, false}, {4, -1, false}, {19, -1, false}, {276, -1, false}};
  // Mode 3 is supported but unnamed, so it has no combo index. 276 is 256 + 20 and is not
  // supported, so the check does not cut the mode to a byte.
  for (const auto& c : cases) {
    EXPECT_EQ(model.ComboIndexOfMode(c.mode), c.combo_index) << c.mode;
    EXPECT_EQ(model.IsModeSupported(c.mode), c.supported) << c.mode;
    if (c.combo_index >= 0) EXPECT_EQ(model.ModeOfComboIndex(c.combo_index), c.mode);
  }
  // An index outside the list, such as 3 past the three entries or -1, gives mode 0.
  EXPECT_EQ(model.ModeOfComboIndex(3), 0);
  EXPECT_EQ(model.ModeOfComboIndex(-1), 0);
  // True while mode 20 is in the table; false once the table drops it.
  EXPECT_TRUE(model.PerKeySupported());
  EXPECT_TRUE(SentSinceWatch().empty()) << "questions about the list never reach the keyboard";
  SetSupported({5, 18});
  ASSERT_EQ(model.Load(), 0);
  EXPECT_FALSE(model.PerKeySupported());
}

TEST_F(LightingModelTest, SelectModeWritesFieldZeroAndForSomeModesMulticolour) {
  // Mode 7 also writes the multicolour field as 0 or 1 from the state. The keyboard's 0xFF becomes
  // 1, a change, while 0x00 is written as 0 and changes nothing. Modes 4, 10, 18 and 20 write only
  // the mode byte. Mode 19, though supported and named, sends nothing and gives NotNeeded.
  const struct {
    int mode;
    int profile;
    std::uint8_t multicolour_byte;  // as the keyboard holds it before the load
    bool selected;
    std::vector<Sent> sent;
    Changes changed;
  } cases[] = {
      {4, 1, 0xFF, true, {Begin(), Write(42, {4}), End()}, {{42, 4}}},
      {7, 0, 0xFF, true, {Begin(), Write(0, {7}), Write(4, {1}), End()}, {{0, 7}, {4, 1}}},
      {7, 2, 0x00, true, {Begin(), Write(84, {7}), Write(88, {0}), End()}, {{84, 7}}},
      {10, 0, 0xFF, true, {Begin(), Write(0, {10}), End()}, {{0, 10}}},
      {18, 2, 0xFF, true, {Begin(), Write(84, {18}), End()}, {{84, 18}}},
      {20, 0, 0xFF, true, {Begin(), Write(0, {20}), End()}, {{0, 20}}},
      {19, 0, 0xFF, false, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " profile " << c.profile);
    // Each case resets the block to mode 5 and sets the multicolour byte before the load, so the
    // state's multicolour comes from that byte.
    SetBlock(c.profile, DistinctBlock(5, 0x40));
    SetByte(FieldAddress(c.profile, kOffMulticolour), c.multicolour_byte);
    LoadProfile(c.profile);
    const int before_mode = model.State().mode;

    // Selection goes by combo index, so the mode is first turned into its index.
    EXPECT_EQ(model.SelectMode(model.ComboIndexOfMode(c.mode)),
              c.selected ? WriteOutcome::Written : WriteOutcome::NotNeeded);

    EXPECT_EQ(SentSinceWatch(), c.sent);
    EXPECT_EQ(ChangedBytes(), c.changed);
    EXPECT_EQ(model.State().mode, c.selected ? c.mode : before_mode);
  }
}

TEST_F(LightingModelTest, SlidersWriteOnlyAChangedValue) {
  enum Slider { Brightness, Speed };
  // Both sliders are kept to 0..5. Brightness is stored as the position and speed as 5 minus the
  // position, so speed position 3 stores 2 and position 5 stores 0. A value equal to the stored
  // one sends nothing and gives NotNeeded.
  const struct {
    Slider slider;
    int profile;
    int position;
    bool written;
    int value;  // the stored value afterwards
  } cases[] = {
      // The blocks hold brightness 2 and speed 3.
      {Brightness, 2, 1, true, 1},   // at offset 85
      {Brightness, 0, 5, true, 5},
      {Brightness, 0, 2, false, 2},  // unchanged
      {Brightness, 1, 9, true, 5},   // clamped
      {Brightness, 1, -3, true, 0},
      {Speed, 0, 0, true, 5},
      {Speed, 1, 5, true, 0},
      {Speed, 2, 2, false, 3},       // 5 - 2 is the stored speed
      {Speed, 0, 3, true, 2},
      {Speed, 0, -1, true, 5},
      {Speed, 2, 8, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.slider == Brightness ? "brightness" : "speed")
                                      << " profile " << c.profile << " position " << c.position);
    SetBlock(c.profile, DistinctBlock(5, 0x40));
    LoadProfile(c.profile);
    const std::size_t field = c.slider == Brightness ? kOffBrightness : kOffSpeed;
    const WriteOutcome wrote = c.slider == Brightness ? model.SetBrightness(c.position)
                                                      : model.SetSpeed(c.position);
    EXPECT_EQ(wrote, c.written ? WriteOutcome::Written : WriteOutcome::NotNeeded);
    const std::uint16_t address = FieldAddress(c.profile, field);
    const auto byte = static_cast<std::uint8_t>(c.value);
    const std::vector<Sent> sent =
        c.written ? std::vector<Sent>{Begin(), Write(address, {byte}), End()} : std::vector<Sent>{};
    const Changes changed = c.written ? Changes{{address, byte}} : Changes{};
    EXPECT_EQ(SentSinceWatch(), sent);
    EXPECT_EQ(ChangedBytes(), changed);
    EXPECT_EQ(c.slider == Brightness ? model.State().brightness : model.State().speed, c.value);
  }
  // SpeedPosition is the inverse mapping, turning a stored speed back into a slider position.
  EXPECT_EQ(LightingModel::SpeedPosition(5), 0);
  EXPECT_EQ(LightingModel::SpeedPosition(0), 5);
}

TEST_F(LightingModelTest, SetColourTurnsMulticolourOffFirst) {
  LoadProfile(1);
  ASSERT_TRUE(model.State().multicolour);

  model.SetColour(0x563412);  // R 0x12, G 0x34, B 0x56

  // One bracket holds two writes: multicolour off at 42 + 4 = 46, then the three colour bytes at
  // 47 in red, green, blue order.
  const std::vector<Sent> expected = {Begin(), Write(46, {0}), Write(47, {0x12, 0x34, 0x56}), End()};
  EXPECT_EQ(SentSinceWatch(), expected);
  EXPECT_EQ(ChangedBytes(), (Changes{{46, 0}, {47, 0x12}, {48, 0x34}, {49, 0x56}}));
  EXPECT_FALSE(model.State().multicolour);
  EXPECT_EQ(model.State().colour, 0x563412u);
}

TEST_F(LightingModelTest, OneByteSettersWriteTheirFieldOfTheCurrentProfile) {
  // Direction true is written as 0xFF and false as 0x00. Toggling from 0xFF gives 0, and toggling
  // twice gives 1 rather than 0xFF. Colour choice 8 is kept to 3, and report rate -2 to 0.
  const struct {
    const char* what;
    std::function<void(LightingModel&)> act;
    std::size_t field;
    std::uint8_t byte;
    std::function<bool(const LightingState&)> stored;
  } cases[] = {
      {"direction first", [](LightingModel& m) { m.SetDirection(true); }, kOffDirection, 0xFF,
       [](const LightingState& s) { return s.direction == 0xFF; }},
      {"direction second", [](LightingModel& m) { m.SetDirection(false); }, kOffDirection, 0x00,
       [](const LightingState& s) { return s.direction == 0x00; }},
      {"multicolour toggled off", [](LightingModel& m) { m.ToggleMulticolour(); }, kOffMulticolour, 0,
       [](const LightingState& s) { return !s.multicolour; }},
      {"multicolour toggled twice", [](LightingModel& m) { m.ToggleMulticolour(); m.ToggleMulticolour(); },
       kOffMulticolour, 1, [](const LightingState& s) { return s.multicolour; }},
      {"colour choice", [](LightingModel& m) { m.SetColourChoice(3); }, kOffColourChoice, 3,
       [](const LightingState& s) { return s.colour_choice == 3; }},
      {"colour choice clamped", [](LightingModel& m) { m.SetColourChoice(8); }, kOffColourChoice, 3,
       [](const LightingState& s) { return s.colour_choice == 3; }},
      {"report rate", [](LightingModel& m) { m.SetReportRate(0); }, kOffReportRate, 0,
       [](const LightingState& s) { return s.report_rate == 0; }},
      {"report rate clamped", [](LightingModel& m) { m.SetReportRate(-2); }, kOffReportRate, 0,
       [](const LightingState& s) { return s.report_rate == 0; }},
  };
  // Both the first and the last profile, so a wrong base address in either direction shows.
  for (const int profile : {0, 2}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.what << " profile " << profile);
      SetBlock(profile, DistinctBlock(5, 0x40));
      SetByte(FieldAddress(profile, kOffDirection), 0x7E);  // neither direction, so both show
      LoadProfile(profile);
      c.act(model);
      const std::uint16_t address = FieldAddress(profile, c.field);
      const auto sent = SentSinceWatch();
      ASSERT_FALSE(sent.empty());
      EXPECT_EQ(sent.back(), End());
      // Only the last two packets are pinned: the field's one-byte write, then End.
      EXPECT_EQ(sent[sent.size() - 2], Write(address, {c.byte}));
      // The expectation comes from the Watch snapshot, so it stays right for a write that stores
      // the byte already held.
      const Changes changed = c.byte == WatchedByte(address) ? Changes{} : Changes{{address, c.byte}};
      EXPECT_EQ(ChangedBytes(), changed);
      EXPECT_TRUE(c.stored(model.State()));
    }
  }
}

TEST_F(LightingModelTest, LightSwitchStoresAndPersists) {
  // The switch is kept in the state and written to the profile as "1" or "0"; no packet goes to
  // the keyboard.
  LoadProfile(0);
  model.SetLightSwitch(true);
  EXPECT_TRUE(model.State().light_switch);
  EXPECT_EQ((ini.values[{u"KEYCOLOR", u"DengCheck"}]), u"1");
  model.SetLightSwitch(false);
  EXPECT_FALSE(model.State().light_switch);
  EXPECT_EQ((ini.values[{u"KEYCOLOR", u"DengCheck"}]), u"0");
  EXPECT_TRUE(SentSinceWatch().empty());
}

TEST_F(LightingModelTest, DefaultsTakeTheValuesAndWriteTheBlockButNotTheTail) {
  for (const int profile : {0, 2}) {
    SCOPED_TRACE(::testing::Message() << "profile " << profile);
    SetBlock(profile, DistinctBlock(5, 0x40));
    LoadProfile(profile);
    const LightingState before = model.State();

    // TakeDefaultValues changes the state, and WriteDefaultBlock sends one write of the whole
    // default block at the profile's base.
    model.TakeDefaultValues();
    model.WriteDefaultBlock();

    const auto block = DefaultBlock();
    const std::uint16_t base = FieldAddress(profile, 0);
    const std::vector<Sent> expected = {Begin(), Write(base, Bytes(block.begin(), block.end())), End()};
    EXPECT_EQ(SentSinceWatch(), expected);
    const Bytes old = DistinctBlock(5, 0x40);
    Changes want;
    // Only bytes where the default block differs from what the block held count, since equal bytes
    // do not change.
    for (std::size_t i = 0; i < block.size(); ++i) {
      if (block[i] != old[i]) want[base + i] = block[i];
    }
    EXPECT_EQ(ChangedBytes(), want) << "bytes 35..41 stay as they were";

    const LightingState& s = model.State();
    EXPECT_EQ(s.mode, before.mode) << "the mode is selected separately";
    EXPECT_EQ(s.brightness, 5);
    EXPECT_EQ(s.speed, 3);
    EXPECT_EQ(s.direction, 0x00);
    EXPECT_TRUE(s.multicolour);
    // Red in the low byte: red 0xFF, green and blue 0.
    EXPECT_EQ(s.colour, 0x0000FFu);
    EXPECT_EQ(s.report_rate, 0);
  }
}

TEST_F(LightingModelTest, ProfileOutsideTheThreeIsIgnored) {
  model.SetCurrentProfile(2);
  // -1, 3 and 42 each leave profile 2 in place.
  for (const int bad : {-1, 3, 42}) {
    model.SetCurrentProfile(bad);
    EXPECT_EQ(model.State().current_profile, 2) << bad;
  }
}

// ---------------------------------------------------------------------------------------------
// A keyboard that does not take a write

// The lighting values of a state, to compare a state with what the keyboard holds.
LightingValues Held(const LightingState& s) {
  // Leaves out the profile, lists and mirror, so two states compare by their eight lighting values
  // alone.
  return {s.mode, s.brightness, s.speed, s.direction, s.multicolour, s.colour, s.colour_choice,
          s.report_rate};
}

// Every setter, each moving its field away from what DistinctBlock holds (mode 5, brightness 2,
// speed 3, direction first, multicolour on, colour choice 1, report rate 2), so that a state left
// at the new value shows.
struct SetterCase {
  const char* what;
  // Runs one setter and hands back its outcome; what labels the case in SCOPED_TRACE.
  std::function<WriteOutcome(LightingModel&)> act;
};

const SetterCase kSetters[] = {
    {"mode 7", [](LightingModel& m) { return m.SelectMode(m.ComboIndexOfMode(7)); }},
    {"brightness 4", [](LightingModel& m) { return m.SetBrightness(4); }},
    {"speed slider 0", [](LightingModel& m) { return m.SetSpeed(0); }},
    {"direction second", [](LightingModel& m) { return m.SetDirection(false); }},
    {"colour", [](LightingModel& m) { return m.SetColour(MakeColour(0x12, 0x34, 0x56)); }},
    {"multicolour toggle", [](LightingModel& m) { return m.ToggleMulticolour(); }},
    {"colour choice blue", [](LightingModel& m) { return m.SetColourChoice(3); }},
    {"report rate 0", [](LightingModel& m) { return m.SetReportRate(0); }},
};

// The keyboard refuses the bracket's start on every attempt of the exchange, with either status.
class LightingWriteRefusedAtStart : public LightingModelTest,
                                    public ::testing::WithParamInterface<sim::Fault> {};

TEST_P(LightingWriteRefusedAtStart, NothingMoreIsSentAndTheStateKeepsWhatTheKeyboardHolds) {
  for (const SetterCase& c : kSetters) {
    SCOPED_TRACE(c.what);
    SetBlock(1, DistinctBlock(5, 0x40));
    LoadProfile(1);
    const LightingValues before = Held(model.State());
    rig.library.WithModel([](sim::KeyboardModel& m) {
      // GetParam is static in gtest, which lets this capture-free lambda read the status. Three
      // injections cover each attempt of the exchange.
      m.InjectFault(GetParam(), 3);  // each of the exchange's attempts
      return 0;
    });

    EXPECT_EQ(c.act(model), WriteOutcome::Failed);

    const std::vector<Sent> sent = SentSinceWatch();
    ASSERT_FALSE(sent.empty());
    // Every packet after the watch is a Begin: only the start is retried, and nothing follows it.
    for (const Sent& s : sent) EXPECT_EQ(s, Begin());
    EXPECT_EQ(ChangedBytes(), Changes{});
    EXPECT_EQ(Held(model.State()), before);

    // The refusal passed: the same change now goes through.
    EXPECT_EQ(c.act(model), WriteOutcome::Written);
    // The injected refusals are used up, so the retry writes. The change map is taken against the
    // snapshot from LoadProfile.
    EXPECT_NE(ChangedBytes(), Changes{});
  }
}

TEST_P(LightingWriteRefusedAtStart, PerKeyColourWritesStopThereToo) {
  ColourFile file(ini, platform::PortableFileSystem(), u"");
  PerKeyColours colours(rig.commands, file);
  colours.SetPaintColour(1, MakeColour(0, 0, 255));  // unlike the factory colours
  const struct {
    const char* what;
    std::function<void()> write;
  } cases[] = {
      {"all colours", [&] { colours.SendAllColours(1); }},
      {"one key", [&] { colours.PaintKey(1, keys::KeyButtonTable()[0].control_id); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Returns a fresh copy of the colour area on each call, so before and after can be compared.
    const auto area = [&] {
      return rig.library.WithModel([](sim::KeyboardModel& m) {
        const auto bytes = m.AreaBytes(sim::Area::Colours);
        return Bytes(bytes.begin(), bytes.end());
      });
    };
    const Bytes before = area();
    Watch();
    rig.library.WithModel([](sim::KeyboardModel& m) {
      m.InjectFault(GetParam(), 3);
      return 0;
    });

    c.write();

    const std::vector<Sent> sent = SentSinceWatch();
    ASSERT_FALSE(sent.empty());
    for (const Sent& s : sent) EXPECT_EQ(s, Begin());
    // The colour area must match the copy taken before the write.
    EXPECT_EQ(area(), before);
  }
}

INSTANTIATE_TEST_SUITE_P(Statuses, LightingWriteRefusedAtStart,
                         ::testing::Values(sim::Fault::StatusFF, sim::Fault::StatusFE),
                         [](const auto& info) {
                           // The suite runs once per refusing status, with short names for the
                           // test names.
                           return info.param == sim::Fault::StatusFF ? "FF" : "FE";
                         });

TEST_F(LightingModelTest, AWriteRefusedInsideTheBracketLeavesTheStateAsTheKeyboardHoldsIt) {
  // The keyboard's blue byte changes behind the program's back, so a state that was only put
  // back, not read back, shows.
  constexpr std::uint8_t kBlueOnKeyboard = 0x99;
  LightingValues held;  // DistinctBlock(5, 0x40) with that blue
  held.mode = 5;
  held.brightness = 2;
  held.speed = 3;
  held.direction = 0xFF;
  held.multicolour = true;
  held.colour = MakeColour(0x40, 0x41, kBlueOnKeyboard);
  held.colour_choice = 1;
  held.report_rate = 2;
  for (const SetterCase& c : kSetters) {
    SCOPED_TRACE(c.what);
    SetBlock(2, DistinctBlock(5, 0x40));
    LoadProfile(2);
    // Set after the load, so only a read back can bring 0x99 into the state.
    SetByte(84 + 7, kBlueOnKeyboard);
    rig.library.RefuseOnlyWrite(2);  // the first write after the start

    EXPECT_EQ(c.act(model), WriteOutcome::Failed);

    // The state and mirror carry 0x99, showing the model read the block back after the refusal
    // instead of restoring its earlier values.
    EXPECT_EQ(Held(model.State()), held);
    EXPECT_EQ(model.State().mirror[84 + 7], kBlueOnKeyboard);
    // The only change on the keyboard is the test's own blue byte; the refused write left nothing.
    EXPECT_EQ(ChangedBytes(), (Changes{{84 + 7, kBlueOnKeyboard}}));
    const std::vector<Sent> sent = SentSinceWatch();
    ASSERT_GE(sent.size(), 4u);
    // The exchange ends with a fresh bracket that reads profile 2's block at 84.
    EXPECT_EQ(std::vector<Sent>(sent.end() - 3, sent.end()),
              (std::vector<Sent>{Begin(), Read(84), End()}));
  }
}

TEST_F(LightingModelTest, AColourWhoseSecondWriteIsRefusedShowsMulticolourOffAndTheOldColour) {
  LoadProfile(0);
  rig.library.RefuseOnlyWrite(3);  // start, multicolour off, then the colour

  EXPECT_EQ(model.SetColour(MakeColour(0x12, 0x34, 0x56)), WriteOutcome::Failed);

  // The multicolour write at offset 4 got through before the colour write was refused. So the
  // keyboard and the state show multicolour off with the old colour bytes 0x10, 0x11, 0x12.
  EXPECT_EQ(ChangedBytes(), (Changes{{4, 0}}));
  EXPECT_FALSE(model.State().multicolour);
  EXPECT_EQ(model.State().colour, MakeColour(0x10, 0x11, 0x12));
}

TEST_F(LightingModelTest, AFailedReadBackKeepsTheStateAsItWasBeforeTheChange) {
  LoadProfile(0);
  const LightingValues before = Held(model.State());
  rig.library.RefuseWritesFrom(2);  // the write and everything after it

  EXPECT_EQ(model.SetBrightness(5), WriteOutcome::Failed);

  // With the write refused and nothing read back, the state keeps its values from before the
  // change instead of taking 5.
  EXPECT_EQ(Held(model.State()), before);
}

// A keyboard that does not answer the start of a write's bracket gets nothing more from that
// write: each further packet would only wait out its reply time on a dead link.
struct DeadLinkCase {
  const char* name;
  // Runs one write on the model or the per-key colours.
  std::function<void(LightingModel&, PerKeyColours&)> write;
};

class LightingWriteOnDeadLink : public ::testing::TestWithParam<DeadLinkCase> {};

TEST_P(LightingWriteOnDeadLink, StopsAfterTheUnansweredBracketStart) {
  // The test builds its own rig, profile and setting instead of the fixture's. The setting has an
  // empty path, and every mode is named "Mode", so no supported mode is hidden from the list.
  testing::DeviceRig rig(1, std::chrono::milliseconds{50});
  testing::MemoryIniProfile ini;
  LightSwitchSetting setting(ini, u"");
  LightingModel model(rig.commands, setting, [](int) { return std::u16string(u"Mode"); });
  ColourFile file(ini, platform::PortableFileSystem(), u"");
  PerKeyColours colours(rig.commands, file);
  // Load and the list come before the packets are dropped, so SelectMode gets an index.
  ASSERT_EQ(model.Load(), 0);
  model.BuildModeList();
  // Packets from here on belong to the write under test.
  const std::size_t mark = rig.library.SentPackets().size();
  rig.library.WithModel([](sim::KeyboardModel& m) {
    m.InjectFault(sim::Fault::Drop, 100);  // more than the exchange's own tries
    return 0;
  });

  GetParam().write(model, colours);

  const auto sent = rig.library.SentPackets();
  // At least one packet went out, and each one was a bracket start.
  ASSERT_GT(sent.size(), mark);
  for (std::size_t i = mark; i < sent.size(); ++i) {
    EXPECT_EQ(device::PacketCommand(sent[i]), kCmdBeginTransfer) << "packet " << i - mark;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Writes, LightingWriteOnDeadLink,
    ::testing::Values(
        DeadLinkCase{"Brightness", [](LightingModel& m, PerKeyColours&) { m.SetBrightness(1); }},
        DeadLinkCase{"Mode", [](LightingModel& m, PerKeyColours&) {
                       m.SelectMode(m.ComboIndexOfMode(7));
                     }},
        DeadLinkCase{"Colour", [](LightingModel& m, PerKeyColours&) { m.SetColour(kRed); }},
        DeadLinkCase{"DefaultBlock", [](LightingModel& m, PerKeyColours&) { m.WriteDefaultBlock(); }},
        DeadLinkCase{"AllColours", [](LightingModel&, PerKeyColours& c) { c.SendAllColours(0); }},
        DeadLinkCase{"PaintKey", [](LightingModel&, PerKeyColours& c) {
                       c.PaintKey(0, keys::KeyButtonTable()[0].control_id);
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vendrel::lighting
