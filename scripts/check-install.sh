#!/bin/sh
# CI's check that the panel installs like any Linux program, from a built
# build folder (BUILD_DIR, default build):
#  1. `cmake --install` into a fresh prefix; with the build folder moved away,
#     the installed panel flies from a folder outside the source tree.
#  2. The Debian package (scripts/package-debian.sh, lintian without errors)
#     installed with dpkg; the installed panel flies and runs a script on an
#     installed module with no environment variables set; `man panel`
#     renders; `dpkg -r` removes it and leaves nothing of it behind.
# The second part installs into the system: it needs root (CI runs as root).
set -eu
cd "$(dirname "$0")/.."
. scripts/compiler-cache.sh
build="${BUILD_DIR:-build}"
scratch=$(mktemp -d)
moved="$build.moved-away-for-install-check"
installed=""
cleanup() {
  if [ -d "$moved" ]; then mv "$moved" "$build"; fi
  if [ -n "$installed" ]; then dpkg -r glider-panel >/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# A flight with the panel at $1, its progress shown only when it fails.
fly() {
  (cd "$scratch" && env -i "$1" fly --out "$2" >"$scratch/fly.log" 2>&1) || { cat "$scratch/fly.log" >&2; exit 1; }
  test -s "$2/trace.csv"
}

# The airspeed needle at 150 kt, from the module installed beside the panel.
script="load fartelo
set 0x3d 150
frame
expect 2 value 150
"

echo "check-install: cmake --install into $scratch/prefix" >&2
cmake --build "$build" -j "$(nproc)" --target panel documents >&2
cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
mv "$build" "$moved"
fly "$scratch/prefix/bin/panel" "$scratch/prefix-flight"
printf '%s' "$script" | (cd "$scratch" && env -i "$scratch/prefix/bin/panel" script -) >/dev/null
mv "$moved" "$build"
echo "check-install: the panel installed with cmake flies without its build folder" >&2

deb=$(scripts/package-debian.sh)
echo "check-install: dpkg -i $deb" >&2
installed=yes
dpkg -i "$deb" >/dev/null
files=$(dpkg -L glider-panel)
fly /usr/bin/panel "$scratch/package-flight"
printf '%s' "$script" | (cd "$scratch" && env -i /usr/bin/panel script -) >/dev/null
MANWIDTH=80 man -P cat panel 2>/dev/null | grep -q "glider panel"
dpkg -r glider-panel >/dev/null
installed=""
left=""
for file in $files; do
  case "$file" in
    /usr/bin/*|/usr/lib/*|/usr/share/*) [ -e "$file" ] && [ ! -d "$file" ] && left="$left $file" ;;
  esac
  case "$file" in
    */glider-panel) [ -d "$file" ] && left="$left $file" ;;
  esac
done
if [ -n "$left" ]; then
  echo "check-install: dpkg -r left behind:$left" >&2
  exit 1
fi
echo "check-install: the package installs, flies, has its man page and removes cleanly" >&2
