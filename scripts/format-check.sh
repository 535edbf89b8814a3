#!/usr/bin/env bash
# format-check.sh [--fix]: every C++ file in the tree must be as clang-format leaves it.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
if ! clang-format --dry-run --Werror "${files[@]}"; then
  echo "unformatted files above: run scripts/format-check.sh --fix" >&2
  exit 1
fi
