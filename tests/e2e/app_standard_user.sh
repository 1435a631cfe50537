#!/usr/bin/env bash
# A standard user on a 144 DPI screen. The program runs from a copy of the build in the prefix's
# Program Files whose per-key colour file of the active profile cannot be written, as the program
# folder is to a user without the installer's grant; Wine reads LogPixels = 144 from the user's
# desktop settings (set for this run, put back afterwards). The main window shows at 144 DPI with
# the skin's layout (screenshot main_window_144dpi); the first colour change that cannot be saved
# brings exactly one box naming the file, every later one none. The painted keys and the new base
# colour reach the keyboard, stay for the session (sent again from memory after a switch to
# another profile and back, with the keyboard's colours wiped in between) and the file keeps its
# bytes. Nothing the run does writes under HKEY_LOCAL_MACHINE: its export is the same after the
# run, flip setting and Apply included, as before it.
set -euo pipefail
source "$(dirname "$0")/lib/harness.sh"
source "$(dirname "$0")/app_helpers.sh"
source "$(dirname "$0")/data_safety_helpers.sh"
source "$(dirname "$0")/lighting_helpers.sh"
harness_init app_standard_user
E2E_FORCE_XVFB=1 start_display
start_kbsim --attached

DESKTOP_KEY='HKCU\Control Panel\Desktop'
PROGRAM_DIR="$WINEPREFIX/drive_c/Program Files/Vendrel Standard User"
PAINTED_KEYS=(KEY_011 KEY_01E KEY_01F)  # W, A, S
PAINT="0,0,255"
BASE="0,255,0"

# The user's LogPixels as it was ("" when there was none), put back on every exit.
saved_dpi=$(wine reg query "$DESKTOP_KEY" /v LogPixels 2>/dev/null | tr -d '\r' |
  sed -n 's/^ *LogPixels *REG_DWORD *//p' || true)
restore_dpi() {
  if [ -n "$saved_dpi" ]; then
    wine reg add "$DESKTOP_KEY" /v LogPixels /t REG_DWORD /d "$((saved_dpi))" /f >/dev/null
  else
    wine reg delete "$DESKTOP_KEY" /v LogPixels /f >/dev/null 2>&1
  fi
}
# The harness's cleanup reads the scenario's status from $?: it is handed on, with errexit off.
trap 'status=$?; set +e; wineserver -k 2>/dev/null; restore_dpi; wineserver -w; chattr -i "$PROGRAM_DIR"/Skins/*.userd 2>/dev/null; chmod -R u+w "$PROGRAM_DIR" 2>/dev/null; rm -rf "$PROGRAM_DIR"; (exit $status); _e2e_cleanup' EXIT
_e2e_wine_used=1

