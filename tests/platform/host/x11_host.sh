#!/bin/bash
# Runs the SDL host's tests that need a real X display on an Xvfb of their own, without a
# window manager.
#
#   x11_host.sh TEST-BINARY OUT
test_binary=$1
mkdir -p "$2"
source "$(dirname "$0")/../../e2e/xserver.sh" "$2" none
ZELMOR_X11_TEST=1 "$test_binary"
