#!/usr/bin/env bash
# Checks that every C++ file in src/, tests/ and bench/ is formatted as the repository's
# .clang-format says; names each file that is not. Fix with: clang-format -i FILE...
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"
mapfile -t files < <(find src tests bench -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
clang-format --dry-run -Werror "${files[@]}"
echo "Formatting: ${#files[@]} files checked."
