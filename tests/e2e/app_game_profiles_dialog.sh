#!/usr/bin/env bash
# The game profiles dialog, opened by the main menu's command and driven through its controls at the
# places its skin file gives them, by mouse and keyboard. It shows the stored rules, a value that
# is no rule with its stored text; the check box turns following on; a typed name is added by Add
# and by Enter, a name that has a rule in other letters and a path are refused with a message;
# a rule's profile is chosen in place by the popup under its Profile cell and by a digit key;
# Delete removes the selected row; the fallback box takes a profile; OK writes Enabled, Fallback
# and Rule00.. under HKCU\Software\Orvane_Talmet\GAME_PROFILES and removes what is left over. Esc
# drops the edits. The dialog is photographed in English and in Chinese (game_profiles_en.png,
# game_profiles_zh.png, the dialog alone).
set -euo pipefail
source "$(dirname "$0")/lib/harness.sh"
source "$(dirname "$0")/app_helpers.sh"
source "$(dirname "$0")/data_safety_helpers.sh"
harness_init app_game_profiles_dialog
E2E_FORCE_XVFB=1 start_display
start_kbsim --attached

DIALOG_TITLE="Game profiles"
SKIN=GameProfiles.ini
LIST_ID=1422
FALLBACK_ID=1428
CMD_GAME_PROFILES=32781
CMD_TRAY_EXIT=32774
GAME_KEY='HKCU\Software\Orvane_Talmet\GAME_PROFILES'

dialog_state() { window_state_of "$DIALOG_TITLE"; }

wait_dialog() { wait_window_state "$DIALOG_TITLE" "$1"; }

# Clicks the control placed at BUTTONINFO/KEY, at DX pixels from its left (its middle without).
dialog_click() {
  local x y w h
  read -r x y w h <<<"$(skin_control_rect "$DIALOG_TITLE" "$SKIN" "$1")"
  xdotool mousemove $((x + ${2:-$((w / 2))})) $((y + ${3:-$((h / 2))})) click 1
  sleep 0.4
}

# Clicks the middle of cell COL of list row ROW.
click_cell() {
  local rect x y w h
  rect=$(ds_probe cell "$DIALOG_TITLE" "$LIST_ID" "$1" "$2")
  [ "$rect" != missing ] || fail "no row $1 in the game profiles list"
  read -r x y w h <<<"$rect"
  xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
  sleep 0.4
}

# Types TEXT into the file name field, replacing what it held.
type_name() {
  dialog_click GAME_NAME
  xdotool key End shift+Home BackSpace
  xdotool type --delay 20 "$1"
}

texts_probe() {
  _e2e_wine_used=1
  timeout 30 wine "$E2E_PROBES/window_texts_probe.exe" "$@" 2>/dev/null | tr -d '\r'
}
list_rows() { ds_probe rows "$DIALOG_TITLE" "$LIST_ID"; }
fallback_choice() { ds_probe combo "$DIALOG_TITLE" "$FALLBACK_ID" | sed -n 's/^selected //p'; }

# Waits for the one message box, prints its text and closes it with its OK.
take_box() {
  local line
  line=$(ds_wait_box "" 20) || fail "no message box after $1"
  ds_probe answer 1 >/dev/null
  sleep 0.3
  echo "${line#*|}"
}

# "NAME=VALUE" of every value under the game profiles key, sorted.
stored_values() {
  wine_run reg query "$GAME_KEY" 2>/dev/null | tr -d '\r' |
    sed -n 's/^ *\([A-Za-z0-9]*\) *REG_SZ *\(.*\)$/\1=\2/p' | sort
}

# Saves the dialog alone, as it shows on the screen, to the scenario's screenshots.
dialog_shot() {
  local info x y w h
  info=$(xwininfo -name "$DIALOG_TITLE") || fail "no dialog to photograph"
  x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
  w=$(sed -n 's/^ *Width: *//p' <<<"$info")
  h=$(sed -n 's/^ *Height: *//p' <<<"$info")
  import -window root -crop "${w}x${h}+${x}+${y}" +repage "$E2E_SHOTS/$1.png" ||
    e2e_log "screenshot $1 failed"
}

# Opens the dialog by the command of its main menu item (the menu's order is not this dialog's).
open_dialog() {
  local title=$1 i
  for ((i = 0; i < 120; i++)); do
    [ "$(texts_probe command "$title" "$CMD_GAME_PROFILES")" = posted ] && break
    sleep 0.5
  done
  wait_dialog shown || fail "the main menu's command did not open the game profiles dialog"
  sleep 0.5
}

# Starts from stored settings a person might have: one rule, one value that is no rule.
wine_run reg delete "$GAME_KEY" /f >/dev/null 2>&1 || true
wine_run reg add "$GAME_KEY" /v Enabled /t REG_SZ /d 0 /f >/dev/null
wine_run reg add "$GAME_KEY" /v Fallback /t REG_SZ /d 0 /f >/dev/null
wine_run reg add "$GAME_KEY" /v Rule00 /t REG_SZ /d "keep.exe|2" /f >/dev/null
wine_run reg add "$GAME_KEY" /v Rule01 /t REG_SZ /d "broken value" /f >/dev/null
wine_run reg add "$GAME_KEY" /v Rule02 /t REG_SZ /d "old.exe|3" /f >/dev/null

wine_start "$E2E_WORK/app.out" Vendrel.exe
app_wait_window shown 60 || fail "the window did not open with the keyboard attached"
app_wait_keyboard_quiet

# ---- opening: the stored rules, the value that is no rule as it stands ----
open_dialog "$APP_TITLE"
expect_eq "$(printf '%s\n' 'keep.exe|Profile 2' 'broken value|Not valid' 'old.exe|Profile 3')" \
  "$(list_rows)" "rows of the freshly opened dialog"
