#!/bin/bash
# A modal dialog stays in front of the dialog it disables: the colour dialog, opened from the
# "A Color selector" row, is transient for the main dialog and typed as a dialog; a click on
# the disabled main dialog leaves it on top with the input focus, and it gets the keys (Escape
# closes it, not the main dialog). When it has gone, the main dialog has the input focus
# again and typing reaches an edit field. Run with openbox and without a window manager.
#
#   desktop_modal_dialog.sh DEMO PROBE OUT openbox|none
source "$(dirname "$0")/desktop.sh"

select_row 5
xdotool mousemove --window "$win" "$((list_x + list_w - 12))" "$(row_y 5)" click 1
colour=$(timeout 20 xdotool search --sync --onlyvisible --name "^Color$" | head -n 1)
[ -n "$colour" ] || { fail "the colour dialog never showed"; finish; }

transient=$(xprop -id "$colour" WM_TRANSIENT_FOR 2>/dev/null | grep -o '0x[0-9a-f]*')
[ "$((transient))" -eq "$win" ] 2>/dev/null || fail "the colour dialog is not transient for the main dialog ($transient)"
xprop -id "$colour" _NET_WM_WINDOW_TYPE | grep -q '_NET_WM_WINDOW_TYPE_DIALOG' || fail "the colour dialog is not typed as a dialog"
wait_until focus_is "$colour" || fail "the colour dialog did not get the input focus when it showed"

# A basic colour's swatch of the colour dialog, in screen coordinates: the first of its second
# row is pure red. Wherever the two dialogs overlap there, the screen shows the one on top.
eval "$(xdotool getwindowgeometry --shell "$colour" | sed 's/^/COLOUR_/')"
red_on_screen() {
  local x y
  for y in $(seq 40 4 80); do
    for x in $(seq 8 4 40); do
      [ "$("$probe" root --pixel "$((COLOUR_X + x)),$((COLOUR_Y + y))" 2>/dev/null | cut -d' ' -f2-)" = "255 0 0" ] && return 0
    done
  done
  return 1
}
wait_until red_on_screen || fail "no red swatch of the colour dialog on the screen"

# A click on the disabled main dialog, where it is not covered by the colour dialog.
xdotool mousemove --window "$win" 20 "$((HEIGHT - 12))" click 1
sleep 0.5
"$probe" root --png "$out/after_click_on_owner.png" >/dev/null
red_on_screen || fail "the colour dialog is no longer on top after a click on the main dialog"
wait_until focus_is "$colour" || fail "the colour dialog lost the input focus to a click on the main dialog"

still_running
xdotool key Escape
closed() { ! xdotool search --onlyvisible --name "^Color$" >/dev/null 2>&1; }
wait_until closed || fail "Escape did not reach the colour dialog"
sleep 0.3
still_running
wait_until focus_is "$win" || fail "the main dialog did not get the input focus back"

edit_row 0
before=$(settled_value_ink 0)
xdotool key End
xdotool type --delay 20 "xyz"
more_ink() { [ "$(value_ink 0)" -gt "$((before + 20))" ]; }
wait_until more_ink || fail "typing after the colour dialog closed did not reach the edit field"
"$probe" "$win" --png "$out/typed_after_dialog.png" >/dev/null

finish
