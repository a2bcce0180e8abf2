#!/usr/bin/env bash
# Fails when a C++ source of the tree is not formatted by the tree's .clang-format (clang-format from Debian's
# package, installed if missing). Usage: scripts/check-format.sh [--fix]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
if ! command -v clang-format >/dev/null; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq clang-format
fi
if [ "${1:-}" = "--fix" ]; then
  git ls-files '*.cpp' '*.h' | xargs clang-format -i --style=file
  exit 0
fi
report="$(mktemp)"
trap 'rm -f "$report"' EXIT
if ! git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror --style=file 2>"$report"; then
  grep -E '^[^ ].*: error:' "$report" | cut -d: -f1 | sort -u | sed 's/^/not formatted: /' >&2
  echo "run scripts/check-format.sh --fix" >&2
  exit 1
fi
echo "every source is formatted"
