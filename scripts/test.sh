#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
build=$("$root/scripts/build.sh" | tail -n 1)

# Tests that need real X11 windows find a virtual display here.
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
  display=:$(( 90 + RANDOM % 400 ))
  Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  trap 'kill $xvfb_pid 2>/dev/null || true' EXIT
  export ZENTO_X11_DISPLAY=$display
fi

status=0
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" || status=$?

# The packet framer's fuzzer, for a bounded few seconds, when clang is present.
if [ "$status" = 0 ] && [ -x "$root/scripts/fuzz.sh" ] && command -v clang++ >/dev/null && [ "${ZENTO_SKIP_FUZZ:-0}" != 1 ]; then
  "$root/scripts/fuzz.sh" "${ZENTO_FUZZ_SECONDS:-10}" || status=$?
fi
exit $status
