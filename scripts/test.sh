#!/usr/bin/env bash
# Sets up the machine, builds everything once with clang (AddressSanitizer,
# UndefinedBehaviorSanitizer and leak checking on; libFuzzer's coverage in
# the libraries), fuzzes every reader of outside data for a short fixed time
# and runs every test (units, scenario scripts, random play) through ctest.
# MIREL_CCACHE=1 compiles through ccache when it is installed; the figures
# in bench/run's notes are taken without it. The same tests built by GCC:
#   cmake --preset gcc && cmake --build build-gcc && ctest --test-dir build-gcc
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
launcher=(-DCMAKE_C_COMPILER_LAUNCHER= -DCMAKE_CXX_COMPILER_LAUNCHER=)
if [ "${MIREL_CCACHE:-0}" = 1 ] && command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake --preset ci "${launcher[@]}"
cmake --build build-test -j"$jobs"
# Leaks in our code fail a test; the few inside system libraries are listed,
# each with its reason, in tests/leak_suppressions.txt.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/leak_suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export SDL_AUDIODRIVER=dummy
# Every reader of outside data under libFuzzer for a short fixed time first
# (a longer run: bash scripts/fuzz.sh SECONDS); ctest's summary closes the run.
MIREL_FUZZ_BUILD=build-test bash scripts/fuzz.sh "${MIREL_FUZZ_SECONDS:-10}"
# LeakSanitizer's own stop-the-world tracer crashes now and then at a test
# program's exit on a loaded machine ("Tracer caught signal 11", a known
# sanitizer fault, not a leak): a test gets a second run; one that fails
# twice fails the run.
ctest --test-dir build-test --output-on-failure -j"$jobs" --timeout 600 --repeat until-pass:2
