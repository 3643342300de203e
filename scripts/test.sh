#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"

# Wall time of each step, printed at the end so a CI log shows where the time goes.
build_seconds=-1 suite_seconds=-1 fuzz_seconds=-1
print_step_times() {
  local step seconds
  echo "test.sh: wall time per step:"
  for step in build suite fuzz; do
    seconds=${step}_seconds
    seconds=${!seconds}
    if [ "$seconds" -ge 0 ]; then
      printf '  %-6s %4d s (%d min %02d s)\n' "$step" "$seconds" $((seconds / 60)) $((seconds % 60))
    else
      printf '  %-6s not run\n' "$step"
    fi
  done
}

x11_pids=() xvfb_dir=""
started=$(date +%s)
build=$("$root/scripts/build.sh" | tail -n 1)
build_seconds=$(($(date +%s) - started))

# Tests that need real X11 windows get virtual displays of their own, even
# when DISPLAY names one, each with a window manager: without one no window is
# stacked, raised or given a transient parent's place, and a dialog hidden
# behind its window would go unseen. CTest hands each X11 test one display for
# its whole run (resource "x11", ids d<number>), so X11 tests never share a
# screen but several run at once. Such a test then fails if it finds no
# display. ZENTO_NO_X11=1 opts out: the X11 tests then skip.
displays=${ZENTO_X11_DISPLAY_COUNT:-3}
resource_spec=()
if [ "${ZENTO_NO_X11:-0}" != 1 ]; then
  if ! command -v Xvfb >/dev/null; then
    echo "test.sh: Xvfb is missing; install xvfb, or set ZENTO_NO_X11=1 to skip the X11 tests" >&2
    exit 1
  fi
  xvfb_dir=$(mktemp -d)
  x11_pids=()
  trap 'kill "${x11_pids[@]}" 2>/dev/null || true; rm -rf "$xvfb_dir"' EXIT
  ids=()
  for slot in $(seq 1 "$displays"); do
    mkfifo "$xvfb_dir/display$slot"
    # -noreset: by default the server resets whenever its last client leaves,
    # and refuses connections meanwhile; a test that checks the display and
    # then connects could meet the reset. The server reports its number once
    # it is ready.
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$xvfb_dir/display$slot" \
      >"$xvfb_dir/xvfb$slot.log" 2>&1 &
    xvfb_pid=$!
    x11_pids+=("$xvfb_pid")
    number=""
    read -r -t 30 number <"$xvfb_dir/display$slot" || true
    if [ -z "$number" ] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
      echo "test.sh: the virtual X server (Xvfb) did not start:" >&2
      cat "$xvfb_dir/xvfb$slot.log" >&2
      echo "test.sh: set ZENTO_NO_X11=1 to run without the X11 tests" >&2
      exit 1
    fi
    # The window manager owns the root's check window once ready.
    DISPLAY=":$number" openbox --sm-disable >"$xvfb_dir/openbox$slot.log" 2>&1 &
    x11_pids+=("$!")
    for _ in $(seq 1 100); do
      DISPLAY=":$number" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
      sleep 0.1
    done
    if ! DISPLAY=":$number" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
      echo "test.sh: the window manager (openbox) did not start:" >&2
      cat "$xvfb_dir/openbox$slot.log" >&2
      exit 1
    fi
    ids+=("{\"id\": \"d$number\", \"slots\": 1}")
    [ "$slot" = 1 ] && first_display=":$number"
  done
  (IFS=,; printf '{"version": {"major": 1, "minor": 0}, "local": [{"x11": [%s]}]}\n' "${ids[*]}") \
    >"$xvfb_dir/resources.json"
  resource_spec=(--resource-spec-file "$xvfb_dir/resources.json")
  export ZENTO_X11_DISPLAY=$first_display ZENTO_X11_REQUIRED=1
else
  unset ZENTO_X11_DISPLAY ZENTO_X11_REQUIRED
fi

status=0
started=$(date +%s)
# A test that fails is run once more before the run counts it failed; its
# first failure stays in the log above the second run, so a test that fails
# only now and then is still seen. Most tests spend most of their time waiting
# on the simulated instrument's frames and on their own windows: one test per
# core keeps the cores busy little more than a third of the time, so three run
# per core. The costliest start first (see zento_add_qtest).
jobs=${ZENTO_TEST_JOBS:-$(($(nproc) * 3))}
ctest --test-dir "$build" --output-on-failure -j"$jobs" --repeat until-pass:2 "${resource_spec[@]}" || status=$?
suite_seconds=$(($(date +%s) - started))

# A failing test's own output can be long enough to be cut where it is shown:
# its failed checks, with their places, come once more at the very end.
if [ "$status" != 0 ] && [ -f "$build/Testing/Temporary/LastTest.log" ]; then
  echo "test.sh: the failed checks:"
  grep -A 2 -E '^(FAIL!|XPASS) ' "$build/Testing/Temporary/LastTest.log" | cut -c 1-400 || true
  # A test that crashed: the frames of the thread that took the signal, as
  # the debugger listed them, and the top of every other thread.
  awk '
    /^\*+ Start testing of / { testName = $0 }
    /^=== Received signal at function time/ { inTrace = 1; print testName; print; next }
    /^=== End of stack trace ===/ { if (inTrace) { flush(); print } inTrace = 0; next }
    !inTrace { next }
    /^Thread [0-9]+ / { flush(); header = $0; sub(/:$/, "", header); frames = ""; crashed = 0; next }
    /^#[0-9]+ / { line = substr($0, 1, 240); frames = frames "\n  " line
                  if (line ~ /signal handler called/) crashed = 1 }
    function flush() {
      if (header == "") return
      if (crashed) print header " (took the signal):" frames
      else { split(frames, top, "\n"); print header ":" "\n" top[2] "\n" top[3] "\n" top[4] }
      header = ""
    }
  ' "$build/Testing/Temporary/LastTest.log" | head -n 400 || true
fi

# Every fuzzer, for a bounded few seconds each, when clang is present. (Built
# beside the suite, the fuzzers slowed it by about as much as they gained, and
# tests that hold the program's speed to a figure failed.)
if [ "$status" = 0 ] && [ -x "$root/scripts/fuzz.sh" ] && command -v clang++ >/dev/null && [ "${ZENTO_SKIP_FUZZ:-0}" != 1 ]; then
  started=$(date +%s)
  "$root/scripts/fuzz.sh" "${ZENTO_FUZZ_SECONDS:-6}" || status=$?
  fuzz_seconds=$(($(date +%s) - started))
fi
print_step_times
exit $status
