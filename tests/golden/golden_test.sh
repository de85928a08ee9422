#!/usr/bin/env bash
# The golden session: runs golden_session in a fresh run directory (the default table) and
# compares its console byte for byte, the saved data.dat, and its screenshots pixel for pixel
# with the recorded ones in $GOLDEN_DIR. The PNG copies there are for a person to look at; the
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
  cp "$tmp/run/data.dat" "$GOLDEN_DIR/data.dat"
  for f in "$tmp"/shots/*.ppm; do
    convert "$f" -define png:exclude-chunks=date,time "$GOLDEN_DIR/$(basename "${f%.ppm}").png"
  done
  echo "recorded the golden session in $GOLDEN_DIR"
  exit 0
fi

status=0
if ! diff -u "$GOLDEN_DIR/console.txt" "$tmp/console.txt"; then
  echo "FAIL: the console differs from the recorded session (above: - recorded, + now)"
  status=1
fi
if ! cmp -s "$GOLDEN_DIR/data.dat" "$tmp/run/data.dat"; then
  echo "FAIL: data.dat differs from the recorded one:"
  diff -u "$GOLDEN_DIR/data.dat" "$tmp/run/data.dat" || true
  status=1
fi
if ! diff -u "$GOLDEN_DIR/screens.sha256" "$tmp/screens.sha256"; then
  echo "FAIL: screenshots differ from the recorded ones (checksums above)"
  status=1
fi
if [ "$status" != 0 ]; then
  keep=1
  for f in "$tmp"/shots/*.ppm; do convert "$f" "${f%.ppm}.png" 2>/dev/null || true; done
  echo "this run's console and screenshots are kept in $tmp; the recorded ones are in $GOLDEN_DIR"
fi
exit $status
