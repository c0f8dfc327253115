#!/bin/sh
# Cross-builds the libraries of the full 64-bit Windows panel from Debian's
# own source packages: libpng, FreeType, Pixman, Cairo (its win32 and FreeType
# font backends, no fontconfig) and SDL2 (its Windows video and sound), all
# static, into build-windows/x64-libraries/prefix. zlib is Debian's MinGW
# build (libz-mingw-w64-dev). The sources come with `apt-get source` through
# an apt configuration of this script's own, in the same folder: its deb-src
# entries are the machine's own apt sources with the type changed, its state
# and cache lie beside it, so the system's apt state is left alone. The
# prefix is built once and reused while the packages' versions and this
# script stay the same (prefix/versions); every compile goes through ccache,
# so a fresh clone rebuilds quickly. JOBS sets the parallel compiles.
set -eu
cd "$(dirname "$0")/.."
. scripts/compiler-cache.sh
triplet=x86_64-w64-mingw32
out="$(pwd)/build-windows/x64-libraries"
prefix="$out/prefix"
apt_dir="$out/apt"
jobs="${JOBS:-$(nproc)}"
source_packages="libpng1.6 freetype pixman cairo libsdl2"
mingw_root=/usr/$triplet
zlib_options="-DZLIB_LIBRARY=$mingw_root/lib/libz.a -DZLIB_INCLUDE_DIR=$mingw_root/include"

# --- apt, on its own state ---------------------------------------------------
rm -rf "$apt_dir/etc"
mkdir -p "$apt_dir/etc/sources.list.d" "$apt_dir/etc/apt.conf.d" "$apt_dir/etc/preferences.d" \
  "$apt_dir/state/lists/partial" "$apt_dir/cache/archives/partial"
cat >"$apt_dir/apt.conf" <<EOF
Dir::Etc "$apt_dir/etc";
Dir::Etc::TrustedParts "/etc/apt/trusted.gpg.d";
Dir::Etc::Trusted "/etc/apt/trusted.gpg";
Dir::State "$apt_dir/state";
Dir::State::status "/dev/null";
Dir::Cache "$apt_dir/cache";
EOF
# The same archives as the machine's binary packages, as source entries.
found_sources=no
for list in /etc/apt/sources.list.d/*.sources; do
  [ -f "$list" ] || continue
  sed 's/^Types:.*$/Types: deb-src/' "$list" >"$apt_dir/etc/sources.list.d/$(basename "$list")"
  found_sources=yes
done
for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$list" ] || continue
  sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$list" >"$apt_dir/etc/sources.list.d/$(basename "$list" .list).list"
  grep -q . "$apt_dir/etc/sources.list.d/$(basename "$list" .list).list" && found_sources=yes
done
if [ $found_sources = no ]; then
  echo "$0: no apt sources in /etc/apt to take the source packages from" >&2
  exit 1
fi
# As root, apt would hand the downloads to its user _apt, who cannot write here.
[ "$(id -u)" -ne 0 ] || echo 'APT::Sandbox::User "root";' >>"$apt_dir/apt.conf"
apt() { APT_CONFIG="$apt_dir/apt.conf" "$@"; }
# Runs a build step with its output in the library's log, shown when it fails.
logged() {
  log="$out/build/$1.log"
  shift
  "$@" >>"$log" 2>&1 || { tail -n 40 "$log" >&2; echo "$0: failed, see $log" >&2; exit 1; }
}

# What would be built: the source packages' versions, and this script.
wanted="$(
  apt apt-get update -qq >&2 && apt apt-get source --print-uris $source_packages | sed -n "s/^'[^']*' \([^ ]*\.dsc\) .*/\1/p"
  sha256sum "$0" | cut -d' ' -f1
)" || wanted=""
if [ -z "$wanted" ] || [ "$(printf '%s\n' "$wanted" | grep -c '\.dsc$')" -ne 5 ]; then
  if [ -f "$prefix/versions" ]; then
    echo "$0: the source packages cannot be looked up; the libraries built before serve:" >&2
    cat "$prefix/versions" >&2
    exit 0
  fi
  echo "$0: the source packages $source_packages cannot be fetched" >&2
  exit 1
fi
if [ -f "$prefix/versions" ] && [ "$(cat "$prefix/versions")" = "$wanted" ]; then
  echo "Windows libraries up to date in $prefix"
  exit 0
fi

