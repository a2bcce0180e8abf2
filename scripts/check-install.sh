#!/usr/bin/env bash
# Installs a built tree into a temporary prefix, then builds and runs examples/installed-app against it twice:
# with find_package(Colonnade) and with pkg-config, as an application outside this tree would.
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
cmake -S "$here/examples/installed-app" -B "$work/app" -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/app" >/dev/null
"$work/app/installed_app"

export PKG_CONFIG_PATH="$work/prefix/lib/pkgconfig"
g++ -std=c++17 "$here/examples/installed-app/main.cpp" -o "$work/app-pc" $(pkg-config --cflags --libs colonnade) \
  -Wl,-rpath,"$work/prefix/lib"
"$work/app-pc"
echo "installed package: usable with find_package and with pkg-config"
