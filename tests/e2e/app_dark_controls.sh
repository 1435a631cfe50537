#!/usr/bin/env bash
# The stock controls drawn in the skin's colours, read back from the screen: the lighting mode
# drop-down and the key dialog's fields, action list and record-delay box show the skin's field
# colour instead of white, their frame turns to the accent with the focus, a disabled drop-down
# sinks into the background, and the selected row lies on the selection colour (at half strength
# while its list has no focus). A skin's CONTROLCOLOR entries repaint them; a skin without the
# section, or with a colour that does not read, draws with the shipped colours.
set -euo pipefail
source "$(dirname "$0")/lib/harness.sh"
source "$(dirname "$0")/app_helpers.sh"
source "$(dirname "$0")/data_safety_helpers.sh"
source "$(dirname "$0")/lighting_helpers.sh"
source "$(dirname "$0")/key_dialog_helpers.sh"
harness_init app_dark_controls
E2E_FORCE_XVFB=1 start_display
start_kbsim --attached

# The shipped skin's colours (skin/palette.py), and the mixes the program draws from them.
FIELD="16,18,23"
BACKGROUND="24,27,34"
EDGE="59,66,82"
ACCENT="34,211,238"
SELECTION="14,116,144"
SELECTION_UNFOCUSED="15,67,83"   # halfway from the selection to the field
DISABLED_FRAME="41,46,58"        # halfway from the edge to the background

ACTION_LIST_ID=$(sed -n 's/^#define IDC_CMP_ACTION_LIST \([0-9]*\).*/\1/p' "$E2E_REPO/src/app/program/resource_ids.h")
FACE_DROP=8  # a closed drop-down's face from its top: the placement's height is the opened list's

pixel() {
  local shot="$E2E_WORK/pixel.png"
  import -window root "$shot"
  convert "$shot" -crop "1x1+$1+$2" -depth 8 txt:- | sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p' | head -1
}

# Polls: painting under Wine on a busy machine can lag a click by a while.
expect_pixel() {
  local x=$1 y=$2 want=$3 what=$4 got i
  for ((i = 0; i < 25; i++)); do
    got=$(pixel "$x" "$y")
    [ "$got" = "$want" ] && return 0
    sleep 0.2
  done
  screenshot "failed_$(tr -c 'a-z0-9' _ <<<"$what")"
  fail "$what at ($x,$y): $got, expected $want"
}

# A copy of the program whose Main.ini CONTROLCOLOR section is replaced by LINES (none: removed).
skin_copy() {
  local copy=$1 lines=$2
  rm -rf "$copy"
  cp -r "$E2E_DIST" "$copy"
  "$APP_PYTHON" - "$copy/Skins/Main.ini" "$lines" <<'PY'
import re, sys
path, lines = sys.argv[1], sys.argv[2]
raw = open(path, "rb").read()
text = raw.decode("utf-16") if raw[:2] in (b"\xff\xfe", b"\xfe\xff") else raw.decode("utf-8-sig")
text, found = re.subn(r"\[CONTROLCOLOR\][^\[]*", "", text)
assert found == 1, "the shipped Main.ini names its control colours"
if lines:
    text = text.rstrip("\r\n") + "\r\n\r\n[CONTROLCOLOR]\r\n" + lines.replace(";", "\r\n") + "\r\n"
open(path, "wb").write(b"\xff\xfe" + text.encode("utf-16-le"))
PY
}

# Starts the program from DIST, turns the lighting on and checks the mode drop-down's face and
# frame at rest and with the focus.
check_mode_drop_down() {
  local dist=$1 face=$2 frame=$3 focused_frame=$4 label=$5 x y w h
  E2E_DIST="$dist" wine_start "$E2E_WORK/app-$label.out" Vendrel.exe
  app_wait_window shown 60 || fail "$label: the window did not open"
  app_click_control CONTROL_DengStaPic
  lt_wait_visible IDC_MODE_COMBO visible || fail "$label: no mode drop-down after the light switch"
  read -r x y w h <<<"$(app_control_rect CONTROL_XGcombox)"
  expect_pixel $((x + w * 2 / 3)) $((y + FACE_DROP)) "$face" "$label: mode drop-down face"
  expect_pixel "$x" $((y + FACE_DROP)) "$frame" "$label: mode drop-down frame at rest"
  xdotool mousemove $((x + w * 2 / 3)) $((y + FACE_DROP)) click 1
  sleep 0.3
  xdotool key Escape
  xdotool mousemove 5 5
  expect_pixel "$x" $((y + FACE_DROP)) "$focused_frame" "$label: mode drop-down frame with the focus"
  screenshot "mode_drop_down_$label"
}

