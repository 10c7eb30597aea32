#!/bin/sh
# Installs the Debian packages that building, running and testing need, when any is missing.
# Quick when everything is present: one dpkg-query call.
set -eu

packages="build-essential cmake pkg-config libsdl2-dev libcairo2-dev libpango1.0-dev
libfontconfig-dev libgdk-pixbuf-2.0-dev libgtest-dev libgmock-dev libbenchmark-dev
fonts-liberation2 fonts-dejavu-core locales xvfb xauth xdotool libx11-dev libxtst-dev
openbox xclip x11-utils clang libclang-rt-14-dev"

missing=""
for p in $packages; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  case "$status" in
    *"ok installed") ;;
    *) missing="$missing $p" ;;
  esac
done

if [ -n "$missing" ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Install them with:"
    echo "  sudo apt-get install -y$missing"
    exit 1
  fi
  echo "Installing:$missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q || true
  # shellcheck disable=SC2086
  apt-get install -y -q --no-install-recommends $missing
fi

# The tests pin a generated UTF-8 locale besides C; generate it once.
if ! locale -a 2>/dev/null | grep -qi '^en_US\.utf-\?8$'; then
  if [ "$(id -u)" -eq 0 ]; then
    sed -i 's/^# *\(en_US.UTF-8 UTF-8\)/\1/' /etc/locale.gen 2>/dev/null || true
    grep -q '^en_US.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null || echo 'en_US.UTF-8 UTF-8' >> /etc/locale.gen
    locale-gen >/dev/null
  fi
fi
exit 0
