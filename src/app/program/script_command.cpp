/*
 * Parses, encodes and decodes the script verbs; arguments come from the command line or, in a
 * running instance, from WM_COPYDATA bytes that ScriptArgumentsFromData copies and
 * DecodeScriptArguments splits at null characters before ParseScriptCommand reads them.
 */
#include "app/program/script_command.h"

#include <cstring>

#include "app/program/startup.h"
#include "app/program/window_messages.h"

namespace vendrel::app {

ScriptParse ParseScriptCommand(std::span<const std::u16string> arguments) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::u16string& arg = arguments[i];
    const bool profile = EqualsIgnoringCase(arg, u"/Profile");
    const bool exporting = EqualsIgnoringCase(arg, u"/Export");
    const bool importing = EqualsIgnoringCase(arg, u"/Import");
    // Only the first script verb found counts: arguments before it are skipped, and any after its
    // value are ignored.
    if (!profile && !exporting && !importing) continue;
    // A verb without a value, or with an empty one, is malformed rather than absent.
    if (i + 1 >= arguments.size() || arguments[i + 1].empty()) return {std::nullopt, true};
    const std::u16string& value = arguments[i + 1];
    if (profile) {
      // Only a single digit from 1 to 3 passes: "2" yields profile 2, while "12" or "4" is
      // malformed.
      if (value.size() != 1 || value[0] < u'1' || value[0] > u'3') return {std::nullopt, true};
      return {ScriptCommand{ScriptVerb::Profile, value[0] - u'0', u""}, false};
    }
    return {ScriptCommand{exporting ? ScriptVerb::Export : ScriptVerb::Import, 0, value}, false};
  }
  return {};
}

std::u16string EncodeScriptCommand(const ScriptCommand& command) {
  std::u16string data;
  switch (command.verb) {
    case ScriptVerb::Profile:
      data = u"/Profile";
      data += u'\0';
      // The profile is written as one character, so profile 2 becomes "2".
      data += static_cast<char16_t>(u'0' + command.profile);
      break;
    case ScriptVerb::Export:
    case ScriptVerb::Import:
      data = command.verb == ScriptVerb::Export ? u"/Export" : u"/Import";
      data += u'\0';
      data += command.file;
      break;
  }
  // Every argument, the last one included, ends in a null character.
  data += u'\0';
  return data;
}

std::optional<std::vector<std::u16string>> ScriptArgumentsFromData(const void* data,
                                                                    std::size_t bytes) {
  // The data comes from another process: its length is all that is trusted.
  if (data == nullptr || bytes % sizeof(char16_t) != 0 || bytes > kMaxScriptDataBytes) {
    return std::nullopt;
  }
  std::u16string text(bytes / sizeof(char16_t), u'\0');
  std::memcpy(text.data(), data, bytes);
  return DecodeScriptArguments(text);
}

std::vector<std::u16string> DecodeScriptArguments(std::u16string_view data) {
  std::vector<std::u16string> arguments;
  while (!data.empty()) {
    const std::size_t end = data.find(u'\0');
    // A last argument without its terminator still counts: the sender's length is what holds.
    arguments.emplace_back(data.substr(0, end));
    // Data ending in a null stops here without an empty trailing argument: "a\0b\0" gives "a" and
    // "b", while "a\0\0b" gives "a", "" and "b".
    if (end == std::u16string_view::npos) break;
    data.remove_prefix(end + 1);
  }
  return arguments;
}

}  // namespace vendrel::app
