#!/usr/bin/env bash
# Runs `make run` and `make test` with stand-ins for apt-get, dpkg-query, sudo and cmake that log
# what they are asked and, for cmake, stop the make: a player's machine is asked for the game's
# build only, never for a test tool or a sound server; the tests' machine for the test tools.
# Usage: install_lists_test.sh <source folder>
set -euo pipefail

source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"

# Nothing is installed; every call is logged, one line each, in its own file.
stand_in() {
  printf '#!/usr/bin/env bash\necho "$*" >> "%s/%s.log"\nexit %s\n' "$work" "$1" "$2" > "$work/bin/$1"
  chmod +x "$work/bin/$1"
}
stand_in apt-get 0
stand_in dpkg-query 1
stand_in cmake 1
printf '#!/usr/bin/env bash\nexec "$@"\n' > "$work/bin/sudo"
chmod +x "$work/bin/sudo"

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The packages `make <target>` asks apt-get to install, one a line.
asked_by() {
  rm -f "$work"/*.log
  PATH="$work/bin:$PATH" make --no-print-directory -C "$source_dir" "$1" > "$work/make.out" 2>&1 || true
  [[ -f $work/cmake.log ]] || { cat "$work/make.out"; fail "make $1 did not reach cmake"; }
  grep -h '^install ' "$work/apt-get.log" 2> /dev/null | tr ' ' '\n' | grep -v '^-' | grep -v '^install$' || true
}

test_tools=(xvfb xdotool imagemagick openbox wmctrl weston linux-perf sgt-puzzles lintian debhelper
  googletest libgtest-dev libgmock-dev xserver-xorg-video-dummy)
sound_servers=(pulseaudio pipewire pipewire-pulse pipewire-bin wireplumber)

run_packages=$(asked_by run)
echo "make run asks for:" $run_packages
for package in libsdl2-dev fonts-ipafont-gothic cmake; do
  grep -qx -- "$package" <<< "$run_packages" || fail "make run does not install $package"
done
for package in "${test_tools[@]}" "${sound_servers[@]}" libbenchmark-dev; do
  grep -qx -- "$package" <<< "$run_packages" && fail "make run installs $package"
done
grep -q -- '-DBUILD_TESTING=OFF' "$work/cmake.log" || fail "make run configures the tests: $(cat "$work/cmake.log")"

test_packages=$(asked_by test)
echo "make test asks for:" $test_packages
for package in "${test_tools[@]}" pulseaudio libsdl2-dev; do
  grep -qx -- "$package" <<< "$test_packages" || fail "make test does not install $package"
done

# GNOME's compositor and its screen cast come with the tests from Debian 13 on; on Debian 12, where
# mutter would bring WebKitGTK, not at all; with the game never.
gnome_tools=(mutter xwayland gstreamer1.0-pipewire gstreamer1.0-tools)
release=$(. /etc/os-release && echo "${VERSION_ID:-}")
for package in "${gnome_tools[@]}"; do
  grep -qx -- "$package" <<< "$run_packages" && fail "make run installs $package"
  if [[ -z $release || $release -ge 13 ]]; then
    grep -qx -- "$package" <<< "$test_packages" || fail "make test does not install $package"
  else
    grep -qx -- "$package" <<< "$test_packages" && fail "make test installs $package on Debian $release"
  fi
done

# KDE's compositor, some 200 packages, comes with the tests on Debian testing alone.
grep -qx -- kwin-wayland <<< "$run_packages" && fail "make run installs kwin-wayland"
if [[ -z $release ]]; then
  grep -qx -- kwin-wayland <<< "$test_packages" || fail "make test does not install kwin-wayland"
else
  grep -qx -- kwin-wayland <<< "$test_packages" && fail "make test installs kwin-wayland on Debian $release"
fi

((failures == 0)) || exit 1
echo "PASS"
