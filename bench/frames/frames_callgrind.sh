#!/usr/bin/env bash
# Instructions per frame of the 800 x 800 game view with a full board, counted by callgrind,
# the models sent from their vertex arrays against face by face in immediate mode: the whole
# frame (GL and the software rasteriser included), the share of the program's own code, and
# the thread that submits the frame when the rasteriser has threads of its own (as in the game).
# Then, in wind, in ice and during a strike, a frame in which only the weather moved (the kept
# picture of the scene with the weather over it) against the same scene drawn whole.
# Counts repeat (nearly) exactly, so one run of each side is enough. Run in the build folder.
# Usage: frames_callgrind.sh FRAME_BENCH
set -euo pipefail
bench=$1
xvfb=()
[ -n "${DISPLAY:-}" ] || xvfb=("$(dirname "$0")/../../scripts/with_xvfb.sh")
frames=${CALLGRIND_FRAMES:-5}
dir=$(mktemp -d /tmp/frames-callgrind-XXXXXX)
trap 'rm -rf "$dir"' EXIT

# Prints "ALL OURS" instructions per frame of one side; its flags follow the name.
count() {
  local name=$1
  shift
  # Rasterised on the calling thread, so that the count is the whole frame.
  LP_NUM_THREADS=0 "${xvfb[@]}" valgrind --tool=callgrind --callgrind-out-file="$dir/$name.out" \
    --toggle-collect='*drawCountedFrames*' "$bench" --frames "$frames" "$@" >"$dir/$name.log" 2>&1 ||
    { cat "$dir/$name.log" >&2; exit 1; }
  grep -q "of 800 x 800 in window" "$dir/$name.log" || { cat "$dir/$name.log" >&2; exit 1; }
  callgrind_annotate --inclusive=no --threshold=100 "$dir/$name.out" 2>/dev/null | awk -v n="$frames" '
    /PROGRAM TOTALS/ { total = $1; gsub(",", "", total); next }
    /^ *[0-9,]+ / {
      ir = $1; gsub(",", "", ir)
      if ($0 ~ /\[.*frame_bench\]/) own += ir
    }
    END { printf "%.0f %.0f\n", total / n, own / n }'
}
# The submitting thread alone, the rasteriser on threads of its own: only that thread runs
# drawCountedFrames, so only it is collected.
main_thread() {
  local name=$1
  shift
  LP_NUM_THREADS=4 "${xvfb[@]}" valgrind --tool=callgrind --separate-threads=yes \
    --callgrind-out-file="$dir/$name.out" --toggle-collect='*drawCountedFrames*' \
    "$bench" --frames "$frames" "$@" >"$dir/$name.log" 2>&1 || { cat "$dir/$name.log" >&2; exit 1; }
  awk -v n="$frames" '/^summary:/ { s += $2 } END { printf "%.0f\n", s / n }' "$dir/$name.out"-*
}
read -r arrays arraysOwn < <(count arrays)
read -r faces facesOwn < <(count faces --face-by-face)
arraysMain=$(main_thread arrays-threads)
facesMain=$(main_thread faces-threads --face-by-face)
# A frame in which only the weather moved, against the whole frame of the same scene. The
# rasteriser runs on the calling thread, so that the count is every thread's work.
weather_figures=()
for weather in wind ice strike; do
  read -r kept _ < <(count "kept-$weather" "--$weather")
  read -r whole _ < <(count "whole-$weather" "--$weather" --whole)
  # Every counted frame must have been the kept picture given back, and none of the whole ones.
  grep -q "^$frames of them given back" "$dir/kept-$weather.log" &&
    grep -q "^0 of them given back" "$dir/whole-$weather.log" ||
    { cat "$dir/kept-$weather.log" "$dir/whole-$weather.log" >&2; exit 1; }
  weather_figures+=("FIGURE|instructions per frame, only the weather moved, $weather|$kept|Ir|the whole frame|$whole|<=0.35")
done
grep -h "drew" "$dir/arrays.log"
echo "callgrind, per frame of the game view: $arrays instructions with vertex arrays ($arraysOwn in our code), $faces face by face ($facesOwn in our code)"
echo "FIGURE|instructions per frame, vertex arrays|$arrays|Ir|immediate mode|$faces|"
echo "FIGURE|our code's instructions per frame, vertex arrays|$arraysOwn|Ir|immediate mode|$facesOwn|"
echo "FIGURE|submitting thread's instructions per frame, vertex arrays|$arraysMain|Ir|immediate mode|$facesMain|"
printf '%s\n' "${weather_figures[@]}"
