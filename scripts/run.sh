#!/usr/bin/env bash
# Builds the two programs (not the tests or benchmarks) and runs one: the window when a display
# is available, otherwise a short headless demonstration.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh sylvoseer sylvoseer-cli
if [ -x build/bin/sylvoseer ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  exec build/bin/sylvoseer "$@"
fi
exec scripts/demo.sh
