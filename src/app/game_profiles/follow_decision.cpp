#include "app/game_profiles/follow_decision.h"

namespace vendrel::app {

FollowDecision DecideFollow(const GameProfileSettings& settings, std::u16string_view program,
                            const FollowState& state) {
  if (!settings.enabled || !state.connected || state.own_or_shell_window) return {};
  // A program whose image cannot be named (a process we may not look into) is left alone rather
  // than given the fallback meant for programs without a rule.
  if (ProgramFileName(program).empty()) return {};
  std::optional<int> wanted = MatchGameRule(settings, program);
  if (!wanted && settings.fallback >= 1 && settings.fallback <= 3) wanted = settings.fallback;
  if (!wanted || *wanted == state.active_profile || state.dialog_open) return {};
  if (state.edits_pending) return {FollowAction::WaitForApply, *wanted};
  return {FollowAction::Switch, *wanted};
}

}  // namespace vendrel::app
