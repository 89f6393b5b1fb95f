#!/usr/bin/env bash
# Records a scripted run (--replay with --record), plays the recording back and checks that both
# end alike: the same result, the time played and the agent's final position within a frame.
# Recording the recording again gives the same steps. The recording's header names the level.
# usage: record_replay.sh QUIETFOX REPLAY LEVEL
set -euo pipefail
bin=$1 replay=$2 level=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
run() { "$bin" --headless --level "$level" --data-dir "$dir/$1" --replay "$2" "${@:3}"; }

first=$(run a "$replay" --record "$dir/rec.replay")
again=$(run b "$dir/rec.replay" --record "$dir/rec2.replay")
echo "$first"; echo "$again"
sed 's/^/rec: /' "$dir/rec.replay"
grep -Eq "^# .*[0-9]{4}-[0-9]{2}-[0-9]{2} .*level $level\b" "$dir/rec.replay" || fail "the header lacks the date or level $level"
result() { printf '%s\n' "$1" | grep '^{' | tail -n 1; }
field() { printf '%s\n' "$1" | sed -nE "s/.*\"$2\": \"?([^,\"}]*).*/\1/p"; }
for f in result levelBefore levelAfter money; do
  [[ "$(field "$(result "$first")" $f)" == "$(field "$(result "$again")" $f)" ]] || fail "$f differs"
done
t1=$(field "$(result "$first")" timePlayed) t2=$(field "$(result "$again")" timePlayed)
awk -v a="$t1" -v b="$t2" 'BEGIN { d = a - b; exit !(d <= 1/60 + 0.005 && d >= -1/60 - 0.005) }' ||
  fail "time played $t1 vs $t2"
p1=$(printf '%s\n' "$first" | sed -n 's/^agent at //p') p2=$(printf '%s\n' "$again" | sed -n 's/^agent at //p')
[[ -n "$p1" && -n "$p2" ]] || fail "no agent position"
# A frame's walk: well under 0.1 m at 1/60 s.
awk -v a="$p1" -v b="$p2" 'BEGIN { split(a, p); split(b, q); d = 0;
  for (i = 1; i <= 3; i++) d += (p[i] - q[i]) ^ 2; exit !(sqrt(d) <= 0.1) }' || fail "agent at $p1 vs $p2"
diff <(grep -v '^#' "$dir/rec.replay") <(grep -v '^#' "$dir/rec2.replay") || fail "re-recording changed the steps"
echo ok