stop_program() {
  wineserver -k 2>/dev/null || true
  app_wait_ended 20 || fail "the program did not end"
}

for case in "shipped|$FIELD|$EDGE|$ACCENT|" \
            "skin_colours|200,0,0|0,0,255|$ACCENT|FIELD=200,0,0;EDGE=#0000ff;ACCENT=300,1,1" \
            "older_skin|$FIELD|$EDGE|$ACCENT|none"; do
  IFS='|' read -r label face frame focused lines <<<"$case"
  dist=$E2E_DIST
  if [ -n "$lines" ]; then
    dist="$E2E_WORK/dist-$label"
    skin_copy "$dist" "$([ "$lines" = none ] || echo "$lines")"
  fi
  check_mode_drop_down "$dist" "$face" "$frame" "$focused" "$label"
  stop_program
done

# The key dialog, from the shipped skin.
wine_start "$E2E_WORK/app.out" Vendrel.exe
app_wait_window shown 60 || fail "the window did not open again"
app_click_control FUNC_MACRO
wait_dialog shown || fail "the macro-edit button did not open the key-setting dialog"
dialog_click FUNC_MACRO_ADD

read -r x y w h <<<"$(dialog_control_rect FUNC_MACRO_CYCLES)"
expect_pixel $((x + w - 6)) $((y + h / 2)) "$FIELD" "cycles field inside"
read -r lx ly lw lh <<<"$(dialog_control_rect FUNC_MACRO_LIST)"
expect_pixel $((lx + lw / 2)) $((ly + lh - 10)) "$FIELD" "action list below its rows"
read -r bx by bw bh <<<"$(dialog_control_rect FUNC_MACRO_LIST2)"
expect_pixel $((bx + bw * 2 / 3)) $((by + FACE_DROP)) "$FIELD" "macro drop-down face, enabled"

dialog_click FUNC_MACRO_RECORD
for key in a b; do
  xdotool key "$key"
  sleep 0.3
done
expect_pixel $((bx + bw * 2 / 3)) $((by + FACE_DROP)) "$BACKGROUND" "macro drop-down face while recording (disabled)"
expect_pixel "$bx" $((by + FACE_DROP)) "$DISABLED_FRAME" "macro drop-down frame while recording (disabled)"
screenshot recording_disabled_drop_down
dialog_click FUNC_MACRO_RECORD

# The last recorded row is selected; the list has no focus, then gets it from a click on a row.
read -r cx cy cw ch <<<"$(ds_probe cell "$DIALOG_TITLE" "$ACTION_LIST_ID" 3 2)"
[ -n "${ch:-}" ] || fail "no fourth row in the action list"
expect_pixel $((cx + cw - 4)) $((cy + ch / 2)) "$SELECTION_UNFOCUSED" "selected row, list without focus"
read -r ox oy ow oh <<<"$(ds_probe cell "$DIALOG_TITLE" "$ACTION_LIST_ID" 1 2)"
expect_pixel $((ox + ow - 4)) $((oy + oh / 2)) "$FIELD" "a row that is not selected"
# the click opens the cell's editor over the row; Escape closes it and leaves the list focused
xdotool mousemove $((ox + 3)) $((oy + oh / 2)) click 1
sleep 0.5
xdotool key Escape
expect_pixel $((ox + ow - 4)) $((oy + oh / 2)) "$SELECTION" "selected row, list with the focus"
screenshot selected_row_focused

read -r kx ky kw kh <<<"$(dialog_control_rect FUNC_MACRO_RECORD_DELAY)"
dialog_click FUNC_MACRO_RECORD_DELAY
xdotool mousemove 5 5  # not hot: the pointer's frame lies between edge and accent
expect_pixel "$kx" $((ky + kh / 2)) "$ACCENT" "record-delay box frame with the focus"
xdotool key Tab
expect_pixel "$kx" $((ky + kh / 2)) "$EDGE" "record-delay box frame without the focus"
screenshot record_delay_box
