#!/usr/bin/env bash
# End's click to exit in the real game, on a real sound server: the game under its own Xvfb with
# a private PulseAudio (null sink), End clicked once the sound device has closed after a quiet
# spell, and once while it is still open from the Start sound just before. Then the game idle on
# that server once its sounds are over: resident memory, CPU time and context switches.
# Usage: scripts/measure-end.sh [path/to/quadrillo]   (default: build/quadrillo)
set -euo pipefail

me=measure-end
tools=(Xvfb xdotool python3)
source "$(dirname "$0")/measure-common.sh"
source "$(dirname "$0")/measure-pulse.sh"
start_pulse
started+=("$pulse_pid")
# A listener on the monitor, as in the sound tests: an idle null sink otherwise renders in blocks of
# up to 2 s, and a stream that connects meanwhile can wait that long for the server's requests.
parec --raw --format=s16le --channels=1 --rate=48000 --latency-msec=1 --device=null.monitor >/dev/null &
started+=("$!")

# The cells' centres on the screen.
start_cell="$((window_x + 460)) $((window_y + 60))"
end_cell="$((window_x + 460)) $((window_y + 360))"

launch() {
  "$game" >/dev/null 2>"$work/stderr" &
  game_pid=$!
  started+=("$game_pid")
  game_window=$(xdotool search --sync --onlyvisible --pid "$game_pid" | head -n 1)
}

# Releases the pointer's button when a line comes on its standard input, from a connection opened
# beforehand, and prints the moments (µs since the epoch) the X server had taken the release, the
# game's window had left the screen and the game had ended (seen through a pidfd, not bash's wait).
release_on_line() {
  python3 -c '
import ctypes, os, select, sys, time
xlib, xtest = ctypes.CDLL("libX11.so.6"), ctypes.CDLL("libXtst.so.6")
ended = select.poll()
ended.register(os.pidfd_open(int(sys.argv[2])), select.POLLIN)
xlib.XOpenDisplay.restype = ctypes.c_void_p
display = ctypes.c_void_p(xlib.XOpenDisplay(None))
structure_notify, unmap_notify, destroy_notify = 1 << 17, 18, 17
xlib.XSelectInput(display, ctypes.c_ulong(int(sys.argv[1])), structure_notify)
sys.stdin.readline()
xtest.XTestFakeButtonEvent(display, 1, 0, 0)
xlib.XSync(display, 0)
print(int(time.time() * 1e6), flush=True)
event = ctypes.create_string_buffer(192)
while True:
    xlib.XNextEvent(display, event)
    if ctypes.c_int.from_buffer(event).value in (unmap_notify, destroy_notify):
        break
print(int(time.time() * 1e6), flush=True)
ended.poll()
print(int(time.time() * 1e6), flush=True)
' "$game_window" "$game_pid"
}

# Clicks End `pause` seconds after the window showed, having clicked Start first if `start` says
# so; prints the µs from the button's release to the window gone and to the game's exit.
end_after() {
  local start=$1 pause=$2
  launch
  # shellcheck disable=SC2086
  if [[ $start == start ]]; then xdotool sleep 1 mousemove $start_cell click 1; fi
  # shellcheck disable=SC2086
  xdotool mousemove $end_cell mousedown 1
  coproc RELEASE { release_on_line; }
  sleep "$pause"
  echo >&"${RELEASE[1]}"
  local released gone exited
  read -r released <&"${RELEASE[0]}"
  read -r gone <&"${RELEASE[0]}"
  read -r exited <&"${RELEASE[0]}"
  wait "$game_pid" || true
  echo "$((gone - released)) $((exited - released))"
}

report() {
  local title=$1 start=$2 pause=$3 gone=() exited=() pair
  echo "== End clicked $title; from the button's release to the window gone and to the exit, $runs runs"
  for _ in $(seq "$runs"); do
    pair=$(end_after "$start" "$pause")
    gone+=("${pair% *}")
    exited+=("${pair#* }")
    printf '  %s ms, %s ms\n' "$(ms "${pair% *}")" "$(ms "${pair#* }")"
  done
  echo "  medians: window gone $(ms "$(printf '%s\n' "${gone[@]}" | median)") ms, exit $(ms "$(printf '%s\n' "${exited[@]}" | median)") ms"
}

echo "game: $game; End's sound (M0WAVE) lasts 209 ms"
# The start-up sound, the Start sound and the 1.5 s quiet spell are over: the device has closed.
report "with the sound device closed (Start 1 s after the window showed, End 4 s after Start)" start 5
# End cuts off the start-up sound.
report "with the sound device open (0.3 s after the window showed)" no 0.3
echo "== Idle on the sound server, from 3 s after Start (the device closed), $runs runs"
for _ in $(seq "$runs"); do
  launch
  sleep 1
  # shellcheck disable=SC2086
  xdotool mousemove $start_cell click 1
  sleep 3
  read -r cpu_before switches_before < <(cpu_and_switches)
  sleep 10
  read -r cpu_after switches_after < <(cpu_and_switches)
  rss=$(awk '/^Rss:/ { print $2 }' /proc/"$game_pid"/smaps_rollup)
  echo "  Rss $rss kB; over 10 s: CPU $((cpu_after - cpu_before)) ns, $((switches_after - switches_before)) context switches, $(ls /proc/"$game_pid"/task | wc -l) threads"
  finish
done
