#!/usr/bin/env bash
# Builds the game's Debian package with Debian's own tools into the given folder (build-deb/ by default).
# dpkg-buildpackage works in, and writes next to, a copy of the tree, so this tree stays clean.
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
output=$(realpath -m "${1:-$source_dir/build-deb}")
upstream_version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
upstream_version=${upstream_version%-*}
stage="$output/stage"
tree="$stage/quadrillo-$upstream_version"

rm -rf "$stage"
mkdir -p "$tree"
# The tree as it stands, less git's folder and the builds (this one's output among them): git itself
# need not be installed.
tar --create --directory="$source_dir" --exclude-vcs --exclude=./build --exclude='./build-*' \
  --exclude="./$(realpath -m --relative-to="$source_dir" "$output")" . | tar --extract --directory="$tree"

(cd "$tree" && DEB_BUILD_OPTIONS="parallel=$(nproc) ${DEB_BUILD_OPTIONS:-}" dpkg-buildpackage -b -us -uc)

mv "$stage"/*.deb "$stage"/*.buildinfo "$stage"/*.changes "$output"/
rm -rf "$stage"
ls "$output"/*.deb
