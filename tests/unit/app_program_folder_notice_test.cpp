// A program folder the user may not write: the per-key colours keep every change a refused colour
// file write would have lost and report the file, and the main window tells the user once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/main_window/main_window_logic.h"
#include "keys/key_table.h"
#include "lighting/colour_file.h"
#include "lighting/per_key_colours.h"
#include "platform/ini_profile_file.h"
#include "support/device_rig.h"
#include "support/recording_main_window.h"
#include "support/refusing_file_system.h"
#include "support/temp_folder.h"

namespace vendrel {
namespace {

using lighting::Colour;
using lighting::MakeColour;

constexpr Colour kBlue = MakeColour(0, 0, 255);
constexpr int kKeyA = 1058;  // LED 64
constexpr int kLedA = 64;
constexpr int kRefused = 1;
constexpr int kWritable = 2;

// ---- The per-key colours ---------------------------------------------------------------------

class UnwritableColoursTest : public ::testing::Test {
 protected:
  // Both profile files get the same INI text, so the two profiles differ only in whether their
  // file's writes are refused.
  UnwritableColoursTest() {
    for (const int profile : {kRefused, kWritable}) {
      std::ofstream(std::filesystem::path(file.Path(profile)), std::ios::binary)
          << "[PRESENTMODE]\r\nmode=2\r\n[Mode2]\r\ntool=0\r\njcolor=1,1,1\r\ncolor=2,2,2\r\n"
             "64=3,3,3,1\r\n";
    }
    // Only profile 1's path goes into the refusing file system's set, so writes of that file fail
    // and writes of profile 2's file go through.
    files.refused.insert(file.Path(kRefused));
  }

  // Reads the colour straight from the simulated keyboard's colours area, not from PerKeyColours.
  // Each profile takes 512 bytes and each LED 3, so profile 1, LED 64 starts at 1 × 512 + 64 × 3 =
  // 704.
  Colour KeyboardLed(int profile, int led) {
    return rig.library.WithModel([&](sim::KeyboardModel& m) {
      const auto area = m.AreaBytes(sim::Area::Colours);
      const std::size_t at = static_cast<std::size_t>(profile) * 512 + led * 3;
      return MakeColour(area[at], area[at + 1], area[at + 2]);
    });
  }

