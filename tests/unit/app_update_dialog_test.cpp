// The update and backup dialog's logic against the keyboard model behind the fake HID library and
// real settings files in a temporary folder.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/program/resource_ids.h"
#include "app/update/update_dialog_logic.h"
#include "platform/documents_folder.h"
#include "platform/file_system.h"
#include "platform/ini_profile_file.h"
#include "profiles/settings_file_codec.h"
#include "store/settings_files.h"
#include "store/settings_store.h"
#include "support/device_rig.h"
#include "support/language_file.h"
#include "support/name_texts.h"
#include "support/temp_folder.h"
#include "texts/language_texts.h"
#include "texts/text_table.h"

namespace vendrel::app {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

using testing::NameTexts;

// Answers each dialog with the next scripted choice (nothing: cancelled) and keeps the requests.
class ScriptedFileDialogs final : public platform::FileDialogs {
 public:
  // Every request is kept, a cancelled one too, so tests can check what the logic asked for. An
  // empty queue answers nothing, exactly like the user cancelling.
  std::optional<std::u16string> Choose(const platform::FileDialogRequest& request) override {
    requests.push_back(request);
    if (answers.empty()) return std::nullopt;
    auto answer = answers.front();
    answers.pop_front();
    return answer;
  }
  // Each entry is used once, front first; a queued nullopt scripts an explicit cancel.
  std::deque<std::optional<std::u16string>> answers;
  std::vector<platform::FileDialogRequest> requests;
};

// Keeps every path shown and every message in order and counts closes; tests read back() for the
// latest state.
class RecordingView final : public UpdateDialogView {
 public:
  void ShowProgramPath(std::u16string_view path) override { shown_paths.emplace_back(path); }
  void ShowMessage(std::u16string_view text) override { messages.emplace_back(text); }
  void CloseDialog() override { ++closed; }
  std::vector<std::u16string> shown_paths;
  std::vector<std::u16string> messages;
  int closed = 0;
};

// Commands returns whatever pointer is set, and a null pointer is how a test takes the device link
// away. StartProgram records each path before reporting start_succeeds, so a failed start still
// leaves a record.
class FakeHost final : public UpdateDialogHost {
 public:
  device::CommandSet* Commands() override { return commands; }
  bool StartProgram(const std::u16string& path) override {
    started.push_back(path);
    return start_succeeds;
  }
  void SetCurrentFolder(const std::u16string& folder) override { current_folder = folder; }
  device::CommandSet* commands = nullptr;
  bool start_succeeds = true;
  std::vector<std::u16string> started;
  std::u16string current_folder;
};

// Reads the whole file as raw bytes; a file that cannot be opened yields an empty vector.
Bytes ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The single packet the update path is expected to send: all zero except bytes 0, 3 and 4.
device::Packet BootPacket() {
  device::Packet p{};
  p[0] = 0x04;
  p[3] = 0xEE;
  p[4] = 0xEE;
  return p;
}

class UpdateDialogTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, not in this list's order. temp precedes documents,
  // which uses its folder, and logic comes last, so every object it is handed by reference already
  // exists.
  UpdateDialogTest()
      : documents(temp.U16()),
        settings(store, platform::PortableFileSystem(), documents, table),
        package(temp.File("Package")),
        logic(view, host, dialogs, platform::PortableFileSystem(), settings, texts, package) {
    // The pointer is set after construction so a test can null it again before starting an update.
    host.commands = &rig.commands;
    // The package folder is the only entry created in the temporary folder, which the
    // cancelled-backup test counts on.
    fs::create_directories(fs::path(package));
  }

  // An update program in the package folder.
  std::u16string MakeProgram(const std::string& name) {
    const fs::path p = fs::path(package) / name;
    // The file holds only two bytes; these tests need nothing more than that it exists.
    std::ofstream(p, std::ios::binary) << "MZ";
    return p.u16string();
  }

  void ChooseProgram(const std::u16string& path) {
    // The answer is queued before the chooser runs, so the open dialog returns this path.
    dialogs.answers.push_back(path);
    logic.ChooseProgram();
  }

