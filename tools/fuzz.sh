#!/usr/bin/env bash
# Builds the fuzz targets as libFuzzer programs (clang 16, address + undefined sanitizers) and runs
# each one for a while from its seeds, several at once. Inputs it finds go to a scratch folder, so
# fuzz/corpus stays as committed; a crash leaves its input in <build>/fuzz-findings/<reader>/, and a
# copy of it as fuzz/corpus/<reader>/finding-<name>, a seed every build replays from then on.
# Usage: tools/fuzz.sh [seconds per target] [build-dir] [reader...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
build=${2:-$root/build-fuzz}
shift 2 || shift $#
mkdir -p "$build"
# Absolute: each run works inside its own findings folder.
build=$(cd "$build" && pwd)
CC=clang-16 CXX=clang++-16 "$root/tools/build.sh" "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORNALT_FUZZ=ON \
  -DVORNALT_SANITIZE=address,undefined -DVORNALT_BENCHMARKS=OFF > "$build/fuzz-build.log" 2>&1 || {
  tail -50 "$build/fuzz-build.log"
  exit 1
}

readers=("$@")
if [ ${#readers[@]} -eq 0 ]; then
  for source in "$root"/fuzz/*_fuzz.cpp; do
    name=$(basename "$source" .cpp)
    readers+=("${name%_fuzz}")
  done
fi

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The sanitizers look for a symbolizer named after clang's version, which Debian does not put on the path.
if command -v llvm-symbolizer > /dev/null; then
  export ASAN_SYMBOLIZER_PATH=$(command -v llvm-symbolizer)
fi
findings=$build/fuzz-findings
rm -rf "$findings"
run_one() {
  local reader=$1 scratch=$findings/$1
  mkdir -p "$scratch/found"
  cd "$scratch"
  if "$build/fuzz/${reader}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    found "$root/fuzz/corpus/$reader" > log 2>&1; then
    echo "$reader: $(grep -m1 'stat::number_of_executed_units' log | awk '{print $2}') runs, no fault"
  else
    # The input joins the target's seeds in the source tree, so every later build replays it and the
    # finding outlives this run's scratch folder.
    local input
    for input in crash-* timeout-* oom-* leak-* slow-unit-*; do
      [ -f "$input" ] && cp "$input" "$root/fuzz/corpus/$reader/finding-$input"
    done
    echo "$reader: FAULT (input kept as fuzz/corpus/$reader/finding-*, log in $scratch)"
    tail -40 log
    return 1
  fi
}
export -f run_one
export build root seconds findings
# Half the processors: each target's sanitizers and the library threads need room.
printf '%s\n' "${readers[@]}" | xargs -P "$(($(nproc) / 2))" -I{} bash -c 'run_one {}'
