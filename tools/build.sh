#!/usr/bin/env bash
# Installs the Debian packages the project needs and builds it.
# Usage: tools/build.sh [build-dir] [extra cmake arguments...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
shift || true

missing=""
for p in $(cat "$root/tools/packages.txt"); do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing="$missing $p"
done
if [ -n "$missing" ]; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $(cat "$root/tools/packages.txt")
fi

# The emulator tests' NES core: its package would pull in a whole frontend, so only the core is
# unpacked (it needs libc and libstdc++ alone).
core=/opt/libretro-nestopia
if [ ! -e /usr/lib/x86_64-linux-gnu/libretro/nestopia_libretro.so ] && [ ! -d "$core" ]; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo=sudo
  download=$(mktemp -d)
  (cd "$download" && apt-get download -qq libretro-nestopia) && $sudo dpkg-deb -x "$download"/libretro-nestopia_*.deb "$core" \
    || echo "libretro-nestopia could not be unpacked: the emulator tests will skip" >&2
  rm -rf "$download"
fi

# Rebuilds in other folders or clones reuse compiled objects.
if command -v ccache > /dev/null; then
  export CMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER:-ccache} CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
  # Debug information names the folder, which would otherwise keep a clone from another one's objects.
  export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-true}
  # The editor's targets share a precompiled header; ccache caches its users only with these.
  export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros}
fi
cmake -S "$root" -B "$build" -G Ninja "$@"
cmake --build "$build" --parallel "$(nproc)"
