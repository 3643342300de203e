#!/bin/sh
# Runs the command it is given beside a desktop's secret store of its own: a
# GNOME keyring in the D-Bus session this script was started in (under
# dbus-run-session), unlocked with ZENTO_KEYRING_UNLOCK. The keyring lives in
# the caller's HOME and goes with the session.
set -e
printf '%s' "$ZENTO_KEYRING_UNLOCK" | gnome-keyring-daemon --unlock --components=secrets >/dev/null
exec "$@"
