#!/usr/bin/env bash
# stderr_quiet.sh MIREL SCRIPT DATA_DIR SHOT_DIR: plays SCRIPT as
# run_scenario.sh does and fails when the run printed anything to stderr
# other than warnings and errors: at the default level normal play is quiet.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
err=$(mktemp)
trap 'rm -f "$err"' EXIT
"$here/run_scenario.sh" "$@" 2>"$err" >/dev/null
status=$?
if [ $status -ne 0 ]; then
  echo "the scenario failed ($status):" >&2
  cat "$err" >&2
  exit 1
fi
if grep -v -e '^warning: ' -e '^error: ' "$err" >/dev/null; then
  echo "untagged lines on stderr at the default level:" >&2
  grep -v -e '^warning: ' -e '^error: ' "$err" | head -20 >&2
  exit 1
fi
echo "stderr held only warnings and errors ($(wc -l <"$err") lines)"
