#!/usr/bin/env bash
# Content download figure: the content system against curl on the same files
# from the same local HTTP server, in one run.
#   bench/content/download_vs_curl.sh [BUILD_DIR] [--mb 50] [--objects 50] [--rounds 3] [--parallel 4]
# Build in Release (or RelWithDebInfo) for figures worth comparing.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$here/build}"
[ $# -gt 0 ] && shift
cmake --build "$build" --target bench_content_download >/dev/null
exec "$build/bench/content/bench_content_download" "$@"
