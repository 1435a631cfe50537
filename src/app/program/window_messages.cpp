/*
 * Maps a message and its first parameter to the program's private meaning by a table lookup.
 * Tagged entries count only when the parameter carries their tag, and untagged ones count whatever
 * it is. Anything not in the table is None.
 */
#include "app/program/window_messages.h"

namespace vendrel::app {

PrivateMessage ClassifyPrivateMessage(std::uint32_t message, std::uintptr_t first_param) {
  struct Entry {
    std::uint32_t message;
    bool tagged;
    std::uint32_t tag;
    PrivateMessage meaning;
  };
  static constexpr Entry kTable[] = {
      {kMsgInit, true, kTagInit, PrivateMessage::Init},
      {kMsgOpen, true, kTagOpen, PrivateMessage::Open},
      {kMsgKill, true, kTagKill, PrivateMessage::Kill},
      {kMsgProfile, true, kTagProfile, PrivateMessage::Profile},
      {kMsgLed, true, kTagLed, PrivateMessage::Led},
      {kMsgLighting, true, kTagLighting, PrivateMessage::Lighting},
      {kMsgConnectionQuiet, true, kTagQuiet, PrivateMessage::Quiet},
      {kMsgFrontWindow, true, kTagFront, PrivateMessage::WindowInFront},
      {kMsgDetach, false, 0, PrivateMessage::Detach},
      {kMsgPostedApply, false, 0, PrivateMessage::Apply},
  };
  for (const Entry& e : kTable) {
    if (e.message != message) continue;
    // kMsgKill also counts with kTagKillInOrder as its parameter, checked before the tag test that
    // would otherwise return None.
    if (e.meaning == PrivateMessage::Kill && first_param == kTagKillInOrder) return e.meaning;
    if (e.tagged && first_param != e.tag) return PrivateMessage::None;
    return e.meaning;
  }
  return PrivateMessage::None;
}

}  // namespace vendrel::app
