#include "app/program/script_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vendrel::app {
namespace {

TEST(ScriptCommand, TheCommandLineNamesOneCommandOrNoneOrIsRefused) {
  struct Case {
    std::vector<std::u16string> arguments;
    std::optional<ScriptCommand> command;
    bool malformed;
  };
  const Case cases[] = {
      {{}, std::nullopt, false},
      {{u"/Start"}, std::nullopt, false},
      {{u"/Profile", u"2"}, ScriptCommand{ScriptVerb::Profile, 2, u""}, false},
      {{u"/start", u"/PROFILE", u"3"}, ScriptCommand{ScriptVerb::Profile, 3, u""}, false},
      {{u"/Export", u"C:\\a b\\out.fwc"}, ScriptCommand{ScriptVerb::Export, 0, u"C:\\a b\\out.fwc"},
       false},
      {{u"/import", u"in.fwc"}, ScriptCommand{ScriptVerb::Import, 0, u"in.fwc"}, false},
      {{u"/Profile"}, std::nullopt, true},
      {{u"/Profile", u"0"}, std::nullopt, true},
      {{u"/Profile", u"4"}, std::nullopt, true},
      {{u"/Profile", u"12"}, std::nullopt, true},
      {{u"/Profile", u"x"}, std::nullopt, true},
      {{u"/Export"}, std::nullopt, true},
      {{u"/Import", u""}, std::nullopt, true},
  };
  for (const Case& c : cases) {
    const ScriptParse parse = ParseScriptCommand(c.arguments);
    EXPECT_EQ(parse.command, c.command) << &c - cases;
    EXPECT_EQ(parse.malformed, c.malformed) << &c - cases;
  }
}

}  // namespace
}  // namespace vendrel::app
