#!/usr/bin/env bash
# run_scenario.sh MIREL SCRIPT [DATA_DIR [SHOT_DIR]]: plays SCRIPT on an empty
# data folder; screenshots named in the script land in SHOT_DIR. Paths may be
# relative to where it is run; DATA_DIR and SHOT_DIR default to a folder per
# script under ${TMPDIR:-/tmp}/mirel-scenarios. Header comments of the script
# set up the run:
#   # set: KEY=VALUE     passed as --set KEY=VALUE (repeatable; "{here}" is the
#                        script's folder, for fixtures beside it)
#   # content: URL       passed as --content URL ("{data}" is the data folder)
set -euo pipefail
if [ $# -lt 2 ] || [ $# -gt 4 ]; then
  echo "usage: $0 MIREL SCRIPT [DATA_DIR [SHOT_DIR]]" >&2
  exit 2
fi
absolute() { case "$1" in /*) printf '%s' "$1" ;; *) printf '%s/%s' "$PWD" "$1" ;; esac; }
mirel=$1
case "$mirel" in */*) mirel=$(absolute "$mirel") ;; esac # a bare name is looked up on PATH
script=$(absolute "$2")
name=$(basename "$script" .play)
data=$(absolute "${3:-${TMPDIR:-/tmp}/mirel-scenarios/$name/data}")
shots=$(absolute "${4:-$(dirname "$data")/shots}")
[ -f "$script" ] || { echo "no script $script" >&2; exit 2; }
rm -rf "$data"
mkdir -p "$data" "$shots"
args=()
while IFS= read -r line; do
  case "$line" in
    "# set: "*) value=${line#\# set: }; args+=(--set "${value//\{here\}/$(dirname "$script")}") ;;
    "# content: "*) url=${line#\# content: }; args+=(--content "${url//\{data\}/$data}") ;;
  esac
done < "$script"
[ $# -ge 4 ] || echo "data in $data, screenshots in $shots" >&2
cd "$shots"
exec "$mirel" --headless --script "$script" --data-dir "$data" --seed "${MIREL_SEED:-1}" "${args[@]}"
