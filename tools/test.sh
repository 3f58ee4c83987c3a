#!/usr/bin/env bash
# Builds (when needed) and runs the whole test suite headless.
# Usage: tools/test.sh [build-dir] [extra cmake arguments...]
# Each test program also runs once whole in shuffled order; GTEST_RANDOM_SEED=<n> repeats an order.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
shift || true
"$root/tools/build.sh" "$build" "$@"
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export GTEST_RANDOM_SEED=${GTEST_RANDOM_SEED:-$((RANDOM % 99999 + 1))}
echo "Shuffled runs use seed $GTEST_RANDOM_SEED (GTEST_RANDOM_SEED=$GTEST_RANDOM_SEED repeats the order)"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 600
