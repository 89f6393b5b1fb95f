#!/usr/bin/env bash
# Plays a replay headless in a fresh data folder and checks the result line and the saved record.
# usage: run_replay.sh QUIETFOX REPLAY EXPECTED_RESULT_FRAGMENT EXPECTED_SAVE_FRAGMENT [quietfox options]
set -euo pipefail
bin=$1 replay=$2 want_result=$3 want_save=$4
shift 4
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
out=$("$bin" --headless --replay "$replay" --data-dir "$dir" "$@")
echo "$out"
line=$(printf '%s\n' "$out" | grep '^{' | tail -n 1)
if [[ "$line" != *"$want_result"* ]]; then
  echo "FAIL: result line lacks: $want_result" >&2
  exit 1
fi
save=$(tr -d '\n' < "$dir/local.data")
echo "local.data: $save"
if [[ "$save" != *"$want_save"* ]]; then
  echo "FAIL: local.data lacks: $want_save" >&2
  exit 1
fi
