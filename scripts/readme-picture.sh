#!/usr/bin/env bash
# Makes docs/gallery.png, the README's picture, again: the gallery's "Expand levels raised to 2" step on a
# made-up tree, which is the same on every machine (no path, user or file of the machine that made it; dates
# in UTC). Run it after a change of the gallery's look.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${COLONNADE_BUILD_DIR:-$here/build}"
"$here/scripts/setup.sh" "$build"
"$here/scripts/build.sh" "$build" --target colonnade_gallery
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
TZ=UTC "$build/demo/colonnade_gallery" --synthetic 5000 --out "$out/gallery" >/dev/null
cp "$out/gallery/"*-levels-raised.png "$here/docs/gallery.png"
echo "open $here/docs/gallery.png"