  // The packets that asked for boot mode, whatever else the link exchanged meanwhile.
  std::vector<device::Packet> BootPacketsSent() {
    std::vector<device::Packet> boot;
    for (const device::Packet& p : rig.library.SentPackets()) {
      // A packet counts as a boot request if byte 3 or byte 4 is 0xEE; other traffic on the link
      // is ignored.
      if (p[3] == 0xEE || p[4] == 0xEE) boot.push_back(p);
    }
    return boot;
  }

  bool InBootMode() {
    // Asks the simulated keyboard itself rather than trusting the packets, so a packet the library
    // refused does not count as boot mode.
    return rig.library.WithModel([](sim::KeyboardModel& m) { return m.InBootMode(); });
  }

  testing::DeviceRig rig;
  testing::TempFolder temp;
  platform::FixedDocumentsFolder documents;
  texts::TextTable table;
  store::WorkingStore store;
  store::SettingsFiles settings;
  NameTexts texts;
  ScriptedFileDialogs dialogs;
  RecordingView view;
  FakeHost host;
  std::u16string package;
  UpdateDialogLogic logic;
};

// ---- start update -----------------------------------------------------------------------------

struct NoProgramCase {
  const char* name;
  std::optional<std::string> chosen;  // a file name in the package folder; none: nothing chosen
  bool create;                        // the chosen file exists
};

class StartWithoutProgram : public UpdateDialogTest,
                            public ::testing::WithParamInterface<NoProgramCase> {};

TEST_P(StartWithoutProgram, ShowsTheMessageSendsNothingAndStartsNothing) {
  const NoProgramCase& c = GetParam();
  // With no name, the chooser never runs and the logic has no path at all.
  if (c.chosen) {
    // Appending the empty name gives the package folder itself with a trailing separator, which
    // names a folder rather than a file.
    const fs::path p = fs::path(package) / *c.chosen;
    // No case creates the file, so a chosen name always points at nothing startable.
    if (c.create) MakeProgram(*c.chosen);
    ChooseProgram(p.u16string());
  }
  logic.StartUpdate();
  EXPECT_EQ(view.messages, std::vector<std::u16string>{u"<MAIN_UPDATE_ERROR_TEXT>"});
  // Starting must stop before talking to the keyboard when the program is unusable.
  EXPECT_TRUE(BootPacketsSent().empty());
  EXPECT_FALSE(InBootMode());
  EXPECT_TRUE(host.started.empty());
  // The dialog stays open so the user can choose again.
  EXPECT_EQ(view.closed, 0);
}

