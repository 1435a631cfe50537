# Helpers of the history scenarios (source after lib/harness.sh, app_helpers.sh,
# data_safety_helpers.sh and settings_transfer_helpers.sh): the history folder and its entries,
# the History dialog opened from the main menu, its rows, and Restore answered Yes.

HISTORY_TITLE="History"
HISTORY_LIST_ID=$(sed -n 's/^#define IDC_PRF_LIST \([0-9]*\).*/\1/p' "$E2E_REPO/src/app/program/resource_ids.h")
HISTORY_RESTORE_ID=$(sed -n 's/^#define IDC_PRF_ADD \([0-9]*\).*/\1/p' "$E2E_REPO/src/app/program/resource_ids.h")
HISTORY_CLOSE_ID=2
HISTORY_RESTORE_ASK="back to it? What it holds now is kept in the history first."
HISTORY_FOLDER_REFUSED="cannot be written, so writes to the keyboard cannot be undone"
# The History item's place in the main menu, counted from the top.
HISTORY_MENU_ITEM=$(sed -n '/^IDM_MAIN MENU/,/^END/p' "$E2E_REPO/src/app/win32/vendrel.rc" | grep 'MENUITEM' |
  grep -n 'ID_CMD_HISTORY' | cut -d: -f1)

hs_folder() { echo "$(app_user_folder)/History"; }

hs_entries() { find "$(hs_folder)" -maxdepth 1 -name '*.fwc' -printf '%f\n' 2>/dev/null | sort; }
hs_entry_count() { hs_entries | wc -l; }
# The newest entry's stem: names sort by time, a suffix only within one second.
hs_newest() { hs_entries | tail -n1 | sed 's/\.fwc$//'; }

# Waits until the history holds N entries.
hs_wait_entries() {
  local n=$1 i
  for ((i = 0; i < 100; i++)); do [ "$(hs_entry_count)" = "$n" ] && return 0; sleep 0.1; done
  fail "the history holds $(hs_entry_count) entries, not $n: $(hs_entries | tr '\n' ' ')"
}

# Waits until the keyboard's key settings differ from BEFORE (ds_keyboard_memory) and the cache
# file has settled.
hs_wait_written() {
  local before=$1 i
  for ((i = 0; i < 120; i++)); do
    [ "$(ds_keyboard_memory)" != "$before" ] && break
    sleep 0.25
  done
  [ "$(ds_keyboard_memory)" != "$before" ] || fail "the keyboard was not written"
  ds_wait_settled_file "$(app_cache_file)" 30 || fail "the cache file did not settle"
}

hs_dialog_state() { window_state_of "$HISTORY_TITLE"; }

# Waits up to 10 s until hs_dialog_state prints STATE.
hs_wait_dialog() { wait_window_state "$HISTORY_TITLE" "$1"; }

hs_open() {
  st_menu_choose "$HISTORY_MENU_ITEM"
  hs_wait_dialog shown || fail "the History item opened no dialog"
}

hs_close() {
  hs_command click "$HISTORY_TITLE" "$HISTORY_CLOSE_ID" >/dev/null
  hs_wait_dialog hidden || fail "Close did not close the History dialog"
}

# The dialog's rows, one "time|action|what changed" per line.
hs_rows() { ds_probe rows "$HISTORY_TITLE" "$HISTORY_LIST_ID"; }

hs_command() {
  _e2e_wine_used=1
  timeout 30 wine "$E2E_PROBES/window_command_probe.exe" "$@" 2>/dev/null | tr -d '\r'
}

# Selects row ROW (0 is the newest) with a click on its time, and waits until the list says it is
# selected.
hs_select_row() {
  local row=$1 rect x y w h i
  rect=$(ds_probe cell "$HISTORY_TITLE" "$HISTORY_LIST_ID" "$row" 0)
  [ "$rect" != missing ] || fail "no row $row in the history"
  read -r x y w h <<<"$rect"
  xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
  for ((i = 0; i < 50; i++)); do
    [ "$(ds_probe selected "$HISTORY_TITLE" "$HISTORY_LIST_ID")" = "$row" ] && return 0
    sleep 0.1
  done
  fail "row $row of the history is not selected after a click on it"
}

