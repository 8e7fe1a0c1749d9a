#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite with ctest.
#   scripts/test.sh                    the plain build in build/ (or $ZELVARON_BUILD_DIR)
#   scripts/test.sh --sanitize         the whole suite under AddressSanitizer and UBSan, in build-asan/
#   scripts/test.sh --sanitize thread  the audio and deck tests under ThreadSanitizer, in build-tsan/
#   scripts/test.sh --sanitize fuzz    only the fuzz harnesses' kept inputs (Fuzz.*), in build-asan/
# Extra ctest arguments follow, e.g. scripts/test.sh --sanitize -R '^library_'.
# ZELVARON_CMAKE_ARGS adds options to the configure (CI passes -DZELVARON_WERROR=ON).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$ROOT/scripts/install-deps.sh" --with-tests

sanitize=""
only_fuzz=0
if [[ "${1:-}" == "--sanitize" ]]; then
  shift
  sanitize="address,undefined"
  if [[ "${1:-}" == "thread" ]]; then
    sanitize="thread"
    shift
  elif [[ "${1:-}" == "fuzz" ]]; then
    only_fuzz=1
    shift
  fi
fi

extra_args=()
ctest_args=("$@")
if [[ -z "$sanitize" ]]; then
  BUILD="${ZELVARON_BUILD_DIR:-$ROOT/build}"
elif [[ "$sanitize" == "thread" ]]; then
  BUILD="$ROOT/build-tsan"
  extra_args=(-DZELVARON_SANITIZE=thread -DZELVARON_BUILD_BENCH=OFF)
  # The engine is lock-free: only ThreadSanitizer sees a race in it.
  if ((${#ctest_args[@]} == 0)); then ctest_args=(-R '^(audio|decks)_'); fi
  export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
else
  BUILD="$ROOT/build-asan"
  extra_args=(-DZELVARON_SANITIZE=address,undefined -DZELVARON_BUILD_BENCH=OFF)
  # Leaks are not checked here: Qt, fontconfig and D-Bus keep their caches to the end of a
  # process. The fuzzers check leaks in the readers.
  export ASAN_OPTIONS="detect_leaks=0 abort_on_error=1 ${ASAN_OPTIONS:-}"
  export UBSAN_OPTIONS="print_stacktrace=1 ${UBSAN_OPTIONS:-}"
fi

if [[ ! -f "$BUILD/build.ninja" || -n "${ZELVARON_CMAKE_ARGS:-}" ]]; then
  # shellcheck disable=SC2086
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${extra_args[@]}" \
    ${ZELVARON_CMAKE_ARGS:-}
fi
targets=()
if ((only_fuzz)); then
  for f in "$ROOT"/tests/fuzz/fuzz_*.cpp; do
    n="$(basename "$f" .cpp)"
    targets+=("replay_${n#fuzz_}")
  done
  if ((${#ctest_args[@]} == 0)); then ctest_args=(-R '^Fuzz\.'); fi
fi
cmake --build "$BUILD" ${targets[@]+--target "${targets[@]}"}
cd "$BUILD"
ctest --output-on-failure --timeout 300 -j "$(nproc)" "${ctest_args[@]}"
