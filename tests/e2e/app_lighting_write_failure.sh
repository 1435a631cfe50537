#!/usr/bin/env bash
# A lighting change the keyboard does not take. With the light switch on and the factory mode 18
# shown, the keyboard refuses every request (status 0xFF): the user picks mode 7, the keyboard gets
# nothing but the refused start of the bracket, one message says the settings could not be
# written, and the panel shows mode 18 with its controls again. The same with a keyboard that does
# not answer at all, and for the brightness slider refused with status 0xFE, which shows the
# keyboard's brightness again. Once the keyboard takes requests again, both changes are written.
# Last, in the per-key mode, a key whose paint the keyboard refuses keeps its look, and is painted
# at the next click.
set -euo pipefail
source "$(dirname "$0")/lib/harness.sh"
source "$(dirname "$0")/app_helpers.sh"
source "$(dirname "$0")/data_safety_helpers.sh"
source "$(dirname "$0")/lighting_helpers.sh"
harness_init app_lighting_write_failure
E2E_FORCE_XVFB=1 start_display
start_kbsim --attached
rm -rf "$(app_user_folder)"
cache=$(app_cache_file)

profile=$((16#$(kbsim_ok "read info 10 1")))
base=$((profile * LT_BLOCK_SIZE))
expect_eq 12 "$(lt_field "$profile" "$LT_MODE")" "factory mode"
lt_write_switch 1

# The program runs longer than the default time limit of a Wine program.
E2E_WINE_TIMEOUT=220 wine_start "$E2E_WORK/app.out" Vendrel.exe
app_wait_window shown 60 || fail "the window did not open"
ds_wait_settled_file "$cache" 30 || fail "no cache file after the connect"
app_pointer_aside
lt_wait_visible IDC_DIRECTION_FIRST visible 20 || fail "the panel does not show the factory mode 18"
factory_name=$(lt_mode_name 18)
lt_wait_selected_name "$factory_name" || fail "the mode combo does not name the factory mode 18"
# speed slider, direction image, colour B button: mode 18 shows the direction alone, mode 7 the
# speed and colour B.
CONTROLS=(IDC_SPEED_SLIDER IDC_DIRECTION_FIRST IDC_COLOUR_B_BUTTON)
expect_eq "h v h" "$(lt_shown "${CONTROLS[@]}")" "controls of mode 18"

# ---- refused, then unanswered: one message each, and the panel shows mode 18 again ----
# fault | seconds to wait for the message
ROUNDS=(
  "status ff 100|20"
  "drop 100|40"
)
for row in "${ROUNDS[@]}"; do
  IFS='|' read -r fault seconds <<<"$row"
  tag=${fault%% *}
  before=$(lt_area)
  mark=$(ds_log_mark)
  kbsim_ok "fault $fault" >/dev/null
  lt_click_mode 7
  box=$(ds_wait_box "$DS_WRITE_FAILED" "$seconds") || fail "no message after a mode the keyboard did not take ($fault); boxes: $(ds_boxes)"
  e2e_log "after the mode pick ($fault): $box"
  expect_eq 1 "$(ds_boxes | wc -l)" "message boxes after the mode pick ($fault)"
  # The panel was put back before the message showed.
  expect_eq "$factory_name" "$(lt_combo_selected_name)" "mode combo while the message shows ($fault)"
  expect_eq "h v h" "$(lt_shown "${CONTROLS[@]}")" "controls while the message shows ($fault)"
  screenshot "refused_$tag"
  ds_answer 1
  for i in $(seq 1 10); do
    [ -z "$(ds_boxes)" ] || fail "another message box followed ($fault): $(ds_boxes)"
    sleep 0.3
  done
  kbsim_ok "fault clear" >/dev/null
  expect_eq "" "$(lt_lighting_writes "$mark")" "lighting writes the keyboard got ($fault)"
  expect_eq 0 "$(ds_requests_since "$mark" 02)" "transfers ended ($fault)"
  expect_eq "$before" "$(lt_area)" "lighting area after the refused pick ($fault)"
  expect_eq "$factory_name" "$(lt_combo_selected_name)" "mode combo after the message ($fault)"
  expect_eq "h v h" "$(lt_shown "${CONTROLS[@]}")" "controls after the message ($fault)"
done

# ---- a slider the keyboard refuses (status 0xFE): it shows the keyboard's brightness again ----
brightness=$(lt_field "$profile" "$LT_BRIGHTNESS")
expect_eq 05 "$brightness" "factory brightness"
app_pointer_aside
lt_inner_look CONTROL_LightSlider brightness_kept
before=$(lt_area)
mark=$(ds_log_mark)
kbsim_ok "fault status fe 100" >/dev/null
lt_click_slider CONTROL_LightSlider 0
box=$(ds_wait_box "$DS_WRITE_FAILED" 20) || fail "no message after a brightness the keyboard did not take; boxes: $(ds_boxes)"
expect_eq 1 "$(ds_boxes | wc -l)" "message boxes after the brightness click"
app_pointer_aside
lt_expect_inner_look CONTROL_LightSlider brightness_refused same brightness_kept "the brightness slider does not show the keyboard's brightness while the message shows"
screenshot refused_brightness
ds_answer 1
for i in $(seq 1 10); do
  [ -z "$(ds_boxes)" ] || fail "another message box followed the brightness click: $(ds_boxes)"
  sleep 0.3
done
kbsim_ok "fault clear" >/dev/null
expect_eq "" "$(lt_lighting_writes "$mark")" "lighting writes the keyboard got for the brightness"
expect_eq "$before" "$(lt_area)" "lighting area after the refused brightness"

# ---- the keyboard takes requests again: the same changes are written ----
mark=$(ds_log_mark)
lt_click_slider CONTROL_LightSlider 0
lt_wait_field "$profile" "$LT_BRIGHTNESS" 00 || fail "brightness after the slider's left end: $(lt_field "$profile" "$LT_BRIGHTNESS")"
expect_eq "$((base + LT_BRIGHTNESS)):00" "$(lt_writes_done "$mark")" "writes of the brightness click"
app_pointer_aside
lt_expect_inner_look CONTROL_LightSlider brightness_written differs brightness_kept "the brightness slider does not show its new position"

before=$(lt_area)
mark=$(ds_log_mark)
lt_pick_mode 7
lt_wait_field "$profile" "$LT_MODE" 07 || fail "mode field after picking 7 again: $(lt_field "$profile" "$LT_MODE")"
expect_eq "$base:07 $((base + LT_MULTICOLOUR)):01" "$(lt_writes_done "$mark")" "writes of the mode 7 pick"
expect_eq "$base:12>07 $((base + LT_MULTICOLOUR)):FF>01" "$(lt_area_diff "$before" "$(lt_area)")" "lighting bytes changed by the mode 7 pick"
expect_eq "v h v" "$(lt_shown "${CONTROLS[@]}")" "controls of mode 7"
expect_eq 0 "$(ds_boxes | wc -l)" "message boxes after the written pick"
app_pointer_aside
screenshot written

# ---- a painted key the keyboard refuses: it keeps its look, then takes the paint ----
# W, red and following the base colour on a profile without a colour file; the paint colour is
# black.
KEY=KEY_011
colours() { kbsim_ok "read colours $((profile * LT_COLOURS_SIZE)) $LT_LED_BYTES" | tr a-f A-F; }
lt_pick_mode 20
app_pointer_aside
lt_inner_look "$KEY" key_kept
before=$(colours)
mark=$(ds_log_mark)
kbsim_ok "fault status ff 100" >/dev/null
app_click_control "$KEY"
box=$(ds_wait_box "$DS_WRITE_FAILED" 20) || fail "no message after a key the keyboard did not take; boxes: $(ds_boxes)"
expect_eq 1 "$(ds_boxes | wc -l)" "message boxes after the key click"
app_pointer_aside
lt_expect_inner_look "$KEY" key_refused same key_kept "the refused key does not keep its look"
screenshot refused_key
ds_answer 1
kbsim_ok "fault clear" >/dev/null
expect_eq 0 "$(ds_requests_since "$mark" 11)" "per-key colour writes the keyboard got for the refused key"
expect_eq "$before" "$(colours)" "per-key colours after the refused key"
app_click_control "$KEY"
app_pointer_aside
lt_poll 10 eval '[ "$(colours)" != "$before" ]' || fail "the key was not painted once the keyboard took requests again"
lt_expect_inner_look "$KEY" key_painted differs key_kept "the painted key does not show its new colour"
expect_eq 0 "$(ds_boxes | wc -l)" "message boxes after the painted key"

wine_run Vendrel.exe /Kill
app_wait_ended 20 || fail "/Kill did not end the program"
