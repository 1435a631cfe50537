#include "app/key_dialog/macro_recorder.h"

#include <algorithm>
#include <utility>

#include "app/key_dialog/decimal_text.h"
#include "keys/assignment_tables.h"

namespace vendrel::app {

using macros::ActionKind;
using texts::TextKey;

namespace {

constexpr std::uint32_t kOptionCapacity = 260;
using platform::kVkF13;
using platform::kVkF24;

keys::KeyCode WindowsKeyCode(std::uint32_t vk) {
  return static_cast<keys::KeyCode>(vk == kVkLeftWindows ? 0x15B : 0x15C);
}

// The name of a keystroke that recording leaves out. F14..F24 have no row of the key table, so
// they are named from their virtual key; a keystroke with neither has nothing to tell.
std::u16string SkippedKeyName(std::uint32_t vk, keys::KeyCode key, const texts::TextTable& texts) {
  if (key != keys::kNoKey) return keys::KeyName(key, texts);
  if (vk >= kVkF13 && vk <= kVkF24) return u"F" + DecimalText(13 + (vk - kVkF13));
  return {};
}

}  // namespace

bool IsMediaKey(keys::KeyCode key) {
  return std::any_of(keys::kMediaTable.begin(), keys::kMediaTable.end(),
                     [key](const keys::MediaFunction& m) { return m.code == key; });
}

MacroRecorder::MacroRecorder(ActionRows& rows, MacroEditorView& view, const texts::TextTable& texts,
                             platform::IniProfile& profile, std::u16string profile_file)
    : rows_(rows),
      view_(view),
      texts_(texts),
      profile_(profile),
      profile_file_(std::move(profile_file)) {}

void MacroRecorder::Start(std::uint32_t now_ms) {
  if (recording_) return;
  recording_ = true;
  view_.SetRecordButton(texts_.Text(TextKey::MACRO_ACTION_STOP_RECORD), true);
  view_.EnableAddDeleteButtons(false);
  view_.EnableMacroBox(false);
  last_event_ms_ = now_ms;
  held_.reset();
  view_.ShowRecordNote(u"");  // a note of an earlier recording is about that one
  low_level_source_ = view_.InstallKeyboardHooks();
}

void MacroRecorder::Stop() {
  if (!recording_) return;
  recording_ = false;
  view_.SetRecordButton(texts_.Text(TextKey::MACRO_ACTION_RECORD), false);
  view_.EnableAddDeleteButtons(true);
  view_.EnableMacroBox(true);
  view_.RemoveKeyboardHooks();
}

std::uint32_t MacroRecorder::TakeDelay(std::uint32_t now_ms) {
  const std::uint32_t delay = now_ms - last_event_ms_;  // unsigned: wraps with the tick count
  last_event_ms_ = now_ms;
  return delay;
}

bool MacroRecorder::Recordable(std::uint32_t vk, keys::KeyCode key) {
  // Media keys keep working while recording. Keys the keyboard cannot play in a macro (F13 and
  // up, Sys Req) are left alone too: recorded, they would only stop the next write to the keyboard.
  // The user is told which key was left out, since a macro missing a key pressed looks broken.
  if (IsMediaKey(key)) return false;
  if (key == keys::kNoKey || !keys::IsSendableInMacro(key)) {
    const std::u16string name = SkippedKeyName(vk, key, texts_);
    if (!name.empty()) {
      view_.ShowRecordNote(texts_.Format(TextKey::MACRO_RECORD_KEY_SKIPPED, {name}));
    }
    return false;
  }
  return true;
}

void MacroRecorder::Record(keys::KeyCode key, bool released, std::uint32_t now_ms) {
  InsertAction(key, released ? ActionKind::Release : ActionKind::Press, TakeDelay(now_ms));
}

bool MacroRecorder::OnThreadKey(std::uint32_t vk, std::uint32_t key_data, std::uint32_t now_ms) {
  if (!recording_) return false;
  const keys::KeyCode key = keys::HookKeyCode(vk, key_data);
  if (low_level_source_) {
    // Already recorded by the low-level hook, which also named any key left out; taken here only
    // so that the dialog's controls do not act on it.
    return !IsMediaKey(key) && key != keys::kNoKey && keys::IsSendableInMacro(key);
  }
  if (!Recordable(vk, key)) return false;
  const bool released = (key_data & kKeyReleasedBit) != 0;
  if (!released && (key_data & kKeyWasDownBit) != 0) return true;  // auto-repeat
  if (keys::IsReleaseOnlyKey(key)) InsertAction(key, ActionKind::Press, kSyntheticPressDelayMs);
  Record(key, released, now_ms);
  return true;
}

bool MacroRecorder::OnLowLevelKey(const LowLevelKeystroke& k) {
  if (!recording_ || !low_level_source_) return false;
  const bool windows_key = k.vk == kVkLeftWindows || k.vk == kVkRightWindows;
  const std::uint32_t vk = k.vk & 0xFF;
  const bool was_held = held_.test(vk);
  held_.set(vk, k.press);
  const keys::KeyCode key =
      windows_key ? WindowsKeyCode(k.vk)
                  : keys::HookKeyCode(vk, ((k.scan & 0xFF) << 16) | (k.extended ? 1u << 24 : 0u));
  if (!windows_key && !Recordable(vk, key)) return false;
  if (k.press && was_held) return windows_key;  // auto-repeat
  // A key the system reports only on its release gets a press first; a key that was held when
  // recording started keeps its lone release, as the user made it.
  if (!k.press && !was_held && keys::IsReleaseOnlyKey(key)) {
    InsertAction(key, ActionKind::Press, kSyntheticPressDelayMs);
  }
  Record(key, !k.press, k.time_ms);
  // The Windows keys are taken, so that the Start menu does not open while recording.
  return windows_key;
}

void MacroRecorder::InsertAction(keys::KeyCode key, ActionKind kind, std::uint32_t measured_delay) {
  if (rows_.Size() >= macros::kMaxActions) return;
  const std::uint32_t delay =
      std::min(record_delay_ == 1 ? measured_delay : kFixedRecordDelayMs, macros::kMaxDelayMs);
  const int selected = rows_.Selected();
  const std::size_t position = selected >= 0 ? static_cast<std::size_t>(selected) + 1 : rows_.Size();
  // A row's delay is the pause after its own action: the row before takes the new pause and the
  // new row the pause that followed the row before until now.
  macros::MacroAction action{0, key, kind};
  if (position > 0) {
    action.delay = rows_.Actions()[position - 1].delay;
    rows_.SetDelay(position - 1, delay);
  }
  rows_.Insert(position, action);
  view_.GreyKeyAndKindColumns();
  rows_.Select(static_cast<int>(position));
  view_.EnableApply();
}

std::u16string MacroRecorder::OptionKey() const {
  const std::u16string& key = texts_.Text(TextKey::MACRO_ACTION_RECORD_DELAY);
  // An empty key would name nothing in the profile.
  return key.empty() ? std::u16string(texts::BuiltInText(TextKey::MACRO_ACTION_RECORD_DELAY)) : key;
}

void MacroRecorder::StoreOption() {
  const std::u16string section(kRecordDelaySection);
  const std::u16string value = DecimalText(record_delay_);
  profile_.WriteString(section.c_str(), OptionKey().c_str(), value.c_str(), profile_file_.c_str());
}

void MacroRecorder::LoadRecordDelayOption() {
  const std::u16string stored = platform::ReadProfileString(
      profile_, std::u16string(kRecordDelaySection), OptionKey(), u"", kOptionCapacity, profile_file_);
  const std::int64_t value = LeadingDecimal(stored).value_or(0);
  record_delay_ = value == 1 ? 1 : 0;
  StoreOption();
  view_.SetRecordDelayChecked(record_delay_ == 1);
}

void MacroRecorder::ToggleRecordDelayOption() {
  record_delay_ = record_delay_ == 1 ? 0 : 1;
  StoreOption();
  view_.SetRecordDelayChecked(record_delay_ == 1);
}

}  // namespace vendrel::app
