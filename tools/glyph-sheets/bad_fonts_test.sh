#!/usr/bin/env bash
# A font that lacks a character of a map, or one FreeType cannot read, stops the sheet maker with a
# message naming the problem, and leaves no sheet behind, neither a new one nor half of one.
# Arguments: the sheet maker, the fixed font, the kana font.
set -u
tool=$1 fixed=$2 kana=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

expect_refusal() {  # <case> <text the message must hold> <fixed font> <kana font>
  local name=$1 wanted=$2
  rm -rf "$work/out" "$work/out.partial"
  local message
  message=$("$tool" "$3" "$4" "$work/out" 2>&1)
  local status=$?
  if [ $status -eq 0 ]; then
    echo "FAIL $name: the sheet maker succeeded"; failures=$((failures + 1))
  elif [[ "$message" != *"$wanted"* ]]; then
    echo "FAIL $name: the message \"$message\" lacks \"$wanted\""; failures=$((failures + 1))
  elif [ -e "$work/out" ] || [ -e "$work/out.partial" ]; then
    echo "FAIL $name: a sheet folder was left behind"; failures=$((failures + 1))
  else
    echo "ok   $name: $message"
  fi
}

# The kana font in the fixed font's place lacks the accented letters of the interface font.
expect_refusal "missing character" 'fixed font has no glyph for U+00E0' "$kana" "$kana"
# The fixed font in the kana font's place lacks the kana.
expect_refusal "missing kana" 'kana font has no glyph for U+3042' "$fixed" "$fixed"
head -c 600 "$kana" > "$work/cut.ttf"
expect_refusal "cut font file" "$work/cut.ttf" "$fixed" "$work/cut.ttf"
printf 'not a font at all\n' > "$work/text.pcf"
expect_refusal "text as font" "not a font" "$work/text.pcf" "$kana"
expect_refusal "missing file" "cannot be read" "$work/none.pcf.gz" "$kana"

# A failed run leaves the sheets of an earlier good run as they were.
"$tool" "$fixed" "$kana" "$work/out" || { echo "FAIL the good fonts were refused"; exit 1; }
before=$(find "$work/out" -type f | wc -l)
"$tool" "$kana" "$kana" "$work/out" 2> /dev/null && { echo "FAIL the bad fonts were taken"; failures=$((failures + 1)); }
after=$(find "$work/out" -type f | wc -l)
[ "$before" -eq "$after" ] && [ "$before" -eq 1025 ] || { echo "FAIL earlier sheets changed: $before then $after files"; failures=$((failures + 1)); }
exit $failures
