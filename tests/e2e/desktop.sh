# Shared by the desktop scripts, which source it: a display of their own under Xvfb (found with
# -displayfd, so that parallel runs never collide), with openbox as window manager or with none,
# the demonstration program on it, and small helpers to wait for and check what it shows.
#
#   source desktop.sh DEMO PROBE OUT WM     (WM is "openbox" or "none")
#
# After sourcing: $win is the main dialog's window, $WIDTH and $HEIGHT its client size, and
# fail, wait_until, focus_is, dlu_x, dlu_y, finish are defined. The program and the display
# are stopped when the script ends.
set -u
demo=$1
probe=$2
out=$3
wm=$4
mkdir -p "$out"

command -v xprop >/dev/null || { echo "xprop is missing (scripts/setup.sh installs it)"; exit 77; }

failures=0
fail() { echo "FAIL ($wm): $*"; failures=$((failures + 1)); }

# Runs a command every tenth of a second until it succeeds, for at most 15 seconds (or as many
# tenths as $patience says): the program answers input at its own pace, slower under the
# sanitizers.
wait_until() {
  for _ in $(seq 1 "${patience:-150}"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

source "$(dirname "$0")/xserver.sh" "$out" "$wm"
helpers=""
cleanup() {
  for pid in $helpers; do kill "$pid" 2>/dev/null; done
  x_cleanup
}
trap cleanup EXIT

"$demo" >"$out/demo.log" 2>&1 &
app=$!
win=$(timeout 20 xdotool search --sync --onlyvisible --name "Test app for CZelmorCtrl" | head -n 1)
if [ -z "$win" ]; then
  echo "FAIL ($wm): the dialog never showed"; cat "$out/demo.log"; exit 1
fi
eval "$(xdotool getwindowgeometry --shell "$win")"  # WIDTH, HEIGHT
# The dialog is 359 x 258 dialog units.
dlu_x() { echo $(( ($1 * WIDTH + 179) / 359 )); }
dlu_y() { echo $(( ($1 * HEIGHT + 129) / 258 )); }

# The window that has the X input focus is the given one.
focus_is() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
# The program still runs; a script that finds it gone stops there.
still_running() {
  kill -0 "$app" 2>/dev/null && return 0
  fail "the program ended early"
  finish
}
# The number of pixels that are not white in a region of a window.
ink_in() {  # ink_in WINDOW X0 Y0 X1 Y1
  local ink
  read -r ink _ _ < <("$probe" "$1" --region "$2,$3,$4,$5" 2>/dev/null)
  echo "$ink"
}
# The list's rows: 20 pixels high, the first right below the header.
list_x=$(dlu_x 7); list_y=$(dlu_y 20); list_w=$(dlu_x 345)
# Waits for the list to be painted: its header is button-face grey.
header_painted() {
  [ "$("$probe" "$win" --pixel "$((list_x + list_w / 2 - 20)),$((list_y + 8))" | cut -d' ' -f2-)" = "192 192 192" ]
}
wait_until header_painted || fail "the list was never painted"
rows_top=$("$probe" "$win" --white-below "$((list_x + list_w / 2 - 20)),$((list_y + 6))")
row_h=20
row_y() { echo $((rows_top + $1 * row_h + row_h / 2)); }
label_x=$((list_x + 60))
value_x=$((list_x + list_w / 2 + 40))
# Clicking a row's label selects it and shows its editor; a click on its value cell then gives
# the editor the focus.
select_row() {
  xdotool mousemove --window "$win" "$label_x" "$(row_y "$1")" click 1
  sleep 0.3
}
edit_row() {
  select_row "$1"
  xdotool mousemove --window "$win" "$value_x" "$(row_y "$1")" click 1
  sleep 0.3
}
# Ink in a row's value cell.
value_ink() { ink_in "$win" "$((list_x + list_w / 2 + 2))" "$((rows_top + $1 * row_h + 3))" "$((list_x + list_w - 30))" "$((rows_top + ($1 + 1) * row_h - 3))"; }
# The same once the cell has stopped changing: two readings a fifth of a second apart agree.
settled_value_ink() {
  local last now
  last=$(value_ink "$1")
  for _ in $(seq 1 50); do
    sleep 0.2
    now=$(value_ink "$1")
    [ "$now" = "$last" ] && break
    last=$now
  done
  echo "$last"
}

# Reports and ends the script: status 0 only when nothing failed.
finish() {
  if [ "$failures" -gt 0 ]; then
    echo "$failures failure(s) with window manager: $wm; screenshots and logs in $out"
    exit 1
  fi
  echo "ok ($wm): screenshots in $out"
  exit 0
}
