#!/usr/bin/env bash
# Runs a command of this tree's Makefile inside a fresh Debian system of another release, built with
# debootstrap into a scratch folder and kept there for the next run, so the two commands and the
# suites are tried where players run them.
# Usage: scripts/fresh-system.sh [--rebuild] SYSTEM [MAKE-TARGET...]   (as root)
#   SYSTEM: debian13 (Debian 13, trixie) or debian-testing (the next Debian: SDL2 is sdl2-compat on SDL3)
#   MAKE-TARGET: what to run inside with make, test-release by default.
# QUADRILLO_SYSTEMS names the scratch folder (/var/tmp/quadrillo-systems by default).
set -euo pipefail

rebuild=false
if [[ ${1:-} == --rebuild ]]; then rebuild=true; shift; fi
system=${1:?"usage: scripts/fresh-system.sh [--rebuild] debian13|debian-testing [MAKE-TARGET...]"}
shift
(($#)) || set -- test-release

case $system in
  debian13) suite=trixie script=trixie ;;
  # debootstrap knows no script for the newest suite by name; sid's serves every unreleased one.
  debian-testing) suite=forky script=sid ;;
  *) echo "quadrillo: fresh-system.sh: no system named '$system' (debian13, debian-testing)" >&2; exit 2 ;;
esac
if [[ $(id -u) -ne 0 ]]; then
  echo "quadrillo: fresh-system.sh: debootstrap and chroot need root" >&2
  exit 2
fi

source_dir=$(cd "$(dirname "$0")/.." && pwd)
systems=${QUADRILLO_SYSTEMS:-/var/tmp/quadrillo-systems}
root="$systems/$system"
mkdir -p "$systems"

# The registry this machine's apt already uses, so the fresh system reaches the same one.
debian_mirror() {
  apt-get indextargets --format '$(REPO_URI)' 'Identifier: Packages' 2>/dev/null |
    grep -m1 -E '/debian/?$' || true
}

build_system() {
  local partial="$root.partial"
  local mirror
  mirror=$(debian_mirror)
  command -v debootstrap > /dev/null || "$source_dir/scripts/install-deps.sh" systems
  rm -rf "$partial"
  echo "Building a fresh $system ($suite) in $root"
  debootstrap --variant=minbase "$suite" "$partial" ${mirror:+"$mirror"} \
    "/usr/share/debootstrap/scripts/$script"
  # The registry's copy of an unreleased suite may carry a Release file past its Valid-Until date.
  echo 'Acquire::Check-Valid-Until "false";' > "$partial/etc/apt/apt.conf.d/99quadrillo-valid-until"
  # A system's own D-Bus and PipeWire read the machine's identity, which debootstrap leaves empty.
  if [[ ! -s "$partial/etc/machine-id" ]]; then
    cat /proc/sys/kernel/random/uuid | tr -d - > "$partial/etc/machine-id"
  fi
  mv "$partial" "$root"
}

# One run builds or rebuilds a system at a time; the others wait for it.
exec {lock}> "$systems/$system.lock"
flock "$lock"
if $rebuild; then
  if grep -q " $root/" /proc/self/mounts; then
    echo "quadrillo: fresh-system.sh: something is still mounted in $root; not removing it" >&2
    exit 1
  fi
  rm -rf "$root"
fi
[[ -d $root ]] || build_system
flock --unlock "$lock"

# What this run mounts is its own, in a mount namespace of its own, and goes when the run ends:
# runs side by side neither see nor undo each other's mounts.
if [[ ${QUADRILLO_SYSTEM_RUN:-} != "$system" ]]; then
  QUADRILLO_SYSTEM_RUN=$system exec unshare --mount --propagation private "$0" "$system" "$@"
fi
# Recursively: perf trace, which the window measure runs, needs the tracefs mounted under /sys.
for folder in /proc /sys /dev /dev/pts /dev/shm; do
  mkdir -p "$root$folder"
  mount --rbind "$folder" "$root$folder"
done
cp -L /etc/resolv.conf "$root/etc/resolv.conf"

# Nothing but the project's folder, as a new user would have it: no build and no git. Each run has
# a folder of its own, removed when it ends.
project=$(mktemp -d "$root/root/quadrillo.XXXXXX")
trap 'rm -rf "$project"' EXIT
tar --create --directory="$source_dir" --exclude=./.git --exclude='./build' --exclude='./build-*' . |
  tar --extract --directory="$project"

# A minimal system has no make: the README's one line for it comes first, as a new user would type it.
chroot "$root" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" PATH=/usr/sbin:/usr/bin:/sbin:/bin \
  bash -c "command -v make > /dev/null || { apt-get update -qq && apt-get install -y -qq make; } &&
           cd ${project#"$root"} && make $(printf '%q ' "$@")"
