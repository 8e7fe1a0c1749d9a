#!/usr/bin/env bash
# Builds the fuzz harnesses (tests/fuzz) as libFuzzer programs with AddressSanitizer and UBSan in
# build-fuzz/, and runs each for SECONDS (default 60), printing its executions and any fault with
# the input that shows it.
#   scripts/fuzz.sh [SECONDS] [NAME...]     NAME: commalist, library, ... (default: all)
# Each harness starts from its kept inputs in tests/fuzz/corpus/<name>/ and grows a working corpus
# in build-fuzz/corpus/<name>/. An input that finds a fault is written to build-fuzz/crashes/;
# once mended, copy it into tests/fuzz/corpus/<name>/ so that ctest (Fuzz.<name>) replays it.
# ZELVARON_FUZZ_JOBS=N runs N harnesses at once (default 1).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${ZELVARON_FUZZ_BUILD_DIR:-$ROOT/build-fuzz}"
SECONDS_EACH=60
if [[ "${1:-}" =~ ^[0-9]+$ ]]; then
  SECONDS_EACH="$1"
  shift
fi
bash "$ROOT/scripts/install-deps.sh" --with-fuzz

if [[ ! -f "$BUILD/build.ninja" ]]; then
  mkdir -p "$BUILD"
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DZELVARON_FUZZ=ON -DZELVARON_SANITIZE=address,undefined \
    -DZELVARON_BUILD_TESTS=OFF -DZELVARON_BUILD_BENCH=OFF > "$BUILD/configure.log" 2>&1 ||
    { cat "$BUILD/configure.log" >&2; exit 2; }
fi

names=("$@")
if ((${#names[@]} == 0)); then
  for f in "$ROOT"/tests/fuzz/fuzz_*.cpp; do
    n="$(basename "$f" .cpp)"
    names+=("${n#fuzz_}")
  done
fi
cmake --build "$BUILD" --target "${names[@]/#/fuzz_}"

mkdir -p "$BUILD/crashes" "$BUILD/logs"
# Leaks are faults here: a reader that leaks per file leaks all night.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"

run_one() {
  local name="$1"
  local corpus="$BUILD/corpus/$name"
  local log="$BUILD/logs/$name.log"
  local status=0
  mkdir -p "$corpus"
  # -rss_limit_mb: Qt and TagLib with ASan need more than the default 2 GB at times.
  "$BUILD/bin/fuzz_$name" "$corpus" "$ROOT/tests/fuzz/corpus/$name" \
    -max_total_time="$SECONDS_EACH" -print_final_stats=1 -rss_limit_mb=4096 -timeout=30 \
    -artifact_prefix="$BUILD/crashes/$name-" > "$log" 2>&1 || status=$?
  local runs
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)"
  if ((status == 0)); then
    echo "$name: ${runs:-?} executions in ${SECONDS_EACH} s, no fault"
  else
    local input
    input="$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -n 1)"
    echo "$name: FAULT after ${runs:-?} executions (exit $status); input: ${input:-see log}"
    grep -m 3 -E 'ERROR|runtime error|fuzz harness:' "$log" | sed 's/^/  /' || true
    echo "  log: $log"
    echo "  reproduce: $BUILD/bin/fuzz_$name ${input:-INPUT}"
  fi
  echo "$status" > "$BUILD/logs/$name.status"
}

jobs_max="${ZELVARON_FUZZ_JOBS:-1}"
for name in "${names[@]}"; do
  rm -f "$BUILD/logs/$name.status"
  run_one "$name" &
  while (($(jobs -rp | wc -l) >= jobs_max)); do wait -n || true; done
done
wait
failed=0
for name in "${names[@]}"; do
  [[ "$(cat "$BUILD/logs/$name.status" 2>/dev/null)" == 0 ]] || failed=1
done
exit "$failed"
