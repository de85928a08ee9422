#!/usr/bin/env bash
# Stress run for the tests' X servers (a maintainer tool, not part of ./check): the e2e label run
# several times side by side from one build folder while a loop keeps starting and stopping other
# X servers on the display numbers next to the ones in use. Reports how many times a test started
# the game, how many X servers the tests and the loop started, and every failure to open a display.
# Usage: tests/e2e/stress_displays.sh [BUILD_DIR]   (default build/; configured with tests on)
# Settings: RUNS (parallel ctest runs, 5), ROUNDS (times the runs are repeated, 1),
#           NEIGHBOURS (other servers alive at once, 20).
set -u
build=$(cd "${1:-build}" && pwd) || exit 2
runs=${RUNS:-5}
rounds=${ROUNDS:-1}
neighbours=${NEIGHBOURS:-20}
out=$(mktemp -d /tmp/stonerise-stress-XXXXXX)
# The e2e helpers append one line per server start, game start and display fault here.
export E2E_EVENTS="$out/events"
: >"$E2E_EVENTS"
stop="$out/stop"

# The display numbers some server listens on now.
numbers_in_use() {
  awk '$4 == "00010000" && $8 ~ /^@\/tmp\/\.X11-unix\/X[0-9]+$/ { sub(/.*X/, "", $8); print $8 }' /proc/net/unix
}

# One neighbour slot: a server that lives a moment, then the next. Every other one chooses its
# own number as the tests' servers do (the lowest free one); the rest take a number at or next
# to one in use, as a server started on a fixed number would, racing the starts and shutdowns
# of the tests' servers.
neighbour() {
  local slot=$1 n=0 pid num fixed
  while [ ! -e "$stop" ]; do
    n=$((n + 1))
    if [ $(((slot + n) % 2)) = 0 ]; then
      Xvfb -displayfd 1 -screen 0 64x64x24 -nolisten tcp >/dev/null 2>&1 &
    else
      mapfile -t used < <(numbers_in_use)
      fixed=$((RANDOM % 40))
      [ ${#used[@]} -gt 0 ] && fixed=$((used[RANDOM % ${#used[@]}] + RANDOM % 5 - 2))
      [ "$fixed" -lt 0 ] && fixed=0
      Xvfb ":$fixed" -screen 0 64x64x24 -nolisten tcp >/dev/null 2>&1 &
    fi
    pid=$!
    sleep "0.$((RANDOM % 9 + 1))"
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  echo "$n" >"$out/neighbour-$slot"
}

echo "Stress: $runs parallel runs of the e2e label x $rounds round(s), $neighbours neighbour servers; logs in $out"
for slot in $(seq 1 "$neighbours"); do neighbour "$slot" & done
failed_runs=0
for round in $(seq 1 "$rounds"); do
  pids=()
  for run in $(seq 1 "$runs"); do
    (cd "$build" && ctest -L e2e --output-on-failure -j 2 >"$out/ctest-$round-$run.log" 2>&1) &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || failed_runs=$((failed_runs + 1)); done
  echo "round $round done"
done
touch "$stop"
wait

tests=$(cat "$out"/ctest-*.log | grep -cE '^ *[0-9]+/[0-9]+ Test +#')
failed_tests=$(cat "$out"/ctest-*.log | grep -E '^ *[0-9]+/[0-9]+ Test +#' | grep -cv ' Passed ')
count() { grep -c " $1\$\| $1 " "$E2E_EVENTS"; }
echo "tests run: $tests, failed: $failed_tests (ctest runs failed: $failed_runs)"
echo "game starts: $(count start), test servers started: $(count server)," \
  "neighbour servers started: $(cat "$out"/neighbour-* | awk '{ s += $1 } END { print s }')"
echo "display faults seen by the helpers: $(count display-fault), tests started again: $(count retry)"
opened=$(grep -l "failed to open display" "$out"/ctest-*.log 2>/dev/null | wc -l)
echo "ctest logs with a failure to open a display: $opened"
grep -h "failed to open display\|TEST ENVIRONMENT" "$out"/ctest-*.log | sort | uniq -c | head -n 20
[ "$failed_tests" = 0 ] && [ "$(count display-fault)" = 0 ]
