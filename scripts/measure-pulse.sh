# Shared by the sound measuring scripts, sourced: start_pulse starts a private PulseAudio with a
# null sink ("null", 48000 Hz mono, its monitor "null.monitor") in the folder $work, sets
# pulse_pid and points this shell's PulseAudio clients and SDL at it.

start_pulse() {
  local tool
  for tool in pulseaudio pactl parec; do
    command -v "$tool" >/dev/null || { echo "$me: $tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
  done
  export XDG_RUNTIME_DIR=$work PULSE_RUNTIME_PATH=$work/runtime HOME=$work
  echo "autospawn = no" >"$work/client.conf"
  export PULSE_CLIENTCONFIG=$work/client.conf
  # -n: none of the system's configuration; as root the server warns that it is meant for --system.
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --realtime=yes --high-priority=yes \
    -L "module-null-sink sink_name=null rate=48000 channels=1" \
    -L "module-native-protocol-unix auth-anonymous=1 socket=$work/native" 2>"$work/server.log" &
  pulse_pid=$!
  export PULSE_SERVER=unix:$work/native SDL_AUDIODRIVER=pulseaudio
  for _ in $(seq 100); do
    pactl info >/dev/null 2>&1 && break
    sleep 0.05
  done
  pactl info >/dev/null || { echo "$me: pulseaudio did not start" >&2; cat "$work/server.log" >&2; exit 1; }
  echo "server: $(pactl info | awk -F': ' '/^Server Version/ { print "PulseAudio " $2 }'), null sink at 48000 Hz mono"
}
