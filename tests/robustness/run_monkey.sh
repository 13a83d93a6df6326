#!/usr/bin/env bash
# run_monkey.sh MIREL DATA_DIR ARGS...: a monkey run on an empty data folder.
set -euo pipefail
mirel=$1 data=$2
shift 2
rm -rf "$data"
mkdir -p "$data"
exec "$mirel" --headless --data-dir "$data" "$@"
