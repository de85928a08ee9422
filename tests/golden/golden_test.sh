#!/usr/bin/env bash
# A golden session: runs GOLDEN_BIN (golden_session, golden_match or golden_vs_cpu) in a fresh
# run directory (the default table) and compares its console byte for byte, the saved tables
# (data.dat, and the table of any other board setup it played on) and its screenshots pixel for
# pixel with the recorded ones in $GOLDEN_DIR. The PNG copies there are for a person to look at; the
# checksums are of the PPM files the driver writes.
# With GOLDEN_UPDATE=1 it records the session anew instead (a change a player can see).
# Needs GOLDEN_BIN, RUN_DIR (the build's run directory with data.dir) and GOLDEN_DIR; runs on
# the display it is given (ctest runs under Xvfb).
set -euo pipefail
tmp=$(mktemp -d /tmp/stonerise-golden-XXXXXX)
keep=0
trap '[ "$keep" = 1 ] || rm -rf "$tmp"' EXIT
mkdir -p "$tmp/run" "$tmp/shots"
ln -s "$RUN_DIR/data.dir" "$tmp/run/data.dir"
for s in 100 90 80 70 60 50 40 30 20 10; do echo "AAA $s"; done >"$tmp/run/data.dat"

(cd "$tmp/run" && "$GOLDEN_BIN" "$tmp/shots" >"$tmp/console.txt")
(cd "$tmp/shots" && sha256sum -- *.ppm) >"$tmp/screens.sha256"

if [ "${GOLDEN_UPDATE:-0}" = 1 ]; then
  mkdir -p "$GOLDEN_DIR"
  rm -f "$GOLDEN_DIR"/*.png
  cp "$tmp/console.txt" "$tmp/screens.sha256" "$GOLDEN_DIR/"
  rm -f "$GOLDEN_DIR"/data*.dat
  cp "$tmp"/run/data*.dat "$GOLDEN_DIR/"
  for f in "$tmp"/shots/*.ppm; do
    convert "$f" -define png:exclude-chunks=date,time "$GOLDEN_DIR/$(basename "${f%.ppm}").png"
  done
  echo "recorded the session of $(basename "$GOLDEN_BIN") in $GOLDEN_DIR"
  exit 0
fi

status=0
if ! diff -u "$GOLDEN_DIR/console.txt" "$tmp/console.txt"; then
  echo "FAIL: the console differs from the recorded session (above: - recorded, + now)"
  status=1
fi
tables() { (cd "$1" && ls data*.dat); }
if [ "$(tables "$GOLDEN_DIR")" != "$(tables "$tmp/run")" ]; then
  echo "FAIL: the session saved other tables than the recorded one:"
  diff <(tables "$GOLDEN_DIR") <(tables "$tmp/run") || true
  status=1
fi
for table in $(tables "$tmp/run"); do
  if ! cmp -s "$GOLDEN_DIR/$table" "$tmp/run/$table"; then
    echo "FAIL: $table differs from the recorded one:"
    diff -u "$GOLDEN_DIR/$table" "$tmp/run/$table" || true
    status=1
  fi
done
if ! diff -u "$GOLDEN_DIR/screens.sha256" "$tmp/screens.sha256"; then
  echo "FAIL: screenshots differ from the recorded ones (checksums above)"
  status=1
fi
# The one-player session's three games, each played again from the replay it left, print the
# same lines: the golden notes and the key help the pop-up menu prints are not the game's.
if [ "$(basename "$GOLDEN_BIN")" = golden_session ] && [ -n "${REPLAY_LINES:-}" ]; then
  game_lines() {
    awk -v n="$1" '/^-- golden: (first game|second game|a short game)$/ { k++; on = (k == n); next }
      /^-- golden: game over/ { on = 0 } /^Keys$/ { help = 1 } help { if (/^H\.\.\./) help = 0; next }
      on && !/^-- golden:/' "$tmp/console.txt"
  }
  games=0
  for stem in $(cd "$tmp/run/replays" && ls | sed 's/\.replay$//' | sort); do
    games=$((games + 1))
    if ! diff -u <(game_lines $games) <("$REPLAY_LINES" "$tmp/run/replays/$stem.replay"); then
      echo "FAIL: game $games's replay prints other lines than the game (above: - game, + replay)"
      status=1
    fi
  done
  if [ "$games" != 3 ]; then
    echo "FAIL: the session left $games replays, not one per game"
    status=1
  fi
fi
if [ "$status" != 0 ]; then
  keep=1
  for f in "$tmp"/shots/*.ppm; do convert "$f" "${f%.ppm}.png" 2>/dev/null || true; done
  echo "this run's console and screenshots are kept in $tmp; the recorded ones are in $GOLDEN_DIR"
fi
exit $status
