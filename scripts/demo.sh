#!/bin/sh
# Starts the demonstration program from the given build folder.
set -eu
build=${1:-build}
exec "$build/demo/zelmor_demo"
