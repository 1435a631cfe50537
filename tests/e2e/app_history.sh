#!/usr/bin/env bash
# The history of writes to the keyboard. 49 entries of an earlier year lie in the history folder.
# An Import, a Restore defaults and another Import each keep, before they write, an entry equal to
# the cache file of that moment (the keyboard's settings as the program proves them); the second
# write prunes the oldest seeded entry, so that 50 stay, and the defaults entry keeps the
# keyboard's three lighting blocks and the profile's own colour file beside it. The History item
# of the main menu lists the entries newest first; restoring the oldest of this run (answered Yes)
# gives kbsim its key maps and macro image back byte for byte and keeps a restore entry of its
# own; restoring the defaults entry brings back the lighting blocks and the colour file.
set -euo pipefail
source "$(dirname "$0")/lib/harness.sh"
source "$(dirname "$0")/app_helpers.sh"
source "$(dirname "$0")/data_safety_helpers.sh"
source "$(dirname "$0")/settings_transfer_helpers.sh"
source "$(dirname "$0")/lighting_helpers.sh"
harness_init app_history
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

# What a settings file decides on the keyboard, as one hex line: its three key maps and its macro
# image, as long as the image's header says. A write sends the image alone, so the bytes behind it
# keep whatever a longer image left there; the keyboard never reads them.
keyboard_image() {
  local header size
  header=$(kbsim_ok "read macro 0 4" | tr a-f A-F)
  size=$((16#${header:6:2}${header:4:2}))
  [ "${header:0:4}" = AA55 ] && [ "$size" -ge 16 ] && [ "$size" -le 4096 ] || size=512
  echo "keymap $(kbsim_ok "read keymap 0 1134" | tr a-f A-F) macro $(kbsim_ok "read macro 0 $size" | tr a-f A-F)"
}

# Compares keyboard_image with WANTED; on a difference names the first differing bytes (the lines
# are too long for expect_eq to show where they part).
expect_memory() {
  local wanted=$1 what=$2 got
  got=$(keyboard_image)
  [ "$got" = "$wanted" ] && return 0
  "$APP_PYTHON" -c '
import sys
def parts(line):
    words = line.split()
    return dict(zip(words[0::2], words[1::2]))
wanted, got = parts(sys.argv[1]), parts(sys.argv[2])
for name in wanted:
    a, b = wanted[name], got.get(name, "")
    diff = [i // 2 for i in range(0, max(len(a), len(b)), 2) if a[i:i + 2] != b[i:i + 2]]
    if diff:
        print("%s: %d bytes differ, first at %s: wanted %s got %s" % (name, len(diff), diff[:8],
              [a[i * 2:i * 2 + 2] for i in diff[:8]], [b[i * 2:i * 2 + 2] for i in diff[:8]]))
' "$wanted" "$got" >&2 || true
  fail "the keyboard's key maps and macro memory $what differ from what they were"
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

# ---- 49 entries of an earlier year, a macro of the owner's, a colour file of the profile's ----
mkdir -p "$history"
files=$(st_folder)
"$APP_PYTHON" "$ST_SETTINGS_FILE" "$files/foreign.fwc"
for ((i = 10; i < 59; i++)); do cp "$files/foreign.fwc" "$history/20200101-10${i}00-apply.fwc"; done
echo "not a history entry" >"$history/notes.txt"
kbsim_ok "write macro 0 $DS_MACRO_IMAGE" >/dev/null
kbsim_ok "write lighting 0 070102FF000080FF02111213141516" >/dev/null
profile=$((16#$(kbsim_ok "read info 10 1")))
colour_file="$E2E_DIST/Skins/UserDengColor_$profile.userd"
printf '[PRESENTMODE]\r\nmode=0\r\n[MODENAME]\r\n0=Mine\r\n' >"$colour_file"
cp "$colour_file" "$E2E_WORK/colour_before.userd"

wine_start "$E2E_WORK/app.out" Vendrel.exe
app_wait_window shown 60 || fail "the window did not open with the keyboard attached"
ds_wait_settled_file "$cache" 30 || fail "no cache file after the connect"
memory0=$(ds_keyboard_memory)
image0=$(keyboard_image)
cp "$cache" "$E2E_WORK/cache0.fwc"

# ---- write 1: Import ----
st_menu_import
st_file_dialog Open "$(st_windows_path "$files/foreign.fwc")"
wait_written "$memory0"
wait_entries 50
first=$(newest)
[[ "$first" =~ ^[0-9]{8}-[0-9]{6}-import$ ]] || fail "the import's entry is named $first"
cmp "$history/$first.fwc" "$E2E_WORK/cache0.fwc" >&2 || fail "the import's entry is not the keyboard before it"
[ -f "$history/20200101-101000-apply.fwc" ] || fail "50 entries, and the oldest went already"

# ---- write 2: Restore defaults, with the lighting ----
memory1=$(ds_keyboard_memory)
cp "$cache" "$E2E_WORK/cache1.fwc"
lighting1=$(lt_area | cut -c1-252)
ds_restore_defaults_yes
wait_written "$memory1"
wait_entries 50
defaults=$(newest)
[[ "$defaults" =~ -defaults(-[0-9]+)?$ ]] || fail "the defaults entry is named $defaults"
cmp "$history/$defaults.fwc" "$E2E_WORK/cache1.fwc" >&2 || fail "the defaults entry is not the keyboard before it"
expect_eq "$lighting1" "$(od -An -tx1 -v "$history/$defaults.lighting" | tr -d ' \n' | tr a-f A-F)" \
  "the lighting blocks kept with the defaults entry"
cmp "$history/$defaults.colour$profile" "$E2E_WORK/colour_before.userd" >&2 ||
  fail "the colour file kept with the defaults entry"
[ ! -f "$history/20200101-101000-apply.fwc" ] || fail "the 51st entry did not prune the oldest"
[ -f "$history/20200101-101100-apply.fwc" ] || fail "pruning took more than the oldest"
[ -f "$history/notes.txt" ] || fail "pruning took a file that is no entry"
for ((i = 0; i < 50; i++)); do cmp -s "$colour_file" "$E2E_WORK/colour_before.userd" || break; sleep 0.2; done
cmp -s "$colour_file" "$E2E_WORK/colour_before.userd" && fail "Restore defaults left the colour file"

# ---- write 3: Import again ----
memory2=$(ds_keyboard_memory)
cp "$cache" "$E2E_WORK/cache2.fwc"
st_menu_import
st_file_dialog Open "$(st_windows_path "$files/foreign.fwc")"
wait_written "$memory2"
wait_entries 50
third=$(newest)
cmp "$history/$third.fwc" "$E2E_WORK/cache2.fwc" >&2 || fail "the second import's entry is not the keyboard before it"
expect_eq "" "$(ds_boxes)" "message boxes after three writes"

# ---- the dialog: restore the oldest of this run ----
open_history
listed=$(rows)
expect_eq 50 "$(wc -l <<<"$listed")" "rows of the history"
head -n3 <<<"$listed" | cut -d'|' -f2 | tr '\n' ' ' | grep -qx 'Import Restore defaults Import ' ||
  fail "the newest rows are not the three writes: $(head -n3 <<<"$listed")"
screenshot history_dialog_en
select_row 2
restore_selected
for ((i = 0; i < 120; i++)); do [ "$(keyboard_image)" = "$image0" ] && break; sleep 0.25; done
expect_memory "$image0" "after restoring the oldest entry"
wait_entries 50
restored=$(newest)
[[ "$restored" =~ -restore(-[0-9]+)?$ ]] || fail "the restore kept no entry of its own: $restored"
cmp "$history/$restored.fwc" "$files/foreign.fwc" >&2 ||
  fail "the restore's entry is not what the keyboard held before it (the imported file)"

# ---- restore the defaults entry: the lighting and the colour file come back ----
ds_wait_settled_file "$cache" 30 || true
select_row 2
expect_eq "Restore defaults" "$(rows | sed -n 3p | cut -d'|' -f2)" "the third row"
restore_selected
for ((i = 0; i < 80; i++)); do [ "$(lt_area | cut -c1-252)" = "$lighting1" ] && break; sleep 0.25; done
expect_eq "$lighting1" "$(lt_area | cut -c1-252)" "the lighting blocks after restoring the defaults entry"
lt_poll 10 cmp -s "$colour_file" "$E2E_WORK/colour_before.userd" || true
cmp "$colour_file" "$E2E_WORK/colour_before.userd" >&2 || fail "the colour file after restoring the defaults entry"
command_probe click "$HISTORY_TITLE" "$CLOSE_ID" >/dev/null
for ((i = 0; i < 50; i++)); do [ "$(history_state)" = hidden ] && break; sleep 0.1; done
expect_eq hidden "$(history_state)" "the dialog after Close"

wine_run Vendrel.exe /Kill
app_wait_ended 20 || fail "/Kill did not end the program"
