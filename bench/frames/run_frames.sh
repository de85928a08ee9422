#!/usr/bin/env bash
# Runs the frame-rate table under Xvfb, then counts with callgrind the instructions of the
# program's own code per frame of the plain full-board scene, beside those of the whole frame
# (GL and the software rasteriser included). Run from the build folder configured with
# -DSTONERISE_BENCH=ON (the build copies this script there).
set -euo pipefail
cd "$(dirname "$0")"
xvfb=("@CMAKE_SOURCE_DIR@/scripts/with_xvfb.sh")
"${xvfb[@]}" ./frame_bench --seconds "${SECONDS_PER_SCENE:-4}"

frames=${CALLGRIND_FRAMES:-20}
out=$(mktemp /tmp/frames-callgrind-XXXXXX)
# Rasterised on the calling thread, so that the count is the whole frame and repeats exactly.
LP_NUM_THREADS=0 "${xvfb[@]}" valgrind --tool=callgrind --callgrind-out-file="$out" \
  --toggle-collect='*drawCountedFrames*' ./frame_bench --frames "$frames" >/dev/null 2>&1
callgrind_annotate --inclusive=no --threshold=100 "$out" 2>/dev/null | awk -v n="$frames" '
  /^ *[0-9,]+ / {
    ir = $1; gsub(",", "", ir)
    total += ir
    if ($0 ~ /\[.*frame_bench\]/) own += ir
  }
  END {
    printf "callgrind, per frame: %.0f instructions in our code, %.0f in all (GL and rasteriser included), %.1f%% ours\n",
      own / n, total / n, 100 * own / total
  }'
rm -f "$out"
