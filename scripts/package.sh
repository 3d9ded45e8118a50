#!/usr/bin/env bash
# Builds the two programs and makes the Debian package build/package/sylvoseer_<version>_<arch>.deb
# (installs missing packages first). Install it with: sudo apt install ./build/package/sylvoseer_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target sylvoseer sylvoseer-cli compressed-documents
cpack --config build/CPackConfig.cmake -G DEB -B build/package
