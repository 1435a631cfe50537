#!/usr/bin/env bash
# The history of writes to the keyboard. 49 entries of an earlier year lie in the history folder.
# Two Applies of key A set through the key-setting dialog (A sends B, then C) and an Import each
# keep, before they write, an entry byte-equal to the cache file of that moment (the keyboard's key
# maps and macro memory as a settings file), whose record of A is what kbsim's key map held then;
# the 51st entry prunes the oldest seeded one and only it. A Restore defaults keeps the keyboard's
# three lighting blocks and the profile's own colour file beside its entry. The History item of
# the main menu lists the four writes newest first; restoring the oldest of them (answered Yes)
# gives kbsim its key maps and macro image back byte for byte and keeps a restore entry of its
# own; restoring the defaults entry brings back the lighting blocks and the colour file. The longest
# summary a write can have shows whole in its column, within the list.
set -euo pipefail
source "$(dirname "$0")/lib/harness.sh"
source "$(dirname "$0")/app_helpers.sh"
source "$(dirname "$0")/data_safety_helpers.sh"
source "$(dirname "$0")/settings_transfer_helpers.sh"
source "$(dirname "$0")/lighting_helpers.sh"
source "$(dirname "$0")/key_dialog_helpers.sh"
source "$(dirname "$0")/history_helpers.sh"
harness_init app_history
hs_name_silent_failures
E2E_FORCE_XVFB=1 start_display
start_kbsim --attached
rm -rf "$(app_user_folder)"
cache=$(app_cache_file)
history=$(hs_folder)

