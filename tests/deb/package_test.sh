#!/usr/bin/env bash
# Builds the Debian package, lints it and checks what it holds; as root also installs it, starts the
# installed game under its own Xvfb, ends it from its End cell, purges it and checks nothing is left.
# Usage: package_test.sh <source folder> <output folder> <version>
set -euo pipefail

source_dir=$1
output=$2
version=$3
skipped=77

for tool in dpkg-buildpackage dh lintian dpkg-deb readelf; do
  if ! command -v "$tool" > /dev/null; then
    echo "skipped: $tool is missing (scripts/install-deps.sh installs the packaging tools)"
    exit $skipped
  fi
done

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

work=$(mktemp -d)
cleanups=("rm -rf '$work'")
cleanup() {
  for ((i = ${#cleanups[@]} - 1; i >= 0; i--)); do eval "${cleanups[i]}" || true; done
}
trap cleanup EXIT

# --- the build ---------------------------------------------------------------------------------
rm -f "$output"/quadrillo*.deb
# At low priority: the other suites run beside it and their deadlines must hold.
if ! nice -n 15 "$source_dir/scripts/build-deb.sh" "$output" > "$work/build.log" 2>&1; then
  tail -n 40 "$work/build.log"
  echo "FAIL: the package did not build (log above)"
  exit 1
fi
debs=("$output"/quadrillo_*_"$(dpkg --print-architecture)".deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || { echo "FAIL: expected one package, found: ${debs[*]}"; exit 1; }
deb=${debs[0]}
echo "built $deb"

# --- its control data --------------------------------------------------------------------------
package_version=$(dpkg-deb --field "$deb" Version)
[[ $package_version == "$version"-* ]] || fail "package version $package_version is not $version-<revision>"
depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
for needed in libsdl2 libfreetype libharfbuzz libfontconfig fonts-ipafont-gothic; do
  [[ $depends == *"$needed"* ]] || fail "Depends lacks $needed"
done
# Nothing that only the build or the tests need.
for unwanted in -dev xvfb xdotool imagemagick googletest libgtest libbenchmark debhelper lintian; do
  [[ $depends != *"$unwanted"* ]] || fail "Depends names $unwanted"
done

# --- lintian -----------------------------------------------------------------------------------
if ! lintian --fail-on error,warning "$deb" > "$work/lintian.log" 2>&1; then
  cat "$work/lintian.log"
  fail "lintian reports errors or warnings"
fi

# --- its files ---------------------------------------------------------------------------------
expected_files="./usr/games/quadrillo
./usr/share/applications/quadrillo.desktop
./usr/share/doc/quadrillo/changelog.Debian.gz
./usr/share/doc/quadrillo/copyright
./usr/share/icons/hicolor/256x256/apps/quadrillo.png
./usr/share/icons/hicolor/64x64/apps/quadrillo.png
./usr/share/lintian/overrides/quadrillo
./usr/share/man/man6/quadrillo.6.gz
./usr/share/metainfo/io.github.quadrillo.Quadrillo.metainfo.xml"
actual_files=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort)
if [[ $actual_files != "$expected_files" ]]; then
  fail "the package's files differ from the expected ones:"
  diff <(echo "$expected_files") <(echo "$actual_files") || true
fi

tree="$work/tree"
dpkg-deb --extract "$deb" "$tree"
# The entry's command is the program in /usr/games, which is on a Debian user's PATH.
exec_command=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$tree/usr/share/applications/quadrillo.desktop")
[[ -x $tree/usr/games/$exec_command ]] || fail "the entry's Exec=$exec_command is not /usr/games/$exec_command"

# Built with Debian's hardening: a position-independent program, read-only relocations bound now,
# stack protector and fortified calls.
program="$tree/usr/games/quadrillo"
if [[ -f $program ]]; then
  readelf --file-header "$program" | grep -q 'Type:.*DYN' || fail "the program is not position-independent"
  readelf --program-headers "$program" | grep -q GNU_RELRO || fail "the program has no RELRO segment"
  readelf --dynamic "$program" | grep -Eq 'BIND_NOW|FLAGS.*\bNOW\b' || fail "the program is not bound now"
  symbols=$(readelf --dyn-syms --wide "$program")
  grep -q '__stack_chk_fail@' <<< "$symbols" || fail "the program has no stack protector"
  grep -Eq '__[a-z]+_chk@' <<< "$symbols" || fail "the program calls no fortified functions"
fi

# --- install, start, end, purge (root only) ----------------------------------------------------
if [[ $(id -u) -ne 0 ]]; then
  echo "not root: the install, start and purge steps are skipped"
elif ! command -v Xvfb > /dev/null || ! command -v xdotool > /dev/null || ! command -v import > /dev/null; then
  fail "Xvfb, xdotool and ImageMagick's import are needed to start the installed game"
else
  # Installing is a change to the whole machine: one copy of this test at a time, across builds.
  lock_folder=/run/lock
  [[ -d $lock_folder ]] || lock_folder=/tmp
  exec {lock}> "$lock_folder/quadrillo-package-test.lock"
  flock "$lock"
  if dpkg-query --show --showformat='${db:Status-Status}' quadrillo 2> /dev/null | grep -q installed; then
    echo "quadrillo is already installed on this machine: left as it is, the install steps are skipped"
  else
    apt_options=(-y -q -o DPkg::Lock::Timeout=300)
    cleanups+=("apt-get purge ${apt_options[*]} quadrillo > /dev/null 2>&1")
    DEBIAN_FRONTEND=noninteractive apt-get install "${apt_options[@]}" "$deb" > "$work/install.log" 2>&1 ||
      { cat "$work/install.log"; fail "apt-get install of the package failed"; exit 1; }
    dpkg --listfiles quadrillo > "$work/installed"

    Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3> "$work/display" 2> "$work/xvfb.log" &
    xvfb=$!
    cleanups+=("kill $xvfb; wait $xvfb")
    for ((tries = 0; tries < 300; tries++)); do
      [[ -s $work/display ]] && break
      sleep 0.1
    done
    [[ -s $work/display ]] || { cat "$work/xvfb.log"; fail "Xvfb did not start"; exit 1; }
    DISPLAY=:$(head -n 1 "$work/display")
    export DISPLAY

    SDL_AUDIODRIVER=dummy /usr/games/quadrillo 2> "$work/game.log" &
    game=$!
    cleanups+=("kill $game 2> /dev/null")
    window=
    for ((tries = 0; tries < 600; tries++)); do
      window=$(xdotool search --onlyvisible --pid "$game" --name '^Quadrillo$' 2> /dev/null | head -n 1) || true
      [[ -n $window ]] && break
      kill -0 "$game" 2> /dev/null || break
      sleep 0.05
    done
    if [[ -z $window ]]; then
      cat "$work/game.log"
      fail "the installed game showed no window named Quadrillo"
    else
      # Its first picture shows that the game is in its event loop and will take the click.
      for ((tries = 0; tries < 600; tries++)); do
        colours=$(import -window "$window" -format %k info: 2> /dev/null) || colours=0
        ((colours > 1)) && break
        sleep 0.05
      done
      ((colours > 1)) || fail "the installed game's window shows no picture"
      echo "the installed game's window is up with its picture"
      eval "$(xdotool getwindowgeometry --shell "$window")"
      # The End cell: column 5, row 4 of the 100-pixel grid that starts 10 pixels in.
      xdotool mousemove $((X + 459)) $((Y + 360)) mousemove $((X + 460)) $((Y + 360)) click 1
      for ((tries = 0; tries < 600; tries++)); do
        kill -0 "$game" 2> /dev/null || break
        sleep 0.05
      done
      if kill -0 "$game" 2> /dev/null; then
        fail "the installed game did not end after a click on its End cell"
      else
        status=0
        wait "$game" || status=$?
        [[ $status -eq 0 ]] || { cat "$work/game.log"; fail "the installed game ended with status $status"; }
        echo "the installed game ended from its End cell"
      fi
    fi

    DEBIAN_FRONTEND=noninteractive apt-get purge "${apt_options[@]}" quadrillo > "$work/purge.log" 2>&1 ||
      { cat "$work/purge.log"; fail "apt-get purge failed"; }
    ! dpkg-query --show --showformat='${db:Status-Status}' quadrillo 2> /dev/null | grep -q installed ||
      fail "quadrillo is still installed after the purge"
    failures_before_purge=$failures
    while IFS= read -r path; do
      [[ $path == /. ]] && continue
      if [[ -d $path && ! -L $path ]]; then
        # A folder may stay only while another package owns it or it holds others' files.
        [[ -n $(ls -A "$path") ]] || dpkg --search "$path" > /dev/null 2>&1 ||
          fail "the package's folder $path is left"
      elif [[ -e $path || -L $path ]]; then
        fail "the package's file $path is left"
      fi
    done < "$work/installed"
    ((failures > failures_before_purge)) || echo "purged: nothing of the package is left"
  fi
fi

if ((failures)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "the package passes"
