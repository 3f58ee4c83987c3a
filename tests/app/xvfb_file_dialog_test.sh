#!/bin/bash
# A real zenity file dialog on an X server (Xvfb), driven with xdotool: it opens on the start folder
# (a bare name typed there comes back inside it), a typed path and Return give that path, Escape
# gives a cancel. Skipped (exit 77) without zenity, xdotool or Xvfb.
# Run as: xvfb_file_dialog_test.sh <file_dialog_probe>
set -u
probe=$1
here=$(dirname "$0")
for tool in zenity xdotool Xvfb; do
    if ! command -v "$tool" > /dev/null; then
        echo "skipped: $tool is not installed"
        exit 77
    fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/start folder" "$work/other"
touch "$work/start folder/level.nam" "$work/other/pick.nam"

cat > "$work/inside.sh" <<'INSIDE'
#!/bin/bash
# (probe, work, kind, title, keys...): shows the dialog, waits for its window, types the keys.
probe=$1 work=$2 kind=$3 title=$4
shift 4
HOME="$work" "$probe" "$(command -v zenity)" "$kind" "$work/start folder" "$title" > "$work/$title.txt" 2> "$work/$title.err" &
pid=$!
window=""
for tries in $(seq 1 100); do
    window=$(xdotool search --name "^$title\$" 2> /dev/null | head -1)
    [ -n "$window" ] && break
    sleep 0.1
done
sleep 0.5
if [ -n "$window" ]; then
    xdotool windowactivate --sync "$window" 2> /dev/null || xdotool windowfocus --sync "$window"
    for key in "$@"; do
        case "$key" in
            type:*) xdotool type --delay 20 "${key#type:}" ;;
            *) xdotool key "$key" ;;
        esac
        sleep 0.3
    done
fi
for tries in $(seq 1 50); do
    kill -0 "$pid" 2> /dev/null || break
    sleep 0.1
done
kill "$pid" 2> /dev/null
wait "$pid" 2> /dev/null
INSIDE

run() { "$here/../../tools/on_own_display.sh" 1280x800x24 bash "$work/inside.sh" "$probe" "$work" "$@"; }

failed=0
expect() {
    local title=$1 expected=$2
    local got
    got=$(cat "$work/$title.txt" 2> /dev/null)
    if [ "$got" != "$expected" ]; then
        echo "FAIL $title: got '$got', expected '$expected'"
        cat "$work/$title.err" 2> /dev/null
        failed=1
    else
        echo "ok $title"
    fi
}

# A bare name in the save dialog lands in the start folder.
run save "Save here" ctrl+a "type:new.nam" Return
expect "Save here" "$work/start folder/new.nam"
# A whole path typed into the open dialog's location box.
run open "Open there" ctrl+l "type:$work/other/pick.nam" Return
expect "Open there" "$work/other/pick.nam"
run open "Give up" Escape
expect "Give up" "cancelled"
exit $failed
