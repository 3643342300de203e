#!/usr/bin/env bash
# Installs what is missing, builds, and starts Zento View the way a user does:
# through the launcher shell zentoshell, which prepares the shared instance
# counter and runs four copies of ZentoView (lying beside it) in one window.
# Without a display the shell runs on a virtual X server (xvfb-run).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
build=$("$root/scripts/build.sh" | tail -n 1)
echo "Built into $build"

shell="$build/bin/zentoshell"
if [ ! -x "$shell" ]; then
  echo "zentoshell was not built; ZentoView needs its launcher to start." >&2
  exit 1
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a "$shell" "$@"
fi
exec "$shell" "$@"
