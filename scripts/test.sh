#!/usr/bin/env bash
# Builds the library, the host layer and every test, then runs them all with CTest. On a terminal the build's
# and the tests' progress each take one line; failures are printed in full.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${COLONNADE_BUILD_DIR:-$here/build}"
jobs="${JOBS:-$(nproc)}"
"$here/scripts/setup.sh" "$build" "$@"
"$here/scripts/build.sh" "$build"
ctest --test-dir "$build" --output-on-failure --progress -j"$jobs"
