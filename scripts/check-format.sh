#!/usr/bin/env bash
# Fails, listing the files, when a tracked C++ file differs from .clang-format or a tracked file
# still holds merge conflict marks.
# With --fix, formats them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || scripts/install-deps.sh --format
# A merge that left its conflict marks behind fails here, whatever the file.
if marks=$(git grep -nE '^(<<<<<<<|>>>>>>>)( |$)' -- . ':!*.png' ':!*.ogg' ':!*.wav'); then
  printf 'Merge conflict marks left in:\n%s\n' "$marks" >&2
  exit 1
fi
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
bad=()
for f in "${files[@]}"; do
  clang-format "$f" | cmp -s - "$f" || bad+=("$f")
done
if [ ${#bad[@]} -ne 0 ]; then
  printf 'Not formatted (run `make format`):\n' >&2
  printf '  %s\n' "${bad[@]}" >&2
  exit 1
fi
