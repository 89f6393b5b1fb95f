#!/usr/bin/env bash
# Runs a replay that must be refused: quietfox has to fail at once, saying why on stderr.
# usage: refuse_replay.sh QUIETFOX REPLAY EXPECTED_MESSAGE_FRAGMENT
set -uo pipefail
bin=$1 replay=$2 want=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$bin" --headless --replay "$replay" --data-dir "$dir" >"$dir/out" 2>"$dir/err"
rc=$?
cat "$dir/out" "$dir/err"
if [[ $rc -eq 0 ]]; then
  echo "FAIL: quietfox accepted the replay" >&2
  exit 1
fi
if [[ "$(cat "$dir/err")" != *"$want"* ]]; then
  echo "FAIL: stderr lacks: $want" >&2
  exit 1
fi
