#!/usr/bin/env bash
# Kills sylvoseer-cli with SIGKILL at random moments of its saves and checks what is left:
#   scripts/kill-during-saves.sh [ROUNDS] [CLI]   (default 100 rounds, build/bin/sylvoseer-cli)
# For each of tick, convert and export: ROUNDS runs killed after a random part of an
# uninterrupted run's time; after each the target must hold the old or the new bytes exactly.
# Then one run that finishes; no temporary file may remain beside the target. Prints a line per
# command and exits 1 when any check failed.
set -euo pipefail
rounds=${1:-100}
cli=$(realpath "${2:-build/bin/sylvoseer-cli}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$cli" new-tree --seed 7 --width 1600 --height 1200 --out garden.qob >/dev/null
"$cli" export garden.qob picture.png >/dev/null
failed=0

# check NAME OLD-FILE TARGET COMMAND...: the target starts as OLD-FILE each round.
check() {
  local name=$1 old=$2 target=$3
  shift 3
  cp "$old" "$target"
  "$@" >/dev/null 2>&1
  cp "$target" new.ref
  local start end micros
  start=$(date +%s%N)
  cp "$old" "$target"
  "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  micros=$(((end - start) / 1000))
  local whole=0 torn=0
  for _ in $(seq "$rounds"); do
    cp "$old" "$target"
    # timeout kills its own process group too; the shell's notice of that goes to /dev/null.
    { timeout -s KILL "$((RANDOM * micros / 32768))e-6" "$@" >/dev/null 2>&1; } 2>/dev/null || true
    if cmp -s "$target" "$old" || cmp -s "$target" new.ref; then
      whole=$((whole + 1))
    else
      torn=$((torn + 1))
    fi
  done
  local left_before
  left_before=$(find . -maxdepth 1 -name ".*sylvoseer-*" -o -maxdepth 1 -name "*.tmp??????" | wc -l)
  "$@" >/dev/null 2>&1
  local left_after
  left_after=$(find . -maxdepth 1 -name ".*sylvoseer-*" -o -maxdepth 1 -name "*.tmp??????" | wc -l)
  echo "$name: run ${micros} us; $whole/$rounds whole, $torn torn; temporary files after the kills: $left_before, after one finished save: $left_after"
  if [ "$torn" -ne 0 ] || [ "$left_after" -ne 0 ]; then
    failed=1
  fi
}

check tick garden.qob grown.qob "$cli" tick --seed 7 --ticks 3 garden.qob --out grown.qob
check convert picture.png converted.jpg "$cli" convert picture.png converted.jpg
check export garden.qob exported.png "$cli" export garden.qob exported.png
exit "$failed"
