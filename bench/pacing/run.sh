#!/usr/bin/env bash
# Frame pacing of the real binary under the display it is given: cores kept busy (utime +
# stime from /proc) and frames presented per window (glXSwapBuffers counted by the preloaded
# swap_counter) over 10 s on the title screen and 10 s in a game with a full board (every piece
# slid to where the board stands lowest, until a landing could reach the top rows), for the
# game as built and for the same game uncapped, in alternating rounds; medians of 3.
# run_all runs it from the bench build folder (BUILD_DIR, SOURCE_DIR set).
set -euo pipefail
build=${BUILD_DIR:-$(pwd)}
rounds=${PACING_ROUNDS:-3}
seconds=${PACING_SECONDS:-10}
capped=$build/stonerise
uncapped=$(find "$build" -type f -perm -u+x -name stonerise_uncapped | head -n 1)
counter=$(find "$build" -name libswap_counter.so | head -n 1)
tick=$(getconf CLK_TCK)
work=$(mktemp -d /tmp/stonerise-pacing-XXXXXX)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# Asks the counter for its counts and waits until they are written: "time" then per window.
swap_counts() {
  rm -f "$work/swaps"
  kill -USR1 "$pid"
  for _ in $(seq 1 100); do [ -s "$work/swaps" ] && break; sleep 0.02; done
  cat "$work/swaps"
}

# One interval: prints "CORES MOST_FPS MAIN_FPS" (the main window drew first, so it is the
# first drawable the counter saw).
measure() {
  local c0 c1 s0 s1
  c0=$(cpu_ticks "$pid")
  s0=$(swap_counts)
  sleep "$seconds"
  c1=$(cpu_ticks "$pid")
  s1=$(swap_counts)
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

key() { xdotool key --window "$win" "$@" 2>/dev/null; }

# From the console's last dump: "HEIGHT KEYS...", the reference cell whose neighbourhood (the
# cells a piece placed there may cover) stands lowest, with the slides that take a piece from
# the start cell (3, 3) there; HEIGHT is the highest column of that neighbourhood.
lowest_place() {
  awk '
    /level y:/ {
      level = substr($0, index($0, "y:") + 2) + 0
      if (level > previous) split("", h)  # a dump starts at the top level
      previous = level
      next
    }
    /^[0-5]: [01]+$/ {
      for (x = 0; x < 6; x++)
        if (substr($2, x + 1, 1) == "1" && h[x, $1 + 0] < level + 1) h[x, $1 + 0] = level + 1
    }
    END {
      best = ""
      for (tx = 0; tx < 6; tx++) for (tz = 0; tz < 6; tz++) {
        most = 0; sum = 0
        for (x = tx - 1; x <= tx + 1; x++) for (z = tz - 1; z <= tz + 1; z++) {
          if (x < 0 || x > 5 || z < 0 || z > 5) continue
          v = h[x, z] + 0; sum += v; if (v > most) most = v
        }
        if (best == "" || most * 1000 + sum < best) { best = most * 1000 + sum; bx = tx; bz = tz; bm = most }
      }
      keys = ""
      for (i = bx; i < 3; i++) keys = keys " less"
      for (i = 3; i < bx; i++) keys = keys " greater"
      for (i = bz; i < 3; i++) keys = keys " f"
      for (i = 3; i < bz; i++) keys = keys " v"
      print bm keys
    }' "$work/console"
}

# Fills the board: each piece slid to the lowest place and dropped just as far as it falls
# there (from the start level of the default difficulty), so that no drop is left over for the
# next piece; ends before a landing could reach the top rows (levels 8 and 9 of 10).
START_LEVEL=14
STOP_HEIGHT=7
fill_board() {
  local height slides
  for _ in $(seq 1 90); do
    key i
    sleep 0.15
    read -r height slides < <(lowest_place)
    [ "$height" -ge "$STOP_HEIGHT" ] && break
    # shellcheck disable=SC2086
    key --delay 5 $slides $(seq "$height" $((START_LEVEL - 1)) | sed 's/.*/m/')
  done
}

# One life of a binary: the title screen, then a game filled by dropped pieces.
life() {
  local bin=$1 run=$work/run
  rm -rf "$run"
  mkdir -p "$run"
  ln -s "$build/data.dir" "$run/data.dir"
  for s in 100 90 80 70 60 50 40 30 20 10; do echo "AAA $s"; done >"$run/data.dat"
  (cd "$run" && LD_PRELOAD=$counter SWAP_COUNT_FILE=$work/swaps exec "$bin" >"$work/console" 2>&1) &
  pid=$!
  win=""
  for _ in $(seq 1 100); do
    win=$(xdotool search --onlyvisible --name '^Stonerise Regalia$' 2>/dev/null | head -n 1) || true
    [ -n "$win" ] && break
    sleep 0.1
  done
  [ -n "$win" ] || { echo "no window"; exit 1; }
  sleep 1
  title=$(measure)
  key s 1 1
  sleep 1
  character=$(measure)
  key s
  sleep 1
  fill_board
  sleep 1
  grep -q "Top 2 rows met\|MAXOBJECTS" "$work/console" && echo "note: the game ended while the board was filled" >&2
  key i
  sleep 0.3
  local before
  before=$(grep "^Score:\|^Weather:" "$work/console" | tail -n 2 | paste -sd' ')
  game=$(measure)
  key i
  sleep 0.3
  echo "board before the game's interval: $before; after it: $(grep "^Score:\|^Weather:" "$work/console" | tail -n 2 | paste -sd' ')" >&2
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=""
  echo "$title $character $game"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

: >"$work/capped"
: >"$work/uncapped"
for round in $(seq 1 "$rounds"); do
  if [ $((round % 2)) = 1 ]; then order="capped uncapped"; else order="uncapped capped"; fi
  for side in $order; do
    bin=$capped
    [ "$side" = uncapped ] && bin=$uncapped
    line=$(life "$bin" | tail -n 1)
    echo "round $round $side: title cores, most fps, main fps; the character screen and the game the same: $line"
    echo "$line" >>"$work/$side"
  done
done

col() { awk -v c="$2" '{ print $c }' "$work/$1" | median; }
figure() { echo "FIGURE|$1|$(col capped "$2")|$3|uncapped|$(col uncapped "$2")|${4:-}"; }
figure "cores, title screen" 1 cores "value<=0.3"
figure "cores, game, full board" 7 cores "value<=0.8"
figure "cores, character screen (turning every frame)" 4 cores
figure "frames a second, title, any window" 2 fps "value<=62"
figure "frames a second, character screen, main window" 6 fps "value<=62"
figure "frames a second, character screen, main window" 6 fps "value>=55"
figure "frames a second, game, any window" 8 fps "value<=62"
figure "frames a second, game, main window" 9 fps
