#!/usr/bin/env bash
# Builds the gallery and runs it headless: it shows the library at work and writes numbered screenshots
# and an index.html into an output folder, whose path it prints. Arguments go to the gallery
# (a directory tree to show, --out <folder>).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${COLONNADE_BUILD_DIR:-$here/build}"
jobs="${JOBS:-$(nproc)}"
"$here/scripts/setup.sh" "$build"
cmake --build "$build" -j"$jobs" --target colonnade_gallery
exec "$build/demo/colonnade_gallery" "$@"
