#!/usr/bin/env bash
# The keyboard follows the program in front. With the rule notepad.exe|3 and fallback 1: notepad
# in front makes the keyboard's active profile 2 (of 0..2) and the tray tooltip names the profile
# and the program; the program's own window in front changes nothing; another program falls back
# to profile 1. With an edit waiting for Apply nothing switches and the tooltip says the switch
# waits; Apply writes the edit and the switch follows. In the tray with the feature on and nothing
# changing in front, the program is not woken. Switched off, nothing follows the front at all.
#
# This Wine delivers no foreground events across processes, so the scenario posts the message the
# event hook posts (window_command_probe front), with the window of a real second program.
set -euo pipefail
source "$(dirname "$0")/lib/harness.sh"
source "$(dirname "$0")/app_helpers.sh"
source "$(dirname "$0")/data_safety_helpers.sh"
source "$(dirname "$0")/key_dialog_helpers.sh"
source "$(dirname "$0")/scene_helpers.sh"
harness_init app_game_profiles
E2E_FORCE_XVFB=1 start_display
start_kbsim --attached
rm -rf "$(app_user_folder)"
cache=$(app_cache_file)
GAME_KEY='HKCU\Software\Orvane_Talmet\GAME_PROFILES'
kbsim_ok "write info 10 00" >/dev/null

game_setting() { wine_run reg add "$GAME_KEY" /v "$1" /t REG_SZ /d "$2" /f >/dev/null 2>&1 || fail "reg add $1"; }
cmd_probe() {
  _e2e_wine_used=1
  timeout 30 wine "$E2E_PROBES/window_command_probe.exe" "$@" 2>/dev/null | tr -d '\r'
}
# Tells the program that the window whose title holds TITLE came in front.
front() { [ "$(cmd_probe front "$1")" = posted ] || fail "no window \"$1\" to bring in front"; }
tray_tips() { cmd_probe tray-tips; }
# Waits up to 10 s until a tray tooltip holds TEXT.
wait_tip() {
  local i
  for ((i = 0; i < 50; i++)); do
    tray_tips | grep -qF "$1" && return 0
    sleep 0.2
  done
  return 1
}
# Starts a Wine program and waits for its window, whose title holds TITLE.
start_other() {
  local exe=$1 title=$2 i w
  wine_start "$E2E_WORK/${exe%.exe}.out" "$exe"
  for ((i = 0; i < 100; i++)); do
    w=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -n1 || true)
    if [ -n "$w" ]; then
      # Out of the way of the program's window, which the scenario clicks; still a window that
      # can be named in front.
      xdotool windowminimize "$w"
      return 0
    fi
    sleep 0.2
  done
  fail "$exe showed no window titled $title"
}

wine_run reg delete "$GAME_KEY" /f >/dev/null 2>&1 || true
game_setting Enabled 1
game_setting Fallback 1
game_setting Rule00 'notepad.exe|3'

wine_start "$E2E_WORK/app.out" Vendrel.exe
# The other programs' starts replace WINE_PID; the program's own is the one to wait for after /Kill.
APP_WINE_PID=$WINE_PID
app_wait_window shown 60 || fail "the window did not open"
ds_wait_settled_file "$cache" 30 || fail "no cache file after the connect"
APP_PID=$(app_pids | head -n1)
start_other notepad.exe Notepad
start_other winemine.exe Mine

# ---- notepad in front: its rule ----
front Notepad
sc_wait_active 2 || fail "notepad in front: the keyboard's active profile is $(sc_active), not 2"
wait_tip "Profile 3, for notepad.exe" || fail "the tray tooltip does not name the switch: $(tray_tips)"
screenshot notepad_in_front

# ---- our own window in front: nothing changes, even a settle time later ----
front -main-
sleep 1
expect_eq 2 "$(sc_active)" "the active profile after the program's own window came in front"

# ---- another program: the fallback ----
front Mine
sc_wait_active 0 || fail "another program in front: the active profile is $(sc_active), not 0"
wait_tip "Profile 1, for winemine.exe" || fail "the tray tooltip after the fallback: $(tray_tips)"

# ---- an edit waiting for Apply holds the switch back, and the tooltip says so ----
sc_edit_a_to_b
expect_eq enabled "$(ds_apply_state)" "Apply after the edit"
mark=$(ds_log_mark)
front Notepad
wait_tip "Profile 3 for notepad.exe waits until your changes are applied" ||
  fail "the tray tooltip does not say the switch waits: $(tray_tips)"
expect_eq 0 "$(sc_active)" "the active profile while an edit waits for Apply"
expect_eq "" "$(ds_boxes)" "message boxes over the program in front"
screenshot waits_for_apply
# Apply writes the edit to profile 1, where it was made, and then the switch follows.
app_click_control CONTROL2_APPLY
sc_wait_active 2 || fail "after Apply the switch did not follow: active profile $(sc_active)"
[ -n "$(sc_request_lines "$mark" 08)" ] || fail "Apply wrote no key map before the switch"
first_switch=$(sc_request_lines "$mark" 04 | head -n1)
last_write=$(sc_request_lines "$mark" 08 | tail -n1)
[ -n "$first_switch" ] && [ "$last_write" -lt "$first_switch" ] ||
  fail "the profile switched before the edit was written (write line $last_write, switch $first_switch)"
expect_eq disabled "$(ds_apply_state)" "Apply after Apply"

# ---- in the tray, following on, nothing in front changing: no wake-ups ----
app_click_control CONTROL_CANCEL
app_wait_window hidden 10 || fail "the window did not go to the tray"
app_wait_keyboard_quiet 10 || true
wakeups=$(app_wakeups_during "$APP_PID" 30)
[ "$wakeups" -le 2 ] || fail "the program woke $wakeups times in 30 s in the tray with nothing changing"

# ---- switched off: nothing follows ----
wine_run Vendrel.exe /Kill >/dev/null 2>&1 || true
app_wait_ended 20 || fail "/Kill did not end the program"
wait "$APP_WINE_PID" 2>/dev/null || true
game_setting Enabled 0
kbsim_ok "write info 10 00" >/dev/null
wine_start "$E2E_WORK/app2.out" Vendrel.exe
app_wait_window shown 60 || fail "the window did not open again"
ds_wait_settled_file "$cache" 30 || fail "no cache file after the second connect"
# Every Wine program of the scenario runs under a time limit; notepad may have reached it.
cmd_probe front Notepad | grep -q posted || start_other notepad.exe Notepad
front Notepad
sleep 1
expect_eq 0 "$(sc_active)" "the active profile with following switched off"
tray_tips | grep -qF "notepad.exe" && fail "a tooltip names notepad with following off: $(tray_tips)"
screenshot switched_off