// The case names become the test-name suffix, so each must be a valid test identifier.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartWithoutProgram,
    ::testing::Values(NoProgramCase{"NothingChosen", std::nullopt, false},
                      NoProgramCase{"ChosenFileGone", std::string("flash.exe"), false},
                      // A folder is not a program the shell can start as an update.
                      NoProgramCase{"ChosenFolder", std::string(""), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdateDialogTest, StartPutsTheKeyboardIntoBootModeThenStartsTheProgramAndCloses) {
  const std::u16string program = MakeProgram("flash.exe");
  ChooseProgram(program);
  logic.StartUpdate();
  // Exactly one boot packet, byte for byte the expected one, goes out before the program is
  // started.
  EXPECT_EQ(BootPacketsSent(), std::vector<device::Packet>{BootPacket()});
  EXPECT_TRUE(InBootMode());
  EXPECT_EQ(host.started, std::vector<std::u16string>{program});
  // A successful start forgets the choice and blanks the label, so a reopened dialog starts empty.
  EXPECT_TRUE(logic.ProgramPath().empty());
  EXPECT_EQ(view.shown_paths.back(), u"");
  EXPECT_TRUE(view.messages.empty());
  EXPECT_EQ(view.closed, 1);
}

// A failed start does not take the keyboard out of boot mode, and the path is still cleared.
TEST_F(UpdateDialogTest, ProgramThatDoesNotStartLeavesTheKeyboardInBootModeAndThePathEmptied) {
  const std::u16string program = MakeProgram("flash.exe");
  ChooseProgram(program);
  host.start_succeeds = false;
  logic.StartUpdate();
  EXPECT_TRUE(InBootMode());
  EXPECT_EQ(host.started, std::vector<std::u16string>{program});
  EXPECT_TRUE(logic.ProgramPath().empty());
  EXPECT_EQ(view.messages, std::vector<std::u16string>{u"<MAIN_SHELL_ERROR_TEXT>"});
  EXPECT_EQ(view.closed, 0) << "the dialog stays open";

  // A second click has no program any more: no second boot packet, no second start.
  logic.StartUpdate();
  // The cleared path makes the second click fail at the first check, with the update error rather
  // than the shell error.
  EXPECT_EQ(view.messages.back(), u"<MAIN_UPDATE_ERROR_TEXT>");
  EXPECT_EQ(BootPacketsSent().size(), 1u);
  EXPECT_EQ(host.started.size(), 1u);
}

struct BootFailureCase {
  const char* name;
  bool link;          // the device link exists
  bool refuse_write;  // the library refuses the packet
};

class BootPacketFails : public UpdateDialogTest,
                        public ::testing::WithParamInterface<BootFailureCase> {};

TEST_P(BootPacketFails, ShowsTheBootMessageStartsNothingAndKeepsTheProgram) {
  const std::u16string program = MakeProgram("flash.exe");
  ChooseProgram(program);
  // With no command set there is no link to send the boot packet over.
  if (!GetParam().link) host.commands = nullptr;
  if (GetParam().refuse_write) rig.library.RefuseWritesFrom(1);
  logic.StartUpdate();
  EXPECT_EQ(view.messages, std::vector<std::u16string>{u"<MAIN_BOOT_ERROR_TEXT>"});
  EXPECT_FALSE(InBootMode());
  EXPECT_TRUE(host.started.empty());
  // Unlike a failed start, a failed boot request keeps the choice so the user can retry.
  EXPECT_EQ(logic.ProgramPath(), program);
  EXPECT_EQ(view.closed, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, BootPacketFails,
                         ::testing::Values(BootFailureCase{"NoDeviceLink", false, false},
                                           BootFailureCase{"WriteRefused", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- choosing the program, cancel -------------------------------------------------------------

TEST_F(UpdateDialogTest, OpenDialogStartsInThePackageFolderAndSetsTheCurrentFolder) {
  const std::u16string program = MakeProgram("flash.exe");
  ChooseProgram(program);
  ASSERT_EQ(dialogs.requests.size(), 1u);
  const platform::FileDialogRequest& r = dialogs.requests[0];
  EXPECT_FALSE(r.save);
  // The texts answer with each key in angle brackets, so the expected strings name which text was
  // asked for.
  EXPECT_EQ(r.filter, u"<UPDATE_PROGRAM_FILES>|*.exe||");
  EXPECT_EQ(r.default_extension, u"exe");
  // The proposed name is a wildcard inside the package folder, which is what opens the dialog
  // there.
  EXPECT_EQ(r.proposed, platform::JoinPath(package, u"*.exe"));
  EXPECT_EQ(logic.ProgramPath(), program);
  EXPECT_EQ(view.shown_paths.back(), program);
  // The current folder follows the package folder once the chooser has run.
  EXPECT_EQ(host.current_folder, package);

  // Cancelled: the earlier choice stays, and the folder is set all the same.
  host.current_folder.clear();
  // No answer is queued, so this dialog is cancelled.
  logic.ChooseProgram();
  EXPECT_EQ(logic.ProgramPath(), program);
  EXPECT_EQ(view.shown_paths.back(), program);
  EXPECT_EQ(host.current_folder, package);
  EXPECT_TRUE(BootPacketsSent().empty()) << "choosing asks nothing of the keyboard";
}

TEST_F(UpdateDialogTest, ChosenProgramOutlivesTheWindowUntilCancelled) {
  const std::u16string program = MakeProgram("flash.exe");
  ChooseProgram(program);
  // The choice lives in the logic rather than in the window, so reopening only shows it again.
  logic.OnOpen();
  EXPECT_EQ(view.shown_paths.back(), program) << "reopened, the label shows the earlier choice";

  // Cancel both closes the dialog and forgets the program, so a later start has nothing to run.
  logic.CancelUpdate();
  EXPECT_EQ(view.closed, 1);
  EXPECT_TRUE(logic.ProgramPath().empty());
  logic.OnOpen();
  EXPECT_EQ(view.shown_paths.back(), u"");
  logic.StartUpdate();
  EXPECT_EQ(view.messages.back(), u"<MAIN_UPDATE_ERROR_TEXT>");
  EXPECT_TRUE(BootPacketsSent().empty());
}

// ---- backup -----------------------------------------------------------------------------------

TEST_F(UpdateDialogTest, BackupWritesTheStoreAsAValidSettingsFile) {
  {
    // The hold ends at the closing brace, before the backup runs.
    const auto held = store.Hold();
    profiles::MakeDefaultTable(held.Table());
    held.Table().At(1, 0x1E).type = keys::AssignmentType::TextBlock;
    held.Strings().Set(512 + 0x1E, u"typed text");
    macros::MacroRecord m;
    m.id = 1;
    m.name = u"one";
    // One press and one release of the same key, with delays of 100 and 0.
    m.actions = {{100, 0x1E, macros::ActionKind::Press}, {0, 0x1E, macros::ActionKind::Release}};
    held.Macros() = {m};
  }
  const std::u16string path = temp.File("backup.fwc");
  // The save dialog returns this path.
  dialogs.answers.push_back(path);
  logic.Backup();

  ASSERT_EQ(dialogs.requests.size(), 1u);
  const platform::FileDialogRequest& r = dialogs.requests[0];
  EXPECT_TRUE(r.save);
  // Unlike the program filter, the backup filter is a fixed text that the language texts do not
  // touch.
  EXPECT_EQ(r.filter, u"(*.fwc)|*.fwc|(*.*)|*.*||");
  EXPECT_EQ(r.default_extension, u"fwc");
  EXPECT_EQ(r.proposed, u"*.fwc");
  // The dialog itself is asked to confirm replacing an existing file.
  EXPECT_TRUE(r.overwrite_prompt);

  EXPECT_EQ(view.messages, std::vector<std::u16string>{u"<MAIN_UPDATE_BACKUP_OK>"});
  EXPECT_EQ(settings.ValidateSettingsFile(path), store::SettingsFileCheck::Valid);
  Bytes expected;
  {
    const auto held = store.Hold();
    // The backup must be byte for byte what SerializeStore makes of the same store contents.
    ASSERT_EQ(store::SerializeStore(held.Settings(), expected), profiles::SettingsCodecResult::Ok);
  }
  EXPECT_EQ(ReadFile(fs::path(path)), expected);
  // Backing up only reads the store, so no boot packet may appear.
  EXPECT_TRUE(BootPacketsSent().empty()) << "a backup leaves the keyboard in its normal mode";
  EXPECT_EQ(view.closed, 0);
}

TEST_F(UpdateDialogTest, BackupThatCannotBeWrittenSaysSoAndKeepsTheOldFile) {
  {
    const auto held = store.Hold();
    profiles::MakeDefaultTable(held.Table());
  }
  // A folder stands where the file should go: nothing can replace it.
  const fs::path blocked = fs::path(temp.File("blocked.fwc"));
  // A non-empty folder at the target path cannot be removed or replaced by a plain file write.
  fs::create_directories(blocked / "inside");
  dialogs.answers.push_back(blocked.u16string());
  logic.Backup();
  EXPECT_EQ(view.messages, std::vector<std::u16string>{u"<MAIN_UPDATE_BACKUP_NG>"});
  // The failed backup must leave the folder that was there, and its contents, untouched.
  EXPECT_TRUE(fs::is_directory(blocked / "inside"));

  // Into a folder that does not exist.
  dialogs.answers.push_back(temp.File("missing/backup.fwc"));
  logic.Backup();
  EXPECT_EQ(view.messages.back(), u"<MAIN_UPDATE_BACKUP_NG>");
  EXPECT_FALSE(fs::exists(fs::path(temp.File("missing"))));
}

TEST_F(UpdateDialogTest, CancelledBackupWritesNothingAndSaysNothing) {
  // The queue is empty, so the save dialog is cancelled.
  logic.Backup();
  EXPECT_EQ(dialogs.requests.size(), 1u);
  EXPECT_TRUE(view.messages.empty());
  // Only the package folder from the fixture may be in the temporary folder, so no backup file was
  // made.
  EXPECT_EQ(std::distance(fs::directory_iterator(temp.Path()), fs::directory_iterator()), 1)
      << "only the package folder";
}

// ---- captions ---------------------------------------------------------------------------------

// The buttons and the program chooser's file type speak the chosen language, also with a language
// file older than their keys; a text the file has wins, and a '|' in it cannot split the filter.
TEST(UpdateDialogCaptionsTest, ButtonsAndFileTypeFollowTheChosenLanguage) {
  const struct {
    const char* what;
    std::u16string file;
    std::u16string open, start, cancel, backup;
    std::u16string filter;
  } cases[] = {
      {"English", u"[LANGUAGE]\r\nlanguage=1\r\n", u"Open", u"Update", u"Cancel update", u"Back up",
       u"MyType Files (*.exe)|*.exe||"},
      {"Chinese", u"[LANGUAGE]\r\nlanguage=0\r\n", u"\u6253\u5F00", u"\u66F4\u65B0",
       u"\u53D6\u6D88\u66F4\u65B0", u"\u5907\u4EFD", u"\u66F4\u65B0\u7A0B\u5E8F (*.exe)|*.exe||"},
      {"unknown language value", u"[LANGUAGE]\r\nlanguage=x\r\n", u"\u6253\u5F00",
       u"\u66F4\u65B0", u"\u53D6\u6D88\u66F4\u65B0", u"\u5907\u4EFD",
       u"\u66F4\u65B0\u7A0B\u5E8F (*.exe)|*.exe||"},
      {"English from the file",
       u"[LANGUAGE]\r\nlanguage=1\r\n[ENGINSH]\r\nUPDATE_BACKUP=Save a copy\r\n"
       u"UPDATE_PROGRAM_FILES=Programs|*.*\r\n",
       u"Open", u"Update", u"Cancel update", u"Save a copy", u"Programs *.*|*.exe||"},
  };
  // A language value of 1 picks English; 0 and any unreadable value fall back to the Chinese
  // texts. A text found in the language file overrides the built-in one, and a '|' inside it
  // becomes a space in the filter.
  testing::TempFolder folder;
  const std::u16string file = folder.File("language.ini");
  const platform::IniFileProfile ini;
  const texts::TextTable table;
  // One texts object is built before any file exists and then sees every rewrite, so it must read
  // the file when asked rather than once when built.
  const texts::LanguageTexts texts(table, ini, file);
  for (const auto& c : cases) {
    testing::WriteLanguageFile(file, c.file);
    const struct {
      int id;
      const std::u16string& caption;
    } controls[] = {{IDC_UPD_OPEN, c.open},     {IDC_UPD_START, c.start}, {IDC_UPD_CANCEL, c.cancel},
                    {IDC_UPD_BACKUP, c.backup}, {IDC_UPD_PATH, u""},      {IDC_UPD_PROGRAMS, u""}};
    for (const auto& k : controls) EXPECT_EQ(UpdateDialogCaption(k.id, texts), k.caption) << c.what << " " << k.id;
    // The path argument does not feed into the filter; only the language does.
    EXPECT_EQ(UpdateProgramRequest(u"C:\\p", texts).filter, c.filter) << c.what;
  }
}

}  // namespace
}  // namespace vendrel::app
