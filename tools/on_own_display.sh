#!/bin/bash
# Runs a command on an X server of its own: Xvfb picks a free display itself and tells its number
# once it takes connections (-displayfd), so no number is guessed and nothing waits for time; the
# server ends with the command, whose status this gives. Run as: on_own_display.sh <WxHxD> command...
set -u
screen=$1
shift
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3> "$fifo" 2> /dev/null &
server=$!
read -r number < "$fifo"
rm -f "$fifo"
trap 'kill "$server" 2> /dev/null; wait "$server" 2> /dev/null' EXIT
if [ -z "$number" ]; then
    echo "no X server"
    exit 1
fi
DISPLAY=":$number" "$@"
