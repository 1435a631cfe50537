#!/usr/bin/env bash
# The command line for scripts: /Profile, /Export and /Import. Without a running instance the
# starting process does the work against the keyboard and ends, leaving no process and no icon;
# with one, it hands the command over and reports the instance's outcome. Each prints one line and
# ends with 0 on success or a code naming the failure: 2 a wrong command, 3 a missing file, 4 no
# settings file (nothing written), 5 no keyboard. /Export then /Import puts the keyboard's key maps
# and macro image back byte for byte.
set -euo pipefail
source "$(dirname "$0")/lib/harness.sh"
source "$(dirname "$0")/app_helpers.sh"
source "$(dirname "$0")/data_safety_helpers.sh"
source "$(dirname "$0")/scene_helpers.sh"
source "$(dirname "$0")/settings_transfer_helpers.sh"
harness_init app_script_commands
E2E_FORCE_XVFB=1 start_display
start_kbsim --attached
rm -rf "$(app_user_folder)"
kbsim_ok "write info 10 00" >/dev/null
# The keyboard holds a macro of its owner's, which the round trips must give back.
kbsim_ok "write macro 0 $DS_MACRO_IMAGE" >/dev/null
files=$(st_folder)
"$APP_PYTHON" "$ST_SETTINGS_FILE" "$files/foreign.fwc"
"$APP_PYTHON" "$ST_SETTINGS_FILE" "$files/corrupt.fwc" --corrupt
saved="$files/saved.fwc"

# Runs Vendrel.exe with ARGS; sets CODE and LINE (its output, carriage returns dropped).
script() {
  CODE=0
  LINE=$(wine_run Vendrel.exe "$@" 2>/dev/null | tr -d '\r') || CODE=$?
}
expect_script() {
  local code=$1 text=$2
  shift 2
  script "$@"
  expect_eq "$code" "$CODE" "exit code of $*"
  grep -qF "$text" <<<"$LINE" || fail "the line of $* does not say \"$text\": $LINE"
}
# The keyboard's three key maps and the macro image its memory starts with (as long as the owner's
# macro image): what a settings file decides and reads back. A write of fewer macros leaves the
# memory beyond its image as it was, which the keyboard never reads.
keyboard_used() {
  echo "keymap $(kbsim_ok "read keymap 0 1134" | tr a-f A-F)"
  echo "macro $(kbsim_ok "read macro 0 $DS_MACRO_BYTES" | tr a-f A-F)"
}
# Fails with the first place where keyboard_used differs from WANTED.
expect_keyboard() {
  local wanted=$1 what=$2 now
  now=$(keyboard_used)
  [ "$now" = "$wanted" ] && return 0
  "$APP_PYTHON" - "$wanted" "$now" <<'PY'
import sys
for la, lb in zip(sys.argv[1].split("\n"), sys.argv[2].split("\n")):
    if la != lb:
        i = next((i for i in range(min(len(la), len(lb))) if la[i] != lb[i]), min(len(la), len(lb)))
        print(f"{la.split()[0]}: differs at hex digit {i}: wanted {la[i:i+24]} got {lb[i:i+24]}")
        break
PY
  fail "$what differs"
}
writes_since() { tail -n +"$(($1 + 1))" "$KBSIM_LOG" | grep -cE ' > 04[0-9A-F]{4}(01|04|06|08|0A|11)' || true; }

# ---- no instance running: the process does the work and ends ----
expect_script 0 "Profile 2 is the keyboard's active profile." /Profile 2
expect_eq 1 "$(sc_active)" "the keyboard's active profile after /Profile 2 alone"
expect_eq 0 "$(app_process_count)" "processes after /Profile alone"
expect_eq none "$(app_tray_icon)" "tray icon after /Profile alone"

expect_script 2 "Usage: Vendrel.exe" /Profile 5
expect_script 2 "Usage: Vendrel.exe" /Import
expect_script 3 "was not found" /Import 'C:\no\such\file.fwc'

keyboard_start=$(keyboard_used)
expect_script 0 "The settings were written to" /Export "$(st_windows_path "$saved")"
[ -s "$saved" ] || fail "/Export alone wrote no file"

mark=$(ds_log_mark)
expect_script 4 "is not a valid settings file" /Import "$(st_windows_path "$files/corrupt.fwc")"
expect_eq 0 "$(writes_since "$mark")" "writes to the keyboard for a corrupt /Import"
expect_keyboard "$keyboard_start" "the keyboard after a corrupt /Import"

# A file the keyboard has never held, then the saved one: the keyboard is as it was.
expect_script 0 "were written to the keyboard" /Import "$(st_windows_path "$files/foreign.fwc")"
[ "$(keyboard_used)" != "$keyboard_start" ] || fail "/Import alone changed nothing on the keyboard"
expect_script 0 "were written to the keyboard" /Import "$(st_windows_path "$saved")"
expect_keyboard "$keyboard_start" "the keyboard after /Export then /Import alone"
expect_eq 0 "$(app_process_count)" "processes after the commands alone"

# ---- with the instance in the tray: it does the work ----
wine_start "$E2E_WORK/app.out" Vendrel.exe /Start
app_wait_started 60 || fail "the program did not put its icon into the tray"
app_wait_tray connected 20 || fail "tray icon with the keyboard attached: $(app_tray_icon)"
ds_wait_settled_file "$(app_cache_file)" 30 || fail "no cache file after the connect"

expect_script 0 "Profile 3 is the keyboard's active profile." /Profile 3
expect_eq 2 "$(sc_active)" "the keyboard's active profile after /Profile 3 through the instance"
expect_eq 1 "$(app_process_count)" "processes after a command to the instance"

rm -f "$saved"
expect_script 0 "The settings were written to" /Export "$(st_windows_path "$saved")"
expect_eq "$(ds_hash "$(app_cache_file)")" "$(ds_hash "$saved")" "the instance's export against its cache file"

mark=$(ds_log_mark)
expect_script 4 "is not a valid settings file" /Import "$(st_windows_path "$files/corrupt.fwc")"
expect_eq 0 "$(writes_since "$mark")" "writes to the keyboard for a corrupt /Import to the instance"
expect_eq "" "$(ds_boxes)" "message boxes of the instance after a corrupt /Import"

expect_script 0 "were written to the keyboard" /Import "$(st_windows_path "$files/foreign.fwc")"
[ "$(keyboard_used)" != "$keyboard_start" ] || fail "/Import to the instance changed nothing"
expect_script 0 "were written to the keyboard" /Import "$(st_windows_path "$saved")"
expect_keyboard "$keyboard_start" "the keyboard after /Export then /Import through the instance"
expect_eq "" "$(ds_boxes)" "message boxes of the instance after the imports"
screenshot after_commands

# ---- the keyboard unplugged: the instance says so ----
kbsim_ok detach >/dev/null
app_wait_tray disconnected 20 || fail "tray icon after the detach: $(app_tray_icon)"
expect_script 5 "No keyboard is connected" /Profile 1
expect_eq 2 "$(sc_active)" "the keyboard's active profile after /Profile without the keyboard"

wine_run Vendrel.exe /Kill >/dev/null 2>&1 || true
app_wait_ended 20 || fail "/Kill did not end the program"
