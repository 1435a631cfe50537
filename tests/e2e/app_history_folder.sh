#!/usr/bin/env bash
# The history dialog in Chinese, and a history folder that cannot be written. A copy of the program
# whose language.ini chooses Chinese lists two entries of the history with Chinese actions and
# summaries. Then a file stands where the history folder should be: Restore defaults says once that
# the history cannot be written and still writes the keyboard.
set -euo pipefail
source "$(dirname "$0")/lib/harness.sh"
source "$(dirname "$0")/app_helpers.sh"
source "$(dirname "$0")/data_safety_helpers.sh"
source "$(dirname "$0")/settings_transfer_helpers.sh"
source "$(dirname "$0")/lighting_helpers.sh"
harness_init app_history_folder
E2E_FORCE_XVFB=1 start_display
start_kbsim --attached
rm -rf "$(app_user_folder)"
cache=$(app_cache_file)
history="$(app_user_folder)/History"

HISTORY_TITLE="History"
LIST_ID=$(sed -n 's/^#define IDC_PRF_LIST \([0-9]*\).*/\1/p' "$E2E_REPO/src/app/program/resource_ids.h")
RESTORE_ID=$(sed -n 's/^#define IDC_PRF_ADD \([0-9]*\).*/\1/p' "$E2E_REPO/src/app/program/resource_ids.h")
CLOSE_ID=2
RESTORE_ASK="back to it? What it holds now is kept in the history first."
FOLDER_REFUSED="cannot be written, so writes to the keyboard cannot be undone"
# The History item's place in the main menu, counted from the top.
HISTORY_MENU_ITEM=$(sed -n '/^IDM_MAIN MENU/,/^END/p' "$E2E_REPO/src/app/win32/vendrel.rc" | grep 'MENUITEM' |
  grep -n 'ID_CMD_HISTORY' | cut -d: -f1)

entries() { find "$history" -maxdepth 1 -name '*.fwc' -printf '%f\n' 2>/dev/null | sort; }
entry_count() { entries | wc -l; }
# The newest entry's stem: names sort by time, a suffix only within one second.
newest() { entries | tail -n1 | sed 's/\.fwc$//'; }

# Waits until the keyboard's key settings differ from BEFORE and the cache file has settled.
wait_written() {
  local before=$1 i
  for ((i = 0; i < 120; i++)); do
    [ "$(ds_keyboard_memory)" != "$before" ] && break
    sleep 0.25
  done
  [ "$(ds_keyboard_memory)" != "$before" ] || fail "the keyboard was not written"
  ds_wait_settled_file "$cache" 30 || fail "the cache file did not settle"
}

# Waits until the history holds N entries.
wait_entries() {
  local n=$1 i
  for ((i = 0; i < 100; i++)); do [ "$(entry_count)" = "$n" ] && return 0; sleep 0.1; done
  fail "the history holds $(entry_count) entries, not $n: $(entries | tr '\n' ' ')"
}

history_state() {
  local info
  info=$(xwininfo -name "$HISTORY_TITLE" 2>/dev/null) || { echo hidden; return 0; }
  if grep -q 'Map State: IsViewable' <<<"$info"; then echo shown; else echo hidden; fi
}

open_history() {
  st_menu_choose "$HISTORY_MENU_ITEM"
  local i
  for ((i = 0; i < 100; i++)); do [ "$(history_state)" = shown ] && return 0; sleep 0.1; done
  fail "the History item opened no dialog"
}

rows() { ds_probe rows "$HISTORY_TITLE" "$LIST_ID"; }

# Selects row ROW with a click on its time.
select_row() {
  local rect x y w h
  rect=$(ds_probe cell "$HISTORY_TITLE" "$LIST_ID" "$1" 0)
  [ "$rect" != missing ] || fail "no row $1 in the history"
  read -r x y w h <<<"$rect"
  xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
  sleep 0.3
}

command_probe() {
  _e2e_wine_used=1
  timeout 30 wine "$E2E_PROBES/window_command_probe.exe" "$@" 2>/dev/null | tr -d '\r'
}

