// Following the program in front (game profiles), and the commands a process started with
// /Profile, /Export or /Import hands to this running instance.
#include "app/main_window/win32/main_dialog.h"

#include <string>

#include "app/profiles/script_runner.h"
#include "app/program/script_command.h"
#include "app/program/tray_tip.h"
#include "app/program/window_messages.h"
#include "platform/win32/wide_text.h"

namespace vendrel::app {

// The game-following wiring is built first and started at once, then the script target. Both
// receive lambdas that capture this, and their profile callbacks return false while scenes_ does
// not exist yet.
void COrvaneDlg::StartGameFollowing() {
  games_ = std::make_unique<GameFollowWiring>(
      services_,
      GameFollowWindow{Hwnd(), [this] { return flags_.settings_changed.load(); },
                       [this](int profile) { return scenes_ && scenes_->SelectProfile(profile); },
                       [this](std::u16string_view text) { ShowGameTrayTip(text); }});
  games_->Start();
  script_ = std::make_unique<WiredScriptTarget>(
      services_, *this,
      ScriptTargetWiring{[this] { return ScriptStateNow(); },
                         [this](int profile) { return scenes_ && scenes_->SelectProfile(profile); }});
}

// The dialog is made on the first open only, then kept and reopened. Its settings callback
// forwards new game-profile settings to the following, but only once StartGameFollowing has
// created games_.
void COrvaneDlg::OpenGameProfiles() {
  if (!game_profiles_) {
    game_profiles_ = std::make_unique<CGameProfilesDlg>(
        Hwnd(), ini_, paths_, services_.RegistryProfile(), services_.Texts(),
        [this](const GameProfileSettings& settings) {
          if (games_) games_->SetSettings(settings);
        });
  }
  game_profiles_->Open();
}

// The tip joins the keyboard's tray description with the text the following supplies, and is set
// on the existing tray icon.
void COrvaneDlg::ShowGameTrayTip(std::u16string_view text) {
  tray_.SetTip(platform::win32::WideFrom(
      TrayTipText(services_.Texts().Text(texts::TextKey::KEYBOARD_TRAY_DESC), text)));
}

// A keyboard counts as connected only when it is linked and its settings have been read. A
// keyboard that is plugged in but not yet read therefore reports not connected.
ScriptState COrvaneDlg::ScriptStateNow() {
  ScriptState state;
  state.connected = services_.IsConnected() && services_.KeyboardSettingsKnown();
  state.settings_known = services_.KeyboardSettingsKnown();
  // A dialog or box of ours holds the user's attention and maybe the store: not under it.
  state.busy = transfer_pump_.Running() || OwnDialogOpen(Hwnd());
  state.edits_pending = flags_.settings_changed.load();
  // ActiveProfile is 0-based and -1 without a link, so the script sees 1..3, or 0 when there is no
  // link. For example, internal profile 2 becomes 3.
  state.active_profile = services_.ActiveProfile() + 1;
  return state;
}

// The reply is kScriptReplyBase plus the result's enum value. Bad or malformed data yields
// BadCommand before availability is checked. NoAnswer comes back while the script target is not
// made or the logic is closed.
LRESULT COrvaneDlg::OnScriptCommand(const COPYDATASTRUCT& copy) {
  const auto reply = [](ScriptResult result) {
    return static_cast<LRESULT>(kScriptReplyBase + static_cast<std::uint32_t>(result));
  };
  const auto arguments = ScriptArgumentsFromData(copy.lpData, copy.cbData);
  if (!arguments) return reply(ScriptResult::BadCommand);
  const ScriptParse parse = ParseScriptCommand(*arguments);
  if (!parse.command || parse.malformed) return reply(ScriptResult::BadCommand);
  if (!script_ || logic_.Closed()) return reply(ScriptResult::NoAnswer);
  return reply(RunScript(*parse.command, *script_));
}

}  // namespace vendrel::app