expect_eq 0 "$(fallback_choice)" "the fallback of the freshly opened dialog"

# ---- Add: a typed name by the button, another by Enter in the field ----
dialog_click GAME_ENABLED 8
type_name "Game One.exe"
dialog_click FUNC_ADD
type_name "second.exe"
xdotool key Return
sleep 0.4
expect_eq "$(printf '%s\n' 'keep.exe|Profile 2' 'broken value|Not valid' 'old.exe|Profile 3' \
  'Game One.exe|Profile 1' 'second.exe|Profile 1')" "$(list_rows)" "rows after two adds"
expect_eq shown "$(dialog_state)" "the dialog after Enter in the name field"

# ---- refusals: a name that has a rule in other letters, a path ----
type_name "GAME ONE.EXE"
dialog_click FUNC_ADD
expect_eq '"Game One.exe" already has a rule; nothing was changed.' "$(take_box 'a duplicate')" \
  "the message for a name that has a rule"
type_name 'C:\games\x.exe'
dialog_click FUNC_ADD
refusal=$(take_box 'a path')
case "$refusal" in
  '"C:\games\x.exe" is not a program file name.'*) ;;
  *) fail "the message for a path: $refusal" ;;
esac
expect_eq 5 "$(list_rows | wc -l)" "rows after the refusals"
dialog_click GAME_NAME
xdotool key End shift+Home BackSpace

# ---- the profile of a rule, chosen in place ----
# The popup under Game One.exe's Profile cell: Up reaches its last item, Profile 3, whether or not
# the menu opened with an item lit.
click_cell 3 1
xdotool key Up Return
sleep 0.4
click_cell 0 0  # keep.exe selected, then a digit
xdotool key 1
sleep 0.3
# ---- Delete removes the selected row: the value that is no rule, then old.exe ----
click_cell 1 0
xdotool key Delete
sleep 0.3
xdotool key Delete
sleep 0.3
expect_eq "$(printf '%s\n' 'keep.exe|Profile 1' 'Game One.exe|Profile 3' 'second.exe|Profile 1')" \
  "$(list_rows)" "rows after the profile choices and Delete"

# ---- the fallback: Profile 2 from the dropped list, by the keyboard ----
# A click drops the list; the arrow keys walk it from Keep to Profile 2 and Enter takes it.
dialog_click GAME_FALLBACK 20 12
xdotool key Down Down Return
sleep 0.4
expect_eq 2 "$(fallback_choice)" "the fallback chosen"
dialog_shot game_profiles_en
screenshot game_profiles_en_screen

# ---- OK writes the settings ----
dialog_click CONTROL_OK
wait_dialog hidden || fail "OK did not close the dialog"
expected=$(printf '%s\n' "Enabled=1" "Fallback=2" "Rule00=keep.exe|1" "Rule01=Game One.exe|3" \
  "Rule02=second.exe|1")
expect_eq "$expected" "$(stored_values)" "the settings in the registry profile after OK"

# ---- Esc drops the edits: a removed row and the check box by the space bar ----
open_dialog "$APP_TITLE"
expect_eq "$(printf '%s\n' 'keep.exe|Profile 1' 'Game One.exe|Profile 3' 'second.exe|Profile 1')" \
  "$(list_rows)" "rows when opened again"
click_cell 0 0
xdotool key Delete
dialog_click GAME_ENABLED 8
xdotool key space
xdotool key Escape
wait_dialog hidden || fail "Esc did not close the dialog"
expect_eq "$expected" "$(stored_values)" "the settings in the registry profile after Esc"
texts_probe command "$APP_TITLE" "$CMD_TRAY_EXIT" >/dev/null
app_wait_ended 20 || fail "the program did not end from its Exit command"

# ---- the same dialog in Chinese, for its picture ----
zh_dist="$E2E_WORK/dist-zh"
rm -rf "$zh_dist"
cp -r "$E2E_DIST" "$zh_dist"
"$APP_PYTHON" - "$zh_dist/Skins/language.ini" <<'PY'
import re, sys
path = sys.argv[1]
lines = open(path, "rb").read().decode("utf-16").splitlines()
section, out = "", []
for line in lines:
    head = re.match(r"\s*\[(.*)\]", line)
    if head:
        section = head.group(1).upper()
    if section == "LANGUAGE" and line.split("=", 1)[0].strip().lower() == "language":
        line = "language=0"
    out.append(line)
open(path, "wb").write(b"\xff\xfe" + "\r\n".join(out + [""]).encode("utf-16-le"))
PY
zh_title=$("$APP_PYTHON" - "$zh_dist/Skins/language.ini" <<'PY'
import configparser, sys
ini = configparser.ConfigParser(strict=False, interpolation=None)
ini.optionxform = str.upper
ini.read_string(open(sys.argv[1], "rb").read().decode("utf-16"))
value = ini.get("CHINESE", "MAIN_CAPTION").strip().strip('"').strip()
# As the probe takes a title: ASCII, "\\uXXXX" for any other character.
print("".join(c if ord(c) < 128 else "\\u%04X" % ord(c) for c in value))
PY
)
E2E_DIST="$zh_dist" wine_start "$E2E_WORK/app-zh.out" Vendrel.exe
app_wait_keyboard_quiet
open_dialog "$zh_title"
expect_eq "$(printf '%s\n' 'keep.exe|配置 1' 'Game One.exe|配置 3' 'second.exe|配置 1')" \
  "$(list_rows)" "rows in Chinese"
dialog_shot game_profiles_zh
xdotool key Escape
wait_dialog hidden || fail "Esc did not close the Chinese dialog"
e2e_log "game profiles dialog scenario passed"
