#!/bin/sh
# Builds everything and runs every test. BUILD_DIR picks the build folder
# (default build); extra arguments go to CMake's configure step.
set -eu
cd "$(dirname "$0")/.."
scripts/install-dependencies.sh
build="${BUILD_DIR:-build}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
