#!/usr/bin/env bash
# Every window speaks the language that language.ini chooses. The program runs once with English
# chosen (the file as shipped) and once with Chinese chosen from a file that lacks the keys of the
# dialogs' captions and of the message box caption, as a file older than those keys does. Each time
# the main window (with its lighting panel), the main menu, the key-setting dialog on each tab, the
# profile dialog, the update dialog with one of its messages, and the about box are opened and
# photographed (NAME_en.png, NAME_zh.png), and their texts are read through the probe: in English
# no text holds a Chinese character and every caption is the file's English text; in Chinese every
# caption is the Chinese text and none is left at its English one.
set -euo pipefail
source "$(dirname "$0")/lib/harness.sh"
source "$(dirname "$0")/app_helpers.sh"
harness_init app_windows_languages
E2E_FORCE_XVFB=1 start_display
start_kbsim --attached

KEY_DIALOG_TITLE="Key Setting"
PROFILE_TITLE="Profiles"
UPDATE_TITLE="Update and Backup"
G1_ID=1000
PROFILES_ID=1005
MENU_ID=1139
CMD_ABOUT=32773
CMD_TRAY_EXIT=32774
CMD_UPDATE=32780
UPDATE_START_ID=1147
UPDATE_CANCEL_ID=1180
# Tab button and a label only that tab shows.
TABS="key:1028:1201 macro:1029:1200 media:1030:1202 function:1031:1203"
# Keys whose captions the Chinese run takes from the built-in texts: its file lacks them.
NEW_KEYS="MAIN_BOX_CAPTION MENU_SYSTEM_ABOUT ABOUT_CAPTION ABOUT_OK PROFILE_DLG_OK PROFILE_DLG_CANCEL
PROFILE_DLG_ADD PROFILE_DLG_LOAD PROFILE_DLG_DELETE PROFILE_DLG_APPLY PROFILE_LIST_ACTIVE PROFILE_LIST_NAME
PROFILE_LIST_PATH UPDATE_OPEN UPDATE_START UPDATE_CANCEL UPDATE_BACKUP UPDATE_PROGRAM_FILES MAIN_OTHER_COLOUR"

probe() {
  local name=$1
  shift
  _e2e_wine_used=1
  timeout 30 wine "$E2E_PROBES/$name.exe" "$@" 2>/dev/null | tr -d '\r'
}
texts_of() { probe window_texts_probe texts "$1"; }

# Waits up to 20 s for the window titled TITLE to show, then appends its texts to the run's record
# under "== WINDOW".
record_window() {
  local window=$1 title=$2 i texts=missing
  for ((i = 0; i < 40; i++)); do
    texts=$(texts_of "$title")
    [ "$texts" != missing ] && break
    sleep 0.25
  done
  [ "$texts" != missing ] || fail "$window ($title) did not show in $LANG_NAME"
  { echo "== $window"; echo "$texts"; } >>"$RECORD"
}

# Waits up to 20 s until the window titled TITLE is gone.
wait_gone() {
  local i
  for ((i = 0; i < 40; i++)); do
    [ "$(texts_of "$1")" = missing ] && return 0
    sleep 0.25
  done
  fail "$1 stayed open in $LANG_NAME"
}

# Prints the value of KEY in SECTION of the language file FILE as the probe takes a title: ASCII,
# "\uXXXX" for any other character.
language_text() {
  "$APP_PYTHON" - "$1" "$2" "$3" <<'PY'
import configparser, sys
ini = configparser.ConfigParser(strict=False, interpolation=None)
ini.optionxform = str.upper
ini.read_string(open(sys.argv[1], "rb").read().decode("utf-16"))
value = ini.get(sys.argv[2], sys.argv[3].upper()).strip()
# The reader removes a pair of quotes, which keep a text's blanks at its ends.
value = (value[1:-1] if len(value) >= 2 and value[0] == value[-1] == '"' else value).strip()
print("".join(c if ord(c) < 128 else "\\u%04X" % ord(c) for c in value))
PY
}

# A copy of the program whose language.ini chooses LANGUAGE (0 Chinese, 1 English), without the
# keys named in DROP.
prepare_dist() {
  local copy=$1 language=$2 drop=$3
  rm -rf "$copy"
  cp -r "$E2E_DIST" "$copy"
  "$APP_PYTHON" - "$copy/Skins/language.ini" "$language" "$drop" <<'PY'
import re, sys
path, language, drop = sys.argv[1], sys.argv[2], set(sys.argv[3].split())
lines = open(path, "rb").read().decode("utf-16").splitlines()
out, section = [], ""
for line in lines:
    head = re.match(r"\s*\[(.*)\]", line)
    if head:
        section = head.group(1).upper()
    key = line.split("=", 1)[0].strip()
    if section == "LANGUAGE" and key.lower() == "language":
        line = "language=" + language
    elif section in ("ENGINSH", "CHINESE") and key in drop:
        continue
    out.append(line)
open(path, "wb").write(b"\xff\xfe" + "\r\n".join(out + [""]).encode("utf-16-le"))
PY
}

