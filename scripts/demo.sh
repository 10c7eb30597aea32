#!/bin/sh
# Starts the demonstration program from the given build folder.
set -eu
build=${1:-build}
if [ -x "$build/demo/zelmor_demo" ]; then
  exec "$build/demo/zelmor_demo"
fi
echo "The demonstration program (the options list dialog) is not built yet."
exit 0
