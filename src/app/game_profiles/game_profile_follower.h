#pragma once
// Following the program in front. The Win32 side learns of each foreground change from the
// system's event hook (no polling) and hands the window on through a tagged message; everything
// after that message is here. A window must stay in front for kFrontSettleMs before the keyboard
// follows it, so that Alt+Tab through windows does not switch the profile at every step.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/game_profiles/follow_decision.h"
#include "app/game_profiles/game_profile_rules.h"
#include "texts/text_source.h"

namespace vendrel::app {

inline constexpr unsigned kFrontSettleMs = 250;

// A window handle, carried as a number through the portable layer.
using FrontWindow = std::uintptr_t;

class GameFollowView {
 public:
  virtual ~GameFollowView() = default;
  // One shot; a start while it runs starts it again from zero.
  virtual void StartSettleTimer(unsigned ms) = 0;
  virtual void StopSettleTimer() = 0;
  // The image path of the process that owns window; empty when it cannot be told.
  virtual std::u16string ProgramOfWindow(FrontWindow window) = 0;
  // One of the program's own windows, the desktop or the taskbar.
  virtual bool IsOwnOrShellWindow(FrontWindow window) = 0;
  // The connection, open dialogs, edits waiting for Apply and the active profile (1..3).
  virtual FollowState CurrentState() = 0;
  // Makes profile 1..3 the keyboard's active one the way its profile button does, without the
  // question about unapplied edits (there are none when this is called). True when it took.
  virtual bool SwitchProfile(int profile) = 0;
  virtual void ShowTrayTip(std::u16string_view text) = 0;
};

class GameProfileFollower {
 public:
  // Every reference must outlive this object.
  GameProfileFollower(GameFollowView& view, const texts::TextSource& texts);

  void SetSettings(GameProfileSettings settings);
  const GameProfileSettings& Settings() const { return settings_; }

  // A window came in front. Only starts the settle timer: the window is looked at when it fires.
  void OnFrontWindow(FrontWindow window);
  // The settle timer fired.
  void OnSettled();
  // The user's edits were applied: a switch that waited for them happens now.
  void OnEditsApplied();
  // A switch waits for the user's edits to be applied.
  bool WaitingForApply() const { return waiting_for_apply_; }

 private:
  void Follow();

  GameFollowView& view_;
  const texts::TextSource& texts_;
  GameProfileSettings settings_;
  FrontWindow front_ = 0;
  bool waiting_for_apply_ = false;
};

}  // namespace vendrel::app
