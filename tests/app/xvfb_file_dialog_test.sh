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
# (probe, work, kind, title, keys...): shows the dialog, waits until its window is shown and has the
# keyboard, types the keys and waits for the dialog's answer. GTK's name entry now and then drops a
# Return that comes hard on the typing, so the last key is given again while the dialog stays open.
# The time limits only end a wait that would never end.
probe=$1 work=$2 kind=$3 title=$4
shift 4
HOME="$work" timeout 60 "$probe" "$(command -v zenity)" "$kind" "$work/start folder" "$title" > "$work/$title.txt" 2> "$work/$title.err" &
pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name "^$title\$" 2> /dev/null | head -1)
press() {
    case "$1" in
        type:*) xdotool type "${1#type:}" ;;
        *) xdotool key "$1" ;;
    esac
}
if [ -n "$window" ] && timeout 30 xdotool windowfocus --sync "$window" 2> /dev/null; then
    for key in "$@"; do
        press "$key"
    done
    while ! timeout 1 tail --pid="$pid" -f /dev/null && kill -0 "$pid" 2> /dev/null; do
        press "${!#}"
    done
fi
wait "$pid"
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
