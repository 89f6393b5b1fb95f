#!/usr/bin/env bash
# Plays a replay on a test level: the shipped assets are copied to a temporary folder whose
# catalog's first level list holds only LEVEL, and the app reads its content from there.
# usage: run_test_level.sh QUIETFOX ASSETS LEVEL REPLAY EXPECTED_RESULT_FRAGMENT EXPECTED_SAVE_FRAGMENT
set -euo pipefail
bin=$1 assets=$2 level=$3 replay=$4 want_result=$5 want_save=$6
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp -r "$assets" "$dir/assets"
name=$(basename "$level")
cp "$level" "$dir/assets/levels/test_$name"
catalog="$dir/assets/catalog.json"
sed -i -E "s|\"first\": \[[^]]*\]|\"first\": [\"levels/test_$name\"]|" "$catalog"
if ! grep -q "\"first\": \[\"levels/test_$name\"\]" "$catalog"; then
  echo "FAIL: no first level list in $catalog" >&2
  exit 1
fi
QF_ASSETS="$dir/assets" "$here/run_replay.sh" "$bin" "$replay" "$want_result" "$want_save"
