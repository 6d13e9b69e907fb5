#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, only those missing.
set -euo pipefail

packages=(
  cmake make g++ pkg-config
  libsdl2-dev libfreetype-dev libharfbuzz-dev libfontconfig-dev libpng-dev
  fonts-ipafont-gothic
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libx11-dev xvfb xdotool imagemagick x11-utils desktop-file-utils appstream
  debhelper dpkg-dev lintian
  openbox wmctrl libxfixes-dev x11-xserver-utils
  weston libegl1 libegl-mesa0 libgl1-mesa-dri
  pulseaudio pulseaudio-utils
  # the sound stacks the tests start: PipeWire as GNOME runs it, on a session bus of its own
  pipewire pipewire-bin wireplumber pipewire-pulse dbus
  # bench/measure: clicks whose release the measuring programs date
  libxtst-dev
  # scripts/measure-window.sh: perf trace, and the peer it measures the game against
  linux-perf sgt-puzzles
  # scripts/trace-click.sh
  python3
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  if [[ $(id -u) -ne 0 ]]; then sudo=sudo; else sudo=; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
