#!/bin/bash
# Text beyond ASCII typed with the keyboard into the demonstration's name row, in a real window
# under Xvfb, arrives whole, and so do compose sequences (Multi_key, dead keys): the text is in
# the row once another row is clicked, as the clipboard shows after the row's edit is opened
# again and its text copied. The program runs in a UTF-8 locale, as on a desktop.
# Usage: edit_text.sh <demo> <output folder> [openbox | none]
set -u
demo=$1
out=$2
window_manager=${3:-none}
[ "$window_manager" = none ] && window_manager=""
mkdir -p "$out"

for tool in Xvfb xdotool xclip $window_manager; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is missing (scripts/setup.sh installs it)"
    exit 77
  fi
done

source "$(dirname "$0")/xserver.sh" "$out" "${window_manager:-none}"

# Runs a command every tenth of a second until it succeeds, for at most a second.
wait_until() {
  for _ in $(seq 1 10); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

LC_ALL=C.UTF-8 "$demo" >"$out/demo.log" 2>&1 &
app=$!
win=$(timeout 20 xdotool search --sync --onlyvisible --name "Test app for CZelmorCtrl" | head -n 1)
if [ -z "$win" ]; then
  echo "FAIL: the dialog never showed"; cat "$out/demo.log"; exit 1
fi
eval "$(xdotool getwindowgeometry --shell "$win")"  # WIDTH, HEIGHT
# The dialog is 359 x 258 dialog units; the list sits at (7, 20), 345 x 214 of them, under a
# header of about 20 pixels, with rows of 20 pixels.
list_x=$(( (7 * WIDTH + 179) / 359 )); list_y=$(( (20 * HEIGHT + 129) / 258 )); list_w=$(( (345 * WIDTH + 179) / 359 ))
value_x=$((list_x + list_w * 3 / 4))
row_y() { echo $((list_y + 20 + 20 * $1 + 10)); }
sleep 0.5

clipboard_is() { [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$1" ]; }
# Opens the name row's edit (a click on the row, then one into the edit) and copies its text,
# again until the clipboard holds what is expected, for at most about 25 seconds: the program
# answers input at its own pace, slower under the sanitizers.
name_row_holds() {  # name_row_holds TEXT [TRIES]
  for _ in $(seq 1 "${2:-15}"); do
    xdotool mousemove --window "$win" "$value_x" "$(row_y 0)" click 1
    sleep 0.3
    xdotool mousemove --window "$win" "$value_x" "$(row_y 0)" click 1
    sleep 0.2
    xdotool key ctrl+a ctrl+c
    wait_until clipboard_is "$1" && return 0
  done
  return 1
}

# xdotool types a letter that the keyboard map lacks through a spare key with that one
# symbol, which X reads as the small letter: capitals beyond ASCII would arrive small. It
# re-binds that spare key for each such letter and puts the map back when it ends; a program
# that reads a key press only after the next re-binding (under load, or the sanitizers) reads
# another letter. That race is xdotool's, so a wrong text is typed again, at most three times;
# a program that lost letters itself fails every time.
typed="Zoë ångström 日本語 ok"
# Compose, =, e makes the euro sign; dead acute, a makes a with acute.
expected="${typed}€á"
if ! name_row_holds "Your Name"; then
  echo "FAIL: the name row's edit did not open with the loaded value"; exit 1
fi
entered=""
for attempt in 1 2 3; do
  xdotool key ctrl+a
  xdotool type --delay 50 "$typed"
  sleep 0.3
  xdotool key --delay 30 Multi_key equal e dead_acute a
  # Another row takes the value into the name row; opening the name row again shows it.
  xdotool mousemove --window "$win" "$value_x" "$(row_y 5)" click 1
  sleep 0.5
  if name_row_holds "$expected" 3; then entered=1; break; fi
  echo "attempt $attempt: the name row holds \"$(xclip -o -selection clipboard 2>/dev/null)\"; typing again"
done
if [ -z "$entered" ]; then
  echo "FAIL: the name row holds \"$(xclip -o -selection clipboard 2>/dev/null)\", not \"$expected\""
  exit 1
fi
echo "ok${window_manager:+ with $window_manager}"
