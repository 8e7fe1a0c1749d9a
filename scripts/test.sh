#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite with ctest.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$ROOT/scripts/install-deps.sh" --with-tests
bash "$ROOT/scripts/build.sh"
cd "${ZELVARON_BUILD_DIR:-$ROOT/build}"
ctest --output-on-failure --timeout 300 -j "$(nproc)"