  // Members are built in declaration order and each takes earlier ones by reference: ini needs
  // files, file needs ini, files and folder, and colours needs rig and file. Reordering them hands
  // a constructor an unbuilt object.
  testing::TempFolder folder;
  testing::RefusingFileSystem files;
  platform::IniFileProfile ini{files};
  lighting::ColourFile file{ini, files, folder.File("UserDengColor_")};
  testing::DeviceRig rig;
  lighting::PerKeyColours colours{rig.commands, file};
};

struct ColourChangeCase {
  const char* name;
  void (*change)(lighting::PerKeyColours&, int profile);
};

// Each change runs on both profiles from a freshly loaded active slot. Only the refused profile's
// path comes back, and taking the report clears it, so a second take is empty.
TEST_F(UnwritableColoursTest, EveryChangeAFileRefusesReportsThatFileOnce) {
  const ColourChangeCase cases[] = {
      {"paint a key", [](lighting::PerKeyColours& c, int p) { c.PaintKey(p, kKeyA); }},
      {"paint colour", [](lighting::PerKeyColours& c, int p) { c.SetPaintColour(p, kBlue); }},
      {"base colour", [](lighting::PerKeyColours& c, int p) { c.SetBaseColour(p, kBlue); }},
      {"tool", [](lighting::PerKeyColours& c, int p) { c.SetTool(p, 1); }},
      {"slot", [](lighting::PerKeyColours& c, int p) { c.SelectSlot(p, 5); }},
      {"slot name", [](lighting::PerKeyColours& c, int p) { c.RenameSlot(p, u"Night"); }},
      {"restore defaults", [](lighting::PerKeyColours& c, int p) { c.ResetFromTemplate(p); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const int profile : {kRefused, kWritable}) {
      colours.LoadActiveSlot(profile);
      // This guards against a report left over from the previous case, which would be blamed on
      // the change about to run.
      ASSERT_FALSE(colours.TakeUnwrittenFile());
      c.change(colours, profile);
      const std::optional<std::u16string> unwritten = colours.TakeUnwrittenFile();
      if (profile == kRefused) {
        EXPECT_EQ(unwritten, file.Path(kRefused));
      } else {
        EXPECT_FALSE(unwritten) << "a file that took the write was reported";
      }
      EXPECT_FALSE(colours.TakeUnwrittenFile()) << "reported a second time";
    }
  }
}

// On the refused profile the paint colour and the painted key live only in memory. The test checks
// they survive leaving slot 2 and coming back, both in PerKeyColours and on the simulated
// keyboard.
TEST_F(UnwritableColoursTest, APaintedKeyStaysForTheSessionThroughSlotChanges) {
  colours.LoadActiveSlot(kRefused);
  colours.SetPaintColour(kRefused, kBlue);
  ASSERT_EQ(colours.PaintKey(kRefused, kKeyA), kBlue);

  colours.SelectSlot(kRefused, 5);  // another slot: key A as that slot has it
  EXPECT_NE(colours.LedColour(kRefused, kLedA), kBlue);
  colours.SelectSlot(kRefused, 2);  // and back: the painted key is still there, also on the keyboard

  EXPECT_EQ(colours.Slot().active_slot, 2);
  EXPECT_EQ(colours.Slot().paint, kBlue);
  EXPECT_EQ(colours.LedColour(kRefused, kLedA), kBlue);
  EXPECT_EQ(KeyboardLed(kRefused, kLedA), kBlue);
  // The painted key must not fall back to following the base colour after the slot round trip.
  EXPECT_FALSE(colours.FollowsBase(kRefused, kKeyA));
}

// ---- What the user is told ---------------------------------------------------------------

// The built-in texts, with single texts replaced as a language file would.
class BuiltInTexts final : public texts::TextSource {
 public:
  std::map<texts::TextKey, std::u16string> replaced;
  // Looks in replaced first and falls back to the built-in text, so one case can swap a single
  // message and leave the rest alone.
  std::u16string Text(texts::TextKey key) const override {
    const auto it = replaced.find(key);
    return it != replaced.end() ? it->second : std::u16string(texts::BuiltInText(key));
  }
  // Live texts come back as their key names, which keeps their output predictable.
  std::u16string Text(texts::LiveTextKey key) const override {
    return std::u16string(texts::LiveTextKeyName(key));
  }
};

class WindowWithTexts : public testing::RecordingMainWindow {
 public:
  const texts::TextSource& Texts() override { return texts; }
  // Keeps only the recorded calls that start with "message ", in call order, so other window calls
  // do not affect the comparison.
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(out),
                 [](const std::string& c) { return c.starts_with("message "); });
    return out;
  }
  BuiltInTexts texts;
};

struct NoticeCase {
  const char* name;
  std::vector<std::u16string> failed_paths;
  std::optional<std::u16string> translation;
  std::vector<std::string> expected;
};

// Each case builds a fresh window and logic, so the once-per-session rule is checked anew each
// time. The path is cut down to its file name whether it uses backslashes, forward slashes or no
// folder. A translation's %s takes the name, but a %d is shown literally.
TEST(ProgramFolderNoticeTest, TheUserIsToldOncePerSessionNamingTheFirstFile) {
  const std::string english_1 =
      "message The file \"UserDengColor_1.userd\" in the program's folder could not be written. "
      "Your change is kept until the program closes.";
  const NoticeCase cases[] = {
      {"one refusal", {u"C:\\Program Files\\Vendrel\\Skins\\UserDengColor_1.userd"}, {}, {english_1}},
      {"every later refusal, also of another file",
       {u"C:\\P\\Skins\\UserDengColor_1.userd", u"C:\\P\\Skins\\UserDengColor_1.userd",
        u"C:\\P\\Skins\\UserDengColor_0.userd"},
       {},
       {english_1}},
      {"a path with forward slashes", {u"/opt/p/Skins/UserDengColor_1.userd"}, {}, {english_1}},
      {"a bare name", {u"UserDengColor_1.userd"}, {}, {english_1}},
      {"the chosen language", {u"C:\\P\\Skins\\UserDengColor_2.userd"}, u"[%s] ro",
       {"message [UserDengColor_2.userd] ro"}},
      {"a translation that asks for a number is shown unfilled",
       {u"C:\\P\\Skins\\UserDengColor_2.userd"}, u"bad %d", {"message bad %d"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WindowWithTexts window;
    // Only the not-writable text is replaced, and only in the cases that carry a translation.
    if (c.translation) window.texts.replaced[texts::TextKey::EXTRA_PROGRAM_FOLDER_NOT_WRITABLE] = *c.translation;
    app::MainWindowFlags flags;
    app::MainWindowLogic logic{window, window, flags};
    // Every failed path goes to the same logic object. Later refusals, even of another file, must
    // add no message.
    for (const std::u16string& path : c.failed_paths) logic.OnProgramFileNotWritten(path);
    EXPECT_EQ(window.Messages(), c.expected);
  }
}

}  // namespace
}  // namespace vendrel
