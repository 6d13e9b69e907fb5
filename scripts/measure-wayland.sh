#!/usr/bin/env bash
# Figures of the game on a Wayland-only session (weston nested in its own Xvfb, no X display for
# the game): time to the window shown and resident memory, medians of 5 runs.
# Usage: scripts/measure-wayland.sh [path/to/quadrillo]   (default: the game in build/)
set -euo pipefail

me=measure-wayland
tools=(Xvfb weston)
source "$(dirname "$0")/measure-common.sh"
display=$DISPLAY
unset DISPLAY

runtime=$work/runtime
mkdir -m 0700 "$runtime"
DISPLAY=$display XDG_RUNTIME_DIR=$runtime weston --backend=x11-backend.so --use-pixman --no-config --idle-time=0 \
  --socket=measure --width=800 --height=600 --log="$work/weston.log" &
started+=("$!")
for _ in $(seq 200); do
  [[ -S $runtime/measure ]] && break
  sleep 0.05
done
[[ -S $runtime/measure ]] || { echo "measure-wayland: weston did not start" >&2; cat "$work/weston.log" >&2; exit 1; }
sleep 1

# The window shows with its first buffer: libwayland's protocol log stamps each request with the
# wall clock's microseconds as a 32-bit number, printed in milliseconds.
# Sets game_pid and shown_us (microseconds from spawn to the first commit after an attach).
launch() {
  local start log=$work/protocol
  : >"$log"
  start=$(now_us)
  WAYLAND_DISPLAY=measure XDG_RUNTIME_DIR="$runtime" WAYLAND_DEBUG=client "$game" >/dev/null 2>"$log" &
  game_pid=$!
  started+=("$game_pid")
  shown_us=
  for _ in $(seq 500); do
    shown_us=$(awk -v start="$start" '
      /-> wl_surface@[0-9]+\.attach\(wl_buffer/ { attached = 1 }
      attached && /-> wl_surface@[0-9]+\.commit\(\)/ {
        stamp = substr($1, 2) + 0
        us = stamp * 1000 - start % 4294967296
        if (us < 0) us += 4294967296
        printf "%d\n", us; exit
      }' "$log")
    [[ -n $shown_us ]] && break
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.02
  done
  [[ -n $shown_us ]] || { echo "measure-wayland: the window never showed" >&2; grep -v '^\[' "$log" >&2; exit 1; }
}

echo "game: $game"
echo "session: weston 800x600 (X11 backend, pixman) in Xvfb $display; the game with no DISPLAY"
echo
echo "== Time from start to the window shown (spawn to the first buffer committed), one warm-up then $runs runs"
echo "== Resident memory 2 s after start"
launch
finish
times=()
memory=()
for _ in $(seq "$runs"); do
  launch
  times+=("$shown_us")
  sleep "$(awk -v us="$shown_us" 'BEGIN { t = 2 - us / 1e6; printf "%.3f", (t > 0 ? t : 0) }')"
  memory+=("$(awk '/^VmRSS/ { print $2 }' /proc/"$game_pid"/status)")
  finish
done
for i in "${!times[@]}"; do
  printf '  %s ms, VmRSS %s kB\n' "$(ms "${times[i]}")" "${memory[i]}"
done
printf '  median: %s ms, VmRSS %s kB\n' "$(ms "$(printf '%s\n' "${times[@]}" | median)")" \
  "$(printf '%s\n' "${memory[@]}" | median)"
