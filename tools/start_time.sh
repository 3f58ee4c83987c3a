#!/usr/bin/env bash
# Times the editor's start as a whole process, from exec to its first presented frame (a preloaded
# library ends it there), against a minimal SDL2 + GL program that opens a window and presents one
# frame, and prints the median of the wall times. Each run of the editor starts on its own copy of a
# save area: an empty one, or the one given (a save area a windowed run left, say).
# Usage: tools/start_time.sh [build-dir] [runs] [save-area]   (defaults: build, 9, an empty one)
# The display is the environment's: SDL_VIDEODRIVER=offscreen for headless, DISPLAY for windowed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
runs=${2:-9}
template=${3:-}
program=$build/app/vornalt
anchor=$build/tools/first-frame/minimal-window
shim=$build/tools/first-frame/libexit-at-first-frame.so
for needed in "$program" "$anchor" "$shim"; do
    [[ -e $needed ]] || { echo "start_time: $needed is not built" >&2; exit 2; }
done
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Milliseconds from exec to the end of one run of the command.
run_ms() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 || true
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
editor_run() {
    rm -rf "$scratch/data" && mkdir -p "$scratch/data/Vornalt"
    [[ -z $template ]] || cp -r "$template"/. "$scratch/data/Vornalt/"
    XDG_DATA_HOME=$scratch/data LD_PRELOAD=$shim run_ms "$program"
}

editor=$(for _ in $(seq "$runs"); do editor_run; done | median)
minimal=$(for _ in $(seq "$runs"); do run_ms "$anchor"; done | median)
echo "exec to first frame, median of $runs: editor $editor ms, minimal SDL2+GL window $minimal ms"
