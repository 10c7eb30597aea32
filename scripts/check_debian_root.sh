#!/bin/sh
# Installs the Debian packages of `make package` into a clean Debian root file system and
# builds and runs the examples there against them, as check_install.sh does for a prefix.
# Run as root:
#
#   mmdebstrap --variant=apt --include=build-essential,cmake,pkg-config bookworm ROOT
#   scripts/check_debian_root.sh ROOT [BUILD_DIR]
#
# The root is changed (the packages stay installed); copy it first to keep it clean.
set -eu
root=$1
build=${2:-build}
src=$(cd "$(dirname "$0")/.." && pwd)
[ -d "$root/etc/apt" ] || { echo "$root is not a Debian root file system"; exit 2; }
ls "$build"/packages/*.deb >/dev/null 2>&1 || { echo "no packages in $build/packages: run make package"; exit 2; }

rm -rf "$root/zelmor"
mkdir -p "$root/zelmor/packages"
cp "$build"/packages/*.deb "$root/zelmor/packages/"
cp -r "$src/examples" "$src/scripts" "$root/zelmor/"
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
mount -t proc proc "$root/proc"
trap 'umount "$root/proc"' EXIT
# A clean environment too: nothing of this machine's build settings reaches the root.
env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LC_ALL=C chroot "$root" /bin/sh -eu -c '
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q >/dev/null
  cd /zelmor/packages
  apt-get install -y -q --no-install-recommends ./*.deb libgtest-dev >/zelmor/apt.log 2>&1 || { cat /zelmor/apt.log; exit 1; }
  dpkg -l "libzelmor*" | grep ^ii
  JOBS=4 /zelmor/scripts/check_install.sh /nonexistent /usr
'
