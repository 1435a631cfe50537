/*
 * Checks RunScript and ScriptResultLine against a ScriptTarget fake that reports a chosen state
 * and outcome and logs each call that would change something. Each row starts from a fresh fake,
 * bends one piece of state or one outcome, then compares the result and the logged calls. The
 * logged calls show which refusals are decided from State() and FileReadable() alone, before any
 * switch, import or export. The second test fills result lines from built-in English texts, then
 * from key names, so each result and verb is matched to its own text.
 */
#include "app/profiles/script_runner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/name_texts.h"
#include "texts/text_key.h"

namespace vendrel::app {
namespace {

// A target that records what the command asked of it.
class FakeTarget final : public ScriptTarget {
 public:
  // With no arrangement, this default state lets every verb in the table end in Done.
  ScriptState state{true, true, false, false, 1};
  bool switch_takes = true;
  bool readable = true;
  ImportResult import_result = ImportResult::Written;
  ExportResult export_result = ExportResult::Saved;
  // Only SwitchProfile, ImportFile and ExportFile append here. An empty list therefore means the
  // command was settled from the state or from the readability check alone.
  std::vector<std::string> calls;

  ScriptState State() override { return state; }
  bool SwitchProfile(int profile) override {
    calls.push_back("switch " + std::to_string(profile));
    return switch_takes;
  }
  bool FileReadable(const std::u16string&) override { return readable; }
  ImportResult ImportFile(const std::u16string&) override {
    calls.push_back("import");
    return import_result;
  }
  ExportResult ExportFile(const std::u16string&) override {
    calls.push_back("export");
    return export_result;
  }
};

const ScriptCommand kProfile2{ScriptVerb::Profile, 2, u""};
const ScriptCommand kExport{ScriptVerb::Export, 0, u"C:\\out.fwc"};
const ScriptCommand kImport{ScriptVerb::Import, 0, u"C:\\in.fwc"};

TEST(ScriptRunner, EachCommandDoesItsWorkOrRefusesWithoutTouchingAnything) {
  struct Case {
    const char* name;
    ScriptCommand command;
    void (*arrange)(FakeTarget&);
    ScriptResult result;
    std::vector<std::string> calls;
  };
  // Reading down the rows: a profile already active is Done without a switch. No keyboard, pending
  // edits, busy and an out-of-range profile all refuse before any call. Export ignores pending
  // edits and a missing keyboard, and needs only known settings. Import's NotCached still counts
  // as Done, Rejected becomes InvalidFile, and both NotSent and Failed become KeyboardRefused.
  const Case cases[] = {
      {"profile switches", kProfile2, [](FakeTarget&) {}, ScriptResult::Done, {"switch 2"}},
      {"profile already active", kProfile2, [](FakeTarget& t) { t.state.active_profile = 2; },
       ScriptResult::Done, {}},
      {"profile refused", kProfile2, [](FakeTarget& t) { t.switch_takes = false; },
       ScriptResult::KeyboardRefused, {"switch 2"}},
      {"profile without keyboard", kProfile2, [](FakeTarget& t) { t.state.connected = false; },
       ScriptResult::NoKeyboard, {}},
      {"profile over pending edits", kProfile2, [](FakeTarget& t) { t.state.edits_pending = true; },
       ScriptResult::EditsPending, {}},
      {"profile while busy", kProfile2, [](FakeTarget& t) { t.state.busy = true; },
       ScriptResult::Busy, {}},
      {"profile out of range", ScriptCommand{ScriptVerb::Profile, 4, u""}, [](FakeTarget&) {},
       ScriptResult::BadCommand, {}},
      {"export", kExport, [](FakeTarget&) {}, ScriptResult::Done, {"export"}},
      {"export over pending edits writes them, as Export does", kExport,
       [](FakeTarget& t) { t.state.edits_pending = true; }, ScriptResult::Done, {"export"}},
      {"export unplugged with known settings", kExport,
       [](FakeTarget& t) { t.state.connected = false; }, ScriptResult::Done, {"export"}},
      {"export of settings never read", kExport,
       [](FakeTarget& t) { t.state.settings_known = false; }, ScriptResult::NoKeyboard, {}},
      {"export not written", kExport, [](FakeTarget& t) { t.export_result = ExportResult::Failed; },
       ScriptResult::FileNotWritten, {"export"}},
      {"import", kImport, [](FakeTarget&) {}, ScriptResult::Done, {"import"}},
      {"import kept on the keyboard, cache behind", kImport,
       [](FakeTarget& t) { t.import_result = ImportResult::NotCached; }, ScriptResult::Done,
       {"import"}},
      {"import of a missing file", kImport, [](FakeTarget& t) { t.readable = false; },
       ScriptResult::FileNotFound, {}},
      {"import of no settings file", kImport,
       [](FakeTarget& t) { t.import_result = ImportResult::Rejected; }, ScriptResult::InvalidFile,
       {"import"}},
      {"import not sent", kImport, [](FakeTarget& t) { t.import_result = ImportResult::NotSent; },
       ScriptResult::KeyboardRefused, {"import"}},
      {"import broken off", kImport, [](FakeTarget& t) { t.import_result = ImportResult::Failed; },
       ScriptResult::KeyboardRefused, {"import"}},
      {"import without keyboard", kImport, [](FakeTarget& t) { t.state.connected = false; },
       ScriptResult::NoKeyboard, {}},
      {"import over pending edits", kImport, [](FakeTarget& t) { t.state.edits_pending = true; },
       ScriptResult::EditsPending, {}},
      {"import while busy", kImport, [](FakeTarget& t) { t.state.busy = true; },
       ScriptResult::Busy, {}},
  };
  for (const Case& c : cases) {
    // A new target per row keeps one row's arrangement from leaking into the next.
    FakeTarget target;
    c.arrange(target);
    EXPECT_EQ(RunScript(c.command, target), c.result) << c.name;
    EXPECT_EQ(target.calls, c.calls) << c.name;
  }
}

TEST(ScriptRunner, TheLineNamesTheOutcomeAndTheFile) {
  // Built-in English texts, so that the filled file name and number are seen.
  class EnglishTexts final : public texts::TextSource {
   public:
    // Every fixed key maps to its built-in text and every live key to an empty one, so filled-in
    // values show in the English line.
    std::u16string Text(texts::TextKey key) const override {
      return std::u16string(texts::BuiltInText(key));
    }
    std::u16string Text(texts::LiveTextKey) const override { return u""; }
  } english;
  // The profile number and the quoted file name are filled into the texts.
  EXPECT_EQ(ScriptResultLine(&kProfile2, ScriptResult::Done, english),
            u"Profile 2 is the keyboard's active profile.");
  EXPECT_EQ(ScriptResultLine(&kImport, ScriptResult::InvalidFile, english),
            u"\"C:\\in.fwc\" is not a valid settings file; nothing was written.");
  // Without a command, the usage line is given for this result.
  EXPECT_EQ(ScriptResultLine(nullptr, ScriptResult::BadCommand, english),
            u"Usage: Vendrel.exe /Profile <1..3> | /Export <file> | /Import <file>");

  // From the expected lines, each key shows as its name in angle brackets, so only the choice of
  // key is tested here. Export and Import give different lines for Done. A null command yields the
  // usage key even with Done.
  const testing::NameTexts names;
  struct Case {
    const ScriptCommand* command;
    ScriptResult result;
    const char* line;
  };
  const Case cases[] = {
      {&kExport, ScriptResult::Done, "<SCRIPT_DONE_EXPORT>"},
      {&kImport, ScriptResult::Done, "<SCRIPT_DONE_IMPORT>"},
      {&kImport, ScriptResult::FileNotFound, "<SCRIPT_FILE_NOT_FOUND>"},
      {&kProfile2, ScriptResult::NoKeyboard, "<SCRIPT_NO_KEYBOARD>"},
      {&kProfile2, ScriptResult::KeyboardRefused, "<SCRIPT_KEYBOARD_REFUSED>"},
      {&kExport, ScriptResult::FileNotWritten, "<SCRIPT_FILE_NOT_WRITTEN>"},
      {&kImport, ScriptResult::Busy, "<SCRIPT_BUSY>"},
      {&kImport, ScriptResult::EditsPending, "<SCRIPT_EDITS_PENDING>"},
      {&kProfile2, ScriptResult::NoAnswer, "<SCRIPT_NO_ANSWER>"},
      {nullptr, ScriptResult::Done, "<SCRIPT_USAGE>"},
  };
  for (const Case& c : cases) {
    // The names carry no conversion, so they show as they stand.
    EXPECT_EQ(testing::Narrow(ScriptResultLine(c.command, c.result, names)), c.line) << c.line;
  }
}

}  // namespace
}  // namespace vendrel::app
