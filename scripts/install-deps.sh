#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the program and the tests need (only what is missing).
set -euo pipefail
packages=(
  build-essential cmake pkg-config ccache gettext lld
  libpng-dev libjpeg62-turbo-dev zlib1g-dev libwebp-dev libglib2.0-dev dbus-daemon
  libgtest-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-translations-l10n libx11-dev libxext-dev
  libxrandr-dev
  fonts-ipafont-gothic
  xvfb xauth x11-utils libxtst-dev
  at-spi2-core python3-pyatspi
  weston qt6-wayland xwayland
  shared-mime-info desktop-file-utils libglib2.0-bin procps
  appstream groff-base bash-completion
  clang-14 libclang-rt-14-dev llvm-14
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}" >&2
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
