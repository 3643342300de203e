#!/usr/bin/env bash
# Installs what is missing, builds, and starts Zento View the way a user does:
# through the launcher shell zentoshell, which prepares the shared instance
# counter and runs four copies of ZentoView (lying beside it) in one window.
# Without a display the shell runs on a virtual X server (xvfb-run).
#
# --simulator also runs the simulated instrument on 127.0.0.1 (command port
# 5026, data port 5027) for as long as the shell runs, so the copies have
# something to connect to without an instrument. Run as root, it also serves
# the instrument's files over FTP on 127.0.0.1:21 (the port the program uses,
# which needs root): a stored run and a raw-data file in "/Save", from a
# per-user folder, with the login of the first copy. --motor-card does the same with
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
files_pid=
stop_simulators() {
  for pid in "$instrument_pid" $files_pid; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
}
trap stop_simulators EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

# Waits until the started process (pid) writes a line starting with the
# pattern into its log, or fails the script when it ends first or never does.
wait_for_line() {
  local pid=$1 log=$2 pattern=$3 what=$4
  for _ in $(seq 100); do
    grep -q "$pattern" "$log" && return 0
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "$what did not start:" >&2
      cat "$log" >&2
      exit 1
    fi
    sleep 0.1
  done
  echo "$what did not start listening; see $log" >&2
  exit 1
}

# It prints its address once it listens, or ends at once when a port is taken.
wait_for_line "$instrument_pid" "$instrument_log" '^address=' "The simulated instrument"
echo "Simulated instrument on 127.0.0.1 (command port 5026, data port 5027), log: $instrument_log"

# The instrument's files over FTP, for the explorer and the replay.
files="$build/bin/zento-instrument-files"
if [ "$(id -u)" != 0 ]; then
  echo "Not run as root: the instrument's files are not served (FTP port 21 needs root)."
elif [ ! -x "$files" ]; then
  echo "zento-instrument-files was not built (it is built with the tests, ZENTO_TESTS=ON)." >&2
  exit 1
else
  files_folder="${XDG_DATA_HOME:-$HOME/.local/share}/TessivonInfo/simulated-instrument"
  mkdir -p "$files_folder"
  files_log="$build/zento-instrument-files.log"
  "$files" --folder "$files_folder/files" --serve 127.0.0.1 --port 21 \
    --server-script "$root/tests/support/ftp_test_server.py" --log "$files_folder/ftp-commands.log" \
    >"$files_log" 2>&1 &
  files_pid=$!
  # The server prints its port once it listens, or ends at once when port 21 is taken.
  wait_for_line "$files_pid" "$files_log" '^PORT ' "The instrument's FTP server"
  echo "The instrument's files over FTP on 127.0.0.1:21 from $files_folder/files, log: $files_log"
fi

status=0
"${shell_command[@]}" || status=$?
exit "$status"