# Key A: its record in a profile's block of a settings file (its scan code) and its place in the
# keyboard's key map; B and C by scan code.
SLOT_A=$((0x1E))
SCAN_B=$((0x30))
SCAN_C=$((0x2E))
app_find_key_a
profile=$((16#$(kbsim_ok "read info 10 1")))

# The keyboard's key map entry at A's place in the active profile.
keyboard_a() { kbsim_ok "read keymap $((profile * 378 + POS_A * 3)) 3" | tr a-f A-F; }
# "TYPE VALUE" of A's record of the active profile in settings file FILE.
record_a() { cache_record_of "$1" "$profile" "$SLOT_A" | cut -d' ' -f1-2; }

# Sets A to send LETTER through the key-setting dialog and writes it with Apply; waits until the
# write has ended whole: kbsim sends ENTRY at A's place, and Apply is disabled (only a written and
# cached write turns it off) with the cache file's record of A saying RECORD.
apply_a() {
  local letter=$1 entry=$2 record=$3 i
  app_click_control KEY_01E
  wait_dialog shown || fail "a click on A did not open the key-setting dialog"
  # The key and the click on OK reach the dialog in the order they are made: one X connection,
  # one thread of the program.
  xdotool key "$letter"
  dialog_click CONTROL_OK
  wait_dialog hidden || fail "OK did not close the key-setting dialog"
  for ((i = 0; i < 50; i++)); do [ "$(ds_apply_state)" = enabled ] && break; sleep 0.1; done
  expect_eq enabled "$(ds_apply_state)" "Apply after setting A to $letter"
  app_click_control CONTROL2_APPLY
  for ((i = 0; i < 150; i++)); do
    [ "$(keyboard_a)" = "$entry" ] && [ "$(ds_apply_state)" = disabled ] &&
      [ "$(record_a "$cache")" = "$record" ] && return 0
    sleep 0.2
  done
  fail "the Apply of A -> $letter did not end whole: A sends $(keyboard_a), Apply $(ds_apply_state), cache record of A $(record_a "$cache")"
}

# The newest entry was kept by WHAT (apply, import, ...) before the write: it is byte-equal to
# the cache file copied to BEFORE just before, and its record of A is RECORD, what kbsim's key map
# held there. Prints its stem.
expect_entry() {
  local what=$1 before=$2 record=$3 stem
  stem=$(hs_newest)
  [[ "$stem" =~ ^[0-9]{8}-[0-9]{6}-$what(-[0-9]+)?$ ]] || fail "the $what's entry is named $stem"
  cmp "$history/$stem.fwc" "$before" >&2 || fail "the $what's entry $stem is not the keyboard before it"
  expect_eq "$record" "$(record_a "$history/$stem.fwc")" "A's record in the $what's entry $stem"
  echo "$stem"
}

# ---- 49 entries of an earlier year, a macro of the owner's, a colour file of the profile's ----
files=$(st_folder)
"$APP_PYTHON" "$ST_SETTINGS_FILE" "$files/foreign.fwc"
hs_seed "$files/foreign.fwc" 49
# The newest of them, which no write of this run prunes, tells the longest summary there is.
printf 'HSUM\xff\x01\x7a\x01\xff\x00\x00\x00' >"$history/20200101-105800-apply.summary"
LONGEST_SUMMARY="all profiles: 378 keys, 255 macros; lighting"
echo "not a history entry" >"$history/notes.txt"
kbsim_ok "write macro 0 $DS_MACRO_IMAGE" >/dev/null
kbsim_ok "write lighting 0 070102FF000080FF02111213141516" >/dev/null
colour_file="$E2E_DIST/Skins/UserDengColor_$profile.userd"
printf '[PRESENTMODE]\r\nmode=0\r\n[MODENAME]\r\n0=Mine\r\n' >"$colour_file"
cp "$colour_file" "$E2E_WORK/colour_before.userd"

wine_start "$E2E_WORK/app.out" Vendrel.exe
app_wait_window shown 60 || fail "the window did not open with the keyboard attached"
ds_wait_settled_file "$cache" 30 || fail "no cache file after the connect"
expect_eq 020204 "$(keyboard_a)" "A's entry before any write"
image0=$(hs_keyboard_image)

# ---- write 1: Apply of A -> B ----
cp "$cache" "$E2E_WORK/cache0.fwc"
apply_a b 020205 "2 $SCAN_B"
hs_wait_entries 50
first=$(expect_entry apply "$E2E_WORK/cache0.fwc" "0 0")
[ -f "$history/20200101-101000-apply.fwc" ] || fail "50 entries, and the oldest went already"
e2e_log "write 1, Apply: entry $first"

# ---- write 2: Apply of A -> C, the 51st entry ----
cp "$cache" "$E2E_WORK/cache1.fwc"
apply_a c 020206 "2 $SCAN_C"
hs_wait_entries 50
second=$(expect_entry apply "$E2E_WORK/cache1.fwc" "2 $SCAN_B")
[ "$second" != "$first" ] || fail "the second Apply kept no entry of its own"
[ ! -f "$history/20200101-101000-apply.fwc" ] || fail "the 51st entry did not prune the oldest"
[ -f "$history/20200101-101100-apply.fwc" ] || fail "pruning took more than the oldest"
[ -f "$history/notes.txt" ] || fail "pruning took a file that is no entry"
e2e_log "write 2, Apply: entry $second"

# ---- write 3: Import ----
memory2=$(ds_keyboard_memory)
cp "$cache" "$E2E_WORK/cache2.fwc"
st_menu_import
st_file_dialog Open "$(st_windows_path "$files/foreign.fwc")"
hs_wait_written "$memory2"
hs_wait_entries 50
third=$(expect_entry import "$E2E_WORK/cache2.fwc" "2 $SCAN_C")
e2e_log "write 3, Import: entry $third"
expect_eq "" "$(ds_boxes)" "message boxes after three writes"

# ---- write 4: Restore defaults, with the lighting ----
memory3=$(ds_keyboard_memory)
cp "$cache" "$E2E_WORK/cache3.fwc"
lighting3=$(lt_area | cut -c1-252)
ds_restore_defaults_yes
hs_wait_written "$memory3"
hs_wait_entries 50
defaults=$(hs_newest)
[[ "$defaults" =~ -defaults(-[0-9]+)?$ ]] || fail "the defaults entry is named $defaults"
cmp "$history/$defaults.fwc" "$E2E_WORK/cache3.fwc" >&2 || fail "the defaults entry is not the keyboard before it"
expect_eq "$lighting3" "$(od -An -tx1 -v "$history/$defaults.lighting" | tr -d ' \n' | tr a-f A-F)" \
  "the lighting blocks kept with the defaults entry"
cmp "$history/$defaults.colour$profile" "$E2E_WORK/colour_before.userd" >&2 ||
  fail "the colour file kept with the defaults entry"
lt_poll 10 eval '! cmp -s "$colour_file" "$E2E_WORK/colour_before.userd"' ||
  fail "Restore defaults left the colour file"
e2e_log "write 4, Restore defaults: entry $defaults"

# ---- the dialog: restore the oldest write of this run ----
ds_wait_settled_file "$cache" 30 || fail "the cache file did not settle after Restore defaults"
cp "$cache" "$E2E_WORK/cache4.fwc"
hs_open
listed=$(hs_rows)
expect_eq 50 "$(wc -l <<<"$listed")" "rows of the history"
expect_eq "Restore defaults|Import|Apply|Apply" "$(head -n4 <<<"$listed" | cut -d'|' -f2 | paste -sd'|')" \
  "the actions of the four newest rows"
expect_eq "$LONGEST_SUMMARY" "$(sed -n 5p <<<"$listed" | cut -d'|' -f3)" "the summary of the newest seeded entry"
hs_expect_whole 4 2
screenshot history_dialog_en
hs_select_row 3
hs_restore_selected
hs_expect_memory "$image0" "after restoring the first Apply's entry"
hs_wait_entries 50
restored=$(hs_newest)
[[ "$restored" =~ -restore(-[0-9]+)?$ ]] || fail "the restore kept no entry of its own: $restored"
cmp "$history/$restored.fwc" "$E2E_WORK/cache4.fwc" >&2 ||
  fail "the restore's entry is not what the keyboard held before it (the defaults)"

# ---- restore the defaults entry: the lighting and the colour file come back ----
expect_eq "Restore from history|Restore defaults" "$(hs_rows | head -n2 | cut -d'|' -f2 | paste -sd'|')" \
  "the two newest rows after the restore"
hs_select_row 1
hs_restore_selected
lt_poll 20 lt_prints "$lighting3" eval 'lt_area | cut -c1-252' || true
expect_eq "$lighting3" "$(lt_area | cut -c1-252)" "the lighting blocks after restoring the defaults entry"
lt_poll 10 cmp -s "$colour_file" "$E2E_WORK/colour_before.userd" || true
cmp "$colour_file" "$E2E_WORK/colour_before.userd" >&2 || fail "the colour file after restoring the defaults entry"
hs_close

wine_run Vendrel.exe /Kill
app_wait_ended 20 || fail "/Kill did not end the program"
