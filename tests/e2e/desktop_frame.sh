#!/bin/bash
# The main dialog's frame follows its styles: without a sizing border its minimum and maximum
# size are its size, and the window manager is offered neither resizing nor the minimise and
# maximise buttons; it is a window of its own (no transient-for hint, a normal window) that
# names its program (WM_CLASS, _NET_WM_PID) and carries its icon for the task bar. With
# openbox, asking for another size changes nothing.
#
#   desktop_frame.sh DEMO PROBE OUT openbox|none
source "$(dirname "$0")/desktop.sh"

hints=$(xprop -id "$win" WM_NORMAL_HINTS)
echo "$hints" | grep -q "minimum size: $WIDTH by $HEIGHT" || fail "the minimum size is not the dialog's size: $hints"
echo "$hints" | grep -q "maximum size: $WIDTH by $HEIGHT" || fail "the maximum size is not the dialog's size: $hints"

# _MOTIF_WM_HINTS: flags, functions, decorations. Functions: 2 resize, 8 minimise, 16 maximise.
motif=$(xprop -id "$win" _MOTIF_WM_HINTS | tr -d ',')
read -r _ equals flags functions _ <<<"$motif"
if [ "$equals" != "=" ] || [ $((flags & 1)) -eq 0 ]; then
  fail "no functions in the Motif hints: $motif"
else
  [ $((functions & (2 | 8 | 16))) -eq 0 ] || fail "the Motif hints offer resizing, minimising or maximising ($functions)"
fi

xprop -id "$win" WM_TRANSIENT_FOR | grep -q 'not found' || fail "the main dialog is transient for another window"
xprop -id "$win" _NET_WM_WINDOW_TYPE | grep -q '_NET_WM_WINDOW_TYPE_NORMAL' || fail "the main dialog is not a normal window"
xprop -id "$win" WM_CLASS | grep -q '"zelmor_demo"' || fail "WM_CLASS does not name the program"
xprop -id "$win" _NET_WM_PID | grep -q "= $app\$" || fail "_NET_WM_PID is not the program's"
xprop -id "$win" _NET_WM_ICON | head -n 1 | grep -q 'Icon (' || fail "no icon for the task bar"

if [ "$wm" = openbox ]; then
  actions=$(xprop -id "$win" _NET_WM_ALLOWED_ACTIONS)
  echo "$actions" | grep -q '_NET_WM_ACTION_RESIZE' && fail "openbox offers to resize the dialog"
  echo "$actions" | grep -q '_NET_WM_ACTION_MAXIMIZE' && fail "openbox offers to maximise the dialog"
  xdotool windowsize "$win" $((WIDTH + 150)) $((HEIGHT + 100))
  sleep 0.5
  eval "$(xdotool getwindowgeometry --shell "$win" | sed 's/^/NOW_/')"
  [ "$NOW_WIDTH x $NOW_HEIGHT" = "$WIDTH x $HEIGHT" ] ||
    fail "the dialog was resized to $NOW_WIDTH x $NOW_HEIGHT (was $WIDTH x $HEIGHT)"
fi
"$probe" root --png "$out/frame.png" >/dev/null
still_running

finish
