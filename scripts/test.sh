#!/bin/sh
# Builds everything and runs every test. BUILD_DIR picks the build folder
# (default build); extra arguments go to CMake's configure step.
set -eu
cd "$(dirname "$0")/.."
scripts/install-dependencies.sh
. scripts/compiler-cache.sh
build="${BUILD_DIR:-build}"
# shellcheck disable=SC2086  # $compiler_cache is several options
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo $compiler_cache "$@"
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
