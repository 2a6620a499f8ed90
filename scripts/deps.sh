#!/usr/bin/env bash
# Installs what the build, the program and the tests need, if missing (Debian 12).
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libqt6openglwidgets6 qt6-qpa-plugins qt6-translations-l10n
  libgl-dev libglu1-mesa-dev libgl1-mesa-dri mesa-utils
  libhpdf-dev liblcms2-dev liblcms2-utils
  libgtest-dev googletest libbenchmark-dev libxcb1-dev
  clang libclang-rt-14-dev lld
  xvfb xauth x11-apps x11-utils openbox xdotool libxkbcommon-x11-0 libxcb-cursor0 fonts-dejavu-core
  qpdf poppler-utils imagemagick locales
  icc-profiles-free argyll argyll-ref colord-data x11-common
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The number tests switch the C library to a comma locale; without it they would prove nothing.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO sed -i 's/^# *\(de_DE\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^de_DE\.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen
fi
