#!/usr/bin/env bash
# Installs a built tree into a temporary prefix, then builds and runs examples/installed-app against it twice:
# with find_package(Colonnade), and with the pkg-config commands exactly as the README gives them, as an
# application outside this tree would. Each run shows the example's window and writes a screenshot of it
# through the installed driver.
# Usage: scripts/check-install.sh <build-dir>
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:?build directory}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
# The library's own headers (named *Private.h) are not part of the package.
if find "$work/prefix/include" -name '*Private.h' | grep -q .; then
  echo "installed package: internal headers were installed:" >&2
  find "$work/prefix/include" -name '*Private.h' >&2
  exit 1
fi
# The program for the desktop is built only: it runs until its window is closed (the live tests run it).
cmake -S "$here/examples/live-app" -B "$work/live" -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/live" >/dev/null
cmake -S "$here/examples/installed-app" -B "$work/app" -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/app" >/dev/null
"$work/app/installed_app" "$work/app/screenshot.png"
test -s "$work/app/screenshot.png"

# The README's two lines (an indented export of PKG_CONFIG_PATH, then the compiler line), with its prefix
# replaced by the temporary one, run in a folder holding the example's main.cpp.
commands="$(grep -E '^    (export PKG_CONFIG_PATH=|g\+\+ .*pkg-config --cflags --libs colonnade)' "$here/README.md" \
  | sed -e 's/^    //' -e "s|/opt/colonnade|$work/prefix|g")"
if [ "$(printf '%s\n' "$commands" | wc -l)" -ne 2 ]; then
  echo "check-install: the README's pkg-config commands were not found" >&2
  exit 1
fi
mkdir "$work/pc"
cp "$here/examples/installed-app/main.cpp" "$work/pc/"
(cd "$work/pc" && bash -euo pipefail -c "$commands" && ./myapp "$work/pc/screenshot.png")
test -s "$work/pc/screenshot.png"
echo "installed package: usable with find_package and with the README's pkg-config commands"
