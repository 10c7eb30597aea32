#!/bin/sh
# Installs the libraries from a build folder into a temporary prefix, then builds the examples
# against that prefix alone, as a user's program would, and runs them headless: the minimal
# dialog's test and screenshot, the rows-from-file program's screenshot and round trip. Every
# installed header must also compile on its own. A broken install fails here.
#
#   scripts/check_install.sh [BUILD_DIR] [PREFIX]
# With PREFIX empty it uses a temporary folder; with PREFIX "/usr" it builds against the
# installed Debian packages instead and installs nothing.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
work=$(mktemp -d "${TMPDIR:-/tmp}/zelmor-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=${2:-$work/prefix}
jobs=${JOBS:-2}

if [ "$prefix" != /usr ]; then
  echo "Installing $build into $prefix"
  cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; exit 1; }
fi

echo "Compiling each installed header on its own"
find "$prefix/include/zelmor" -name '*.h' | sort | while read -r header; do
  printf '#include "%s"\n' "$header" >"$work/header.cpp"
  c++ -std=c++20 -Wall -Wextra -Wpedantic -Werror -fsyntax-only -I"$prefix/include/zelmor" "$work/header.cpp" ||
    { echo "FAIL: $header does not compile on its own"; exit 1; }
done

echo "pkg-config: $(PKG_CONFIG_PATH=$prefix/lib/pkgconfig pkg-config --modversion zelmor)"
printf '#include "control/zelmor_ctrl.h"\nint main() { CZelmorCtrl list; return list.GetSafeHwnd() ? 1 : 0; }\n' >"$work/pc.cpp"
# shellcheck disable=SC2046
c++ -std=c++20 "$work/pc.cpp" -o "$work/pc" $(PKG_CONFIG_PATH=$prefix/lib/pkgconfig pkg-config --cflags --libs zelmor)
LD_LIBRARY_PATH=$prefix/lib "$work/pc"

for example in minimal_dialog rows_from_file; do
  echo "Building examples/$example against $prefix"
  cmake -S "$root/examples/$example" -B "$work/$example" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >"$work/$example.log" 2>&1 || { cat "$work/$example.log"; exit 1; }
  cmake --build "$work/$example" -j "$jobs" >>"$work/$example.log" 2>&1 || { cat "$work/$example.log"; exit 1; }
done

failures=0
checks=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() { checks=$((checks + 1)); }
is_png() { [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ]; }

echo "Running the examples headless"
check; (cd "$work/minimal_dialog" && ctest --output-on-failure) || fail "the minimal dialog's test"
check; env -u DISPLAY -u WAYLAND_DISPLAY "$work/minimal_dialog/minimal_dialog" --screenshot "$work/minimal.png" &&
  is_png "$work/minimal.png" || fail "minimal_dialog --screenshot"

settings="$work/settings.txt"
printf '# Settings\nName=text:Ada\nCount=number:3\nEnabled=bool:True\nBackground=colour:#0080ff\nStart=date:2024-05-17\n' >"$settings"
cp "$settings" "$work/expected.txt"
rows="$work/rows_from_file/rows_from_file"
check; env -u DISPLAY -u WAYLAND_DISPLAY "$rows" "$settings" --screenshot "$work/rows.png" && is_png "$work/rows.png" ||
  fail "rows_from_file --screenshot"
check; "$rows" "$settings" --headless-ok || fail "rows_from_file --headless-ok"
check; cmp -s "$settings" "$work/expected.txt" || { fail "the round trip changed the file"; diff "$work/expected.txt" "$settings"; }
printf 'Broken line\n' >"$work/bad.txt"
check; if "$rows" "$work/bad.txt" --headless-ok 2>"$work/bad.err"; then fail "a malformed file was accepted"; fi
check; grep -q 'line 1' "$work/bad.err" || fail "the message for a malformed file names no line"

echo "install: $((checks - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
