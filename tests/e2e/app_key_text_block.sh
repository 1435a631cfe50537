#!/usr/bin/env bash
# A key set to a text block by an imported settings file keeps it through its key-setting dialog.
# The file puts a program on Q and a text block on A (its text at offset 0x12 of the text area,
# E's key code) and holds one macro. On A's dialog the single-key tab clicked without a key, the
# macro tab left without a current macro, and the multimedia tab then the single-key tab, each
# closed with OK, change nothing: the main window's Apply stays off. A later change of S, written
# with Apply, leaves A's record and texts byte for byte in the cache file and A's place on the
# keyboard as the import left it.
set -euo pipefail
source "$(dirname "$0")/lib/harness.sh"
source "$(dirname "$0")/app_helpers.sh"
source "$(dirname "$0")/data_safety_helpers.sh"
source "$(dirname "$0")/settings_transfer_helpers.sh"
source "$(dirname "$0")/key_dialog_helpers.sh"
harness_init app_key_text_block
E2E_FORCE_XVFB=1 start_display
start_kbsim --attached
rm -rf "$(app_user_folder)"
cache=$(app_cache_file)

SLOT_A=$((0x1E))
profile=$((16#$(kbsim_ok "read info 10 1")))
e2e_log "active profile $profile"

# The file, and the same file with S sending X: what the cache file must hold at the end.
files=$(st_folder)
"$APP_PYTHON" - "$E2E_REPO/tests/e2e" "$profile" "$files/text.fwc" "$files/expected.fwc" <<'PY'
import struct, sys
sys.path.insert(0, sys.argv[1])
import settings_file as sf
profile = int(sys.argv[2])
TYPE_PROGRAM, TYPE_TEXT = 3, 6
base = profile * sf.BLOCK_RECORDS

def build(s_to_x):
    texts = [("Q", TYPE_PROGRAM, "calc.exe"), ("A", TYPE_TEXT, "Hello")]  # key table order
    records = bytearray(sf.KEY_RECORDS * sf.RECORD_SIZE)
    for block in range(3):  # the G keys' codes, as a keyboard's settings carry them
        for g in range(9):
            for bank, code in ((0, 0x0301), (1, 0x1301)):
                index = block * sf.BLOCK_RECORDS + 256 + 9 * bank + g
                struct.pack_into("<H", records, index * sf.RECORD_SIZE + 2, code + g)
    area = b""
    for key, kind, text in texts:
        index = base + sf.KEYS[key][0]
        struct.pack_into("<HHI", records, index * sf.RECORD_SIZE, kind, 0, len(area))
        area += (text + "\0").encode("utf-16-le")
    assert area.index("Hello".encode("utf-16-le")) == 0x12
    if s_to_x:
        struct.pack_into("<HHI", records, (base + 0x1F) * sf.RECORD_SIZE, sf.TYPE_KEY, 0, sf.KEYS["X"][0])
    name, cycles, actions = sf.MACROS[0]
    macros = sf.macro_record(0, name, cycles, actions)
    total = sf.TABLE_SIZE + len(macros) + len(area)
    header = bytearray(struct.pack("<HHHHIHHIIIHB", 0x4446, sf.HEADER_SIZE, 3, 1, total,
                                   sf.KEY_RECORDS, 1, len(area), 0, 0, 0, 0))
    header.append(sum(header) % 256)
    descriptor = struct.pack("<8I", 0x0020484B, 0x00008020, 0x02000004, 0, 0x5A0C2F17,
                             0x000E1C4F, 0, 0)
    return bytes(header) + descriptor + bytes(records) + macros + area

open(sys.argv[3], "wb").write(build(False))
open(sys.argv[4], "wb").write(build(True))
PY

# Where a key of the given usage sits in the factory map, and the active profile's entry there.
FACTORY=$(kbsim_ok "read defaultmap 0 378" | tr a-f A-F)
place_of() {
  local usage=$1 i
  for ((i = 0; i < 126; i++)); do
    [ "${FACTORY:i*6:6}" = "0202$usage" ] && { echo "$i"; return 0; }
  done
  fail "factory map lacks usage $usage"
}
POS_A=$(place_of 04)
POS_S=$(place_of 16)
entry_at() { kbsim_ok "read keymap $((profile * 378 + $1 * 3)) 3" | tr a-f A-F; }

wine_start "$E2E_WORK/app.out" Vendrel.exe
app_wait_window shown 60 || fail "the window did not open with the keyboard attached"
ds_wait_settled_file "$cache" 30 || fail "no cache file after the connect"

keyboard_before=$(st_keyboard_settings)
st_menu_import
st_file_dialog Open "$(st_windows_path "$files/text.fwc")"
for ((i = 0; i < 60; i++)); do
  [ "$(st_keyboard_settings)" != "$keyboard_before" ] && break
  sleep 0.5
done
ds_wait_settled_file "$cache" 30 || fail "the cache file did not settle after the import"
sleep 1
expect_eq "" "$(ds_boxes)" "message boxes after the import"
expect_eq "$(ds_hash "$files/text.fwc")" "$(ds_hash "$cache")" "cache file against the imported file"
expect_eq disabled "$(ds_apply_state)" "Apply after the import"
a_entry=$(entry_at "$POS_A")
expect_eq 000000 "$a_entry" "A's place holding the text block on the keyboard"
maps_imported=$(kbsim_ok "read keymap 0 1134" | tr a-f A-F)

# Opens A's dialog, clicks the tabs named and OK; nothing may change.
through_dialog() {
  local what=$1 tab
  shift
  app_click_control KEY_01E
  wait_dialog shown || fail "a click on A did not open the key-setting dialog ($what)"
  for tab in "$@"; do dialog_click "$tab"; done
  screenshot "dialog_${what}"
  dialog_click CONTROL_OK
  wait_dialog hidden || fail "OK did not close the dialog ($what)"
  sleep 0.5
  expect_eq "" "$(ds_boxes)" "message boxes after $what"
  expect_eq disabled "$(ds_apply_state)" "main Apply after $what"
  expect_eq "$(ds_hash "$files/text.fwc")" "$(ds_hash "$cache")" "cache file after $what"
}
through_dialog single_key_without_key CONTROL_KEY
through_dialog macro_tab_without_current CONTROL_MACRO
through_dialog media_then_single_key CONTROL_MEDIA CONTROL_KEY

# S -> X, written with the main window's Apply: the whole store goes to the keyboard and the cache.
app_click_control KEY_01F
wait_dialog shown || fail "a click on S did not open the key-setting dialog"
xdotool key x
sleep 0.5
screenshot dialog_s_x
dialog_click CONTROL_OK
wait_dialog hidden || fail "OK did not close S's dialog"
expect_eq enabled "$(ds_apply_state)" "main Apply after S's change"
app_click_control CONTROL2_APPLY
for ((i = 0; i < 100; i++)); do
  [ "$(ds_apply_state)" = disabled ] && [ "$(ds_hash "$cache")" = "$(ds_hash "$files/expected.fwc")" ] && break
  sleep 0.2
done
expect_eq "" "$(ds_boxes)" "message boxes after Apply"
if [ "$(ds_hash "$cache")" != "$(ds_hash "$files/expected.fwc")" ]; then
  cmp -l "$files/expected.fwc" "$cache" | head -n 20 >&2 || true
  fail "the cache file differs from the imported file with S sending X"
fi
expect_eq 02021B "$(entry_at "$POS_S")" "S's place after Apply"
maps_after=$(kbsim_ok "read keymap 0 1134" | tr a-f A-F)
offset=$(((profile * 378 + POS_S * 3) * 2))
expect_eq "${maps_imported:0:offset}02021B${maps_imported:offset+6}" "$maps_after" \
  "the three key maps after Apply: S's place only changed"
screenshot main_after_apply

wine_run Vendrel.exe /Kill
app_wait_ended 20 || fail "/Kill did not end the program"
