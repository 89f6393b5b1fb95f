#!/usr/bin/env bash
# --record refuses paths it cannot write, at once and naming them; a writable one gets a
# recording that plays back.
# usage: refuse_record.sh QUIETFOX
set -uo pipefail
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/folder"
echo "not a folder" >"$dir/file"
failures=0
# path | stderr fragment
cases=(
  "$dir/folder|--record: '$dir/folder' is a folder, not a file"
  "$dir/file/x.replay|--record: cannot write '$dir/file/x.replay'"
  "/proc/version/x.replay|--record: cannot write '/proc/version/x.replay'"
)
for row in "${cases[@]}"; do
  IFS='|' read -r path want <<<"$row"
  timeout 30 "$bin" --headless --frames 5 --record "$path" --data-dir "$dir/data" >"$dir/out" 2>"$dir/err"
  rc=$?
  if [[ $rc -eq 0 ]]; then
    echo "FAIL: $path accepted" >&2; failures=$((failures + 1))
  elif [[ "$(cat "$dir/err")" != *"$want"* ]]; then
    echo "FAIL: $path: stderr lacks: $want" >&2; cat "$dir/err" >&2; failures=$((failures + 1))
  else
    echo "ok: $path"
  fi
done
# A run without a replay records too (nothing done: the end alone), into a new folder.
if timeout 30 "$bin" --headless --frames 5 --record "$dir/new/r.replay" --data-dir "$dir/data" >/dev/null 2>&1 &&
  timeout 30 "$bin" --headless --replay "$dir/new/r.replay" --data-dir "$dir/data" >"$dir/out" 2>&1; then
  echo "ok: recorded and played back"
else
  echo "FAIL: a plain run's recording does not play back" >&2; cat "$dir/out" >&2; failures=$((failures + 1))
fi
exit $((failures > 0))
