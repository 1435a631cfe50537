#include "app/profiles/script_runner.h"

#include <cstdint>

#include "texts/text_format.h"

namespace vendrel::app {
namespace {

ScriptResult RunProfile(int profile, ScriptTarget& target, const ScriptState& state) {
  if (state.active_profile == profile) return ScriptResult::Done;
  return target.SwitchProfile(profile) ? ScriptResult::Done : ScriptResult::KeyboardRefused;
}

ScriptResult RunImport(const std::u16string& file, ScriptTarget& target) {
  switch (target.ImportFile(file)) {
    case ImportResult::Written:
    case ImportResult::NotCached:  // the keyboard holds the file; only our copy of it is behind
      return ScriptResult::Done;
    case ImportResult::Cancelled:
    case ImportResult::Rejected: return ScriptResult::InvalidFile;
    case ImportResult::NotSent:
    case ImportResult::Failed: return ScriptResult::KeyboardRefused;
  }
  return ScriptResult::KeyboardRefused;
}

// The text with its one %s or %d filled; a translation that does not take the same argument shows
// as it stands rather than filled wrongly.
std::u16string Filled(const texts::TextSource& texts, texts::TextKey key,
                      texts::FormatArg argument) {
  const std::u16string text = texts.Text(key);
  std::u16string out;
  if (texts::SameConversions(text, texts::BuiltInText(key)) &&
      texts::FormatChecked(text, {argument}, out)) {
    return out;
  }
  return text;
}

}  // namespace

ScriptResult RunScript(const ScriptCommand& command, ScriptTarget& target) {
  const ScriptState state = target.State();
  if (state.busy) return ScriptResult::Busy;
  switch (command.verb) {
    case ScriptVerb::Profile:
      if (command.profile < 1 || command.profile > 3) return ScriptResult::BadCommand;
      if (!state.connected) return ScriptResult::NoKeyboard;
      // Switching would ask whether to save them first; a script cannot answer.
      if (state.edits_pending) return ScriptResult::EditsPending;
      return RunProfile(command.profile, target, state);
    case ScriptVerb::Export:
      if (command.file.empty()) return ScriptResult::BadCommand;
      // Without the keyboard's settings the file would hold defaults that nobody chose.
      if (!state.settings_known) return ScriptResult::NoKeyboard;
      return target.ExportFile(command.file) == ExportResult::Saved ? ScriptResult::Done
                                                                     : ScriptResult::FileNotWritten;
    case ScriptVerb::Import:
      if (command.file.empty()) return ScriptResult::BadCommand;
      if (!target.FileReadable(command.file)) return ScriptResult::FileNotFound;
      if (!state.connected) return ScriptResult::NoKeyboard;
      // The import replaces every profile in the store: the window's edits would be lost.
      if (state.edits_pending) return ScriptResult::EditsPending;
      return RunImport(command.file, target);
  }
  return ScriptResult::BadCommand;
}

std::u16string ScriptResultLine(const ScriptCommand* command, ScriptResult result,
                                const texts::TextSource& texts) {
  using texts::TextKey;
  const std::u16string file = command ? command->file : std::u16string();
  switch (result) {
    case ScriptResult::Done:
      if (command == nullptr) break;
      switch (command->verb) {
        case ScriptVerb::Profile:
          return Filled(texts, TextKey::SCRIPT_DONE_PROFILE,
                        static_cast<std::int64_t>(command->profile));
        case ScriptVerb::Export: return Filled(texts, TextKey::SCRIPT_DONE_EXPORT, file);
        case ScriptVerb::Import: return Filled(texts, TextKey::SCRIPT_DONE_IMPORT, file);
      }
      break;
    case ScriptResult::BadCommand: break;
    case ScriptResult::FileNotFound: return Filled(texts, TextKey::SCRIPT_FILE_NOT_FOUND, file);
    case ScriptResult::InvalidFile: return Filled(texts, TextKey::SCRIPT_INVALID_FILE, file);
    case ScriptResult::NoKeyboard: return texts.Text(TextKey::SCRIPT_NO_KEYBOARD);
    case ScriptResult::KeyboardRefused: return texts.Text(TextKey::SCRIPT_KEYBOARD_REFUSED);
    case ScriptResult::FileNotWritten: return Filled(texts, TextKey::SCRIPT_FILE_NOT_WRITTEN, file);
    case ScriptResult::Busy: return texts.Text(TextKey::SCRIPT_BUSY);
    case ScriptResult::EditsPending: return texts.Text(TextKey::SCRIPT_EDITS_PENDING);
    case ScriptResult::NoAnswer: return texts.Text(TextKey::SCRIPT_NO_ANSWER);
  }
  return texts.Text(TextKey::SCRIPT_USAGE);
}

}  // namespace vendrel::app
