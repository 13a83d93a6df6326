#!/usr/bin/env bash
# Sets up the machine, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test (units and scenario scripts).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMIREL_SANITIZE=ON -DMIREL_BENCH=OFF
cmake --build build-test -j"$jobs"
export ASAN_OPTIONS="detect_leaks=0:halt_on_error=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export SDL_AUDIODRIVER=dummy
# Every reader of outside data under libFuzzer for a short fixed time first
# (a longer run: bash scripts/fuzz.sh SECONDS); ctest's summary closes the run.
bash scripts/fuzz.sh "${MIREL_FUZZ_SECONDS:-10}"
ctest --test-dir build-test --output-on-failure -j"$jobs" --timeout 600
