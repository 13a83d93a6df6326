#!/usr/bin/env bash
# Runs every libFuzzer target (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer on) for SECONDS (default 60) from its seed
# corpus, as many at once as there are cores. Crashes land in
# BUILD/crashes/<target>/; turn each one into a regular test.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
# BUILD is build-fuzz (configured here, fuzz targets only), or the tree named
# by MIREL_FUZZ_BUILD, which must already be configured with MIREL_FUZZ=ON
# (the test command passes its own tree, so nothing is built twice).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
build=${MIREL_FUZZ_BUILD:-}
if [ -z "$build" ]; then
  build=build-fuzz
  bash scripts/setup.sh
  launcher=()
  if [ "${MIREL_CCACHE:-0}" = 1 ] && command -v ccache >/dev/null; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DMIREL_FUZZ=ON -DMIREL_SANITIZE=ON -DMIREL_TESTS=OFF -DMIREL_BENCH=OFF -DMIREL_UNITY=ON "${launcher[@]}"
fi
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in tests/fuzz/fuzz_*.cpp; do targets+=("$(basename "${f%.cpp}")"); done
fi
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/tests/leak_suppressions.txt:print_suppressions=0}"

# One target: its run's summary line, or its log's tail when it failed.
fuzz_one() {
  local t=$1 name=${1#fuzz_}
  mkdir -p "$build/crashes/$t" "$build/corpus/$t"
  if ! "$build/tests/fuzz/$t" -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=65536 \
      -artifact_prefix="$build/crashes/$t/" "$build/corpus/$t" "tests/fuzz/corpus/$name" >"$build/$t.log" 2>&1; then
    echo "fuzz: $t FAILED; see $build/$t.log and $build/crashes/$t/"
    tail -30 "$build/$t.log"
    return 1
  fi
  echo "fuzz: $t for ${seconds}s: $(grep -E '^Done|^#[0-9]+.*DONE' "$build/$t.log" | tail -1)"
}

# As many at once as there are cores; each failure leaves a mark to count.
rm -f "$build"/fuzz_*.failed
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do sleep 0.2; done
  { fuzz_one "$t" || touch "$build/$t.failed"; } &
done
wait
if compgen -G "$build/fuzz_*.failed" >/dev/null; then exit 1; fi
