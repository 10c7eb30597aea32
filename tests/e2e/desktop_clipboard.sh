#!/bin/bash
# An edit field's clipboard is the desktop's: what Ctrl+C copies, xclip reads; what xclip
# holds, Ctrl+V pastes; Ctrl+X cuts to it; UTF-8 text passes both ways unchanged. Run with
# openbox and without a window manager.
#
#   desktop_clipboard.sh DEMO PROBE OUT openbox|none
source "$(dirname "$0")/desktop.sh"
if ! command -v xclip >/dev/null; then
  echo "xclip is missing (scripts/setup.sh installs it)"
  exit 77
fi

clipboard() { timeout 5 xclip -o -selection clipboard 2>/dev/null; }
clipboard_is() { [ "$(clipboard)" = "$1" ]; }
# xclip serves the text until another program takes the clipboard; it stays in the foreground
# so that the script can stop it.
offer() {
  printf '%s' "$1" >"$out/offered.txt"
  xclip -i -quiet -selection clipboard "$out/offered.txt" >/dev/null 2>&1 &
  helpers="$helpers $!"
  wait_until clipboard_is "$1"
}

# Copy: the first row's text as loaded.
edit_row 0
xdotool key ctrl+a ctrl+c
wait_until clipboard_is "Your Name" || fail "Ctrl+C did not put the edit's text on the clipboard (found: $(clipboard))"

# Paste, then copy back what was pasted.
text="Grüße, €½ — ünïcödé"
offer "$text" || fail "xclip did not take the clipboard"
before=$(settled_value_ink 0)
xdotool key ctrl+a ctrl+v
# More than a blinking caret's worth of pixels changed.
changed() {
  local delta=$(($(value_ink 0) - before))
  [ "${delta#-}" -gt 20 ]
}
wait_until changed || fail "Ctrl+V changed nothing in the edit field"
"$probe" "$win" --png "$out/pasted.png" >/dev/null
offer "placeholder" || fail "xclip did not take the clipboard again"
xdotool key ctrl+a ctrl+c
wait_until clipboard_is "$text" || fail "the pasted text did not come back whole (found: $(clipboard))"

# Cut: the field empties and the clipboard holds its text.
with_text=$(settled_value_ink 0)
xdotool key ctrl+a ctrl+x
empty() { [ "$(value_ink 0)" -lt "$((with_text - 100))" ]; }
wait_until empty || fail "Ctrl+X left text in the edit field"
wait_until clipboard_is "$text" || fail "Ctrl+X did not put the text on the clipboard (found: $(clipboard))"
"$probe" "$win" --png "$out/cut.png" >/dev/null
still_running

finish
