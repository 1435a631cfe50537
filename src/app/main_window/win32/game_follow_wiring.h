#pragma once
// GameFollowWiring: the game profile follower wired to the main window. The foreground hook's
// message reaches OnFrontWindow; the settle timer, the look into the process in front, the state
// of the main window and the switch through the profile buttons' path are done here for the
// follower, which decides.
#include <windows.h>

#include <functional>
#include <string_view>

#include "app/game_profiles/game_profile_follower.h"
#include "app/game_profiles/win32/foreground_hook.h"
#include "app/main_window/win32/program_services.h"

namespace vendrel::app {

// What the wiring needs of the main window beyond the services.
struct GameFollowWindow {
  HWND window;
  std::function<bool()> edits_pending;  // the main window's Apply is enabled
  std::function<bool(int)> select_profile;  // profile 0..2 through the profile buttons' path
  std::function<void(std::u16string_view)> show_tray_tip;
};

class GameFollowWiring final : public GameFollowView {
 public:
  GameFollowWiring(ProgramServices& services, GameFollowWindow window);
  ~GameFollowWiring() override;

  // Reads the settings from the registry profile and follows the program in front if they say so.
  void Start();
  // New settings from the game profiles dialog.
  void SetSettings(const GameProfileSettings& settings);
  GameProfileFollower& Follower() { return follower_; }
  // Apply went off. Called from inside whatever wrote the edits (a switch, an import), so a switch
  // that waited for them is not made here but when the settle timer fires again.
  void OnEditsApplied();

  // GameFollowView
  void StartSettleTimer(unsigned ms) override;
  void StopSettleTimer() override;
  std::u16string ProgramOfWindow(FrontWindow window) override;
  bool IsOwnOrShellWindow(FrontWindow window) override;
  FollowState CurrentState() override;
  bool SwitchProfile(int profile) override;
  void ShowTrayTip(std::u16string_view text) override;

 private:
  // The hook runs only while the settings ask for following.
  void FollowHookToSettings();

  ProgramServices& services_;
  GameFollowWindow window_;
  GameProfileFollower follower_;
  CForegroundHook hook_;
};

// Whether a dialog or message box of this thread other than main is on the screen.
bool OwnDialogOpen(HWND main);

}  // namespace vendrel::app
