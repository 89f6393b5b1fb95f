#!/usr/bin/env bash
# Runs quietfox on input that once hung it or misled it, one case per row of the table below:
# each must be refused naming the file (or option) at fault, or run to its end saying what it
# could not do. A case that does not finish within its process timeout is a hang (the timeout
# guards; it does not time).
# usage: bad_input.sh QUIETFOX ASSETS REPLAYS
set -uo pipefail
bin=$(realpath "$1") assets=$(realpath "$2") replays=$(realpath "$3")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
limit=30
failures=0

# A fresh copy of the shipped content in $dir/assets, for cases that break a file of it.
fresh_assets() { rm -rf "$dir/assets" && cp -r "$assets" "$dir/assets"; }
fresh_data() { rm -rf "$dir/data" && mkdir -p "$dir/data"; }
# Setups: each prepares $dir for one case.
setup_none() { :; }
setup_replay_fifo() { mkfifo "$dir/in.replay"; }
setup_catalog_fifo() { rm "$dir/assets/catalog.json" && mkfifo "$dir/assets/catalog.json"; }
setup_catalog_zero() { rm "$dir/assets/catalog.json" && ln -s /dev/zero "$dir/assets/catalog.json"; }
setup_level_fifo() { rm "$dir/assets/levels/level03.json" && mkfifo "$dir/assets/levels/level03.json"; }
setup_level_urandom() { rm "$dir/assets/levels/level03.json" && ln -s /dev/urandom "$dir/assets/levels/level03.json"; }
setup_level_folder() { rm "$dir/assets/levels/level03.json" && mkdir "$dir/assets/levels/level03.json"; }
setup_no_font() { rm "$dir/assets/fonts/DejaVuSans.ttf"; }
setup_save_tmp_fifo() { mkfifo "$dir/data/local.data.tmp"; }
setup_settings_tmp_fifo() {
  mkfifo "$dir/data/settings.data.tmp"
  printf '0.5 tap SoundToggle\n1.0 end\n' >"$dir/mute.replay"
}

# name | setup | expected: "refused:<stderr fragment>" or "ends:<output fragment>" | arguments
# (@D stands for the case's folder, @R for the shipped replays)
cases=(
  "replay FIFO|setup_replay_fifo|refused:'@D/in.replay' is a FIFO|--headless --replay @D/in.replay --data-dir @D/data"
  "replay /dev/zero|setup_none|refused:'/dev/zero' is a device|--headless --replay /dev/zero --data-dir @D/data"
  "replay /dev/urandom|setup_none|refused:'/dev/urandom' is a device|--headless --replay /dev/urandom --data-dir @D/data"
  "catalog FIFO, check|setup_catalog_fifo|refused:catalog.json' is a FIFO|--check-content"
  "catalog FIFO, start|setup_catalog_fifo|refused:catalog.json' is a FIFO|--headless --frames 2 --data-dir @D/data"
  "catalog /dev/zero, check|setup_catalog_zero|refused:catalog.json' is a device|--check-content"
  "catalog /dev/zero, start|setup_catalog_zero|refused:catalog.json' is a device|--headless --frames 2 --data-dir @D/data"
  "level FIFO, check|setup_level_fifo|refused:level03.json' is a FIFO|--check-content"
  "level FIFO, start|setup_level_fifo|refused:level03.json' is a FIFO|--headless --frames 2 --data-dir @D/data"
  "level /dev/urandom, check|setup_level_urandom|refused:level03.json' is a device|--check-content"
  "level folder, check|setup_level_folder|refused:level03.json' is a folder|--check-content"
  "missing font, check|setup_no_font|refused:DejaVuSans.ttf: (file): the font cannot be used|--check-content"
  "tiny frame time|setup_none|refused:--fixed-dt: the frame time must be 0.001 to 0.25 seconds|--headless --fixed-dt 1e-30 --replay @R/level01_win.replay --data-dir @D/data"
  "FIFO at the save's temporary name|setup_save_tmp_fifo|ends:'@D/data/local.data.tmp': a FIFO is in the way|--headless --replay @R/level01_win.replay --data-dir @D/data"
  "FIFO at the settings' temporary name|setup_settings_tmp_fifo|ends:'@D/data/settings.data.tmp': a FIFO is in the way|--headless --replay @D/mute.replay --data-dir @D/data"
)

for row in "${cases[@]}"; do
  IFS='|' read -r name setup expect args <<<"$row"
  fresh_assets
  fresh_data
  rm -f "$dir/in.replay" "$dir/mute.replay"
  "$setup"
  args=${args//@D/$dir}
  args=${args//@R/$replays}
  expect=${expect//@D/$dir}
  # shellcheck disable=SC2086  # the arguments hold no spaces
  QF_ASSETS="$dir/assets" QF_TEST=1 timeout -k 5 "$limit" "$bin" $args >"$dir/out" 2>"$dir/err" </dev/null
  rc=$?
  verdict=ok
  if [[ $rc -eq 124 || $rc -eq 137 ]]; then
    verdict="hung (still running after $limit s)"
  elif [[ $expect == refused:* ]]; then
    want=${expect#refused:}
    if [[ $rc -eq 0 ]]; then
      verdict="accepted"
    elif [[ "$(cat "$dir/err")" != *"$want"* ]]; then
      verdict="stderr lacks: $want"
    elif grep -q "bad_alloc" "$dir/err"; then
      verdict="ran out of memory"
    fi
  else
    want=${expect#ends:}
    if [[ $rc -ne 0 ]]; then
      verdict="exited with $rc"
    elif [[ "$(cat "$dir/out" "$dir/err")" != *"$want"* ]]; then
      verdict="output lacks: $want"
    fi
  fi
  if [[ $verdict == ok ]]; then
    echo "ok: $name"
  else
    echo "FAIL: $name: $verdict" >&2
    sed 's/^/    /' "$dir/out" "$dir/err" | tail -n 20 >&2
    failures=$((failures + 1))
  fi
done
exit $((failures > 0))
