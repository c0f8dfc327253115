# Sourced by the build scripts, from the repository's root: every compile
# goes through ccache (Debian's, from install-dependencies.sh) with the paths
# taken relative to the repository, so that a fresh clone elsewhere on the
# machine reuses what an earlier build compiled. The cache lies where ccache
# keeps it by default. $compiler_cache holds CMake's options for it.
# shellcheck shell=sh
CCACHE_BASEDIR="$(pwd)"
CCACHE_NOHASHDIR=true
export CCACHE_BASEDIR CCACHE_NOHASHDIR
# shellcheck disable=SC2034  # read by the scripts that source this one
compiler_cache="-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
