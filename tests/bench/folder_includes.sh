#!/bin/sh
# The bench's folders show which way its parts depend on each other: sources
# report, the loop runs the frames, outputs take them. So nothing in
# bench/outputs/ or bench/loop/ includes a source, the loop includes no
# output, and no source folder includes another. Prints each include that
# breaks a rule as FILE:LINE and exits 1; 0 when there is none.
# usage: folder_includes.sh ROOT (the folder that holds bench/)
set -u
root="$1"
if [ ! -d "$root/bench" ]; then
  echo "folder_includes.sh: no bench/ folder in $root" >&2
  exit 2
fi
cd "$root" || exit 2
found=0

# rule FOLDER PATTERN WHAT: the includes under FOLDER that match PATTERN break a rule.
rule() {
  [ -d "$1" ] || return 0
  hits=$(grep -rnE --include='*.h' --include='*.cpp' "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]$2" "$1")
  if [ -n "$hits" ]; then
    printf '%s\n' "$hits" | sed "s#\$#   ($3)#"
    found=1
  fi
}

rule bench/outputs 'bench/sources/' 'an output includes a source'
rule bench/loop 'bench/sources/' 'the loop includes a source'
rule bench/loop 'bench/outputs/' 'the loop includes an output'
for source in bench/sources/*/; do
  [ -d "$source" ] || continue
  name=$(basename "$source")
  others=$(ls -d bench/sources/*/ | sed 's#bench/sources/##; s#/$##' | grep -vx "$name" | paste -sd '|' -)
  [ -n "$others" ] && rule "bench/sources/$name" "bench/sources/($others)/" "a source includes another source"
done
exit $found
