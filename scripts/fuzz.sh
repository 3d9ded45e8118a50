#!/usr/bin/env bash
# A fuzz campaign: scripts/fuzz.sh TARGET SECONDS [JOBS]
#   TARGET: one of tests/fuzz/*Fuzz.cpp without the extension (PngFuzz, CanvasFileFuzz, ...).
# Builds the target as scripts/sanitize.sh does (./build-asan), then fuzzes from its corpus for
# SECONDS with JOBS processes (default 1). Inputs that reach new code collect in
# build-asan/fuzz-corpus/TARGET; every crash, leak, timeout or out-of-memory reproducer is written
# into tests/fuzz/corpus/TARGET/, where the suite replays it from then on.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 2 ]; then
  echo "usage: scripts/fuzz.sh TARGET SECONDS [JOBS]" >&2
  exit 2
fi
target=$1
seconds=$2
jobs=${3:-1}
seeds=tests/fuzz/corpus/$target
if [ ! -f "tests/fuzz/$target.cpp" ]; then
  echo "no such fuzz target: $target (see tests/fuzz/*Fuzz.cpp)" >&2
  exit 2
fi
source scripts/lib/asan.sh
scripts/install-deps.sh
configure_asan_build
cmake --build build-asan -j "$(nproc)" --target "$target"
work=build-asan/fuzz-corpus/$target
mkdir -p "$work" "$seeds"
export_sanitizer_options
read -r -a limits < tests/fuzz/limits.txt
fork=()
if [ "$jobs" -gt 1 ]; then
  fork=(-fork="$jobs" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1)
fi
"build-asan/fuzz/$target" "${limits[@]}" "${fork[@]}" -max_total_time="$seconds" \
  -print_final_stats=1 -artifact_prefix="$seeds/" "$work" "$seeds"
