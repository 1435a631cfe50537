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
source "$(dirname "$0")/history_helpers.sh"
harness_init app_history_folder
hs_name_silent_failures
E2E_FORCE_XVFB=1 start_display
start_kbsim --attached
rm -rf "$(app_user_folder)"
cache=$(app_cache_file)
history=$(hs_folder)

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
hs_open
listed=$(hs_rows)
expect_eq "2026-12-01 10:10:00|从历史记录恢复|未知
2026-12-01 10:00:00|导入|全部配置: 41 个按键, 5 个宏" "$listed" "the Chinese rows"
screenshot history_dialog_zh
hs_close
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
box=$(ds_wait_box "$HISTORY_FOLDER_REFUSED" 30) || fail "no message that the history cannot be written; boxes: $(ds_boxes)"
screenshot history_folder_refused
ds_answer 1
hs_wait_written "$memory3"
[ -f "$history" ] || fail "the file in the history folder's place changed"
memory4=$(ds_keyboard_memory)
kbsim_ok "write keymap $((POS_A * 3)) 020205" >/dev/null  # behind the program's back: A sends B again
memory4=$(ds_keyboard_memory)
ds_restore_defaults_yes
hs_wait_written "$memory4"
expect_eq "" "$(ds_boxes)" "message boxes after the second write without a history"

wine_run Vendrel.exe /Kill
app_wait_ended 20 || fail "/Kill did not end the program"
