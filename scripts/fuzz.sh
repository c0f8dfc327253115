#!/bin/sh
# Builds the libFuzzer targets (clang, with AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz/ and runs each for SECONDS
# (default 60) on its seeds in fuzz/corpus/NAME with its dictionary
# fuzz/NAME.dict, one after the other, niced. Exits 1 when a target found
# something: the input that did it is kept in build-fuzz/fuzz/findings/NAME/.
#
#   scripts/fuzz.sh                        every target for a minute
#   scripts/fuzz.sh 3600 module_file       one target for an hour (a long run)
#
# The corpus each run grows is kept in build-fuzz/fuzz/corpus/NAME and used
# again by the next run. FUZZ_BUILD_DIR picks another build folder.
set -eu
cd "$(dirname "$0")/.."
seconds="${1:-60}"
[ $# -gt 0 ] && shift
build="${FUZZ_BUILD_DIR:-build-fuzz}"

scripts/install-dependencies.sh
. scripts/compiler-cache.sh
# shellcheck disable=SC2086  # $compiler_cache is several options
CC=clang CXX=clang++ cmake -S . -B "$build" -DPANEL_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo $compiler_cache
cmake --build "$build" -j "$(nproc)" --target fuzzers

if [ $# -gt 0 ]; then
  targets="$*"
else
  targets=$(cd fuzz && ls ./*_fuzzer.cpp | sed 's|^\./||; s|_fuzzer\.cpp$||')
fi

found=""
for target in $targets; do
  corpus="$build/fuzz/corpus/$target"
  findings="$build/fuzz/findings/$target"
  log="$build/fuzz/$target.log"
  mkdir -p "$corpus" "$findings"
  echo "fuzz: $target for ${seconds}s" >&2
  if nice "$build/fuzz/${target}_fuzzer" \
       -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -dict="fuzz/$target.dict" -artifact_prefix="$findings/" "$corpus" "fuzz/corpus/$target" >"$log" 2>&1; then
    grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb|^stat::new_units_added" "$log" | tr '\n' ' ' >&2
    echo >&2
  else
    found="$found $target"
    grep -A 30 -E "^==[0-9]+==ERROR|runtime error|deadly signal|Test unit written" "$log" | head -60 >&2
  fi
done
if [ -n "$found" ]; then
  echo "fuzz: findings in:$found (inputs in $build/fuzz/findings/, logs in $build/fuzz/*.log)" >&2
  exit 1
fi
echo "fuzz: nothing found" >&2
