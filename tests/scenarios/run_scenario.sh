#!/usr/bin/env bash
# run_scenario.sh MIREL SCRIPT DATA_DIR SHOT_DIR: plays SCRIPT on an empty data
# folder; screenshots named in the script land in SHOT_DIR.
set -euo pipefail
mirel=$1 script=$2 data=$3 shots=$4
rm -rf "$data"
mkdir -p "$data" "$shots"
cd "$shots"
exec "$mirel" --headless --script "$script" --data-dir "$data" --seed "${MIREL_SEED:-1}"
