/*
 * Checks how script commands are read, both from a process's command line and from the UTF-16 data
 * one running instance hands another. ParseScriptCommand returns an optional command and a
 * malformed flag, so "no command" (empty, or only /Start) differs from a refused one. Encoded
 * commands go through DecodeScriptArguments and then the same parser. ScriptArgumentsFromData
 * guards the raw byte view before any decoding.
 */
#include "app/program/script_command.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/program/window_messages.h"

namespace vendrel::app {
namespace {

TEST(ScriptCommand, TheCommandLineNamesOneCommandOrNoneOrIsRefused) {
  struct Case {
    std::vector<std::u16string> arguments;
    std::optional<ScriptCommand> command;
    bool malformed;
  };
  // The rows show that verbs match in any case and /Start may stand beside a verb. A profile must
  // be one digit from 1 to 3, so "12" is refused. A file verb needs a non-empty argument. Profile
  // commands carry an empty file and file commands carry profile 0.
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
    // Streaming the pointer difference prints the row's index, so a failure names its row.
    EXPECT_EQ(parse.command, c.command) << &c - cases;
    EXPECT_EQ(parse.malformed, c.malformed) << &c - cases;
  }
}

TEST(ScriptCommand, WhatARunningInstanceIsHandedReadsBackAsTheSameCommand) {
  const ScriptCommand commands[] = {
      {ScriptVerb::Profile, 1, u""},
      {ScriptVerb::Profile, 3, u""},
      {ScriptVerb::Export, 0, u"C:\\users\\me\\out put.fwc"},
      {ScriptVerb::Import, 0, u"Z:\\tmp\\\u8BBE\u7F6E.fwc"},
  };
  for (const ScriptCommand& command : commands) {
    const std::u16string data = EncodeScriptCommand(command);
    const ScriptParse parse = ParseScriptCommand(DecodeScriptArguments(data));
    EXPECT_EQ(parse.command, command) << &command - commands;
  }
}

TEST(ScriptCommand, DataFromAnotherProcessIsReadWithinItsLength) {
  struct Case {
    std::u16string data;
    std::vector<std::u16string> arguments;
  };
  // Each NUL closes one argument, and text after the last NUL still forms one. Thus "\0\0" gives
  // two empty arguments, not three.
  const Case cases[] = {
      {u"", {}},
      {std::u16string(u"/Profile\0" u"2", 10), {u"/Profile", u"2"}},  // no last terminator
      {std::u16string(u"\0\0", 2), {u"", u""}},
      {std::u16string(u"/Import\0\0", 9), {u"/Import", u""}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeScriptArguments(c.data), c.arguments) << &c - cases;
  }
  // What WM_COPYDATA carries: only a whole number of characters within the limit is read, and
  // from a copy, so an odd address is no fault.
  const std::u16string command(u"/Profile\0" u"3\0", 11);
  // One spare leading byte puts the copied characters at an odd address.
  std::string odd(1 + command.size() * 2, '\0');
  std::memcpy(odd.data() + 1, command.data(), command.size() * 2);
  // 11 characters of 2 bytes each give a byte count of 22.
  const auto read = ScriptArgumentsFromData(odd.data() + 1, command.size() * 2);
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, (std::vector<std::u16string>{u"/Profile", u"3"}));
  // A null pointer and a count of 3 bytes, which is not a whole number of characters, are both
  // refused.
  EXPECT_FALSE(ScriptArgumentsFromData(nullptr, 4));
  EXPECT_FALSE(ScriptArgumentsFromData(odd.data() + 1, 3));
  // The limit is inclusive: exactly kMaxScriptDataBytes is read, and two bytes more (still even)
  // is refused.
  const std::string too_long(kMaxScriptDataBytes + 2, 'a');
  EXPECT_FALSE(ScriptArgumentsFromData(too_long.data(), too_long.size()));
  const std::string longest(kMaxScriptDataBytes, 'a');
  EXPECT_TRUE(ScriptArgumentsFromData(longest.data(), longest.size()));
  // A zero count yields an empty argument list, not a failure.
  EXPECT_EQ(ScriptArgumentsFromData(odd.data(), 0), std::vector<std::u16string>{});
  // An empty file name is refused, as on the command line.
  const std::u16string empty_file(u"/Import\0\0", 9);
  EXPECT_TRUE(ParseScriptCommand(DecodeScriptArguments(empty_file)).malformed);
}

}  // namespace
}  // namespace vendrel::app
