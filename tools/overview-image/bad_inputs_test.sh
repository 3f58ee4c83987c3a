#!/usr/bin/env bash
# A toolbar frame or a font that cannot be read stops the overview maker with a message naming it,
# and no picture is written.
# Arguments: the overview maker, the fixed font, the kana font, the toolbar frame.
set -u
tool=$1 fixed=$2 kana=$3 toolbar=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'not an image' > "$work/toolbar.png"
failures=0

expect_refusal() {  # <case> <text the message must hold> <fixed font> <kana font> <toolbar frame>
  local name=$1 wanted=$2
  rm -f "$work/out.png"
  local message
  message=$("$tool" "$3" "$4" "$5" "$work/out.png" 2>&1)
  local status=$?
  if [ $status -eq 0 ]; then
    echo "FAIL $name: the overview maker succeeded"; failures=$((failures + 1))
  elif [[ "$message" != *"$wanted"* ]]; then
    echo "FAIL $name: the message \"$message\" lacks \"$wanted\""; failures=$((failures + 1))
  elif [ -e "$work/out.png" ]; then
    echo "FAIL $name: a picture was written"; failures=$((failures + 1))
  else
    echo "ok   $name: $message"
  fi
}

expect_refusal "toolbar not an image" "$work/toolbar.png: cannot be read as a PNG image" "$fixed" "$kana" "$work/toolbar.png"
expect_refusal "no toolbar" "$work/none.png: cannot be read" "$fixed" "$kana" "$work/none.png"
expect_refusal "no font" "$work/none.ttf: cannot be read" "$work/none.ttf" "$kana" "$toolbar"

# The good inputs make the picture.
if "$tool" "$fixed" "$kana" "$toolbar" "$work/out.png" && [ -s "$work/out.png" ]; then
  echo "ok   good inputs"
else
  echo "FAIL good inputs: no picture"; failures=$((failures + 1))
fi
exit $((failures > 0))
