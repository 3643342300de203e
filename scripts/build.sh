#!/usr/bin/env bash
# Configures and builds the tree into ${ZENTO_BUILD_DIR:-build}.
# ZENTO_SANITIZE=1 builds with AddressSanitizer and UBSan into build-asan.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sanitize=${ZENTO_SANITIZE:-0}
if [ "$sanitize" = 1 ]; then
  build=${ZENTO_BUILD_DIR:-$root/build-asan}
else
  build=${ZENTO_BUILD_DIR:-$root/build}
fi
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}
# Paths relative to the checkout, so that another checkout of the tree (a
# second work tree, a fresh clone) hits the same cache entries.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=${ZENTO_BUILD_TYPE:-RelWithDebInfo} \
  -DZENTO_SANITIZE=$([ "$sanitize" = 1 ] && echo ON || echo OFF) >/dev/null
cmake --build "$build" -- -j"${ZENTO_JOBS:-$(nproc)}"
echo "$build"
