# Sourced by end-to-end scripts that need a display of their own:
#
#   source xserver.sh OUT WM     (WM: "openbox", or "none" or "" for no window manager)
#
# Skips the test (status 77) when Xvfb, xdotool or the named window manager is missing. Starts
# Xvfb on a free display (-displayfd, so parallel runs never collide), waits until it
# answers and exports DISPLAY, then starts the window manager if one is named. Xvfb's and the
# window manager's logs go to OUT. The script sets $app to the program's pid once it starts it;
# the program, the window manager and Xvfb are stopped when the script ends. A script that
# starts more processes traps EXIT with a cleanup of its own that ends by calling x_cleanup.
x_out=$1
x_wm=${2:-none}
# Without the X tools (and the window manager asked for) the test is skipped, not failed.
for x_tool in Xvfb xdotool $([ "$x_wm" = openbox ] && echo openbox); do
  command -v "$x_tool" >/dev/null || { echo "$x_tool is missing (scripts/setup.sh installs it)"; exit 77; }
done
app=""
x_wm_pid=""
# A number left from an earlier run must not be read before Xvfb writes its own (the shell
# opens the file for Xvfb only once the job has started), nor half a number.
rm -f "$x_out/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$x_out/display" >"$x_out/xvfb.log" 2>&1 &
x_xvfb=$!
x_cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null
  [ -n "$x_wm_pid" ] && kill "$x_wm_pid" 2>/dev/null
  kill "$x_xvfb" 2>/dev/null
  wait 2>/dev/null
}
trap x_cleanup EXIT
for _ in $(seq 1 300); do grep -qx "[0-9][0-9]*" "$x_out/display" 2>/dev/null && break; sleep 0.1; done
if ! grep -qx "[0-9][0-9]*" "$x_out/display" 2>/dev/null || ! kill -0 "$x_xvfb" 2>/dev/null; then
  echo "FAIL: Xvfb gave no display within 30 seconds, or ended"; cat "$x_out/xvfb.log"; exit 1
fi
export DISPLAY=":$(head -n 1 "$x_out/display")"
for _ in $(seq 1 100); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
if ! xdotool getmouselocation >/dev/null 2>&1; then
  echo "FAIL: the X server on $DISPLAY does not answer (Xvfb $(kill -0 "$x_xvfb" 2>/dev/null && echo runs || echo ended))"
  cat "$x_out/xvfb.log"; exit 1
fi
# openbox has set up the screen once it publishes the current desktop. On a loaded machine it
# has been seen to fail opening a display that already answers, so it gets three tries.
x_wm_ready() { xdotool get_desktop >/dev/null 2>&1; }
if [ "$x_wm" = openbox ]; then
  for x_try in 1 2 3; do
    openbox --sm-disable >"$x_out/openbox.log" 2>&1 &
    x_wm_pid=$!
    for _ in $(seq 1 150); do x_wm_ready || ! kill -0 "$x_wm_pid" 2>/dev/null && break; sleep 0.1; done
    x_wm_ready && break
    echo "openbox did not start (try $x_try):"; cat "$x_out/openbox.log"
    kill "$x_wm_pid" 2>/dev/null
  done
  x_wm_ready || { echo "FAIL: openbox never started"; exit 1; }
fi
