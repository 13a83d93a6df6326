#!/usr/bin/env bash
# scenario_analytics_file.sh MIREL SCRIPT DATA_DIR: plays the services
# scenario headless on an empty data folder, then checks the analytics file
# it leaves: one JSON object a line, with the app-open event of each of its
# two launches and the click, play and next events of the path, in order.
set -euo pipefail
mirel=$1 script=$2 data=$3
# played as every scenario is, so the script's header lines set up the run
runner="$(cd "$(dirname "$0")/../../scenarios" && pwd)/run_scenario.sh"
if ! MIREL_SEED=1 "$runner" "$mirel" "$script" "$data" "$data-shots" > "$data-run.txt" 2>&1; then
    tail -n 30 "$data-run.txt"
    exit 1
fi
file="$data/analytics.jsonl"
[ -s "$file" ] || { echo "no analytics file at $file"; exit 1; }
if grep -v -E '^\{"time":"[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9:.]+Z","name":"[^"]+","params":\[.*\]\}$' "$file"; then
    echo "the lines above are not analytics events"
    exit 1
fi
line_of() { grep -n "\"name\":\"$1\"" "$file" | head -n 1 | cut -d: -f1; }
previous=0
for name in app_open ClickToMode_Playground PlayMode_Playground NextMode_FarmScene; do
    at=$(line_of "$name")
    [ -n "$at" ] || { echo "no $name event in $file"; cat "$file"; exit 1; }
    [ "$at" -gt "$previous" ] || { echo "$name is out of order in $file"; cat "$file"; exit 1; }
    previous=$at
done
opens=$(grep -c '"name":"app_open"' "$file")
[ "$opens" -eq 2 ] || { echo "expected an app_open per launch (2), found $opens"; exit 1; }
grep -q '"name":"ad_impression"' "$file" || { echo "no ad_impression event"; exit 1; }
echo "analytics file holds the path's events"