# One run: start, open every window, photograph it and record its texts, end.
run_language() {
  LANG_NAME=$1
  local language=$2 drop=$3 section=$4
  local dist="$E2E_WORK/dist-$LANG_NAME"
  prepare_dist "$dist" "$language" "$drop"
  RECORD="$E2E_WORK/texts-$LANG_NAME.txt"
  : >"$RECORD"
  local shipped="$E2E_DIST/Skins/language.ini"
  local main_title about_title
  main_title=$(language_text "$shipped" "$section" MAIN_CAPTION)
  about_title=$(language_text "$shipped" "$section" ABOUT_CAPTION)

  E2E_DIST="$dist" wine_start "$E2E_WORK/app-$LANG_NAME.out" Vendrel.exe
  record_window main "$main_title"
  APP_TITLE="$main_title" app_wait_keyboard_quiet
  screenshot "main_window_$LANG_NAME"
  screenshot "lighting_panel_$LANG_NAME"

  # The main menu: tracked until a key ends it.
  probe window_texts_probe click "$main_title" "$MENU_ID" >/dev/null
  local items="" i
  for ((i = 0; i < 40; i++)); do
    items=$(probe window_texts_probe menus)
    [ -n "$items" ] && break
    sleep 0.25
  done
  [ -n "$items" ] || fail "the main menu did not open in $LANG_NAME"
  { echo "== menu"; echo "$items"; } >>"$RECORD"
  screenshot "main_menu_$LANG_NAME"
  for ((i = 0; i < 40; i++)); do
    xdotool key Escape
    [ -z "$(probe window_texts_probe menus)" ] && break
    [ "$i" -lt 39 ] || fail "the main menu did not close in $LANG_NAME"
  done

  # The key-setting dialog of G1, each tab in turn.
  probe window_texts_probe click "$main_title" "$G1_ID" >/dev/null
  local tab name button label
  for tab in $TABS; do
    IFS=: read -r name button label <<<"$tab"
    record_window "key_dialog_$name" "$KEY_DIALOG_TITLE"
    probe window_command_probe click "$KEY_DIALOG_TITLE" "$button" >/dev/null
    for ((i = 0; i < 40; i++)); do
      [ "$(probe window_text_probe visible "$KEY_DIALOG_TITLE" "$label")" = visible ] && break
      sleep 0.25
    done
    screenshot "key_dialog_${name}_$LANG_NAME"
  done
  record_window key_dialog "$KEY_DIALOG_TITLE"
  probe window_command_probe click "$KEY_DIALOG_TITLE" 2 >/dev/null
  wait_gone "$KEY_DIALOG_TITLE"

  # The profile dialog.
  probe window_texts_probe click "$main_title" "$PROFILES_ID" >/dev/null
  record_window profile_dialog "$PROFILE_TITLE"
  screenshot "profile_dialog_$LANG_NAME"
  probe window_command_probe click "$PROFILE_TITLE" 2 >/dev/null
  wait_gone "$PROFILE_TITLE"

  # The update dialog, and its message for an update without a program.
  probe window_texts_probe command "$main_title" "$CMD_UPDATE" >/dev/null
  record_window update_dialog "$UPDATE_TITLE"
  screenshot "update_dialog_$LANG_NAME"
  probe window_command_probe click "$UPDATE_TITLE" "$UPDATE_START_ID" >/dev/null
  local boxes=""
  for ((i = 0; i < 40; i++)); do
    boxes=$(probe window_text_probe boxes)
    [ -n "$boxes" ] && break
    sleep 0.25
  done
  [ -n "$boxes" ] || fail "Update without a program showed no message in $LANG_NAME"
  { echo "== box"; echo "$boxes"; } >>"$RECORD"
  screenshot "update_message_$LANG_NAME"
  probe window_text_probe answer 1 >/dev/null
  probe window_command_probe click "$UPDATE_TITLE" "$UPDATE_CANCEL_ID" >/dev/null
  wait_gone "$UPDATE_TITLE"

  # The about box.
  probe window_texts_probe command "$main_title" "$CMD_ABOUT" >/dev/null
  record_window about "$about_title"
  screenshot "about_box_$LANG_NAME"

  probe window_texts_probe command "$main_title" "$CMD_TRAY_EXIT" >/dev/null
  app_wait_ended 20 || fail "the program did not end from its Exit command in $LANG_NAME"
}

