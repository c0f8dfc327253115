#!/bin/sh
# Builds the Windows modules and bench (scripts/build-windows.sh), checks the
# 32-bit DLLs as files, and runs every panel script with the Windows bench
# under Wine next to the Linux bench of the native build (BUILD_DIR, default
# build), which must give the same output. Wine runs headless in its own
# prefix, build-windows/x64/wine-prefix. Then the whole panel of
# build-windows/x64-panel under Wine in a prefix of its own: the built-in
# flight's folder, a Condor feed and its recording, the browser page in
# Chromium. Extra arguments go to CMake's configure step of the Windows builds.
set -eu
cd "$(dirname "$0")/.."
native="${BUILD_DIR:-build}"
scripts/install-dependencies.sh
. scripts/compiler-cache.sh
# shellcheck disable=SC2086  # $compiler_cache is several options
[ -f "$native/CMakeCache.txt" ] || cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=RelWithDebInfo $compiler_cache
# The Linux side of the comparison: the bench, its modules and the refused modules.
cmake --build "$native" -j "$(nproc)" --target panel no_linkage_module wrong_linkage_module missing_background_module
scripts/build-windows.sh -DPANEL_NATIVE_BUILD="$(cd "$native" && pwd)" "$@"
for arch in x86 x64 x64-panel; do
  ctest --test-dir "build-windows/$arch" --output-on-failure -j "$(nproc)"
done
