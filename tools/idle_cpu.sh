#!/usr/bin/env bash
# Measures what the editor as shipped costs at its default window, on an X server of its own (Xvfb, of
# 1600 x 900, where the editor takes zoom 2: 1280 x 720) with Mesa drawing in software (llvmpipe), in a
# fresh save area: the whole process's CPU while it sits idle, as a share of one core, split by thread
# name (the main thread, the job workers and the driver's rasteriser threads are named apart: the
# share from the threads' scheduler statistics, in nanoseconds, and how often they woke a second);
# then while a pencil stroke crosses the CHR page on the CHR module, the nametable with Free Draw and
# the sprite screen, and while a filled ellipse is dragged on the nametable (the pointer driven by
# xdotool, the left button held), as milliseconds of CPU per 1/60 s; it fails when a stroke left its
# view's pixels as they were. The nametable is drawn as a user draws it: six rows across it, 60 moves
# of about 8.5 pixels a row, in a sub-palette other than the cells' (so attributes change too); the
# ellipse at pen 32 grows from a small shape to one over most of the nametable, a new shape each move.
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

# The start is over when the window is shown: a loaded machine may take many seconds to get there.
window=
for ((waited = 0; waited < 600; ++waited)); do
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "idle_cpu: the editor ended during start-up" >&2
        cat "$save/output.txt" >&2
        exit 1
    fi
    window=$(xdotool search --pid "$pid" --onlyvisible 2>/dev/null | head -1 || true)
    [[ -n $window ]] && break
    sleep 0.1
done
if [[ -z $window ]]; then
    echo "idle_cpu: no editor window to draw in after a minute" >&2
    exit 1
fi
sleep "$settle"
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
# The CPU of the process from `begin` to `finish`, as milliseconds per 1/60 s of the time between.
begin() { markStart=$(now); markTicks=$(ticks /proc/"$pid"/stat); }
finish() {
    local used=$(($(ticks /proc/"$pid"/stat) - markTicks)) to
    to=$(now)
    awk -v used="$used" -v hz="$ticks_per_second" -v from="$markStart" -v to="$to" -v what="$1" \
        'BEGIN { printf "%s: %.1f ms of CPU per 1/60 s\n", what, 1000 * used / hz / (to - from) / 60 }'
}
# Fails when the view's pixels in the box x0 y0 x1 y1 are still `unpainted`: a stroke that paints
# nothing measures nothing of the tool.
changed() {
    sleep 1
    if [[ $(pixels "$2" "$3" "$4" "$5") == "$6" ]]; then
        echo "idle_cpu: the $1 changed no pixel of its view" >&2
        exit 1
    fi
}
# A drag from (x0, y0) to (x1, y1) in `moves` moves a frame apart, with the left button held, between
# a press and a release, the pointer resting at the start a few frames first: one xdotool for all of
# it, so that a loaded machine's slow process starts do not stretch the moves apart.
drag() {
    local x0=$1 y0=$2 x1=$3 y1=$4 moves=$5
    local steps=(mousemove $((X + x0)) $((Y + y0)) sleep 0.1 mousedown 1 sleep 0.05)
    for ((move = 1; move <= moves; ++move)); do
        steps+=(mousemove $((X + x0 + (x1 - x0) * move / moves)) $((Y + y0 + (y1 - y0) * move / moves)) sleep 0.0167)
    done
    xdotool "${steps[@]}" mouseup 1
}
# A stroke along `rows` rows from x0 to x1, the first at y, the next `pitch` lower, `moves` moves a
# row; it fails when the pixels of the view along them (12 rows above the first to 12 below the last)
# did not change.
stroke() {
    local name=$1 x0=$2 x1=$3 y=$4 rows=$5 pitch=$6 moves=$7
    local top=$((y - 12)) bottom=$((y + (rows - 1) * pitch + 12)) unpainted
    unpainted=$(pixels "$x0" "$top" "$x1" "$bottom")
    begin
    for ((row = 0; row < rows; ++row)); do
        drag "$x0" $((y + row * pitch)) "$x1" $((y + row * pitch)) "$moves"
    done
    finish "pencil stroke across the $name"
    changed "stroke across the $name" "$x0" "$top" "$x1" "$bottom" "$unpainted"
}
# Ctrl with `notches` turns of the wheel (button 4 up, 5 down) away from the views: the pen doubles or
# halves at each.
pen() {
    xdotool mousemove $((X + 1200)) $((Y + 400)) sleep 0.3 keydown ctrl sleep 0.3
    for ((notch = 0; notch < $2; ++notch)); do
        xdotool click "$1" sleep 0.3
    done
    xdotool keyup ctrl sleep 0.3
}
# Zoom 2, window pixels twice the room's: the CHR tab at (400, 68), the palette panel's background
# entry 3 at (148, 640) and sub-palette 1's entry 3 at (254, 640), the pencil's Free Draw switch at
# (320, 584); the nametable's picture from (68, 82) to (580, 562), the sprite screen's from (70, 84),
# the CHR pages' from (584, 82). B picks the pencil, E the ellipse, Tab goes on to the nametable
# module and from there to the sprites'. The nametable's rows run through the middle of cell rows 3,
# 8, ... 28, whose cells all show one tile in sub-palette 0 at the start; the sprites are drawn
# between two of them: over one, in the same colour, they would change no pixel.
click 401 69
xdotool key b sleep 0.5
click 149 641
stroke "CHR page" 600 1080 300 1 0 120
xdotool key Tab sleep 0.5
click 321 585
click 255 641
stroke "nametable" 70 580 138 6 80 60
# The ellipse, filled as the tool starts, from a box of 4 x 4 nametable pixels to one of 224 x 224.
xdotool key e sleep 0.5
pen 4 5
unpainted=$(pixels 68 82 580 562)
begin
drag 100 100 548 548 120
finish "filled ellipse at pen 32 dragged on the nametable"
changed "ellipse" 68 82 580 562 "$unpainted"
pen 5 5
xdotool key b sleep 0.5
xdotool key Tab sleep 0.5
click 149 641
stroke "sprite screen" 100 560 420 1 0 120
