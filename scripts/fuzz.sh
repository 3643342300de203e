#!/usr/bin/env bash
# Builds the packet framer's fuzzer with clang into build-fuzz and runs it for
# the given number of seconds (default 10). Exits non-zero when it finds a crash.
set -euo pipefail
seconds=${1:-10}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZENTO_FUZZ_BUILD_DIR:-$root/build-fuzz}
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}

cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZENTO_FUZZ=ON -DZENTO_FUZZ_ONLY=ON -DZENTO_TESTS=OFF -DZENTO_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz_packetframer -- -j"${ZENTO_JOBS:-$(nproc)}" >/dev/null

corpus=$build/corpus/packetframer
artifacts=$build/artifacts/
mkdir -p "$corpus" "$artifacts"
echo "Fuzzing the packet framer for ${seconds}s"
"$build/bin/fuzz_packetframer" \
  -max_total_time="$seconds" -max_len=16384 -print_final_stats=1 \
  -artifact_prefix="$artifacts" \
  "$corpus" "$root/fuzz/plugins/corpus" 2>"$build/fuzz.log" || {
  status=$?
  tail -n 40 "$build/fuzz.log" >&2
  echo "Fuzzer failed; reproducers in $artifacts" >&2
  exit $status
}
grep -E '^stat::number_of_executed_units|^Done' "$build/fuzz.log" || true
