#!/usr/bin/env bash
# Sound timing on a real sound server: a private PulseAudio with a null sink, recorded from its
# monitor by the measuring program, which plays the cues through the game's SDL output.
# Usage: scripts/measure-sound.sh [path/to/sound_timing]   (default: build-bench/bench/sound_timing,
# made by `make bench` or `cmake --build build-bench --target sound_timing`)
set -euo pipefail

me=measure-sound
timing=$(realpath "${1:-build-bench/bench/sound_timing}")
[[ -x $timing ]] || { echo "$me: no measuring program at $timing" >&2; exit 1; }

work=$(mktemp -d)
pulse_pid=
cleanup() {
  [[ -n $pulse_pid ]] && { kill -KILL "$pulse_pid" 2>/dev/null || true; wait "$pulse_pid" 2>/dev/null || true; }
  rm -rf "$work"
}
trap cleanup EXIT
source "$(dirname "$0")/measure-pulse.sh"
start_pulse
"$timing"
