#!/bin/bash
# Drop-downs never take the X input focus: while the "Day of the Week" combo's list or the
# "Date example" row's month calendar is open, the main dialog keeps the focus and its keys
# reach the drop-down; once the drop-down has closed, typing reaches an edit field. Run with
# openbox and without a window manager, where a drop-down that took the focus used to leave
# it with no window when it closed.
#
#   desktop_dropdown_focus.sh DEMO PROBE OUT openbox|none
source "$(dirname "$0")/desktop.sh"

ours_shown() { xdotool search --onlyvisible --classname zelmor_demo 2>/dev/null | wc -l; }
popup_open() { [ "$(ours_shown)" -ge 2 ]; }
popup_closed() { [ "$(ours_shown)" -eq 1 ]; }
arrow_x=$((list_x + list_w - 12))

# The combo's list, opened with its arrow button and closed with the keyboard.
select_row 1
xdotool mousemove --window "$win" "$arrow_x" "$(row_y 1)" click 1
wait_until popup_open || { fail "the combo's list never opened"; finish; }
"$probe" root --png "$out/combo_list.png" >/dev/null
focus_is "$win" || fail "the combo's list took the input focus from the dialog"
still_running
xdotool key Down Return
wait_until popup_closed || fail "Down and Enter did not close the combo's list"
wait_until focus_is "$win" || fail "the dialog lost the input focus when the combo's list closed"

typed_reaches_edit() {
  edit_row 0
  local before
  before=$(settled_value_ink 0)
  xdotool key End
  xdotool type --delay 20 "$1"
  more_ink() { [ "$(value_ink 0)" -gt "$((before + 20))" ]; }
  wait_until more_ink
}
typed_reaches_edit "xyz" || fail "typing after the combo's list closed did not reach the edit field"
"$probe" "$win" --png "$out/typed_after_list.png" >/dev/null

# The month calendar: arrow keys move its day while it is open, Enter closes it.
edit_row 11
xdotool mousemove --window "$win" "$arrow_x" "$(row_y 11)" click 1
wait_until popup_open || { fail "the month calendar never opened"; finish; }
"$probe" root --png "$out/calendar.png" >/dev/null
focus_is "$win" || fail "the month calendar took the input focus from the dialog"
still_running
xdotool key Right Return
wait_until popup_closed || fail "Enter did not close the month calendar"
wait_until focus_is "$win" || fail "the dialog lost the input focus when the month calendar closed"
typed_reaches_edit "abc" || fail "typing after the month calendar closed did not reach the edit field"
"$probe" "$win" --png "$out/typed_after_calendar.png" >/dev/null
still_running

finish