# Restore on the selected row, answered Yes.
restore_selected() {
  expect_eq posted "$(command_probe click "$HISTORY_TITLE" "$RESTORE_ID")" "the click on Restore"
  ds_wait_box "$RESTORE_ASK" 20 >/dev/null || fail "Restore asked nothing; boxes: $(ds_boxes)"
  ds_answer 6
}

# ---- a keyboard of its user's, two entries, and a copy of the program in Chinese ----
ds_user_keyboard
mkdir -p "$history"
files=$(st_folder)
"$APP_PYTHON" "$ST_SETTINGS_FILE" "$files/foreign.fwc"
cp "$files/foreign.fwc" "$history/20261201-101000-restore.fwc"
cp "$files/foreign.fwc" "$history/20261201-100000-import.fwc"
printf 'HSUM\xff\x00\x29\x00\x05\x00\x00\x00' >"$history/20261201-100000-import.summary"
english_dist=$E2E_DIST
rm -rf "$E2E_WORK/dist-zh"
cp -r "$E2E_DIST" "$E2E_WORK/dist-zh"
"$APP_PYTHON" - "$E2E_WORK/dist-zh/Skins/language.ini" <<'PY'
import sys
path = sys.argv[1]
text = open(path, "rb").read().decode("utf-16")
open(path, "wb").write(b"\xff\xfe" + text.replace("language=1", "language=0", 1).encode("utf-16-le"))
PY
# The main window is found by its caption, which is Chinese now.
english_title=$APP_TITLE
APP_TITLE=$("$APP_PYTHON" - "$E2E_DIST/Skins/language.ini" <<'PY'
import configparser, sys
ini = configparser.ConfigParser(strict=False, interpolation=None)
ini.optionxform = str.upper
ini.read_string(open(sys.argv[1], "rb").read().decode("utf-16"))
print(ini.get("CHINESE", "MAIN_CAPTION").strip().strip('"').strip())
PY
)
E2E_DIST="$E2E_WORK/dist-zh"
wine_start "$E2E_WORK/app-zh.out" Vendrel.exe
app_wait_window shown 60 || fail "the Chinese window did not open"
ds_wait_settled_file "$cache" 30 || fail "no cache file after the connect"
open_history
listed=$(rows)
expect_eq "2026-12-01 10:10:00|从历史记录恢复|未知
2026-12-01 10:00:00|导入|全部配置: 41 个按键, 5 个宏" "$listed" "the Chinese rows"
screenshot history_dialog_zh
command_probe click "$HISTORY_TITLE" "$CLOSE_ID" >/dev/null
wine_run Vendrel.exe /Kill
app_wait_ended 20 || fail "/Kill did not end the program"
E2E_DIST=$english_dist
APP_TITLE=$english_title

# ---- a history folder that cannot be written ----
rm -rf "$history"
echo "in the folder's place" >"$history"
wine_start "$E2E_WORK/app.out" Vendrel.exe
app_wait_window shown 60 || fail "the window did not open"
ds_wait_settled_file "$cache" 30 || fail "no cache file after the connect"
memory3=$(ds_keyboard_memory)
ds_restore_defaults_yes
box=$(ds_wait_box "$FOLDER_REFUSED" 30) || fail "no message that the history cannot be written; boxes: $(ds_boxes)"
screenshot history_folder_refused
ds_answer 1
wait_written "$memory3"
[ -f "$history" ] || fail "the file in the history folder's place changed"
memory4=$(ds_keyboard_memory)
kbsim_ok "write keymap $((POS_A * 3)) 020205" >/dev/null  # behind the program's back: A sends B again
memory4=$(ds_keyboard_memory)
ds_restore_defaults_yes
wait_written "$memory4"
expect_eq "" "$(ds_boxes)" "message boxes after the second write without a history"

wine_run Vendrel.exe /Kill
app_wait_ended 20 || fail "/Kill did not end the program"
