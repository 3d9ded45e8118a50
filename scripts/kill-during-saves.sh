#!/usr/bin/env bash
# Kills sylvoseer-cli with SIGKILL at random moments of its saves and checks what is left:
#   scripts/kill-during-saves.sh [ROUNDS] [CLI]   (default 100 rounds, build/bin/sylvoseer-cli)
# For each of tick, convert and export: ROUNDS runs killed after a random part of an
# uninterrupted run's time; after each the target must hold the old or the new bytes exactly.
# Then one run that finishes; no temporary file may remain beside the target. The same for the
# desktop program beside the tool (on an Xvfb of its own, whose root window takes the wallpaper),
# whose save after a growth update writes default.qob: killed up to the end of that save,
# default.qob must hold the old bytes or a whole canvas the tool reads. Prints a line per command
# and exits 1 when any check failed.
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
# The window's save after an update: a garden updated every minute whose next minute is one second
# away when the program starts (the elapsed clock at 59 seconds), so the update and its save come
# right after the start; mutant questions are off so that nothing waits for an answer.
check_window() {
  local program=$1 bin
  bin=$(dirname "$program")
  mkdir -p window/run
  chmod 700 window/run
  # An X server of its own: the wallpaper goes to its root window, as on a desktop, and the kills
  # fall while the window runs as it does there.
  local display
  for display in $(seq 150 250); do
    [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ] || break
  done
  Xvfb ":$display" -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
  window_xvfb=$!
  trap 'kill "$window_xvfb" 2>/dev/null; rm -rf "$work"' EXIT
  sleep 1
  cp "$program" window/sylvoseer
  ln -sfn "$bin/skin" window/skin
  ln -sfn "$bin/imga" window/imga
  cp garden.qob window-old.qob
  printf '\x01\x00\x00\x00' | dd of=window-old.qob bs=1 seek=124 conv=notrunc status=none
  printf '\x3b\x00\x00\x00' | dd of=window-old.qob bs=1 seek=152 conv=notrunc status=none
  # Waits (at most 60 s) until the program has saved its update over the old garden.
  wait_for_save() {
    for _ in $(seq 6000); do
      cmp -s window/default.qob window-old.qob || return 0
      sleep 0.01
    done
    echo "window save: the update was never saved" >&2
    return 1
  }
  run_window() {
    DISPLAY=":$display" QT_QPA_PLATFORM=xcb XDG_CURRENT_DESKTOP= XDG_RUNTIME_DIR="$work/window/run" \
      XDG_CONFIG_HOME="$work/window/config" XDG_DATA_HOME="$work/window/data" window/sylvoseer \
      >/dev/null 2>&1 &
    pid=$!
  }
  # The first run writes the settings file; the mutant question is then turned off in it.
  cp window-old.qob window/default.qob
  run_window
  sleep 1
  kill -TERM "$pid"
  wait "$pid" || true
  printf '\x01' | dd of=window/sylvoseer.ini bs=1 seek=74 conv=notrunc status=none
  # An uninterrupted run: from the start to the end of the update's save.
  cp window-old.qob window/default.qob
  local start end micros
  start=$(date +%s%N)
  run_window
  wait_for_save
  end=$(date +%s%N)
  kill -TERM "$pid"
  wait "$pid" || true
  micros=$(((end - start) / 1000))
  local whole=0 torn=0
  for _ in $(seq "$rounds"); do
    cp window-old.qob window/default.qob
    run_window
    # The start takes the first half of the run; the update and its save come at its end.
    sleep "$((micros / 2 + RANDOM * micros / 65536))e-6"
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if cmp -s window/default.qob window-old.qob || "$cli" info window/default.qob >/dev/null 2>&1; then
      whole=$((whole + 1))
    else
      torn=$((torn + 1))
    fi
  done
  local left_before left_after
  left_before=$(find window -maxdepth 1 -name ".*sylvoseer-*" | wc -l)
  cp window-old.qob window/default.qob
  run_window
  wait_for_save
  kill -TERM "$pid"
  wait "$pid" || true
  left_after=$(find window -maxdepth 1 -name ".*sylvoseer-*" | wc -l)
  echo "window save: run ${micros} us; $whole/$rounds whole, $torn torn; temporary files after the kills: $left_before, after one finished save: $left_after"
  if [ "$torn" -ne 0 ] || [ "$left_after" -ne 0 ]; then
    failed=1
  fi
}

if [ -x "$(dirname "$cli")/sylvoseer" ] && command -v Xvfb >/dev/null; then
  check_window "$(dirname "$cli")/sylvoseer"
else
  echo "window save: skipped (needs the desktop program beside the tool and Xvfb)"
fi
exit "$failed"
