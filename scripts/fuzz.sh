#!/usr/bin/env bash
# Builds the fuzzers (packet framer, data placement) with clang into build-fuzz
# and runs each for the given number of seconds (default 10). Exits non-zero
# when one finds a crash; its reproducers stay in build-fuzz/artifacts.
set -euo pipefail
seconds=${1:-10}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZENTO_FUZZ_BUILD_DIR:-$root/build-fuzz}
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}
targets=(packetframer placement)

cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZENTO_FUZZ=ON -DZENTO_FUZZ_ONLY=ON -DZENTO_TESTS=OFF -DZENTO_BENCH=OFF >/dev/null
mkdir -p "$build"
cmake --build "$build" --target "${targets[@]/#/fuzz_}" -- -j"${ZENTO_JOBS:-$(nproc)}" >"$build/build.log" 2>&1 || {
  tail -n 40 "$build/build.log" >&2
  echo "Building the fuzzers failed" >&2
  exit 1
}

artifacts=$build/artifacts/
mkdir -p "$artifacts"
for target in "${targets[@]}"; do
  corpus=$build/corpus/$target
  mkdir -p "$corpus"
  seeds=()
  # Seed inputs kept in the tree, where a target has them.
  [ "$target" = packetframer ] && seeds+=("$root/fuzz/plugins/corpus")
  echo "Fuzzing the $target target for ${seconds}s"
  "$build/bin/fuzz_$target" \
    -max_total_time="$seconds" -max_len=16384 -print_final_stats=1 \
    -artifact_prefix="$artifacts$target-" \
    "$corpus" "${seeds[@]}" 2>"$build/fuzz_$target.log" || {
    status=$?
    tail -n 40 "$build/fuzz_$target.log" >&2
    echo "Fuzzer $target failed; reproducers in $artifacts" >&2
    exit $status
  }
  grep -E '^stat::number_of_executed_units|^Done' "$build/fuzz_$target.log" || true
done