# Restore on the selected row, answered Yes.
hs_restore_selected() {
  expect_eq posted "$(hs_command click "$HISTORY_TITLE" "$HISTORY_RESTORE_ID")" "the click on Restore"
  ds_wait_box "$HISTORY_RESTORE_ASK" 20 >/dev/null || fail "Restore asked nothing; boxes: $(ds_boxes)"
  ds_answer 6
}

# Seeds the history folder with COUNT entries of an earlier year, all copies of FILE, named
# 20200101-10<nn>00-apply.fwc from nn=10 up; the first is the oldest.
hs_seed() {
  local file=$1 count=$2 i
  mkdir -p "$(hs_folder)"
  for ((i = 10; i < 10 + count; i++)); do cp "$file" "$(hs_folder)/20200101-10${i}00-apply.fwc"; done
}

# What a settings file decides on the keyboard, as one hex line: its three key maps and its macro
# image, as long as the image's header says. A write sends the image alone, so the bytes behind it
# keep whatever a longer image left there; the keyboard never reads them.
hs_keyboard_image() {
  local header size
  header=$(kbsim_ok "read macro 0 4" | tr a-f A-F)
  size=$((16#${header:6:2}${header:4:2}))
  [ "${header:0:4}" = AA55 ] && [ "$size" -ge 16 ] && [ "$size" -le 4096 ] || size=512
  echo "keymap $(kbsim_ok "read keymap 0 1134" | tr a-f A-F) macro $(kbsim_ok "read macro 0 $size" | tr a-f A-F)"
}

# Waits up to 30 s until hs_keyboard_image prints WANTED; otherwise names the first differing
# bytes (the lines are too long for expect_eq to show where they part) and fails with WHAT.
hs_expect_memory() {
  local wanted=$1 what=$2 got i
  for ((i = 0; i < 120; i++)); do
    got=$(hs_keyboard_image)
    [ "$got" = "$wanted" ] && return 0
    sleep 0.25
  done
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

# A command that fails outside a test ends the scenario under set -e without a word; this names
# it and its line in the log. Only the scenario's own shell reports: a command substitution may
# fail on purpose.
hs_name_silent_failures() {
  set -E
  trap 'hs_status=$?; [ "$BASHPID" != "$$" ] || e2e_log "FAIL: line $LINENO: \"$BASH_COMMAND\" ended with status $hs_status"' ERR
}

# The text of the dialog's cell ROW, COLUMN shows whole: the column is wider than the text (by the
# list's margins beside it), and ends within the list, so that nothing needs scrolling sideways.
hs_expect_whole() {
  local row=$1 column=$2 text_width x y w h lx ly lw lh
  text_width=$(ds_probe text-width "$HISTORY_TITLE" "$HISTORY_LIST_ID" "$row" "$column")
  read -r x y w h <<<"$(ds_probe cell "$HISTORY_TITLE" "$HISTORY_LIST_ID" "$row" "$column")"
  read -r lx ly lw lh <<<"$(skin_control_rect "$HISTORY_TITLE" History.ini PROGRAM_LIST)"
  e2e_log "cell $row,$column: text $text_width px wide in a column of $w at $x; the list ends at $((lx + lw))"
  [[ "$text_width" =~ ^[0-9]+$ ]] && [ -n "$w" ] || fail "no cell $row,$column in the history"
  [ $((text_width + HS_CELL_MARGINS)) -le "$w" ] ||
    fail "the text of cell $row,$column is $text_width px wide; its column of $w px cuts it"
  [ $((x + w)) -le $((lx + lw)) ] || fail "the column of cell $row,$column ends at $((x + w)), past the list's $((lx + lw))"
}
# Pixels of a list view's cell beside its text.
HS_CELL_MARGINS=6
