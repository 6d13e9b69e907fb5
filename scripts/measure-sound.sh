#!/usr/bin/env bash
# Sound timing on a real sound server: a private PulseAudio with a null sink, recorded from its
# monitor by the measuring program, which plays the cues through the game's SDL output.
# Usage: scripts/measure-sound.sh [path/to/sound_timing]   (default: build-bench/bench/sound_timing,
# made by `make bench` or `cmake --build build-bench --target sound_timing`)
set -euo pipefail

timing=$(realpath "${1:-build-bench/bench/sound_timing}")
for tool in pulseaudio pactl parec; do
  command -v "$tool" >/dev/null || { echo "measure-sound: $tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done
[[ -x $timing ]] || { echo "measure-sound: no measuring program at $timing" >&2; exit 1; }

work=$(mktemp -d)
server=
cleanup() {
  [[ -n $server ]] && { kill -KILL "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; }
  rm -rf "$work"
}
trap cleanup EXIT

export XDG_RUNTIME_DIR=$work PULSE_RUNTIME_PATH=$work/runtime HOME=$work
echo "autospawn = no" >"$work/client.conf"
export PULSE_CLIENTCONFIG=$work/client.conf
# -n: none of the system's configuration; as root the server warns that it is meant for --system.
pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --realtime=yes --high-priority=yes \
  -L "module-null-sink sink_name=null rate=48000 channels=1" \
  -L "module-native-protocol-unix auth-anonymous=1 socket=$work/native" 2>"$work/server.log" &
server=$!
export PULSE_SERVER=unix:$work/native SDL_AUDIODRIVER=pulseaudio
for _ in $(seq 100); do
  pactl info >/dev/null 2>&1 && break
  sleep 0.05
done
pactl info >/dev/null || { echo "measure-sound: pulseaudio did not start" >&2; cat "$work/server.log" >&2; exit 1; }

echo "server: $(pactl info | awk -F': ' '/^Server Version/ { print "PulseAudio " $2 }'), null sink at 48000 Hz mono"
"$timing"
