#!/usr/bin/env bash
# Builds everything (programs, tests, benchmarks) and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
cd build
# The X server and compositor tests depend on timing a loaded machine can upset: a test that fails
# runs once more (its first output stays in the log), and fails the suite when it fails again.
ctest --repeat until-pass:2 --output-on-failure -j "$(nproc)" --timeout 600
