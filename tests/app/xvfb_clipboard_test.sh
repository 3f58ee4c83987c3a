#!/bin/bash
# An input box's clipboard shortcuts against the X clipboard, with xclip on the other side: Ctrl+A,
# Ctrl+C and `xclip -o` gives the text; a text with CR LF pairs put by xclip pastes without them, a
# text of nothing but pairs leaves the box empty. (SDL reads no text that X sends in increments, so a
# clipboard text of a megabyte reads as none here; the long paste is the editing kernel's.) Run as: xvfb_clipboard_test.sh <clipboard_probe>
set -u
probe=$1
command -v xclip > /dev/null || { echo "SKIPPED: xclip is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/inside.sh" <<'INSIDE'
#!/bin/bash
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
probe=$2
# The probe serves the clipboard until it is ended here, once xclip has read it (killed: SDL makes a
# SIGTERM a quit event, which the probe does not read).
"$probe" copy "Project 7" 120 > "$1/copy.txt" &
pid=$!
# Waits for the probe to say it copied; the time limits only end a wait that would never end.
deadline=$((SECONDS + 60))
until grep -q copied "$1/copy.txt" || ! kill -0 "$pid" 2> /dev/null || [ "$SECONDS" -ge "$deadline" ]; do sleep 0.1; done
timeout 30 xclip -o -selection clipboard > "$1/copied.txt"
{
    kill -KILL "$pid"
    wait "$pid"
} 2> /dev/null
printf 'ab\r\ncd\r\n' | timeout 30 xclip -i -selection clipboard
timeout 60 "$probe" paste 12 > "$1/pairs.txt"
printf '\r\n\r\n' | timeout 30 xclip -i -selection clipboard
timeout 60 "$probe" paste 12 > "$1/only_pairs.txt"
INSIDE
chmod +x "$work/inside.sh"
"$(dirname "$0")/../../tools/on_own_display.sh" 640x480x24 "$work/inside.sh" "$work" "$probe"

status=0
expect() {
    if [ "$(cat "$work/$1")" != "$2" ]; then
        echo "FAIL: $1 is '$(cat "$work/$1")', not '$2'"
        status=1
    fi
}
expect copied.txt "Project 7"
expect pairs.txt "4 abcd"
expect only_pairs.txt "0 "
exit $status
