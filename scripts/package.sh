#!/usr/bin/env bash
# Builds the tree and makes the Debian package zento-view_<version>_amd64.deb
# in ${1:-<build>/package}; prints the package's path last.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
build=$("$root/scripts/build.sh" | tail -n 1)
out=${1:-$build/package}
mkdir -p "$out"
out=$(cd "$out" && pwd)
# The package holds the program alone; CPack strips it in a folder of its own.
(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log") || { cat "$out/cpack.log" >&2; exit 1; }
ls "$out"/zento-view_*_amd64.deb | tail -n 1
