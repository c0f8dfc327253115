#!/bin/sh
# The panel as `cmake --install` leaves it in a fresh prefix, run with no
# environment variables: it names its installed modules' folder and no
# folder that is not there, runs a
# script on an installed module, and copies its FlightGear protocol files
# into a FlightGear data folder from $FG_ROOT or the one given, and refuses a
# folder that is not one. usage: installed_panel.sh CMAKE BUILD SOURCE
set -eu
cmake="$1" build="$2" source="$3"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/prefix"
fail() { echo "FAILED: $*"; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" >/dev/null
panel="$prefix/bin/panel"
cd "$scratch"

version=$(env -i "$panel" --version)
modules=$(dirname "$(find "$prefix" -name fartelo.so)")
echo "$version" | grep -qx "  $modules" || fail "--version does not name $modules: $version"
case "$version" in *"no such folder"*) fail "--version names a folder that is not there: $version" ;; esac

printf 'load fartelo\nset 0x3d 150\nframe\nexpect 2 value 150\n' | env -i "$panel" script - >/dev/null ||
  fail "the installed panel does not run a script on its installed module"

mkdir -p fg/Protocol other/Protocol not-flightgear
env -i FG_ROOT="$scratch/fg" "$panel" feeds flightgear --install-protocols >/dev/null
env -i FG_ROOT="$scratch/fg" "$panel" feeds flightgear --install-protocols "$scratch/other" >/dev/null
for file in glider-panel-out.xml glider-panel-in.xml; do
  cmp -s "$source/feeds/flightgear/$file" "fg/Protocol/$file" || fail "$file not installed from \$FG_ROOT"
  cmp -s "$source/feeds/flightgear/$file" "other/Protocol/$file" || fail "$file not installed into the folder given"
done
if errors=$(env -i "$panel" feeds flightgear --install-protocols "$scratch/not-flightgear" 2>&1); then
  fail "a folder without Protocol/ taken as FlightGear's"
fi
echo "$errors" | grep -q "not-flightgear: not FlightGear's data folder" || fail "unclear refusal: $errors"
[ -z "$(ls not-flightgear)" ] || fail "files written into a folder that is not FlightGear's"
echo "installed panel: modules, script, protocol files as expected"
