#!/usr/bin/env bash
# run_scenario.sh MIREL SCRIPT DATA_DIR SHOT_DIR: plays SCRIPT on an empty data
# folder; screenshots named in the script land in SHOT_DIR. Header comments of
# the script set up the run:
#   # set: KEY=VALUE     passed as --set KEY=VALUE (repeatable)
#   # content: URL       passed as --content URL ("{data}" is the data folder)
set -euo pipefail
mirel=$1 script=$2 data=$3 shots=$4
rm -rf "$data"
mkdir -p "$data" "$shots"
args=()
while IFS= read -r line; do
  case "$line" in
    "# set: "*) args+=(--set "${line#\# set: }") ;;
    "# content: "*) url=${line#\# content: }; args+=(--content "${url//\{data\}/$data}") ;;
  esac
done < "$script"
cd "$shots"
exec "$mirel" --headless --script "$script" --data-dir "$data" --seed "${MIREL_SEED:-1}" "${args[@]}"
