/*
 * Follows the foreground window into a keyboard profile. Each front-window report restarts a
 * one-shot settle timer, and only the last window in front when it fires is judged by Follow.
 * Follow takes the view's current state and the window's program path, asks DecideFollow what to
 * do, and then either switches the profile or notes that the switch waits for Apply.
 * OnEditsApplied retries a waiting switch, and turning the settings off drops both the timer and
 * the wait.
 */
#include "app/game_profiles/game_profile_follower.h"

#include <utility>

#include "texts/text_format.h"

namespace vendrel::app {

GameProfileFollower::GameProfileFollower(GameFollowView& view, const texts::TextSource& texts)
    : view_(view), texts_(texts) {}

void GameProfileFollower::SetSettings(GameProfileSettings settings) {
  settings_ = std::move(settings);
  // Turning off also cancels a pending settle and any switch waiting for Apply, so neither fires
  // later.
  if (!settings_.enabled) {
    view_.StopSettleTimer();
    waiting_for_apply_ = false;
  }
}

void GameProfileFollower::OnFrontWindow(FrontWindow window) {
  if (!settings_.enabled || window == 0) return;  // switched off: not even a timer
  front_ = window;
  waiting_for_apply_ = false;
  // Restarting the timer on every change means only a window that stays in front for the full
  // settle time is followed.
  view_.StartSettleTimer(kFrontSettleMs);
}

void GameProfileFollower::OnSettled() {
  view_.StopSettleTimer();
  if (front_ != 0) Follow();
}

void GameProfileFollower::OnEditsApplied() {
  if (waiting_for_apply_) Follow();
}

void GameProfileFollower::Follow() {
  // Cleared first, so a retry from OnEditsApplied that now decides Switch or Stay no longer counts
  // as waiting.
  waiting_for_apply_ = false;
  FollowState state = view_.CurrentState();
  state.own_or_shell_window = view_.IsOwnOrShellWindow(front_);
  // Own and shell windows are passed on with an empty path instead of asking for their program.
  const std::u16string path = state.own_or_shell_window ? u"" : view_.ProgramOfWindow(front_);
  const FollowDecision decision = DecideFollow(settings_, path, state);
  if (decision.action == FollowAction::Stay) return;
  // Stay has already returned, so any action other than Switch here is WaitForApply.
  const texts::TextKey tip = decision.action == FollowAction::Switch
                                 ? texts::TextKey::GAME_PROFILE_SWITCHED
                                 : texts::TextKey::GAME_PROFILE_WAITS_FOR_APPLY;
  if (decision.action == FollowAction::WaitForApply) {
    waiting_for_apply_ = true;
  } else if (!view_.SwitchProfile(decision.profile)) {
    return;  // the switch path told the user what went wrong
  }
  std::u16string text;
  // The tip is shown only when the language text accepts the profile number and the file name;
  // otherwise the switch or wait stays silent.
  if (texts::FormatChecked(texts_.Text(tip),
                           {static_cast<std::int64_t>(decision.profile), ProgramFileName(path)},
                           text)) {
    view_.ShowTrayTip(text);
  }
}

}  // namespace vendrel::app
