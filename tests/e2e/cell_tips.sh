#!/bin/bash
# A cell tip in the real program under Xvfb, with openbox as window manager or without one:
# drag the header divider so that the "Property" column takes nearly the whole list, rest the
# pointer on the cut-short value of "Day of the Week", and see a tooltip window titled with the
# whole value ("Monday") mapped below the pointer, drawn on the tooltip background, while the
# keyboard focus stays with the dialog. Moving the pointer off the list takes it away.
#
#   cell_tips.sh DEMO X11_PROBE OUT_DIR openbox|none
set -u
demo=$1
probe=$2
out=$3
wm=${4:-none}
mkdir -p "$out"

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
tip_window() { xdotool search --onlyvisible --name '^Monday$' 2>/dev/null | head -n 1; }
tip_shown() { [ -n "$(tip_window)" ]; }
tip_gone() { [ -z "$(tip_window)" ]; }

"$demo" >"$out/demo.log" 2>&1 &
app=$!
win=$(timeout 20 xdotool search --sync --onlyvisible --name "Test app for CZelmorCtrl" | head -n 1)
if [ -z "$win" ]; then
  echo "FAIL ($wm): the dialog never showed"; cat "$out/demo.log"; exit 1
fi
eval "$(xdotool getwindowgeometry --shell "$win")"  # WIDTH, HEIGHT
dialog_w=$WIDTH

# The dialog is 359 x 258 dialog units; the list sits at (7, 20), 345 x 214 of them, and its
# two columns share its width.
dlu_x() { echo $(( ($1 * WIDTH + 179) / 359 )); }
dlu_y() { echo $(( ($1 * HEIGHT + 129) / 258 )); }
list_x=$(dlu_x 7); list_y=$(dlu_y 20); list_w=$(dlu_x 345)
header_y=$((list_y + 8))
pixel_is() {  # pixel_is X Y "R G B"
  [ "$("$probe" "$win" --pixel "$1,$2" | cut -d' ' -f2-)" = "$3" ]
}
wait_until pixel_is "$((list_x + list_w / 2 - 20))" "$header_y" "192 192 192" || fail "the list's header never showed"
rows_top=$("$probe" "$win" --white-below "$((list_x + list_w / 2 - 20)),$((list_y + 6))")
row1_y=$((rows_top + 20 + 10))

# Before the drag the value fits: resting on it shows no tip.
xdotool mousemove --window "$win" "$((list_x + list_w * 3 / 4))" "$row1_y"
sleep 1.5
tip_gone || fail "a tip showed for a value that fits"

# Drag the divider between the columns (at the list's middle) to 40 pixels from the list's
# right edge: the value column keeps a sliver.
divider=$(( list_x + 2 + (list_w - 4) / 2 ))
target=$(( list_x + list_w - 40 ))
xdotool mousemove --window "$win" "$divider" "$header_y" mousedown 1
for x in $(seq "$divider" 20 "$target") "$target"; do xdotool mousemove --window "$win" "$x" "$header_y"; sleep 0.02; done
xdotool mouseup 1
sleep 0.3

# Rest on the sliver of row 1's value; after the delay the tip shows the whole value.
focus_before=$(xdotool getwindowfocus 2>/dev/null)
rest_x=$((list_x + list_w - 25))
xdotool mousemove --window "$win" "$rest_x" "$row1_y"
pointer_y=$(xdotool getmouselocation --shell | sed -n 's/^Y=//p')
wait_until tip_shown || fail "no tooltip for the cut-short value"
"$probe" root --png "$out/tip.png" >/dev/null
tip=$(tip_window)
if [ -n "$tip" ]; then
  eval "$(xdotool getwindowgeometry --shell "$tip")"
  echo "tooltip window $tip at $X,$Y, ${WIDTH}x${HEIGHT}"
  [ "$Y" -gt "$pointer_y" ] && [ "$Y" -lt "$((pointer_y + 40))" ] || fail "the tip is not just below the pointer (y $Y, pointer $pointer_y)"
  # The classic tooltip background, a pale yellow, inside its frame.
  read -r _ r g b < <("$probe" "$tip" --pixel "2,2")
  [ "$r $g $b" = "255 255 225" ] || fail "the tip's background is $r $g $b"
  # A popup may hold the desktop's focus for a moment while the program hands it back.
  focus_kept() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$focus_before" ]; }
  wait_until focus_kept || fail "the focus moved from $focus_before to $(xdotool getwindowfocus 2>/dev/null) when the tip showed"
fi

# Off the list, the tip goes.
xdotool mousemove --window "$win" "$((dialog_w / 2))" 5
wait_until tip_gone || fail "the tip stayed after the pointer left the list"

if [ "$failures" -gt 0 ]; then
  echo "$failures failure(s); screenshots in $out"
  exit 1
fi
echo "ok ($wm): screenshots in $out"
