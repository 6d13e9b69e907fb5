#!/usr/bin/env bash
# End's click to exit in the real game, on a real sound server: the game under its own Xvfb with
# a private PulseAudio (null sink), End clicked once the sound device has closed after a quiet
# spell, and once while it is still open from the Start sound just before.
# Usage: scripts/measure-end.sh [path/to/quadrillo]   (default: build/quadrillo)
set -euo pipefail

me=measure-end
tools=(Xvfb xdotool)
source "$(dirname "$0")/measure-common.sh"
source "$(dirname "$0")/measure-pulse.sh"
start_pulse
started+=("$pulse_pid")
# A listener on the monitor, as in the sound tests: an idle null sink otherwise renders in blocks of
# up to 2 s, and a stream that connects meanwhile can wait that long for the server's requests.
parec --raw --format=s16le --channels=1 --rate=48000 --latency-msec=1 --device=null.monitor >/dev/null &
started+=("$!")

# The window is centred on the 1280x1024 screen with no window manager; the cells' centres.
window_x=$(((1280 - 520) / 2))
window_y=$(((1024 - 420) / 2))
start_cell="$((window_x + 460)) $((window_y + 60))"
end_cell="$((window_x + 460)) $((window_y + 360))"

launch() {
  "$game" >/dev/null 2>"$work/stderr" &
  game_pid=$!
  started+=("$game_pid")
  xdotool search --sync --onlyvisible --pid "$game_pid" >/dev/null
}

# Clicks End after `pause` seconds from the Start click; prints two times in µs: from the start of
# the xdotool that releases the button to the game's exit, and from that xdotool's return.
end_after() {
  local pause=$1
  launch
  # The start-up sound is over before Start.
  sleep 1
  # shellcheck disable=SC2086
  xdotool mousemove $start_cell click 1
  sleep "$pause"
  # shellcheck disable=SC2086
  xdotool mousemove $end_cell mousedown 1
  local before after exited
  before=$(now_us)
  xdotool mouseup 1
  after=$(now_us)
  wait "$game_pid" || true
  exited=$(now_us)
  echo "$((exited - before)) $((exited - after))"
}

report() {
  local title=$1 pause=$2 from_start=() from_return=() line
  echo "== End clicked $title; click to exit, $runs runs (ms)"
  for _ in $(seq "$runs"); do
    line=$(end_after "$pause")
    from_start+=("${line% *}")
    from_return+=("${line#* }")
  done
  printf '  from the releasing xdotool'"'"'s start: '
  for t in "${from_start[@]}"; do printf ' %s' "$(ms "$t")"; done
  echo "   median $(ms "$(printf '%s\n' "${from_start[@]}" | median)")"
  printf '  from its return (button released): '
  for t in "${from_return[@]}"; do printf ' %s' "$(ms "$t")"; done
  echo "   median $(ms "$(printf '%s\n' "${from_return[@]}" | median)")"
}

echo "game: $game; End's sound (M0WAVE) lasts 209 ms"
# The Start sound (about 0.4 s) and the 1.5 s quiet spell are over: the device has closed.
report "with the sound device closed (3 s after Start)" 3
report "with the sound device open (0.6 s after Start)" 0.6
