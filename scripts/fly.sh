#!/bin/sh
# Builds the panel and flies the built-in glider flight; the pictures, trace
# and plot land in the folder it names at the end.
set -eu
cd "$(dirname "$0")/.."
scripts/install-dependencies.sh
. scripts/compiler-cache.sh
# shellcheck disable=SC2086  # $compiler_cache is several options
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo $compiler_cache
cmake --build build -j "$(nproc)"
build/panel fly "$@"
