#!/usr/bin/env bash
# Builds the program, the tests and the fuzz targets with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer into ./build-asan, then runs the whole suite under them (each fuzz
# target replays its corpus).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/asan.sh
scripts/install-deps.sh
configure_asan_build
cmake --build build-asan -j "$(nproc)"
export_sanitizer_options
cd build-asan
# The X server and compositor tests depend on timing a loaded machine can upset: a test that fails
# runs once more (its first output stays in the log), and fails the suite when it fails again.
ctest --repeat until-pass:2 --output-on-failure -j "$(nproc)" --timeout 900
