#!/usr/bin/env bash
# Figures of the real game under its own Xvfb: time to the window shown, resident memory,
# CPU time and context switches while idle, and the time from a click to the repaint; with the
# same harness in the same run, the floor (a bare SDL2 window of the same size, which `make bench`
# builds) and the peer sgt-fifteen (Debian package sgt-puzzles).
# Usage: scripts/measure-window.sh [path/to/quadrillo [path/to/bare_window]]
#        (default: the game in build/, the bare window in build-bench/bench/)
set -euo pipefail

me=measure-window
tools=(Xvfb xdotool xev perf stdbuf import convert chrt)
source "$(dirname "$0")/measure-common.sh"
bare=$(realpath "${2:-build-bench/bench/bare_window}")
peer=/usr/games/sgt-fifteen
[[ -x $bare ]] || { echo "$me: no bare window at $bare (make bench builds it)" >&2; exit 1; }
[[ -x $peer ]] || { echo "$me: no $peer (scripts/install-deps.sh installs sgt-puzzles)" >&2; exit 1; }

# Command prefixes for the programs started and for the tracer; empty until the clicks are timed.
priority=()
tracer_priority=()

# Starts a program (the game by default) and waits for its window's MapNotify, which xev on the
# root reports as it happens. Sets game_pid and shown_us (microseconds from spawn to map).
launch() {
  local program=${1:-$game}
  coproc XEV { exec stdbuf -oL xev -root -event substructure; }
  local xev_pid=$XEV_PID
  sleep 0.3
  local line start
  start=$(now_us)
  "${priority[@]}" "$program" >/dev/null 2>"$work/stderr" &
  game_pid=$!
  started+=("$game_pid")
  shown_us=
  while IFS= read -r -t 10 -u "${XEV[0]}" line; do
    if [[ $line == MapNotify* ]]; then
      shown_us=$(($(now_us) - start))
      break
    fi
  done
  kill "$xev_pid" 2>/dev/null || true
  wait "$xev_pid" 2>/dev/null || true
  [[ -n $shown_us ]] || { echo "measure-window: the window never showed" >&2; cat "$work/stderr" >&2; exit 1; }
}

# One line per thread: tid, CPU nanoseconds (schedstat), utime+stime ticks, voluntary, involuntary switches.
threads() {
  local task
  for task in /proc/"$game_pid"/task/*; do
    local stat ticks cpu_ns vol invol
    stat=$(<"$task/stat") || continue
    stat=${stat##*) }
    read -r -a fields <<<"$stat"
    ticks=$((fields[11] + fields[12]))
    read -r cpu_ns _ <"$task/schedstat"
    vol=$(awk '/^voluntary_ctxt_switches/ { print $2 }' "$task/status")
    invol=$(awk '/^nonvoluntary_ctxt_switches/ { print $2 }' "$task/status")
    echo "${task##*/} $cpu_ns $ticks $vol $invol"
  done
}

echo "game: $game"
echo "display: $DISPLAY (Xvfb 1280x1024x24, no window manager); audio: SDL disk driver into /dev/null"
echo

echo "== Time from start to the window shown (spawn to MapNotify), one warm-up then $runs runs"
launch
finish
times=()
for _ in $(seq "$runs"); do
  launch
  times+=("$shown_us")
  finish
done
for t in "${times[@]}"; do printf '  %s ms\n' "$(ms "$t")"; done
echo "  median: $(ms "$(printf '%s\n' "${times[@]}" | median)") ms"
echo

# Appends the launched program's Rss and Pss in kB (/proc/PID/smaps_rollup) to the arrays
# <who>_rss and <who>_pss.
read_resident() {
  local -n rss="$1_rss" pss="$1_pss"
  local r p
  read -r r p < <(awk '/^Rss:/ { rss = $2 } /^Pss:/ { pss = $2 } END { print rss, pss }' \
    /proc/"$game_pid"/smaps_rollup)
  rss+=("$r")
  pss+=("$p")
}

# A program's resident memory 2 s after its start.
resident_at_two_seconds() {
  launch "$2"
  sleep "$(awk -v us="$shown_us" 'BEGIN { t = 2 - us / 1e6; printf "%.3f", (t > 0 ? t : 0) }')"
  read_resident "$1"
  finish
}

