#!/bin/bash
# The demonstration program in a real window under Xvfb: it maps its dialog, paints the list's
# header and row images where they belong, opens the "Day of the Week" combo over the value
# cell when the row is clicked, shows a newly picked day in the row once another row is
# clicked, and ends with status 0 when Cancel is clicked.
set -u
demo=$1
probe=$2
out=$3
mkdir -p "$out"

source "$(dirname "$0")/xserver.sh" "$out" none

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# Runs a command every tenth of a second until it succeeds, for at most 15 seconds: the program
# answers input at its own pace, slower under the sanitizers.
wait_until() {
  for _ in $(seq 1 150); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
pixel_is() {  # pixel_is X Y "R G B"
  local got
  got=$("$probe" "$win" --pixel "$1,$2" | cut -d' ' -f2-)
  [ "$got" = "$3" ]
}

"$demo" >"$out/demo.log" 2>&1 &
app=$!
win=$(timeout 20 xdotool search --sync --onlyvisible --name "Test app for CZelmorCtrl" | head -n 1)
if [ -z "$win" ]; then
  echo "FAIL: the dialog never showed"; cat "$out/demo.log"; exit 1
fi
eval "$(xdotool getwindowgeometry --shell "$win")"  # WIDTH, HEIGHT
echo "dialog window $win: ${WIDTH}x${HEIGHT}"

# The dialog is 359 x 258 dialog units; the list sits at (7, 20), 345 x 214 of them.
dlu_x() { echo $(( ($1 * WIDTH + 179) / 359 )); }
dlu_y() { echo $(( ($1 * HEIGHT + 129) / 258 )); }
list_x=$(dlu_x 7); list_y=$(dlu_y 20); list_w=$(dlu_x 345)
wait_until pixel_is "$((list_x + list_w / 2 - 20))" "$((list_y + 8))" "192 192 192"
"$probe" "$win" --png "$out/dialog.png" >/dev/null

# The header: button-face grey along the list's top; the first row starts where white begins.
read -r _ r g b < <("$probe" "$win" --pixel "$((list_x + list_w / 2 - 20)),$((list_y + 8))")
[ "$r $g $b" = "192 192 192" ] || fail "no header at the top of the list (saw $r $g $b)"
rows_top=$("$probe" "$win" --white-below "$((list_x + list_w / 2 - 20)),$((list_y + 6))")
[ "$rows_top" -gt "$((list_y + 10))" ] && [ "$rows_top" -lt "$((list_y + 40))" ] || fail "header bottom at $rows_top"
# Row 0's image sits at the left of its label, and shows ink.
read -r ink _ _ < <("$probe" "$win" --region "$((list_x + 2)),$((rows_top + 1)),$((list_x + 20)),$((rows_top + 19))")
[ "$ink" -gt 20 ] || fail "no row image in row 0 (only $ink pixels of ink)"

row_h=20
row1_y=$((rows_top + row_h + row_h / 2))
cell() { "$probe" "$win" --region "$((list_x + list_w / 2 + 2)),$((rows_top + row_h + 3)),$((list_x + list_w - 30)),$((rows_top + 2 * row_h - 3))"; }
# Row 1 starts with the loaded day, "Monday"; two days down is the longer "Wednesday".
read -r before _ _ < <(cell)

# Clicking the "Day of the Week" row opens its combo over the value cell: the combo's arrow
# button, button-face grey, appears at the right end of the cell.
xdotool mousemove --window "$win" "$((list_x + 60))" "$row1_y" click 1
wait_until pixel_is "$((list_x + list_w - 12))" "$row1_y" "192 192 192" ||
  fail "no combo arrow over row 1's value cell"
"$probe" "$win" --png "$out/combo.png" >/dev/null

# Pick a day with the keyboard: Right moves the focus into the combo, Down twice goes two days
# on. Then a click on another row commits the pick.
xdotool key Right Down Down
xdotool mousemove --window "$win" "$((list_x + 60))" "$((rows_top + 5 * row_h + row_h / 2))" click 1
picked() {
  local ink
  read -r ink _ _ < <(cell)
  [ "$ink" -gt "$((before + 20))" ]
}
wait_until picked || fail "row 1's value cell shows no picked day"
"$probe" "$win" --png "$out/picked.png" >/dev/null

# Cancel ends the program with status 0. Its button spans dialog units 302..352 x 237..251.
xdotool mousemove --window "$win" "$(dlu_x 327)" "$(dlu_y 244)" click 1
status=124
for _ in $(seq 1 150); do
  if ! kill -0 "$app" 2>/dev/null; then wait "$app"; status=$?; break; fi
  sleep 0.1
done
app=""
[ "$status" -eq 0 ] || fail "the program ended with status $status after Cancel"

if [ "$failures" -gt 0 ]; then
  echo "$failures failure(s); screenshots in $out"
  exit 1
fi
echo "ok: screenshots in $out"
