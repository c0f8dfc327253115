#!/bin/sh
# Makes the Debian package from the build folder (BUILD_DIR, default build)
# with CPack and checks it with lintian: an error fails, warnings are shown.
# Prints the package's path last:
#
#   sudo apt install ./build/package/glider-panel_VERSION_amd64.deb
set -eu
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build}"
# Standard output carries the package's path alone; everything else goes to standard error.
scripts/install-dependencies.sh >&2
. scripts/compiler-cache.sh
# shellcheck disable=SC2086  # $compiler_cache is several options
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo $compiler_cache >&2
# What the package holds: the panel (which builds its modules), its man page and changelog.
cmake --build "$build" -j "$(nproc)" --target panel documents >&2
rm -f "$build"/package/*.deb
(cd "$build" && cpack -G DEB >&2)
deb=$(ls "$build"/package/*.deb)
lintian --fail-on error --info "$deb" >&2
echo "$deb"
