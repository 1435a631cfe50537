#pragma once
// What the keyboard does when a program has settled in front: switch to the profile its rule (or
// the fallback) names, or stay, or wait for Apply. It never asks over a game and never drops the
// user's edits, so edits waiting for Apply hold the switch back instead of raising the question a
// profile button would.
#include <optional>
#include <string_view>

#include "app/game_profiles/game_profile_rules.h"

namespace vendrel::app {

struct FollowState {
  bool connected = false;
  bool own_or_shell_window = false;  // one of ours, the desktop or the taskbar
  bool dialog_open = false;          // a dialog of ours is open
  bool edits_pending = false;        // Apply is enabled
  int active_profile = 1;            // 1..3
};

enum class FollowAction { Stay, Switch, WaitForApply };

struct FollowDecision {
  FollowAction action = FollowAction::Stay;
  int profile = 0;  // 1..3 for Switch and WaitForApply

  friend bool operator==(const FollowDecision&, const FollowDecision&) = default;
};

// program: the image path (or file name) of the program in front.
FollowDecision DecideFollow(const GameProfileSettings& settings, std::u16string_view program,
                            const FollowState& state);

}  // namespace vendrel::app
