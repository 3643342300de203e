#!/usr/bin/env bash
# Builds the fuzzers with clang into build-fuzz (AddressSanitizer and UBSan,
# the libraries they drive instrumented too) and runs each for the given
# number of seconds (default 10). ZENTO_FUZZ_TARGETS picks targets. Exits
# non-zero when one finds a fault; its reproducers stay in build-fuzz/artifacts.
set -euo pipefail
seconds=${1:-10}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZENTO_FUZZ_BUILD_DIR:-$root/build-fuzz}
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}
read -r -a targets <<< "${ZENTO_FUZZ_TARGETS:-packetframer placement dispatch configtable identity copydatagram shelldatagram inifiles flicker displays ftpprotocol storepair replayfiles cycle xy iec motor integ lvrt}"

# Largest input per target: the framer's reaches its 1,000,000-byte text limit;
# the configuration table is 8,220 bytes behind its look-up arguments.
max_len_of() {
  case $1 in
    packetframer) echo 1100000 ;;
    dispatch) echo 65536 ;;
    configtable) echo 8400 ;;
    storepair) echo 65536 ;;
    *) echo 4096 ;;
  esac
}

# Leak checking per target. Qt's JSON parser leaks the container that a
# duplicate key replaces ({"p":{},"p":{}}), in frames without symbols that no
# suppression can name: the launcher datagram targets run without it.
detect_leaks_of() {
  case $1 in
    copydatagram | shelldatagram) echo 0 ;;
    *) echo 1 ;;
  esac
}

# Line tables are all the debug information a fault's stack trace needs; full
# debug information makes the instrumented build slower by about a seventh.
cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -gline-tables-only -DNDEBUG" \
  -DZENTO_FUZZ=ON -DZENTO_FUZZ_ONLY=ON -DZENTO_TESTS=OFF -DZENTO_BENCH=OFF >/dev/null
mkdir -p "$build"
cmake --build "$build" --target "${targets[@]/#/fuzz_}" -- -j"${ZENTO_JOBS:-$(nproc)}" >"$build/build.log" 2>&1 || {
  tail -n 40 "$build/build.log" >&2
  echo "Building the fuzzers failed" >&2
  exit 1
}

artifacts=$build/artifacts/
mkdir -p "$artifacts"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# One fuzzer keeps one core busy: as many run at once as there are cores,
# each for its full time.
fuzz_one() {
  local target=$1 corpus=$build/corpus/$1 seeds=() long
  mkdir -p "$corpus"
  # Seed inputs kept in the tree, where a target has them.
  [ -d "$root/fuzz/corpus/$target" ] && seeds+=("$root/fuzz/corpus/$target")
  if [ "$target" = packetframer ]; then
    # Text without a packet beyond the framer's 1,000,000-byte limit, made here
    # rather than kept in the tree; the first byte asks for reads of 121 bytes.
    long=$build/seeds/packetframer
    mkdir -p "$long"
    [ -f "$long/long_text" ] || { printf '\010'; head -c 1000090 /dev/zero | tr '\0' 'x'; } >"$long/long_text"
    seeds+=("$long")
  fi
  ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=$(detect_leaks_of "$target")" "$build/bin/fuzz_$target" \
    -max_total_time="$seconds" -max_len="$(max_len_of "$target")" -print_final_stats=1 \
    -artifact_prefix="$artifacts$target-" \
    "$corpus" "${seeds[@]}" 2>"$build/fuzz_$target.log"
}
report_one() {
  local target=$1 status=$2
  if [ "$status" != 0 ]; then
    tail -n 40 "$build/fuzz_$target.log" >&2
    echo "Fuzzer $target failed; reproducers in $artifacts" >&2
    return "$status"
  fi
  echo "Fuzzed the $target target for ${seconds}s"
  grep -E '^stat::number_of_executed_units|^Done|cov: ' "$build/fuzz_$target.log" | tail -n 2 || true
}
slots=${ZENTO_FUZZ_JOBS:-$(nproc)}
declare -A running=()
status=0
for target in "${targets[@]}"; do
  while [ "${#running[@]}" -ge "$slots" ]; do
    wait -n -p done_pid "${!running[@]}" && done_status=0 || done_status=$?
    report_one "${running[$done_pid]}" "$done_status" || status=$done_status
    unset "running[$done_pid]"
  done
  [ "$status" = 0 ] || break
  fuzz_one "$target" &
  running[$!]=$target
done
for pid in "${!running[@]}"; do
  wait "$pid" && done_status=0 || done_status=$?
  report_one "${running[$pid]}" "$done_status" || status=$done_status
done
exit "$status"
