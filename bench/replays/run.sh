#!/usr/bin/env bash
# Watching a replay at 8x: the real binary plays the replay of a one-player game whose board
# fills up (make_full_board_replay) with "+" pressed up to 8x, and over the last stretch before
# its end (the board at its fullest) the cores it keeps busy (utime + stime from /proc) and the
# frames each window presents (glXSwapBuffers counted by the preloaded swap_counter) are taken;
# medians of 3 rounds. Goals: at most 0.8 cores, and no window past the refresh rate (62 a
# second, as the frame pacing allows).
# run_all runs it from the bench build folder (BUILD_DIR, SOURCE_DIR set).
set -euo pipefail
build=${BUILD_DIR:-$(pwd)}
rounds=${REPLAY_ROUNDS:-3}
counter=$(find "$build" -name libswap_counter.so | head -n 1)
maker=$(find "$build" -type f -perm -u+x -name make_full_board_replay | head -n 1)
tick=$(getconf CLK_TCK)
work=$(mktemp -d /tmp/stonerise-replay-bench-XXXXXX)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

length_ms=$("$maker" "$work/full.replay")
# The replay's length at 8x, and the stretch measured: up to half a second before the end.
watch_ms=$((length_ms / 8))
seconds=$(awk -v w="$watch_ms" 'BEGIN { s = w / 1000 - 3; if (s > 10) s = 10; printf "%.1f", s }')
echo "the replay runs $length_ms ms of game, $watch_ms ms at 8x; measured over the last $seconds s"

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
swap_counts() {
  rm -f "$work/swaps"
  kill -USR1 "$pid"
  for _ in $(seq 1 100); do [ -s "$work/swaps" ] && break; sleep 0.02; done
  cat "$work/swaps"
}

# One round: "CORES MOST_FPS MAIN_FPS" over the stretch.
round() {
  local run=$work/run c0 c1 s0 s1 start
  rm -rf "$run"
  mkdir -p "$run"
  ln -s "$build/data.dir" "$run/data.dir"
  for s in 100 90 80 70 60 50 40 30 20 10; do echo "AAA $s"; done >"$run/data.dat"
  (cd "$run" && LD_PRELOAD=$counter SWAP_COUNT_FILE=$work/swaps exec "$build/stonerise" \
    --replay "$work/full.replay" >"$work/console" 2>&1) &
  pid=$!
  win=""
  for _ in $(seq 1 100); do
    win=$(xdotool search --onlyvisible --name '^Stonerise Regalia$' 2>/dev/null | head -n 1) || true
    [ -n "$win" ] && break
    sleep 0.1
  done
  [ -n "$win" ] || { echo "no window"; exit 1; }
  xdotool key --window "$win" plus plus plus plus 2>/dev/null
  start=$(date +%s%N)
  # Until the stretch before the end.
  local wait_s
  wait_s=$(awk -v w="$watch_ms" -v s="$seconds" 'BEGIN { printf "%.2f", w / 1000 - s - 0.5 }')
  sleep "$wait_s"
  c0=$(cpu_ticks "$pid")
  s0=$(swap_counts)
  sleep "$seconds"
  c1=$(cpu_ticks "$pid")
  s1=$(swap_counts)
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=""
  awk -v c0="$c0" -v c1="$c1" -v tick="$tick" -v a="$s0" -v b="$s1" 'BEGIN {
    n = split(a, x, "\n"); for (i = 2; i <= n; i++) { split(x[i], f, " "); before[f[1]] = f[2] }
    split(x[1], f, " "); t0 = f[2]
    n = split(b, y, "\n"); split(y[1], f, " "); t1 = f[2]; dt = t1 - t0
    most = 0; main = 0
    for (i = 2; i <= n; i++) {
      split(y[i], f, " "); fps = (f[2] - before[f[1]]) / dt
      if (fps > most) most = fps
      if (i == 2) main = fps
    }
    printf "%.3f %.1f %.1f\n", (c1 - c0) / tick / dt, most, main
  }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
: >"$work/rounds"
for r in $(seq 1 "$rounds"); do
  line=$(round | tail -n 1)
  echo "round $r: cores, most fps, main fps: $line"
  echo "$line" >>"$work/rounds"
done
col() { awk -v c="$1" '{ print $c }' "$work/rounds" | median; }
echo "FIGURE|cores, watching a full board at 8x|$(col 1)|cores|goal|0.8|<=1"
echo "FIGURE|frames a second, watching at 8x, any window|$(col 2)|fps|refresh rate|62|<=1"
echo "FIGURE|frames a second, watching at 8x, main window|$(col 3)|fps|||"
