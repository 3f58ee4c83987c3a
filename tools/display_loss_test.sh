#!/bin/bash
# The editor on an X server of its own that goes away under it: the editor must end at once with
# the code of a missing display, not spin. Run as: display_loss_test.sh <vornalt>
set -u
program=$1
work=$(mktemp -d)
trap 'kill "$server" "$editor" 2> /dev/null; rm -rf "$work"' EXIT
fifo=$work/display
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3> "$fifo" 2> /dev/null &
server=$!
read -r number < "$fifo"
[ -n "$number" ] || { echo "no X server"; exit 1; }
XDG_DATA_HOME=$work/data DISPLAY=":$number" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$program" > "$work/output" 2>&1 &
editor=$!
# Running once its crash marker is there. The limits only end a wait that would never end, however
# slowly a loaded machine starts the editor or lets it see the loss.
deadline=$((SECONDS + 180))
until [ -n "$(find "$work/data" -name crashhandler.bin 2> /dev/null)" ]; do
    kill -0 "$editor" 2> /dev/null || { echo "the editor ended before its start was through:"; cat "$work/output"; exit 1; }
    [ "$SECONDS" -lt "$deadline" ] || { echo "the editor did not get through its start within 180 s"; exit 1; }
    sleep 0.1
done
kill "$server"
wait "$server" 2> /dev/null
deadline=$((SECONDS + 60))
while kill -0 "$editor" 2> /dev/null && [ "$SECONDS" -lt "$deadline" ]; do
    sleep 0.1
done
if kill -0 "$editor" 2> /dev/null; then
    echo "the editor still runs 60 s after its display went away"
    exit 1
fi
wait "$editor"
status=$?
grep -q "The display is gone" "$work/output" || { echo "no word of the lost display:"; cat "$work/output"; exit 1; }
[ "$status" -eq 2 ] || { echo "exit code $status, not 2"; exit 1; }
echo "ended with code 2 when its display went away"
