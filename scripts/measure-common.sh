# Shared by the measuring scripts, sourced after they set `me` and `tools`: the game to measure
# (their first argument), a scratch folder, a private Xvfb and the helpers that time and stop the game.

default_game=build/quadrillo
game=$(realpath "${1:-$default_game}")
runs=5
for tool in "${tools[@]}"; do
  command -v "$tool" >/dev/null || { echo "$me: $tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done
[[ -x $game ]] || { echo "$me: no game at $game" >&2; exit 1; }

work=$(mktemp -d)
started=()
cleanup() {
  for pid in "${started[@]}"; do
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

now_us() { echo "${EPOCHREALTIME/./}"; }
ms() { awk -v us="$1" 'BEGIN { printf "%.1f", us / 1000 }'; }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Xvfb on the first free display from :90; -noreset keeps it up when its last client leaves.
for number in $(seq 90 199); do
  [[ -e /tmp/.X$number-lock || -e /tmp/.X11-unix/X$number ]] && continue
  : >"$work/displayfd"
  Xvfb ":$number" -noreset -nolisten tcp -screen 0 1280x1024x24 -displayfd 3 3>"$work/displayfd" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 100); do
    [[ -s $work/displayfd ]] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.05
  done
  if [[ -s $work/displayfd ]]; then
    started+=("$xvfb")
    export DISPLAY=":$number"
    break
  fi
  kill -KILL "$xvfb" 2>/dev/null || true
done
[[ -n ${DISPLAY:-} && -s $work/displayfd ]] || { echo "$me: Xvfb did not start" >&2; exit 1; }

# The disk driver plays in real time like a sound card, into nothing.
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null

# Ends the game that launch started: politely first.
finish() {
  kill -TERM "$game_pid" 2>/dev/null || true
  for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.05; done
  kill -KILL "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
}

# The game's CPU nanoseconds and context switches (voluntary + involuntary) over all its threads.
cpu_and_switches() {
  local task cpu_ns total_ns=0 switches=0
  for task in /proc/"$game_pid"/task/*; do
    read -r cpu_ns _ <"$task/schedstat" || continue
    total_ns=$((total_ns + cpu_ns))
    switches=$((switches + $(awk '/ctxt_switches/ { s += $2 } END { print s }' "$task/status")))
  done
  echo "$total_ns $switches"
}

# The game's 520 x 420 window, centred on the screen, and the gap on its board after Start: the one
# tile whose 64 x 64 inner square has a single colour.
window_x=$(((1280 - 520) / 2))
window_y=$(((1024 - 420) / 2))
find_gap() {
  import -window root -crop "520x420+$window_x+$window_y" +repage "$work/board.png"
  local column row
  for column in 1 2 3 4; do
    for row in 1 2 3 4; do
      local deviation
      deviation=$(convert "$work/board.png" -crop "64x64+$((100 * column - 72))+$((100 * row - 72))" \
        -format '%[fx:standard_deviation]' info:)
      if [[ $deviation == 0 ]]; then
        echo "$column $row"
        return
      fi
    done
  done
}
