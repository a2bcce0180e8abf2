#!/usr/bin/env bash
# Installs what the build needs, if it is missing (Debian packages), then configures a build folder.
# Usage: scripts/setup.sh <build-dir> [extra cmake arguments]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:?build directory}"
shift

# libsdl2-dev, libxtst-dev, xvfb, xdotool, x11-apps: the display back end, its tests and benchmark under a
# virtual X server.
# fonts-droid-fallback: a small font with CJK characters, which the tests of the per-character font fallback use.
packages=(cmake g++ make pkg-config libgtest-dev libgmock-dev libbenchmark-dev libfreetype-dev libfontconfig-dev
          libpng-dev zlib1g-dev fonts-dejavu-core fonts-droid-fallback
          libsdl2-dev libxtst-dev xvfb xdotool x11-apps)
# Callers may ask for more, e.g. COLONNADE_EXTRA_PACKAGES="clang libclang-rt-14-dev" for the fuzzers.
read -r -a extra <<< "${COLONNADE_EXTRA_PACKAGES:-}"
packages+=("${extra[@]}")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi

cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
