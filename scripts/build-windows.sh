#!/bin/sh
# Builds the gauge modules for Windows with MinGW-w64: the 32-bit DLLs for the
# panel host in build-windows/x86/modules/, and, for the proof under Wine, the
# same modules and the bench's script mode for 64-bit Windows in
# build-windows/x64/. Then the whole panel for 64-bit Windows in
# build-windows/x64-panel/ (panel.exe, its modules and fonts/), on the
# libraries of scripts/build-windows-libraries.sh; PANEL_WINDOWS_FULL=0 leaves
# it out. The artwork tool comes from the native build in build/. BUILD_DIR
# picks the native build folder (inside the source folder, or an absolute path).
set -eu
cd "$(dirname "$0")/.."
scripts/install-dependencies.sh
. scripts/compiler-cache.sh
native="${BUILD_DIR:-build}"
out=build-windows
jobs="$(nproc)"

# shellcheck disable=SC2086  # $compiler_cache is several options
[ -f "$native/CMakeCache.txt" ] || cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=RelWithDebInfo $compiler_cache
cmake --build "$native" -j "$jobs" --target bitmap_pack
# An absolute path, whether BUILD_DIR is one or is inside the source folder.
bitmap_pack="$(cd "$native" && pwd)/tools/bitmap_pack"

for arch in x86 x64; do
  case $arch in
    x86) toolchain=cmake/toolchains/mingw-w64-i686.cmake ;;
    x64) toolchain=cmake/toolchains/mingw-w64-x86_64.cmake ;;
  esac
  # shellcheck disable=SC2086  # $compiler_cache is several options
  cmake -S . -B "$out/$arch" -DCMAKE_BUILD_TYPE=Release --no-warn-unused-cli -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DPANEL_HOST_BITMAP_PACK="$bitmap_pack" $compiler_cache "$@"
  cmake --build "$out/$arch" -j "$jobs"
done
if [ "${PANEL_WINDOWS_FULL:-1}" != 0 ]; then
  JOBS="$jobs" scripts/build-windows-libraries.sh
  # shellcheck disable=SC2086  # $compiler_cache is several options
  cmake -S . -B "$out/x64-panel" -DCMAKE_BUILD_TYPE=Release --no-warn-unused-cli \
    -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake -DPANEL_HOST_BITMAP_PACK="$bitmap_pack" \
    -DPANEL_WINDOWS_LIBRARIES="$(pwd)/$out/x64-libraries/prefix" $compiler_cache "$@"
  cmake --build "$out/x64-panel" -j "$jobs"
  echo "The whole panel for 64-bit Windows: $out/x64-panel/panel.exe"
fi
echo "32-bit gauge modules for the panel host: $out/x86/modules/"
ls "$out/x86/modules/"
