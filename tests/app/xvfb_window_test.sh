#!/bin/bash
# The first window on an X server of 1600 x 900: the editor takes zoom 2 (1280 x 720), centres the
# window two frames in, shows the caption (of the tutorial project it opens), and its preferences keep
# the zoom and the place (entries 9 to 11 of the list). Run as: xvfb_window_test.sh <vornalt program>
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Entries 9 to 11 of the preferences file in the save area, or nothing while there is none whole.
cat > "$work/entries.py" <<'PYTHON'
import glob, struct, sys
try:
    data = bytes.fromhex(open(glob.glob(sys.argv[1] + '/share/**/preferences.dat', recursive=True)[0]).read().strip())
    version, count = struct.unpack_from('<II', data, 0)
    at, values = 8, []
    for _ in range(count):
        kind, = struct.unpack_from('<I', data, at)
        at += 4
        if kind == 1:
            length, = struct.unpack_from('<I', data, at)
            values.append(data[at + 4:at + 4 + length].decode())
            at += 4 + length
        else:
            values.append(struct.unpack_from('<d', data, at)[0])
            at += 8
    print(' '.join(str(v) for v in values[9:12]))
except (IndexError, ValueError, struct.error):
    pass
PYTHON

cat > "$work/inside.sh" <<'INSIDE'
#!/bin/bash
# Waits until the window is shown at its place with its caption and the preferences hold the place
# (the time limit only ends a wait that would never end), then reads the window.
# The X server's own driver, whatever the suite's environment chose for the others.
HOME="$1" XDG_DATA_HOME="$1/share" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$2" > "$1/out.txt" 2>&1 &
pid=$!
window=""
deadline=$((SECONDS + 90))
while [ "$SECONDS" -lt "$deadline" ]; do
    window=$(xdotool search --onlyvisible --name '^Vornaltskeppingrove v 0\.206 Vornalt Tutorial \(SAVED!\) last save: [0-9]+:[0-9]+$' 2> /dev/null | head -1)
    [ -n "$window" ] && xwininfo -id "$window" | grep -q "Absolute upper-left X:  160" \
        && [ "$(python3 "$1/entries.py" "$1")" = "2.0 160.0 90.0" ] && break
    kill -0 "$pid" 2> /dev/null || break
    sleep 0.1
done
if [ -n "$window" ]; then
    xwininfo -id "$window" > "$1/xwininfo.txt"
    xprop -id "$window" WM_NAME > "$1/xprop.txt"
else
    echo "no editor window" > "$1/xwininfo.txt"
    echo "no editor window" > "$1/xprop.txt"
fi
kill "$pid"
wait "$pid"
INSIDE
chmod +x "$work/inside.sh"
"$(dirname "$0")/../../tools/on_own_display.sh" 1600x900x24 "$work/inside.sh" "$work" "$program"

status=0
expect() {
    if ! grep -q "$2" "$work/$1"; then
        echo "FAIL: $1 lacks: $2"
        cat "$work/$1"
        status=1
    fi
}
expect xwininfo.txt "Absolute upper-left X:  160"
expect xwininfo.txt "Absolute upper-left Y:  90"
expect xwininfo.txt "Width: 1280"
expect xwininfo.txt "Height: 720"
expect xprop.txt 'WM_NAME(STRING) = "Vornaltskeppingrove v 0.206 Vornalt Tutorial (SAVED!) last save: '

entries=$(python3 "$work/entries.py" "$work")
if [ "$entries" != "2.0 160.0 90.0" ]; then
    echo "FAIL: preferences entries 9-11 are '$entries', not 2 160 90"
    status=1
fi
exit $status
