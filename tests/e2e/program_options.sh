#!/bin/bash
# The program without a display says so in one line and fails; with --screenshot it renders
# its dialog headless into a PNG file and ends with status 0.
set -u
demo=$1
out=$2
mkdir -p "$out"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$demo" >"$out/stdout.txt" 2>"$out/stderr.txt"
status=$?
[ "$status" -ne 0 ] || fail "the program ended with status 0 without a display"
lines=$(wc -l <"$out/stderr.txt")
[ "$lines" -eq 1 ] || { fail "expected one line on standard error, got $lines:"; cat "$out/stderr.txt"; }

rm -f "$out/shot.png"
env -u DISPLAY -u WAYLAND_DISPLAY "$demo" --screenshot "$out/shot.png"
status=$?
[ "$status" -eq 0 ] || fail "--screenshot ended with status $status"
# A PNG file starts with its eight-byte signature.
signature=$(head -c 8 "$out/shot.png" 2>/dev/null | od -An -tx1 | tr -d ' \n')
[ "$signature" = "89504e470d0a1a0a" ] || fail "--screenshot wrote no PNG file"

[ "$failures" -eq 0 ] || exit 1
echo ok
