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
"$probe" copy "Project 7" 3 > "$1/copy.txt" &
pid=$!
for tries in $(seq 1 50); do grep -q copied "$1/copy.txt" && break; sleep 0.1; done
timeout 5 xclip -o -selection clipboard > "$1/copied.txt"
wait "$pid"
printf 'ab\r\ncd\r\n' | timeout 5 xclip -i -selection clipboard
timeout 10 "$probe" paste 12 > "$1/pairs.txt"
printf '\r\n\r\n' | timeout 5 xclip -i -selection clipboard
timeout 10 "$probe" paste 12 > "$1/only_pairs.txt"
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
