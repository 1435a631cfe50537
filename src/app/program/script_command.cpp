#include "app/program/script_command.h"

#include "app/program/startup.h"

namespace vendrel::app {

ScriptParse ParseScriptCommand(std::span<const std::u16string> arguments) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::u16string& arg = arguments[i];
    const bool profile = EqualsIgnoringCase(arg, u"/Profile");
    const bool exporting = EqualsIgnoringCase(arg, u"/Export");
    const bool importing = EqualsIgnoringCase(arg, u"/Import");
    if (!profile && !exporting && !importing) continue;
    if (i + 1 >= arguments.size() || arguments[i + 1].empty()) return {std::nullopt, true};
    const std::u16string& value = arguments[i + 1];
    if (profile) {
      if (value.size() != 1 || value[0] < u'1' || value[0] > u'3') return {std::nullopt, true};
      return {ScriptCommand{ScriptVerb::Profile, value[0] - u'0', u""}, false};
    }
    return {ScriptCommand{exporting ? ScriptVerb::Export : ScriptVerb::Import, 0, value}, false};
  }
  return {};
}

}  // namespace vendrel::app
