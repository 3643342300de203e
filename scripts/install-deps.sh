#!/usr/bin/env bash
# Installs every Debian package the project needs to build, run and test.
# Idempotent: installs only what is missing and stays quiet when all is present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  # The fast linker the build picks (lld is its fallback).
  mold lld
  qtbase5-dev qtbase5-dev-tools qttools5-dev-tools qttools5-dev
  libqt5svg5-dev libqt5opengl5-dev
  libqcustomplot-dev libmuparser-dev
  libbenchmark-dev zlib1g-dev
  clang libclang-rt-14-dev
  libfontconfig-dev
  # The program's own fonts (Arial and Microsoft YaHei metrics, and DejaVu),
  # and the URW fonts most desktops carry: with them present fontconfig's own
  # choice for "Arial" differs, so a test that still depends on the machine's
  # choice fails here.
  fonts-liberation2 fonts-wqy-microhei fonts-dejavu-core fonts-urw-base35
  libx11-dev libxcb1-dev xvfb xauth x11-utils
  # The window manager the X11 tests run under, so that dialogs, menus and
  # modal panels stack as they do on a desktop.
  openbox
  # The loopback FTP server the FTP client tests run against.
  python3-pyftpdlib
  # The Debian package: its dependencies computed, its checks, and the clicks
  # that drive the unpacked program on the virtual screen.
  dpkg-dev lintian desktop-file-utils xdotool
  # pdfinfo and pdftoppm, with which the report tests read the PDF pages.
  poppler-utils
  # The desktop's secret store that keeps the user's FTP password, and the
  # D-Bus session with a GNOME keyring in which its test runs.
  qtkeychain-qt5-dev libsecret-1-0 dbus-daemon gnome-keyring
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