# The game's resident memory 2 s after a Start click on its title screen: a game on the board.
resident_after_start() {
  launch
  sleep 2
  xdotool mousemove $((window_x + 460)) $((window_y + 60)) click 1
  sleep 2
  read_resident started
  finish
}

echo "== Resident memory 2 s after start (/proc/PID/smaps_rollup), $runs runs each, in kB"
game_rss=() game_pss=() bare_rss=() bare_pss=() peer_rss=() peer_pss=()
for _ in $(seq "$runs"); do
  resident_at_two_seconds game "$game"
  resident_at_two_seconds bare "$bare"
  resident_at_two_seconds peer "$peer"
done
report_resident() {
  local -n rss="$1_rss" pss="$1_pss"
  printf '  %-7s Rss %s, median %s; Pss %s, median %s\n' "$1" "${rss[*]}" \
    "$(printf '%s\n' "${rss[@]}" | median)" "${pss[*]}" "$(printf '%s\n' "${pss[@]}" | median)"
}
for who in game bare peer; do report_resident "$who"; done
awk -v g="$(printf '%s\n' "${game_rss[@]}" | median)" -v p="$(printf '%s\n' "${peer_rss[@]}" | median)" \
  -v gp="$(printf '%s\n' "${game_pss[@]}" | median)" -v pp="$(printf '%s\n' "${peer_pss[@]}" | median)" \
  'BEGIN { printf "  game / sgt-fifteen: Rss %.2f, Pss %.2f\n", g / p, gp / pp }'
echo

echo "== Resident memory of the game 2 s after the Start click, $runs runs, in kB"
started_rss=() started_pss=()
for _ in $(seq "$runs"); do resident_after_start; done
report_resident started
echo

echo "== 10 idle seconds from 5 s after the window showed"
launch
sleep 5
threads >"$work/before"
sleep 10
threads >"$work/after"
echo "  per thread over the 10 s (tid, CPU ns, CPU ticks, voluntary, involuntary switches):"
join -a1 -a2 -e0 -o 0,1.2,1.3,1.4,1.5,2.2,2.3,2.4,2.5 <(sort "$work/before") <(sort "$work/after") |
  awk '{ printf "  %s %d %d %d %d\n", $1, $6 - $2, $7 - $3, $8 - $4, $9 - $5; cpu += $6 - $2; vol += $8 - $4; inv += $9 - $5 }
       END { printf "  total: CPU %d ns, context switches %d voluntary + %d involuntary\n", cpu, vol, inv }'
echo "  threads: $(wc -l <"$work/before") before, $(wc -l <"$work/after") after"
finish
echo

# Click to repaint, timed with perf trace (kernel tracepoints: nothing stops the game) on one clock:
# from xdotool's last writev, the XTEST request that releases the button, to the game's writev of
# the repaint. SDL copies the window's surface with an MIT-SHM PutImage (40 bytes) and an XSync's
# GetInputFocus (4 bytes), one 44-byte writev; strace -s 64 -e writev on the game shows those bytes.
# The bare window first lets go of SDL's automatic mouse capture (three round trips of 36, 12 and
# 4 bytes), the game after the repaint, so the repaint is the first writev of 40 bytes or more
# after the wake-up.
# The pointer is moved and the button pressed 200 ms before, so only the release is being timed.
# Clicks at a picture point under perf trace; prints the click-to-repaint time in µs, or "none".
traced_click() {
  local x=$1 y=$2 log=$work/trace go=$work/go
  rm -f "$go"
  mkfifo "$go"
  xdotool mousemove $((window_x + x - 1)) $((window_y + y)) mousemove $((window_x + x)) $((window_y + y))
  sleep 0.2
  xdotool mousedown 1
  # The releasing process exists before the trace starts, so perf follows it through its exec.
  (read -r _ <"$go" && exec "${priority[@]}" xdotool mouseup 1) &
  local releaser=$!
  # perf trace writes its lines to stderr as they come; a file of its own would be buffered.
  # Above other work too, below the programs it watches: starved, it was killed before it wrote.
  "${tracer_priority[@]}" perf trace -e writev,poll -t "$game_pid,$releaser" 2>"$log" &
  local tracer=$!
  # Long enough for perf to attach and for the repaint to come, also on a busy machine.
  sleep 1
  echo >"$go"
  wait "$releaser" 2>/dev/null || true
  sleep 1
  # perf trace does not end on SIGINT once a traced thread has gone.
  kill -KILL "$tracer" 2>/dev/null || true
  wait "$tracer" 2>/dev/null || true
  # Lines read: "  504.740 ( 0.032 ms): xdotool/1234 writev(fd: 3, vec: ..., vlen: 1) = 32", with the
  # call's start and duration; the poll the game waited in since before the trace shows as
  # "? ( ): quadrillo/5678  ... [continued]: poll()) = 1". The game's first call after that wait is
  # Xlib's poll before its first request, some 0.1 ms after the wake-up itself (reading the
  # events, SDL's handling); the last request xdotool sent before it is the release.
  # Prints "total in-game", both in µs.
  awk -v game="/$game_pid " -v releaser="/$releaser " '
    $1 !~ /^[0-9.]+$/ { next }
    index($0, releaser) && /writev/ && woke == "" { released = $1 + 0 }
    index($0, game) && released != "" && woke == "" { woke = $1 + 0 }
    index($0, game) && /writev/ && $NF + 0 >= 40 && woke != "" && repaint == "" { repaint = $1 + 0 }
    END {
      if (repaint == "") print "none none"
      else printf "%d %d\n", (repaint - released) * 1000, (repaint - woke) * 1000
    }' "$log"
}

