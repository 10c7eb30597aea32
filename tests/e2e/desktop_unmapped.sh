#!/bin/bash
# The program goes on while the desktop hides its window: minimised and restored, left behind
# on another virtual desktop and come back to (with openbox), or unmapped and mapped again by
# another client (without a window manager, as a pager or a session tool may do). Each time the
# dialog comes back with the text typed before, and OK prints it.
#
#   desktop_unmapped.sh DEMO PROBE OUT openbox|none
source "$(dirname "$0")/desktop.sh"

shown() { xwininfo -id "$win" 2>/dev/null | grep -q "Map State: IsViewable"; }
hidden() { ! shown; }
# The window is hidden by the desktop for a while (longer than any timer the program may have
# pending), then shown again; the program must still run.
hide_and_show() {  # hide_and_show HOW
  case $1 in
    minimise) xdotool windowminimize "$win" ;;
    desktop) xdotool set_desktop 1 ;;
    unmap) xdotool windowunmap "$win" ;;
  esac
  wait_until hidden || fail "the window was not hidden ($1)"
  sleep 2
  still_running
  case $1 in
    minimise) xdotool windowactivate "$win" ;;
    desktop) xdotool set_desktop 0 ;;
    unmap) xdotool windowmap "$win" ;;
  esac
  wait_until shown || fail "the window did not come back ($1)"
  sleep 0.5
  still_running
}

edit_row 0
xdotool key ctrl+a
xdotool type --delay 20 "Ada"
sleep 0.3
if [ "$wm" = openbox ]; then
  xdotool set_num_desktops 2
  hide_and_show minimise
  hide_and_show desktop
else
  hide_and_show unmap
fi
xdotool windowactivate "$win" 2>/dev/null || xdotool windowfocus "$win"
wait_until focus_is "$win" || fail "the dialog did not get the input focus back"
# Enter commits the edit and presses OK, which prints the values.
edit_row 0
xdotool key End
xdotool type --delay 20 "X"
xdotool key Return
ended() { ! kill -0 "$app" 2>/dev/null; }
wait_until ended || fail "Enter did not end the program"
grep -qx "m_strFirstName: AdaX" "$out/demo.log" || fail "OK did not print the typed name: $(head -n 3 "$out/demo.log")"
app=""
finish
