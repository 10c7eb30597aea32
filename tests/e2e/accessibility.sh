#!/bin/bash
# A screen reader's view of the demonstration, in a real window under Xvfb, with a session bus,
# the accessibility bus and its registry: a11y_walk.py walks the program's accessible tree,
# drives it with the keyboard and ends it with Cancel's action; the program must end. Another
# walk (a script beside this one) can be named instead.
# Usage: accessibility.sh <demo> <output folder> [openbox | none] [walk script]
set -u
demo=$1
out=$2
window_manager=${3:-none}
walk_script=${4:-a11y_walk.py}
[ "$window_manager" = none ] && window_manager=""
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"

for tool in Xvfb xdotool dbus-run-session /usr/libexec/at-spi-bus-launcher $window_manager; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is missing (scripts/setup.sh installs it)"
    exit 77
  fi
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "pyatspi is missing (scripts/setup.sh installs it)"; exit 77; }

source "$here/xserver.sh" "$out" "${window_manager:-none}"

# Everything else runs inside a session bus of its own, which ends with it.
export demo out here walk_script
dbus-run-session -- bash -c '
  pids=()
  trap "kill \${pids[*]} 2>/dev/null; wait 2>/dev/null" EXIT
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$out/bus.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 1 100); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q true && break
    sleep 0.1
  done
  (cd "$out" && LC_ALL=C exec "$demo") >"$out/demo.log" 2>&1 &
  app=$!
  pids+=($app)
  win=$(timeout 20 xdotool search --sync --onlyvisible --name "Test app for CZelmorCtrl" | head -n 1)
  [ -n "$win" ] || { echo "FAIL: the dialog never showed"; cat "$out/demo.log"; exit 1; }
  xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
  timeout 120 /usr/bin/python3 "$here/$walk_script" "$app"
  walk=$?
  status=124
  for _ in $(seq 1 100); do
    if ! kill -0 "$app" 2>/dev/null; then wait "$app"; status=$?; break; fi
    sleep 0.1
  done
  if [ "$status" = 124 ]; then echo "FAIL: the program did not end after Cancel"; exit 1; fi
  echo "the program ended with status $status"
  [ "$walk" = 0 ] || exit 1
' 2> >(grep -v "Failed to set fd limit\|Activating service\|Successfully activated\|SpiRegistry daemon" >&2)
