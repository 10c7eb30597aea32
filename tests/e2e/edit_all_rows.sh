#!/bin/bash
# The demonstration program under Xvfb, edited as a user would: each of the sixteen rows is
# opened and changed, some by mouse (clicking rows, editors, "..." buttons and the fields of
# the dialogs they open) and some by keyboard (Tab back to the list, Down to the next row,
# Right into its editor, keys in the editor). The last editor is still open when Enter presses
# OK; the program must then print the ten values it read back as they were typed and picked.
# A second run ends with Escape and must print nothing.
#
#   edit_all_rows.sh DEMO OUTPUT-DIR openbox|none [X11-PROBE]
#
# With "openbox" the window manager runs on the display; with "none" no window manager does.
# Given the probe of tests/e2e, the dialog is saved as before_enter.png just before Enter.
# Combo boxes are worked with their lists closed, and the date with typed digits, not with the
# drop-down calendar.
set -u
demo=$(realpath "$1")
out=$2
wm=$3
probe=${4:-}
mkdir -p "$out"
rm -f "$out"/*.png "$out"/stdout*.txt

source "$(dirname "$0")/xserver.sh" "$out" "$wm"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  x_cleanup
}
trap cleanup EXIT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# Runs a command every tenth of a second until it succeeds, for at most 15 seconds.
wait_until() {
  for _ in $(seq 1 150); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# The program answers at its own pace, slower under the sanitizers: a pause after each step
# that the next one depends on.
settle() { sleep "${ZELMOR_E2E_PAUSE:-0.4}"; }
window_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
# Waits for a top-level window by its exact title and prints its id. The window must answer
# for its geometry twice, a moment apart, as the same window: a window that is shown may still
# be replaced while the program starts.
wait_window() {
  local id="" again=""
  for _ in $(seq 1 150); do
    id=$(window_named "^$1\$")
    if [ -n "$id" ] && xdotool getwindowgeometry "$id" >/dev/null 2>&1; then
      sleep 0.2
      again=$(window_named "^$1\$")
      [ "$again" = "$id" ] && xdotool getwindowgeometry "$id" >/dev/null 2>&1 && { echo "$id"; return 0; }
    fi
    sleep 0.1
  done
  return 1
}
gone() { [ -z "$(window_named "^$1\$")" ]; }
# Waits for the program to end and sets status to its exit status (124: it did not end).
wait_exit() {
  status=124
  for _ in $(seq 1 150); do
    if ! kill -0 "$1" 2>/dev/null; then
      wait "$1"
      status=$?
      return
    fi
    sleep 0.1
  done
}

start_demo() {  # start_demo STDOUT-FILE
  # The C locale fixes the date and time pictures: MM/dd/yy and HH:mm:ss.
  (cd "$out" && LC_ALL=C exec "$demo") >"$1" 2>"$out/stderr.txt" &
  app=$!
  pids+=("$app")
  win=$(wait_window "Test app for CZelmorCtrl") || { echo "FAIL: the dialog never showed"; cat "$out/stderr.txt"; exit 1; }
  xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
  local geometry
  geometry=$(xdotool getwindowgeometry --shell "$win") || { echo "FAIL: the dialog went away"; exit 1; }
  eval "$geometry"  # WIDTH, HEIGHT of the client area
  settle
}

# The dialog is 359 x 258 dialog units; the list sits at (7, 20), 345 x 214 of them, under a
# header 21 pixels high, with rows 20 pixels high.
dlu_x() { echo $(( ($1 * WIDTH + 179) / 359 )); }
dlu_y() { echo $(( ($1 * HEIGHT + 129) / 258 )); }
label_x() { echo $(( $(dlu_x 7) + 60 )); }
button_x() { echo $(( $(dlu_x 352) - 12 )); }  # a row's "..." button, at the right end
value_x() { echo $(( $(dlu_x 190) + 40 )); }
row_y() { echo $(( $(dlu_y 20) + 21 + $1 * 20 + 10 )); }
click_at() { xdotool mousemove --window "$1" "$2" "$3" click 1; settle; }
click_row() { click_at "$win" "$(label_x)" "$(row_y "$1")"; }
click_value() { click_at "$win" "$(value_x)" "$(row_y "$1")"; }
click_button() { click_at "$win" "$(button_x)" "$(row_y "$1")"; }
keys() { xdotool key --delay 60 "$@"; settle; }
type_text() { xdotool type --delay 40 "$1"; settle; }
# Clicks a point given in dialog units of a dialog of the given size in dialog units.
click_dlu() {  # click_dlu WINDOW WIDTH-DLU HEIGHT-DLU X Y
  local geometry w h
  geometry=$(xdotool getwindowgeometry --shell "$1")
  w=$(sed -n 's/^WIDTH=//p' <<<"$geometry")
  h=$(sed -n 's/^HEIGHT=//p' <<<"$geometry")
  click_at "$1" $(( $4 * w / $2 )) $(( $5 * h / $3 ))
}

# --- The run that ends with Enter ---------------------------------------------------------
touch "$out/picked.txt"  # the file that the file dialog is given; the program runs in $out
start_demo "$out/stdout.txt"

# 0, "Your First Name": mouse into the edit over the value.
click_row 0
click_value 0
keys ctrl+a
type_text "Grace"
# 1, "Day of the Week": Tab back to the list, Down opens the combo, Right enters it, four days on.
keys Tab Down Right Down Down Down Down
# 2, "Rating": the same way to the spin's edit.
keys Tab Down Right ctrl+a
type_text "8"
# 3, "A File edit box": "..." by mouse, a file name typed into the file dialog.
click_row 3
click_button 3
wait_window "Please specify a file" >/dev/null || fail "no file dialog"
type_text "picked.txt"
keys Return
wait_until gone "Please specify a file" || fail "the file dialog stayed open"
# 4, "A Folder edit box": a folder typed, then Tab to its "...", Space, and Escape in the picker.
click_row 4
keys Right
type_text "/tmp"
keys Tab space
wait_window "Browse for Folder" >/dev/null || fail "no folder picker"
keys Escape
wait_until gone "Browse for Folder" || fail "the folder picker stayed open"
# 5, "A Color selector": "..." by mouse; red, green and blue typed into the fields clicked.
click_row 5
click_button 5
colour=$(wait_window "Color") || fail "no colour dialog"
if [ -n "$colour" ]; then
  # The colour dialog is 298 x 182 dialog units; the red, green and blue fields are at x 270,
  # y 124, 138 and 152, 20 x 12 of them.
  for field in "130 18" "144 52" "158 86"; do
    set -- $field
    click_dlu "$colour" 298 182 280 "$1"
    keys ctrl+a
    type_text "$2"
  done
  keys Return
  wait_until gone "Color" || fail "the colour dialog stayed open"
fi
# 6, "A Font selector": all by keyboard. Down from the list (which has the focus once the
# colour row's button is gone), Right to the "..." button, Space; in the font dialog Tab to the
# style and the size, then to Underline.
keys Down Right space
wait_window "Font" >/dev/null || fail "no font dialog"
keys Tab Tab
type_text "Bold"
keys Tab Tab
type_text "12"
keys Tab Tab Tab Tab Tab space Return
wait_until gone "Font" || fail "the font dialog stayed open"
# 7, "A Font Name combo": Down, Right, Home picks the first font name.
keys Down Right Home
# 8, "A Boolean combo": by mouse onto the row, Right, Down to "False".
click_row 8
keys Right Down
# 9, "Your Shoe Size !!": "..." by mouse, "Large" clicked in the shoe-size dialog, Enter.
click_row 9
click_button 9
shoe=$(wait_window "Shoe Editor Sample Dialog") || fail "no shoe-size dialog"
if [ -n "$shoe" ]; then
  click_at "$shoe" 80 131
  keys Return
  wait_until gone "Shoe Editor Sample Dialog" || fail "the shoe-size dialog stayed open"
fi
# 10, "Your Shoe Size (Combo)!!": keyboard to the combo and its "...", whose dialog Escape closes.
click_row 10
keys Right Down Down Down Tab space
wait_window "Shoe Editor Sample Dialog" >/dev/null || fail "no shoe-size dialog for the combo"
keys Escape
wait_until gone "Shoe Editor Sample Dialog" || fail "the second shoe-size dialog stayed open"
# 11 and 12, the date and the time: typed field by field.
click_row 11
keys Right Home
type_text "7"; keys Right; type_text "14"; keys Right; type_text "22"
keys Tab Down Right Home
type_text "13"; keys Right; type_text "45"; keys Right; type_text "30"
# 13, "An IP Address selector": a field of three digits moves on by itself, and the dot typed
# after it is not taken for a second move.
keys Tab Down Right
type_text "192.168.1.20"
# 14, the row that restyles the list, and 15, the editable first-name combo.
keys Tab Down Right
type_text "wild"
keys Tab Down Right
type_text "Linus"
# Back to row 0 by mouse; the name is finished there and Enter pressed with the edit open.
click_row 0
click_value 0
keys End
type_text " Hopper"
[ -n "$probe" ] && "$probe" "$win" --png "$out/before_enter.png" >/dev/null
xdotool key Return
wait_exit "$app"
[ "$status" -eq 0 ] || fail "the program ended with status $status after Enter"

# The font names are sorted; Home picks the first of the installed families and the faces
# served for the well-known names.
first_font=$({ fc-list : family | tr ',' '\n'; printf '%s\n' Arial "Courier New" "Times New Roman"; } |
  LC_ALL=C sort -f -u | head -n 1)
cat >"$out/expected.txt" <<EOF
m_strFirstName: Grace Hopper
m_strDayOfWeek: Friday
m_strRating: 8
m_clrColor: #123456
m_lfFont: Times New Roman, height -16, weight 700, effects underline
m_strFontName: $first_font
m_bBoolean: FALSE
m_stDate: 2022-07-14
m_stTime: 13:45:30
m_dwIP: 192.168.1.20
EOF
if ! diff -u "$out/expected.txt" "$out/stdout.txt"; then
  fail "the printed values differ from what was typed (expected, then printed, above)"
fi

# --- The run that ends with Escape --------------------------------------------------------
start_demo "$out/stdout_escape.txt"
click_row 0
click_value 0
type_text " not kept"
xdotool key Escape
wait_exit "$app"
[ "$status" -eq 0 ] || fail "the program ended with status $status after Escape"
[ -s "$out/stdout_escape.txt" ] && fail "Escape printed: $(cat "$out/stdout_escape.txt")"

if [ "$failures" -gt 0 ]; then
  echo "$failures failure(s) with window manager: $wm; output in $out"
  exit 1
fi
echo "ok with window manager: $wm"
