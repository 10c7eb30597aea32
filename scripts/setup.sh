#!/bin/sh
# Installs the Debian packages that building, running and testing need, when any is missing,
# and generates the en_US.UTF-8 locale that some tests use. Quick when everything is present:
# one dpkg-query call. Without root it prints the commands for root to run and fails.
set -eu

packages="build-essential cmake pkg-config libsdl2-dev libcairo2-dev libpango1.0-dev
libfontconfig-dev libgdk-pixbuf-2.0-dev libgtest-dev libgmock-dev libbenchmark-dev
fonts-liberation2 fonts-dejavu-core locales xvfb xauth xdotool libx11-dev libxext-dev libxtst-dev
openbox xclip x11-utils clang libclang-rt-14-dev python3 doxygen
at-spi2-core python3-pyatspi dbus-x11 libatk-bridge2.0-dev libatk1.0-dev"

missing=""
for p in $packages; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  case "$status" in
    *"ok installed") ;;
    *) missing="$missing $p" ;;
  esac
done

locale_missing=false
if ! locale -a 2>/dev/null | grep -qi '^en_US\.utf-\?8$'; then locale_missing=true; fi

# The locale: uncomment it in /etc/locale.gen (or add it) and generate it.
locale_command="{ sed -i 's/^# *\(en_US.UTF-8 UTF-8\)/\1/' /etc/locale.gen; grep -q '^en_US.UTF-8 UTF-8' /etc/locale.gen || echo 'en_US.UTF-8 UTF-8' >> /etc/locale.gen; locale-gen; }"

if [ "$(id -u)" -ne 0 ]; then
  [ -z "$missing" ] && ! $locale_missing && exit 0
  commands=""
  if [ -n "$missing" ]; then
    echo "Missing packages:$missing"
    commands="apt-get update && apt-get install -y --no-install-recommends$missing"
  fi
  if $locale_missing; then
    echo "The en_US.UTF-8 locale is not generated."
    commands="${commands:+$commands && }$locale_command"
  fi
  echo "Run this as root (in a root shell: su -, or sudo -i), then run make again:"
  printf '  %s\n' "$commands"
  exit 1
fi

if [ -n "$missing" ]; then
  echo "Installing the packages that the build needs:$missing"
  echo "(the first time this downloads and installs a few hundred megabytes)"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q || true
  # shellcheck disable=SC2086
  apt-get install -y -q --no-install-recommends $missing
fi

if $locale_missing; then
  echo "Generating the en_US.UTF-8 locale"
  sh -c "$locale_command" >/dev/null
fi
exit 0
