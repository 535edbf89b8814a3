#!/usr/bin/env bash
# build.sh DIR [cmake options...]: configures and builds the project into DIR. A new folder is configured
# (RelWithDebInfo unless the options say otherwise); an existing one is configured again only when options
# are given, which then change its cache (the rest of its settings stay as they were).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=$1; shift
# Compiler cache hits across build folders and clones: paths are hashed relative to the source tree.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$top} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
elif [ $# -gt 0 ]; then
  cmake -S "$top" -B "$dir" "$@" >/dev/null
fi
cmake --build "$dir" -j "$(nproc)"
