#!/usr/bin/env bash
# Instruction counts of obj_read_01 and tinyobjloader loading the same 5,000-vertex model
# (a 71 x 71 grid, 5,041 vertices). Usage: obj_callgrind.sh MAKE_MODEL OBJ_LOAD_ONCE
set -euo pipefail
make_model=$1
load_once=$2
dir=$(mktemp -d /tmp/stonerise-callgrind-XXXXXX)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
"$make_model" grid.obj 71
count() {
  valgrind --tool=callgrind --callgrind-out-file="$dir/$1.out" --toggle-collect='benchLoad*' \
    "$load_once" "$1" grid.obj >/dev/null 2>"$dir/$1.log"
  grep -E "^summary:" "$dir/$1.out" | awk '{print $2}'
}
ours=$(count ours)
tiny=$(count tiny)
echo "instructions, obj_read_01:   $ours"
echo "instructions, tinyobjloader: $tiny"
awk -v o="$ours" -v t="$tiny" 'BEGIN { printf "obj_read_01 / tinyobjloader instructions: %.3f (goal 0.6 or less)\n", o / t }'
