#!/usr/bin/env bash
# Runs the frame-time comparisons under Xvfb, then the instruction counts per frame. Run from
# the build folder configured with -DSTONERISE_BENCH=ON (the build copies this script there).
set -euo pipefail
cd "$(dirname "$0")"
xvfb=("@CMAKE_SOURCE_DIR@/scripts/with_xvfb.sh")
"${xvfb[@]}" ./frame_bench --seconds "${SECONDS_PER_COMPARISON:-6}"
"${xvfb[@]}" cmake --build . --target frames_callgrind
