#!/bin/sh
# Installs what the panel needs on a Debian machine, only what is missing, and
# makes the German locale that the comma-locale test runs in.
set -eu

packages="build-essential cmake pkg-config g++-multilib
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
  libpng-dev libfreetype-dev libfontconfig-dev libcli11-dev libcairo2-dev libtomlplusplus-dev
  librsvg2-bin fonts-dseg fonts-liberation fonts-dejavu-core
  clang libclang-rt-14-dev
  libsdl2-dev libevdev-dev libtomlplusplus-dev xvfb xdotool libboost-dev chromium nodejs
  xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils x11-utils jwm
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64-i686 binutils-mingw-w64-x86-64
  libz-mingw-w64-dev meson ninja-build nsis wine64 python3
  help2man dpkg-dev file lintian man-db locales ccache"

run_as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

missing=""
for package in $packages; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing="$missing $package"
done
# npm for the browser tests' one package; a Node.js from elsewhere may bring its own.
command -v npm >/dev/null 2>&1 || missing="$missing npm"
if [ -n "$missing" ]; then
  echo "installing:$missing" >&2
  run_as_root apt-get update -qq
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive run_as_root apt-get install -y -qq --no-install-recommends $missing
fi

# A locale whose decimal point is a comma, for the test that the modules'
# texts do not follow the locale a host sets.
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  echo "making the locale de_DE.UTF-8" >&2
  run_as_root localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