# Checks the record of a run: the captions each window must show in the chosen language.
check_record() {
  "$APP_PYTHON" - "$1" "$E2E_DIST/Skins/language.ini" "$2" <<'PY'
import configparser, re, sys
record, shipped, chosen = sys.argv[1], sys.argv[2], sys.argv[3]
ini = configparser.ConfigParser(strict=False, interpolation=None)
ini.optionxform = str.upper
ini.read_string(open(shipped, "rb").read().decode("utf-16"))
def as_shown(value):
    # The reader removes a pair of quotes; the probe's lines end without blanks.
    value = value.strip()
    return (value[1:-1] if len(value) >= 2 and value[0] == value[-1] == '"' else value).strip()

english = {k: as_shown(v) for k, v in ini["ENGINSH"].items()}
chinese = {k: as_shown(v) for k, v in ini["CHINESE"].items()}
texts = english if chosen == "ENGINSH" else chinese
other = chinese if chosen == "ENGINSH" else english

windows, current = {}, None
for line in open(record, encoding="utf-8"):
    line = line.rstrip("\n")
    if line.startswith("== "):
        current = windows.setdefault(line[3:], [])
    elif current is not None:
        # "title T", "control ID|T", "column ID|N|T", "item T", "box TITLE|TEXT"
        kind, _, rest = line.partition(" ")
        if kind == "column":
            current.append(rest.split("|", 2)[2])
        elif kind == "control":
            current.append(rest.split("|", 1)[1])
        elif kind == "box":
            current.extend(rest.split("|", 1))
        else:
            current.append(rest)

tab_keys = "SINGLE_KEY MACRO_SETTING MULTI_MEDIA FUNCTION_KEY MACRO_OK MACRO_CANCLE".split()
expected = {
    "main": "MAIN_CAPTION PROFILE_1 PROFILE_2 PROFILE_3 PROFILE_DEFAULT PROFILE_APPLY".split(),
    "menu": "MENU_1 MENU_2 MENU_3 MENU_4 MENU_5 MENU_GAME_PROFILES".split(),
    "key_dialog": tab_keys + "SINGLE_STATIC MACRO_NAME_SETTING MEDIA_EDIT_TISHI FUNCTION_TISHI A_TOP A_RECORD".split(),
    "profile_dialog": ("PROFILE_DLG_OK PROFILE_DLG_CANCEL PROFILE_DLG_ADD PROFILE_DLG_LOAD PROFILE_DLG_DELETE "
                       "PROFILE_DLG_APPLY PROFILE_LIST_ACTIVE PROFILE_LIST_NAME PROFILE_LIST_PATH").split(),
    "update_dialog": "UPDATE_OPEN UPDATE_START UPDATE_CANCEL UPDATE_BACKUP".split(),
    "box": "MAIN_BOX_CAPTION MAIN_UPDATE_ERROR_TEXT".split(),
    "about": "ABOUT_CAPTION ABOUT_OK GUANYU_JIESHAO GUANYU_BANQUAN".split(),
}
han = re.compile(r"[\u3400-\u9fff\uff00-\uffef\u3000-\u303f]")
faults = []
for window, keys in expected.items():
    shown = [t.strip() for t in windows.get(window, [])]
    if window == "menu" and shown == [""]:
        continue
    if not shown:
        faults.append(f"{window}: nothing recorded")
        continue
    for key in keys:
        want = texts[key.upper()]
        if want not in shown:
            faults.append(f"{window}: {key} {want!r} not among {shown}")
        unwanted = other[key.upper()]
        if unwanted != want and unwanted in shown:
            faults.append(f"{window}: {key} shows the other language's {unwanted!r}")
for window, shown in windows.items():
    for text in shown:
        if chosen == "ENGINSH" and han.search(text):
            faults.append(f"{window}: Chinese in English: {text!r}")
if chosen == "CHINESE" and not any(han.search(t) for t in windows.get("main", [])):
    faults.append("main: no Chinese text at all")
if faults:
    sys.exit("\n".join(faults))
PY
}

run_language en 1 "" ENGINSH
check_record "$E2E_WORK/texts-en.txt" ENGINSH || fail "a window does not speak English (see above)"
e2e_log "English: every window's texts are English"

run_language zh 0 "$NEW_KEYS" CHINESE
check_record "$E2E_WORK/texts-zh.txt" CHINESE || fail "a window does not speak Chinese (see above)"
e2e_log "Chinese: every window's texts are Chinese, the dialogs' from the built-in texts"
