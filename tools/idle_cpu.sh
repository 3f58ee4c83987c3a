#!/usr/bin/env bash
# Measures what the editor costs while it sits idle: starts it headless (the offscreen video driver, so
# Mesa's software renderer draws), lets it settle, then reads the process's CPU time over a window and
# prints it as a share of one core, with the split by thread name (the main thread, the job workers and
# the driver's rasteriser threads are named apart): the share from the threads' scheduler statistics
# (nanoseconds, so finer than the clock ticks of the total) and how often they woke a second.
# Usage: tools/idle_cpu.sh [build-dir] [seconds]   (defaults: build, 10)
# Environment passed on as it is, e.g. LP_NUM_THREADS=0 keeps Mesa's rasterising on the main thread.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
seconds=${2:-10}
program=$build/app/vornalt
settle=3
if [[ ! -x $program ]]; then
    echo "idle_cpu: $program is not built" >&2
    exit 2
fi
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
"$program" >/dev/null 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true' EXIT
ticks_per_second=$(getconf CLK_TCK)

# Fields 14 and 15 of a stat file: user and system time in clock ticks.
ticks() { awk '{ print $14 + $15 }' "$1" 2>/dev/null || echo 0; }
# "name id nanoseconds-on-cpu times-run" for every thread alive now (a name's spaces become '_').
thread_times() {
    for task in /proc/"$pid"/task/*; do
        [[ -r $task/schedstat ]] || continue
        read -r onCpu _ runs < "$task/schedstat" || continue
        echo "$(tr ' ' _ < "$task/comm" 2>/dev/null) ${task##*/} $onCpu $runs"
    done
}

sleep "$settle"
if ! kill -0 "$pid" 2>/dev/null; then
    echo "idle_cpu: the editor ended during start-up" >&2
    exit 1
fi
start=$(ticks /proc/"$pid"/stat)
before=$(thread_times)
sleep "$seconds"
end=$(ticks /proc/"$pid"/stat)
after=$(thread_times)

awk -v total=$((end - start)) -v seconds="$seconds" -v hz="$ticks_per_second" '
    NR == FNR { before[$2] = $3; runsBefore[$2] = $4; next }
    {
        used = $3 - before[$2]
        if (used <= 0) next
        byName[$1] += used
        woke[$1] += $4 - runsBefore[$2]
    }
    END {
        printf "idle CPU over %d s: %.1f%% of one core\n", seconds, 100 * total / hz / seconds
        for (name in byName)
            printf "  %-16s %6.2f%%  %6.1f wake-ups/s\n", name, 100 * byName[name] / 1e9 / seconds, woke[name] / seconds
    }' <(echo "$before") <(echo "$after")