# --- the sources ---------------------------------------------------------------
rm -rf "$out/sources" "$out/build" "$prefix"
mkdir -p "$out/sources" "$out/build" "$prefix"
(cd "$out/sources" && apt apt-get source -qq $source_packages >/dev/null)
source_of() { find "$out/sources" -mindepth 1 -maxdepth 1 -type d -name "$1-*" | head -n 1; }

# CMake's view of the target: the project's toolchain, and the prefix searched too.
cat >"$out/toolchain.cmake" <<EOF
include($(pwd)/cmake/toolchains/mingw-w64-x86_64.cmake)
list(APPEND CMAKE_FIND_ROOT_PATH "$prefix")
EOF
cmake_library() {
  name=$1
  shift
  # shellcheck disable=SC2086  # $compiler_cache is several options
  logged "$name" cmake -S "$(source_of "$name")" -B "$out/build/$name" -G Ninja --no-warn-unused-cli \
    -DCMAKE_TOOLCHAIN_FILE="$out/toolchain.cmake" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF $compiler_cache "$@"
  logged "$name" cmake --build "$out/build/$name" -j "$jobs"
  logged "$name" cmake --install "$out/build/$name"
}
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig:$mingw_root/lib/pkgconfig"
export PKG_CONFIG_SYSROOT_DIR=
export PKG_CONFIG_PATH=

echo "libpng" >&2
# shellcheck disable=SC2086
cmake_library libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF $zlib_options

echo "FreeType" >&2
# shellcheck disable=SC2086
cmake_library freetype -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON $zlib_options

echo "Pixman" >&2
cat >"$out/meson-cross.ini" <<EOF
[binaries]
c = ['ccache', '$triplet-gcc-posix']
ar = '$triplet-ar'
strip = '$triplet-strip'
windres = '$triplet-windres'
pkg-config = 'pkg-config'

[host_machine]
system = 'windows'
cpu_family = 'x86_64'
cpu = 'x86_64'
endian = 'little'
EOF
logged pixman meson setup "$out/build/pixman" "$(source_of pixman)" --cross-file "$out/meson-cross.ini" --prefix "$prefix" \
  --libdir lib --buildtype release -Ddefault_library=static -Dtests=disabled -Dgtk=disabled \
  -Dlibpng=disabled -Dopenmp=disabled
logged pixman ninja -C "$out/build/pixman" -j "$jobs" install

echo "Cairo" >&2
cairo_source="$(source_of cairo)"
# The released configure and Makefile.in serve: Debian's patches to the
# Makefile.am files are about its own shared library and tools, so the
# autotools are not run again (the dates keep make from trying).
find "$cairo_source" -type f -exec touch -t 200001010000 {} +
touch -t 200001020000 "$cairo_source/aclocal.m4"
find "$cairo_source" -name Makefile.in -exec touch -t 200001030000 {} +
touch -t 200001040000 "$cairo_source/configure" "$cairo_source/config.h.in"
mkdir -p "$out/build/cairo"
(
  cd "$out/build/cairo"
  # Static: the library starts its locks itself instead of in a DllMain.
  "$cairo_source/configure" --host=$triplet --prefix="$prefix" --enable-static --disable-shared \
    CC="ccache $triplet-gcc-posix" CFLAGS="-O2 -DCAIRO_WIN32_STATIC_BUILD" \
    CPPFLAGS="-I$mingw_root/include" LDFLAGS="-L$mingw_root/lib" \
    --enable-win32 --enable-win32-font --enable-ft --disable-fc --enable-png \
    --disable-xlib --disable-xcb --disable-xlib-xrender --disable-gobject --disable-trace \
    --disable-interpreter --disable-symbol-lookup --disable-gtk-doc --disable-valgrind
  make -C src -j "$jobs"
  make -C src install
  # Cairo's own flags fortify its copies: MinGW's checks are in libssp.
  sed -i 's/^Libs.private:.*/& -lssp/' "$prefix/lib/pkgconfig/cairo.pc"
) >"$out/build/cairo.log" 2>&1 || { tail -n 40 "$out/build/cairo.log" >&2; echo "$0: failed, see $out/build/cairo.log" >&2; exit 1; }

echo "SDL2" >&2
cmake_library libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF

printf '%s\n' "$wanted" >"$prefix/versions"
rm -rf "$out/sources"
echo "Windows libraries built in $prefix:"
cat "$prefix/versions"
