#pragma once
// Recording of the macro tab: while it runs, every keystroke the user makes is taken from the
// dialog and inserted into the action list as a press or release with the pause since the
// previous keystroke (or a fixed pause when the record-delay option is off). The Win32 tab installs
// the hooks when asked and hands each hooked keystroke to OnThreadKey or OnLowLevelKey; both run on
// the dialog's thread, so no state here needs a lock.
//
// The keystrokes are recorded from one source only, so that the list keeps the order the user
// typed in. The low-level hook sees every keystroke in that order, when it happens; the thread's
// hook sees a keystroke only when the dialog takes its message off the queue, which under load can
// be after a later Windows key. So while the low-level hook is in place it records every key, and
// the thread's hook only keeps the recorded keys away from the dialog's controls. Without it (it
// could not be installed) the thread's hook records, and the Windows keys go unrecorded.
#include <bitset>
#include <cstdint>
#include <string>

#include "app/key_dialog/action_rows.h"
#include "app/key_dialog/macro_editor_view.h"
#include "keys/key_table.h"
#include "platform/ini_profile.h"
#include "platform/win32_values.h"
#include "texts/text_table.h"

namespace vendrel::app {

inline constexpr std::uint32_t kFixedRecordDelayMs = 50;
// The extra press recorded before a key that reports only its release.
inline constexpr std::uint32_t kSyntheticPressDelayMs = 2;
inline constexpr std::u16string_view kRecordDelaySection = u"PROFILES";
// Bits of a thread hook's key data.
inline constexpr std::uint32_t kKeyWasDownBit = platform::kKeyDataWasDown;
inline constexpr std::uint32_t kKeyReleasedBit = platform::kKeyDataReleased;
// The Windows keys, which the low-level hook keeps from the system (the Start menu).
using platform::kVkLeftWindows;
using platform::kVkRightWindows;

// True for the 18 media keys, which recording leaves to the system.
bool IsMediaKey(keys::KeyCode key);

// A keystroke as the low-level hook sees it, before the system queues it for a window.
struct LowLevelKeystroke {
  std::uint32_t vk = 0;
  std::uint32_t scan = 0;
  bool extended = false;
  bool press = false;
  std::uint32_t time_ms = 0;  // the event's own time, on the tick-count clock
};

class MacroRecorder {
 public:
  // The option lives in the profile store ini (the Win32 side backs it with the program's registry
  // profile) under profile_file.
  MacroRecorder(ActionRows& rows, MacroEditorView& view, const texts::TextTable& texts,
                platform::IniProfile& profile, std::u16string profile_file);

  bool Recording() const { return recording_; }
  // now_ms: the tick count when recording starts; the first pause is measured from it.
  void Start(std::uint32_t now_ms);
  void Stop();  // nothing when not recording

  // A keyboard message of the dialog's thread (hook code 0): the virtual-key code and the key data
  // (scan code in bits 16..23, extended flag 24, previous state 30, transition 31). True when the
  // message is taken from the dialog. Recorded only when the low-level hook is not in place.
  bool OnThreadKey(std::uint32_t vk, std::uint32_t key_data, std::uint32_t now_ms);
  // An event of the low-level hook (hook code 0) while a window of the dialog's thread is in
  // front. Every recordable key is recorded here; true (kept from the system) for the Windows keys
  // only, so that the others go on to the thread's hook.
  bool OnLowLevelKey(const LowLevelKeystroke& keystroke);

  // Inserts one recorded action after the selected row (at the end when none is selected).
  void InsertAction(keys::KeyCode key, macros::ActionKind kind, std::uint32_t measured_delay);

  // The record-delay option: 1 records measured pauses, 0 the fixed pause.
  int RecordDelayOption() const { return record_delay_; }
  // When the dialog opens: reads the stored value (missing or unparsable: 0), stores any value
  // other than 0 and 1 back as 0, and ticks the check box for 1.
  void LoadRecordDelayOption();
  // A click on the check box: flips the option and stores it at once.
  void ToggleRecordDelayOption();

 private:
  std::u16string OptionKey() const;
  void StoreOption();
  // The pause since the previous recorded keystroke, modulo 2^32 as the tick count wraps.
  std::uint32_t TakeDelay(std::uint32_t now_ms);
  // The key a thread message or low-level event names, and whether recording takes it at all:
  // media keys are left to the system, and keys the keyboard cannot play are named in the note.
  bool Recordable(std::uint32_t vk, keys::KeyCode key);
  void Record(keys::KeyCode key, bool released, std::uint32_t now_ms);

  ActionRows& rows_;
  MacroEditorView& view_;
  const texts::TextTable& texts_;
  platform::IniProfile& profile_;
  std::u16string profile_file_;
  bool recording_ = false;
  std::uint32_t last_event_ms_ = 0;
  bool low_level_source_ = false;  // the low-level hook is in place and records every key
  // Keys pressed and not yet released, by virtual key, as the low-level hook tells them; a press of
  // a held key is the key's auto-repeat.
  std::bitset<256> held_;
  int record_delay_ = 0;
};

}  // namespace vendrel::app