# The sound output opens the audio device for a sound and closes it 1.5 s after the last one:
# clicks 1.3 s apart find it open, clicks after a 2 s pause find it closed and open it again.
report_clicks() {
  local what=$1
  shift
  local totals=() inside=() pair
  for pair in "$@"; do
    read -r total in_game <<<"$pair"
    totals+=("$total")
    inside+=("$in_game")
  done
  local valid
  valid=$(printf '%s\n' "${totals[@]}" | grep -v none || true)
  printf '  %s: %s µs' "$what" "${totals[*]}"
  [[ -n $valid ]] && printf ', median %s ms' "$(ms "$(median <<<"$valid")")"
  valid=$(printf '%s\n' "${inside[@]}" | grep -v none || true)
  printf '\n    of which in the game, from its first request: %s µs' "${inside[*]}"
  [[ -n $valid ]] && printf ', median %s ms' "$(ms "$(median <<<"$valid")")"
  echo
}

# On a busy machine the scheduler's queue, not the programs, decides these times: the X server,
# the program clicked and xdotool's release run first-in-first-out, ahead of other work.
chrt -f -p 50 "$xvfb"
priority=(chrt -f 50)
tracer_priority=(chrt -f 10)
echo "== Click to repaint (perf trace, from xdotool's release request to the window's repaint)"
echo "   (the X server, the program and the release at real-time priority: load average $(cut -d ' ' -f 1 /proc/loadavg))"
launch "$bare"
sleep 2
times=()
for _ in $(seq "$runs"); do times+=("$(traced_click 260 210)"); done
report_clicks "bare SDL2 window, a click anywhere" "${times[@]}"
finish
launch
sleep 2
times=()
for _ in $(seq "$runs"); do times+=("$(traced_click 460 60)"); done
report_clicks "Start, audio device open" "${times[@]}"
times=()
for _ in $(seq "$runs"); do
  sleep 2
  times+=("$(traced_click 460 60)")
done
report_clicks "Start, audio device closed" "${times[@]}"
read -r gap_column gap_row < <(find_gap)
# A tile next to the gap, clicked and clicked back: every click is a move.
if ((gap_column > 1)); then other_column=$((gap_column - 1)); else other_column=2; fi
move() {
  local i=$1 column
  if ((i % 2)); then column=$other_column; else column=$gap_column; fi
  traced_click $((100 * column - 40)) $((100 * gap_row - 40))
}
times=()
for i in $(seq "$runs"); do times+=("$(move "$i")"); done
report_clicks "move, audio device open" "${times[@]}"
times=()
for i in $(seq "$runs"); do
  sleep 2
  times+=("$(move $((i + runs)))")
done
report_clicks "move, audio device closed" "${times[@]}"
finish
