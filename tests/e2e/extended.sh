#!/bin/bash
# The demonstration's extended page (--extended) under Xvfb, worked as a user would: three rows
# edited (the first name typed, the day picked, the rating typed), all three undone with Ctrl+Z
# in the list, two redone (Ctrl+Y, then Ctrl+Shift+Z) and the second of them undone again, a
# search typed into the field above the list and erased, the first category folded and opened
# by clicks on its glyph and by keys (Left, Right, keypad minus and plus, minus, Shift+8). OK
# must then print what a run that changed nothing prints, but for the first name typed (the
# date and time, which start at the moment the program does, aside).
#
#   extended.sh DEMO X11_PROBE OUT_DIR openbox|none
#
# Screenshots of the page go to OUT_DIR: at the start, filtered, folded, and before OK.
set -u
demo=$(realpath "$1")
probe=$2
out=$3
wm=${4:-none}
mkdir -p "$out"
rm -f "$out"/*.png "$out"/stdout*.txt

source "$(dirname "$0")/xserver.sh" "$out" "$wm"

failures=0
fail() { echo "FAIL ($wm): $*"; failures=$((failures + 1)); }
wait_until() {  # every tenth of a second, for at most 15 seconds
  for _ in $(seq 1 150); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
# The program answers at its own pace, slower under the sanitizers.
settle() { sleep "${ZELMOR_E2E_PAUSE:-0.4}"; }
keys() { xdotool key --delay 60 "$@"; settle; }
type_text() { xdotool type --delay 40 "$1"; settle; }

# Waits for the program to end and sets status to its exit status (124: it did not end).
wait_exit() {
  status=124
  for _ in $(seq 1 150); do
    if ! kill -0 "$app" 2>/dev/null; then
      wait "$app"
      status=$?
      app=""
      return
    fi
    sleep 0.1
  done
}

# The dialog is 359 x 258 dialog units; the search field (21 pixels high) takes the top of the
# list's place at (7, 20), then the list's header (21 pixels with the border), then rows 20
# pixels high. The first category's glyph sits 29 pixels into the list.
dlu_x() { echo $(( ($1 * WIDTH + 179) / 359 )); }
dlu_y() { echo $(( ($1 * HEIGHT + 129) / 258 )); }
row_y() { echo $(( $(dlu_y 20) + 21 + 21 + $1 * 20 + 10 )); }
label_x() { echo $(( $(dlu_x 7) + 80 )); }
plain_x() { echo $(( $(dlu_x 7) + 200 )); }  # inside the label cell, right of any label
glyph_x() { echo $(( $(dlu_x 7) + 29 )); }
value_x() { echo $(( $(dlu_x 190) + 40 )); }
click_at() { xdotool mousemove --window "$win" "$1" "$2" click 1; settle; }
click_row() { click_at "$(label_x)" "$(row_y "$1")"; }
click_value() { click_at "$(value_x)" "$(row_y "$1")"; }
click_glyph() { click_at "$(glyph_x)" "$(row_y "$1")"; }
click_ok() { click_at "$(dlu_x 267)" "$(dlu_y 244)"; }
shot() { "$probe" "$win" --png "$out/$1.png" >/dev/null; }
colour_at() { "$probe" "$win" --pixel "$1,$2" | cut -d' ' -f2-; }
# A row's background beside its label: button face for a category, white for an option.
row_is_category() { [ "$(colour_at "$(plain_x)" "$(row_y "$1")")" = "192 192 192" ]; }
row_is_option() { [ "$(colour_at "$(plain_x)" "$(row_y "$1")")" = "255 255 255" ]; }
# Pixels that are not white in the middle of a row's label cell.
label_ink() {
  local ink x y
  x=$(label_x); y=$(row_y "$1")
  read -r ink _ < <("$probe" "$win" --region "$((x - 60)),$((y - 5)),$((x + 60)),$((y + 5))")
  echo "$ink"
}
# Pixels of the system highlight on a line across a row's label cell, near the top of its
# text: where the filter marks the matched characters.
highlight_in_row() {
  local y args=() x
  y=$(( $(row_y "$1") - 6 ))
  for x in $(seq "$(dlu_x 7)" 2 "$(dlu_x 180)"); do args+=(--pixel "$x,$y"); done
  "$probe" "$win" "${args[@]}" | grep -c " 0 0 128$"
}

start_demo() {  # start_demo STDOUT-FILE
  # The C locale fixes the date and time pictures.
  (cd "$out" && LC_ALL=C exec "$demo" --extended) >"$1" 2>"$out/stderr.txt" &
  app=$!
  win=""
  for _ in $(seq 1 150); do
    win=$(xdotool search --onlyvisible --name "^Test app for CZelmorCtrl\$" 2>/dev/null | head -n 1)
    [ -n "$win" ] && xdotool getwindowgeometry "$win" >/dev/null 2>&1 && break
    win=""
    sleep 0.1
  done
  [ -n "$win" ] || { echo "FAIL ($wm): the dialog never showed"; cat "$out/stderr.txt"; exit 1; }
  xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
  eval "$(xdotool getwindowgeometry --shell "$win")"  # WIDTH, HEIGHT of the client area
  wait_until row_is_category 0 || { shot failed_start; echo "FAIL ($wm): the first row is no category"; exit 1; }
  settle
}

# --- A run that changes nothing: what OK prints for the values as loaded -------------------
start_demo "$out/stdout_unchanged.txt"
click_ok
wait_exit
[ "$status" -eq 0 ] || fail "the program ended with status $status after OK"
grep -q "^m_strFirstName: " "$out/stdout_unchanged.txt" || fail "OK printed no values: $(cat "$out/stdout_unchanged.txt")"

# --- The run that works the page -----------------------------------------------------------
start_demo "$out/stdout.txt"
shot start
row_is_option 1 || fail "the first category's first option is not below it"

# Three rows edited; a click on a row finishes the edit of the one before.
click_row 1
click_value 1
keys ctrl+a
type_text "Grace"
click_row 2
keys Right Down Down
click_row 3
keys Right ctrl+a
type_text "8"
click_row 4  # "Files and folders", a category: the list keeps the keyboard

# Undo all three, redo two, undo the second again: only the first name stays changed.
keys ctrl+z ctrl+z ctrl+z ctrl+y ctrl+shift+z ctrl+z
shot undone

# A search typed into the field over the list shows the five rows about fonts, the matched
# characters marked; erased, it gives every row back.
[ "$(label_ink 6)" -gt 0 ] || fail "the seventh row shows no label before the search"
click_at "$(dlu_x 100)" "$(( $(dlu_y 20) + 10 ))"
type_text "font"
shot filtered
[ "$(label_ink 6)" -eq 0 ] || fail "the search left more than five rows"
[ "$(highlight_in_row 1)" -ge 8 ] || fail "the match in \"A Font selector\" is not highlighted"
keys BackSpace BackSpace BackSpace BackSpace
[ "$(label_ink 6)" -gt 0 ] || fail "erasing the search did not give the rows back"
[ "$(highlight_in_row 1)" -eq 0 ] || fail "a highlight stayed after the search was erased"

# The first category folded and opened: by its glyph, then by keys in the list.
click_glyph 0
shot folded
row_is_category 1 || fail "a click on the glyph did not fold the first category"
click_glyph 0
row_is_option 1 || fail "a second click on the glyph did not open the first category"
check_key() {  # check_key KEY folded|open
  keys "$1"
  if [ "$2" = folded ]; then row_is_category 1 || fail "$1 did not fold the first category"
  else row_is_option 1 || fail "$1 did not open the first category"; fi
}
check_key Left folded
check_key Right open
check_key KP_Subtract folded
check_key KP_Add open
check_key minus folded
check_key shift+8 open

shot before_ok
click_ok
wait_exit
[ "$status" -eq 0 ] || fail "the program ended with status $status after OK"
# The date and time rows start at the moment the program does: the two runs differ there.
sed -e 's/^m_strFirstName: .*/m_strFirstName: Grace/' -e '/^m_st\(Date\|Time\): /d' "$out/stdout_unchanged.txt" >"$out/expected.txt"
sed -e '/^m_st\(Date\|Time\): /d' "$out/stdout.txt" >"$out/printed.txt"
if ! diff -u "$out/expected.txt" "$out/printed.txt"; then
  fail "the printed values differ from the edits left after undo and redo (expected, then printed, above)"
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures failure(s) with window manager: $wm; screenshots in $out"
  exit 1
fi
echo "ok ($wm): screenshots in $out"
