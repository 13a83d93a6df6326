#!/usr/bin/env bash
# Sets up the machine, builds Mirel and starts it in a window.
# Extra arguments go to the game (see: build/app/mirel --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DMIREL_TESTS=OFF
cmake --build build -j"$(nproc)" --target mirel
exec ./build/app/mirel "$@"