# ---- the program folder: the build, with the active profile's colour file read-only ----
rm -rf "$PROGRAM_DIR"
mkdir -p "$PROGRAM_DIR"
cp -r "$E2E_DIST"/Vendrel.exe "$E2E_DIST"/Quorva.dll "$E2E_DIST"/Skins "$E2E_DIST"/Help "$E2E_DIST"/Package "$PROGRAM_DIR"/
rm -f "$PROGRAM_DIR"/Skins/UserDengColor_[012].userd
E2E_DIST=$PROGRAM_DIR  # the program, its skin and wine_start's folder
profile=$((16#$(kbsim_ok "read info 10 1")))
colour_file="$PROGRAM_DIR/Skins/UserDengColor_$profile.userd"
colour_name=$(basename "$colour_file")
cp "$PROGRAM_DIR/Skins/UserDengColor_3.userd" "$colour_file"
chmod a-w "$colour_file"
# Root writes a file whatever its mode, and so does Wine run by root: there the file is made
# immutable as well, which refuses every writer.
[ "$(id -u)" != 0 ] || chattr +i "$colour_file" || fail "chattr +i $colour_file"
if (: >>"$colour_file") 2>/dev/null; then fail "$colour_file stays writable"; fi
cp "$colour_file" "$E2E_WORK/colour-file.before"
e2e_log "active profile $profile; $colour_name read-only"

# The per-key mode with the light switch on; the template's first slot: every key follows the
# slot's base colour.
kbsim_ok "write lighting $((profile * LT_BLOCK_SIZE + LT_MODE)) 14" >/dev/null
lt_write_switch 1

# Prints "LED R,G,B" for every key button and the Fn key: the painted keys PAINTED, the rest REST.
expected_leds() {
  "$APP_PYTHON" - "$E2E_REPO/skin" "$1" "$2" "${PAINTED_KEYS[@]}" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
import colour_template as T
import keyboard_layout as KL
painted = {T.CODE_TO_LED[code] for code in T.CODE_TO_LED if f"KEY_{KL.key_slot(code):03X}" in sys.argv[4:]}
if len(painted) != len(sys.argv[4:]):
    sys.exit("a painted key has no LED")
for led in sorted(set(T.CODE_TO_LED.values()) | {T.FN_LED}):
    print(led, sys.argv[2] if led in painted else sys.argv[3])
PY
}

box_lines() { ds_boxes | grep -cF "$colour_name" || true; }

# ---- the main window at 144 DPI ----
wine reg export HKLM "Z:${E2E_WORK//\//\\}\\hklm-before.reg" /y >/dev/null || fail "no export of HKLM"
wine reg add "$DESKTOP_KEY" /v LogPixels /t REG_DWORD /d 144 /f >/dev/null
wine_start "$E2E_WORK/app.out" Vendrel.exe
app_wait_window shown 60 || fail "the window did not open"
app_pointer_aside
sleep 1
screenshot main_window_144dpi
# The skin's size: the window is laid out in the skin's pixels whatever the DPI.
read -r skin_w skin_h < <("$APP_PYTHON" -c 'import sys; from PIL import Image; print(*Image.open(sys.argv[1]).size)' \
  "$PROGRAM_DIR/Skins/main_normal.jpg")
win_w=$(xwininfo -name "$APP_TITLE" | sed -n 's/^ *Width: *//p')
[ "$win_w" -le "$skin_w" ] || fail "the window is $win_w pixels wide at 144 DPI, the skin $skin_w"

initial=$(expected_leds "34,211,238" "34,211,238")
lt_wait_leds "$profile" "$initial" "per-key area from the template's first slot"

# ---- the first change the file refuses: one box ----
lt_pick_palette_cell CONTROL_USERysButton "$(lt_palette_cell "$PAINT")"
box=$(ds_wait_box "$colour_name" 20) ||
  fail "no message about the colour file; boxes: $(ds_boxes)"
expect_eq "box |The file \"$colour_name\" in the program's folder could not be written. Your change is kept until the program closes." \
  "$(sed 's/^box [^|]*|/box |/' <<<"$box")" "the message"
screenshot message_144dpi
ds_answer 1

# ---- every later one: none; the keyboard gets them all ----
for key in "${PAINTED_KEYS[@]}"; do
  app_click_control "$key"
  app_pointer_aside
done
lt_pick_palette_cell CONTROL_USERjsButton "$(lt_palette_cell "$BASE")"
painted=$(expected_leds "$PAINT" "$BASE")
lt_wait_leds "$profile" "$painted" "per-key area after painting and a new base colour"
sleep 1
expect_eq "" "$(ds_boxes)" "message boxes after the later changes"
screenshot painted_144dpi

# ---- kept for the session: another profile and back sends them again from memory ----
app_click_control FUNC_PROFILE2
lt_poll 10 lt_prints 1 eval 'echo $((16#$(kbsim_ok "read info 10 1")))' ||
  fail "the profile 2 button did not switch the keyboard"
kbsim_ok "write colours $((profile * LT_COLOURS_SIZE)) $(printf '00%.0s' $(seq 1 "$LT_LED_BYTES"))" >/dev/null
app_click_control "FUNC_PROFILE$((profile + 1))"
lt_wait_leds "$profile" "$painted" "per-key area after switching back to profile $profile"
expect_eq "" "$(ds_boxes)" "message boxes after switching back"
cmp -s "$E2E_WORK/colour-file.before" "$colour_file" || fail "the read-only colour file changed"

# ---- the other writes of a session: the flip setting (registry) and Apply (cache file) ----
app_click_control FLIP_1
app_pointer_aside
app_click_control CONTROL2_APPLY
ds_wait_settled_file "$(app_cache_file)" 30 || fail "Apply wrote no cache file"
expect_eq "" "$(ds_boxes)" "message boxes after Apply"

wine_run Vendrel.exe /Kill
app_wait_ended 20 || fail "/Kill did not end the program"
restore_dpi
wine reg export HKLM "Z:${E2E_WORK//\//\\}\\hklm-after.reg" /y >/dev/null || fail "no export of HKLM"
diff <(iconv -f UTF-16 -t UTF-8 "$E2E_WORK/hklm-before.reg") <(iconv -f UTF-16 -t UTF-8 "$E2E_WORK/hklm-after.reg") \
  >"$E2E_WORK/hklm.diff" || fail "the run wrote under HKEY_LOCAL_MACHINE: $(head -n8 "$E2E_WORK/hklm.diff" | tr '\n' ' ')"
