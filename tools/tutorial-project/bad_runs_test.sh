#!/usr/bin/env bash
# A run that fails stops the tool with a message that starts with its name, exit status 1, and
# writes nothing: no new project, no temporary beside it, an earlier project left as it was.
# Arguments: the tool, the shipped description, the fixed font.
set -u
tool=$1 description=$2 font=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() { echo "FAIL $1"; failures=$((failures + 1)); }

expect_refusal() {  # <case> <text the message must hold> <description> <font> <output>
  local name=$1 wanted=$2 output=$5
  local message status
  message=$("$tool" "$3" "$4" "$output" 2>&1)
  status=$?
  if [ $status -ne 1 ]; then
    fail "$name: exit status $status"
  elif [[ "$message" != "vornalt-tutorial-project: "*"$wanted"* ]]; then
    fail "$name: the message \"$message\" lacks \"$wanted\""
  elif [ -n "$(find "$work" -name '*.part')" ]; then
    fail "$name: a temporary was left behind"
  else
    echo "ok   $name: $message"
  fi
}

printf 'name N\nbanner\n' > "$work/bad.txt"
expect_refusal "bad description" "bad.txt: line 2: unknown keyword 'banner'" "$work/bad.txt" "$font" "$work/new.qor"
[ -e "$work/new.qor" ] && fail "bad description: a project was written"
expect_refusal "missing description" "cannot be read" "$work/none.txt" "$font" "$work/new.qor"
expect_refusal "missing font" "cannot be read" "$description" "$work/none.pcf.gz" "$work/new.qor"
expect_refusal "unwritable folder" "cannot write" "$description" "$font" "$work/none/new.qor"

# A failed run keeps the project of an earlier good one.
"$tool" "$description" "$font" "$work/good.qor" || fail "the shipped description was refused"
before=$(cksum < "$work/good.qor")
expect_refusal "bad over good" "line 2" "$work/bad.txt" "$font" "$work/good.qor"
[ "$(cksum < "$work/good.qor")" = "$before" ] || fail "the earlier project changed"
exit $failures
