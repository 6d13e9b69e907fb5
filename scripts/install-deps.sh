#!/usr/bin/env bash
# Installs the Debian packages one use of this tree needs, only those missing.
# Usage: scripts/install-deps.sh LIST...   with LIST one of run, test, measure, bench, deb, systems
#   run: build and play the game; test: build and run every suite; measure: the measuring
#   programs in bench/measure; bench: the benchmarks; deb: build the Debian package; systems: build
#   the other Debian releases the suite also runs in (scripts/fresh-system.sh).
set -euo pipefail

# Building the game and playing it. No sound server: the game plays through whatever the desktop
# runs, or silently.
run=(
  cmake make g++ pkg-config
  libsdl2-dev libfreetype-dev libharfbuzz-dev libfontconfig-dev libpng-dev libx11-dev libxrandr-dev
  libwayland-dev wayland-protocols
  fonts-ipafont-gothic
)
# The suites: GoogleTest, and the desktops the real game is tested on, each with its own servers.
test=(
  libgtest-dev libgmock-dev googletest
  libxfixes-dev xvfb xdotool imagemagick x11-utils x11-xserver-utils desktop-file-utils appstream
  xserver-xorg-core xserver-xorg-video-dummy
  openbox wmctrl
  weston
  # sway headless, read by grim, its tree by jq; the cursor theme its pointer and the game's hand come from
  sway grim jq adwaita-icon-theme libxcursor-dev
  pulseaudio pulseaudio-utils
  pipewire pipewire-bin pipewire-pulse wireplumber dbus alsa-utils
  # faces with what the window face lacks: Persian digits, simplified Chinese
  fonts-dejavu-core fonts-wqy-microhei
  # the measuring programs click through XTest, so they can date the release
  libxtst-dev
  # the kwin tests click through its fake-input protocol
  plasma-wayland-protocols
  # mutter is driven over D-Bus through GIO
  libglib2.0-dev
)
# The desktops' own compositors run where they are current; elsewhere their tests skip, saying so.
# Debian testing has no release number yet.
release=$(. /etc/os-release && echo "${VERSION_ID:-}")
# From Debian 13 on, GNOME's compositor, headless, its screen cast through PipeWire to GStreamer:
# about 14 MB more to fetch (18 on testing). Debian 12's mutter would bring WebKitGTK with it (57 MB).
if [[ -z $release || $release -ge 13 ]]; then
  test+=(mutter xwayland gstreamer1.0-pipewire gstreamer1.0-tools)
fi
# KDE's compositor where SDL2 is sdl2-compat on SDL3, which takes Wayland on it (Debian testing and
# later): some 200 packages of Qt 6 and KDE Frameworks that no other test needs.
if [[ -z $release ]]; then
  test+=(kwin-wayland)
fi
# The measuring programs: system-call tracing, and the peer the game is measured against.
measure=(
  linux-perf sgt-puzzles
)
bench=(libbenchmark-dev)
deb=(build-essential debhelper dpkg-dev lintian)
systems=(debootstrap)

(($#)) || set -- run
packages=()
for list in "$@"; do
  case $list in
    run | test | measure | bench | deb | systems) ;;
    *) echo "quadrillo: install-deps.sh: no list named '$list' (run, test, measure, bench, deb, systems)" >&2; exit 2 ;;
  esac
  declare -n chosen=$list
  packages+=("${chosen[@]}")
done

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
