#!/usr/bin/env bash
# Builds the gallery and runs it headless: it shows the library at work and writes numbered screenshots
# and an index.html into an output folder; its last lines name that folder and the page to open. Arguments go
# to the gallery (a directory tree to show, --out <folder>, --synthetic N, --help).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${COLONNADE_BUILD_DIR:-$here/build}"
"$here/scripts/setup.sh" "$build"
"$here/scripts/build.sh" "$build" --target colonnade_gallery
exec "$build/demo/colonnade_gallery" "$@"
