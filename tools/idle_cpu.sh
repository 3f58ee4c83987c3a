#!/usr/bin/env bash
# Measures what the editor as shipped costs at its default window, on an X server of its own (Xvfb, of
# 1600 x 900, where the editor takes zoom 2: 1280 x 720) with Mesa drawing in software (llvmpipe), in a
# fresh save area: the whole process's CPU while it sits idle, as a share of one core, split by thread
# name (the main thread, the job workers and the driver's rasteriser threads are named apart: the
# share from the threads' scheduler statistics, in nanoseconds, and how often they woke a second);
# then while a pencil stroke in colour 3 crosses the CHR page on the CHR module, the nametable with
# Free Draw and the sprite screen (the pointer driven by xdotool, the left button held), as milliseconds of CPU per
# 1/60 s; it fails when a stroke left its view's pixels as they were.
# Usage: tools/idle_cpu.sh [build-dir] [idle-seconds]   (defaults: build, 20)
# Environment passed on as it is, e.g. LP_NUM_THREADS=2 gives Mesa two rasteriser threads.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
seconds=${2:-20}
program=$build/app/vornalt
if [[ ! -x $program ]]; then
    echo "idle_cpu: $program is not built" >&2
    exit 2
fi
if [[ -z ${IDLE_CPU_ON_XVFB:-} ]]; then
    exec env IDLE_CPU_ON_XVFB=1 xvfb-run -a -s "-screen 0 1600x900x24" bash "$0" "$build" "$seconds"
fi
save=$(mktemp -d)
export HOME=$save XDG_DATA_HOME=$save/share SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
"$program" > "$save/output.txt" 2>&1 &
pid=$!
# Killed outright: the strokes leave unsaved changes, and a polite end would ask about them.
trap 'kill -KILL "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$save"' EXIT
ticks_per_second=$(getconf CLK_TCK)
settle=3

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
now() { date +%s.%N; }

sleep "$settle"
if ! kill -0 "$pid" 2>/dev/null; then
    echo "idle_cpu: the editor ended during start-up" >&2
    cat "$save/output.txt" >&2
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

# The window's place on the screen: the strokes are given in the window's own pixels.
window=$(xdotool search --pid "$pid" --onlyvisible 2>/dev/null | head -1 || true)
if [[ -z $window ]]; then
    echo "idle_cpu: no editor window to draw in" >&2
    exit 1
fi
eval "$(xdotool getwindowgeometry --shell "$window")"
# A click on a window pixel, the press and the release in frames of their own.
click() {
    xdotool mousemove $((X + $1)) $((Y + $2)) sleep 0.3 mousedown 1 sleep 0.3 mouseup 1 sleep 0.5
}
# A digest of the window's pixels in the box x0 y0 x1 y1 (exclusive), from an xwd dump: its header's
# size, bits a pixel, bytes a line and colour count (fields 0, 11, 12 and 19, big-endian), then rows.
pixels() {
    xwd -silent -id "$window" | /usr/bin/python3 -c '
import hashlib, struct, sys
data = sys.stdin.buffer.read()
fields = struct.unpack(">25I", data[:100])
start = fields[0] + 12 * fields[19]
step, line = fields[11] // 8, fields[12]
x0, y0, x1, y1 = map(int, sys.argv[1:])
rows = b"".join(data[start + y * line + x0 * step:start + y * line + x1 * step] for y in range(y0, y1))
print(hashlib.sha1(rows).hexdigest())' "$@"
}
# A stroke along one row from x0 to x1, a few pixels a frame, with the left button held; it fails
# when the pixels of the view along it (12 rows above and below) did not change: a stroke that
# paints nothing measures nothing of the pencil.
stroke() {
    local name=$1 x0=$2 x1=$3 y=$4 steps=120
    local unpainted
    unpainted=$(pixels "$x0" $((y - 12)) "$x1" $((y + 12)))
    xdotool mousemove $((X + x0)) $((Y + y)) mousedown 1
    local strokeStart strokeTicks
    strokeStart=$(now)
    strokeTicks=$(ticks /proc/"$pid"/stat)
    for ((step = 1; step <= steps; ++step)); do
        xdotool mousemove $((X + x0 + (x1 - x0) * step / steps)) $((Y + y))
        sleep 0.016
    done
    local strokeEnd used
    used=$(($(ticks /proc/"$pid"/stat) - strokeTicks))
    strokeEnd=$(now)
    xdotool mouseup 1
    awk -v used="$used" -v hz="$ticks_per_second" -v from="$strokeStart" -v to="$strokeEnd" -v name="$name" \
        'BEGIN { printf "pencil stroke across the %s: %.1f ms of CPU per 1/60 s\n", name, 1000 * used / hz / (to - from) / 60 }'
    sleep 1
    if [[ $(pixels "$x0" $((y - 12)) "$x1" $((y + 12))) == "$unpainted" ]]; then
        echo "idle_cpu: the stroke across the $name changed no pixel of its view" >&2
        exit 1
    fi
}
# Zoom 2, window pixels twice the room's: the CHR tab at (400, 68), the palette panel's background
# entry 3 at (148, 640), the pencil's Free Draw switch at (320, 584); the nametable's picture from
# (68, 82), the sprite screen's from (70, 84), the CHR pages' from (584, 82). B picks the pencil, Tab
# goes on to the nametable module and from there to the sprites'. The sprites are drawn lower than the
# nametable stroke: over it, in the same colour, they would change no pixel.
click 401 69
xdotool key b sleep 0.5
click 149 641
stroke "CHR page" 600 1080 300
xdotool key Tab sleep 0.5
click 321 585
stroke "nametable" 100 560 300
xdotool key Tab sleep 0.5
click 149 641
stroke "sprite screen" 100 560 420
