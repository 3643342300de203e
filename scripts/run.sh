#!/usr/bin/env bash
# Installs what is missing, builds, and starts Zento View the way a user does:
# through the launcher shell zentoshell, which prepares the shared instance
# counter and runs four copies of ZentoView (lying beside it) in one window.
# Without a display the shell runs on a virtual X server (xvfb-run).
#
# --simulator also runs the simulated instrument on 127.0.0.1 (command port
# 5026, data port 5027) for as long as the shell runs, so the copies have
# something to connect to without an instrument. --motor-card does the same with
# the simulated motor card in slot 8 (for the motor display). Other arguments go
# to the shell.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

simulator=0
simulator_args=()
shell_args=()
for arg in "$@"; do
  case "$arg" in
    --simulator) simulator=1 ;;
    --motor-card) simulator=1; simulator_args+=(--motor-card) ;;
    *) shell_args+=("$arg") ;;
  esac
done

"$root/scripts/install-deps.sh"
build=$("$root/scripts/build.sh" | tail -n 1)
echo "Built into $build"

shell="$build/bin/zentoshell"
if [ ! -x "$shell" ]; then
  echo "zentoshell was not built; ZentoView needs its launcher to start." >&2
  exit 1
fi
shell_command=("$shell" ${shell_args[@]+"${shell_args[@]}"})
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  shell_command=(xvfb-run -a "${shell_command[@]}")
fi

if [ "$simulator" = 0 ]; then
  exec "${shell_command[@]}"
fi

instrument="$build/bin/zento-simulator"
if [ ! -x "$instrument" ]; then
  echo "zento-simulator was not built (it is built with the tests, ZENTO_TESTS=ON)." >&2
  exit 1
fi
instrument_log="$build/zento-simulator.log"
"$instrument" --address 127.0.0.1 --command-port 5026 --data-port 5027 ${simulator_args[@]+"${simulator_args[@]}"} \
  >"$instrument_log" 2>&1 &
instrument_pid=$!
trap 'kill "$instrument_pid" 2>/dev/null || true; wait "$instrument_pid" 2>/dev/null || true' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

# It prints its address once it listens, or ends at once when a port is taken.
for _ in $(seq 50); do
  grep -q '^address=' "$instrument_log" && break
  if ! kill -0 "$instrument_pid" 2>/dev/null; then
    echo "The simulated instrument did not start:" >&2
    cat "$instrument_log" >&2
    exit 1
  fi
  sleep 0.1
done
if ! grep -q '^address=' "$instrument_log"; then
  echo "The simulated instrument did not start listening; see $instrument_log" >&2
  exit 1
fi
echo "Simulated instrument on 127.0.0.1 (command port 5026, data port 5027), log: $instrument_log"

status=0
"${shell_command[@]}" || status=$?
exit "$status"
