#!/bin/sh
# Builds the panel and flies the built-in glider flight; the pictures, trace
# and plot land in the folder it names at the end.
set -eu
cd "$(dirname "$0")/.."
scripts/install-dependencies.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
build/panel fly "$@"
