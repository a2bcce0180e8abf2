#!/usr/bin/env bash
# Builds a configured build folder. On a terminal the build's progress takes one line, rewritten in place;
# elsewhere (CI logs, pipes) nothing is printed. When the build fails its whole output goes to stderr.
# Usage: scripts/build.sh <build-dir> [more cmake --build arguments, e.g. --target colonnade_gallery]
set -euo pipefail
build="${1:?build directory}"
shift
jobs="${JOBS:-$(nproc)}"
log="$build/build.log"

status=0
if [ -t 1 ]; then
  width=$(( $(tput cols 2>/dev/null || echo 80) - 1 ))
  cmake --build "$build" -j"$jobs" "$@" 2>&1 | tee "$log" | while IFS= read -r line; do
    case "$line" in
      \[*%\]*) printf '\r\033[K%s' "${line:0:$width}" ;;
    esac
  done || status=$?
  printf '\r\033[K'
else
  cmake --build "$build" -j"$jobs" "$@" >"$log" 2>&1 || status=$?
fi
if [ "$status" -ne 0 ]; then
  cat "$log" >&2
  echo "build failed (the output above is also in $log)" >&2
  exit "$status"
fi
