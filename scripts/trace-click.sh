#!/usr/bin/env bash
# Where a click's time goes, from the button's release to the repaint, traced with the kernel's
# scheduler and system-call events (tracefs), which cost far less per event than perf trace. The
# same setting as measure-window.sh: a private Xvfb, the X server, the program and the release
# first-in-first-out. Per click, in µs from xdotool's release request: the X server awake, the
# release written to the program, the program on a CPU, its wait returned, its first request and
# its repaint; and the sizes of the requests it sent before the repaint.
# Usage (as root): scripts/trace-click.sh [path/to/quadrillo [move|anywhere]]
#   move (default): the game's moves, after a click on Start; anywhere: a click in the middle of
#   the window, for a program without a board such as build-bench/bench/bare_window.
set -euo pipefail

me=trace-click
tools=(Xvfb xdotool import convert chrt python3)
source "$(dirname "$0")/measure-common.sh"
what=${2:-move}
clicks=9
tracing=/sys/kernel/tracing/instances/$me-$$
[[ -d /sys/kernel/tracing/instances ]] || { echo "$me: no tracefs at /sys/kernel/tracing" >&2; exit 1; }
mkdir "$tracing"
trap 'cleanup; rmdir "$tracing" 2>/dev/null || true' EXIT
echo mono >"$tracing/trace_clock"
echo 8192 >"$tracing/buffer_size_kb"
for event in sched:sched_switch sched:sched_waking raw_syscalls:sys_enter raw_syscalls:sys_exit; do
  echo "$event" >>"$tracing/set_event"
done

chrt -f -p 50 "$xvfb"
chrt -f 50 "$game" >/dev/null 2>"$work/stderr" &
game_pid=$!
started+=("$game_pid")
xdotool search --sync --onlyvisible --pid "$game_pid" >/dev/null
sleep 1

x=260 y=210
if [[ $what == move ]]; then
  xdotool mousemove $((window_x + 460)) $((window_y + 60)) click 1
  sleep 1
  read -r gap_column gap_row < <(find_gap)
  if ((gap_column > 1)); then other_column=$((gap_column - 1)); else other_column=2; fi
  y=$((100 * gap_row - 40))
fi

# Traces one release at (x, y) into $work/click<n>.
traced_click() {
  xdotool mousemove $((window_x + x - 1)) $((window_y + y)) mousemove $((window_x + x)) $((window_y + y))
  sleep 0.2
  xdotool mousedown 1
  sleep 0.2
  echo >"$tracing/trace"
  echo 1 >"$tracing/tracing_on"
  echo release >"$tracing/trace_marker"
  chrt -f 50 xdotool mouseup 1
  sleep 0.1
  echo 0 >"$tracing/tracing_on"
  cp "$tracing/trace" "$work/click$1"
}

# Reads the traces: the release is xdotool's last writev before the X server wakes the program.
report() {
  python3 - "$xvfb" "$game_pid" "$@" <<'EOF'
import re, statistics, sys

server, program = sys.argv[1], sys.argv[2]
line = re.compile(r'^\s*(.+?)-(\d+)\s+\[\d+\]\s+\S+\s+([\d.]+): (\w+): (.*)$')
writev, epoll_wait = 'NR 20 ', 'NR 232 '
names = ['server awake', 'written', 'on a CPU', 'wait over', 'first request', 'repaint']
rows = []
for path in sys.argv[3:]:
    events = [m.groups() for m in map(line.match, open(path)) if m]
    start = next(i for i, e in enumerate(events) if e[3] == 'tracing_mark_write')
    wake = next(i for i in range(start, len(events))
                if events[i][1] == server and events[i][3] == 'sched_waking' and f'pid={program} ' in events[i][4])
    release = max(i for i in range(start, wake)
                  if events[i][0] == 'xdotool' and events[i][3] == 'sys_enter' and events[i][4].startswith(writev))
    t0 = float(events[release][2])
    at = lambda i: (float(events[i][2]) - t0) * 1e6
    awake = next((i for i in range(release, wake + 1)
                  if events[i][1] == server and events[i][3] == 'sys_exit' and events[i][4].startswith(epoll_wait)), release)
    running = next(i for i in range(wake, len(events))
                   if events[i][1] == program or (events[i][3] == 'sched_switch' and f'next_pid={program} ' in events[i][4]))
    returned = next(i for i in range(wake, len(events)) if events[i][1] == program and events[i][3] == 'sys_exit')
    sizes, first, repaint = [], None, None
    for i in range(returned, len(events)):
        if events[i][1] == program and events[i][3] == 'sys_exit' and events[i][4].startswith(writev):
            size = int(events[i][4].split('=')[1])
            first = first or i
            if size >= 40:
                repaint = i
                break
            sizes.append(size)
    if repaint is None:
        print(f'  {path}: no repaint')
        continue
    rows.append([at(i) for i in (awake, wake, running, returned, first, repaint)])
    print('  ' + ', '.join(f'{n} {v:.0f}' for n, v in zip(names, rows[-1])) + f'; requests before: {sizes}')
if rows:
    print('  median: ' + ', '.join(f'{n} {statistics.median(r[k] for r in rows):.0f}' for k, n in enumerate(names)))
EOF
}

echo "$me: $game ($what), $clicks clicks each, µs from the release request (load average $(cut -d ' ' -f 1 /proc/loadavg))"
# A tile next to the gap, clicked and clicked back: every click is a move.
moves=0
for pause in 0.3 2; do
  echo "== clicks $pause s apart"
  files=()
  for i in $(seq "$clicks"); do
    if [[ $what == move ]]; then
      if ((moves++ % 2)); then x=$((100 * gap_column - 40)); else x=$((100 * other_column - 40)); fi
    fi
    traced_click "$i"
    files+=("$work/click$i")
    sleep "$pause"
  done
  report "${files[@]}"
done
finish
