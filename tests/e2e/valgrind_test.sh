# Leaks: the real game under Valgrind through the title, the menus, three games (each start
# reloads the character panel's models), a high-score entry, and the window closed. No block
# that the program itself allocated may be definitely lost.
source "$E2E_LIB"

command -v valgrind >/dev/null || e2e_fail "valgrind is not installed"
# A sanitizer build cannot run under Valgrind; the normal build covers this.
if nm "$STONERISE_BIN" 2>/dev/null | grep -q __asan_init; then
  echo "e2e valgrind: skipped in the sanitizer build"
  exit 0
fi
src=$(cd "$(dirname "$E2E_LIB")/../.." && pwd)
vglog="$E2E_TMP/valgrind.log"

# The software rasteriser that needs no code generated at run time keeps Valgrind's view exact.
export GALLIUM_DRIVER=softpipe LIBGL_ALWAYS_SOFTWARE=1
STONERISE_REAL=$STONERISE_BIN
STONERISE_BIN=valgrind
e2e_start --leak-check=full --show-leak-kinds=definite --num-callers=40 --fullpath-after= \
  --log-file="$vglog" "$STONERISE_REAL"

win=""
for _ in $(seq 1 600); do
  win=$(xdotool search --onlyvisible --name '^Stonerise Regalia$' 2>/dev/null | head -n 1)
  [ -n "$win" ] && break
  kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "the game ended before its window opened"
  sleep 0.2
done
[ -n "$win" ] || e2e_fail "no window under valgrind"

wait_line() {  # a console line, with the patience Valgrind needs
  for _ in $(seq 1 900); do
    grep -qF -- "$1" "$E2E_LOG" && return 0
    kill -0 "$E2E_PID" 2>/dev/null || return 1
    sleep 0.2
  done
  return 1
}
count_lines() { grep -cF -- "$1" "$E2E_LOG" || true; }
# Waits until the ended game's panels are gone from the screen: GLUT destroys them at the end of
# the loop pass that handled the key, and a window closed within that same pass would find
# them half destroyed.
panels_gone() {
  for _ in $(seq 1 900); do
    [ -z "$(e2e_subwindows "$win")" ] && return 0
    kill -0 "$E2E_PID" 2>/dev/null || return 1
    sleep 0.2
  done
  return 1
}

# Waits until a game's panels are on the screen: the game has started. Under Valgrind a start
# takes seconds, and a panels_gone asked before it would find no panels at once; the keys sent
# then would reach the program in one burst, and the end screen takes a press that comes right
# after the same key's release for a held key's repeat.
panels_up() {
  for _ in $(seq 1 900); do
    [ -n "$(e2e_subwindows "$win")" ] && return 0
    kill -0 "$E2E_PID" 2>/dev/null || return 1
    sleep 0.2
  done
  return 1
}

E2E_KEY_DELAY=0.3
drops=$(for _ in $(seq 1 34); do printf 'm '; done)
# Game 1: two pieces landed by dropping them, quit, close the run: 20 points earn rank 9 of the
# default table, so the initials screen follows; "VGD" and Enter save the table.
e2e_keys "$win" s 1 1 s
panels_up || e2e_fail "game 1 did not start"
# shellcheck disable=SC2086
e2e_keys "$win" $drops
e2e_keys "$win" q
panels_gone || e2e_fail "the panels of game 1 stayed"
e2e_keys "$win" s V G D Return
wait_line "Saving Hi scores" || e2e_fail "the high score was not saved"
# "Saving Hi scores" comes before the write: give the save, slow under Valgrind, time to land.
saved=""
for _ in $(seq 1 150); do
  grep -qE '^VGD [0-9]+$' "$E2E_RUN/data.dat" 2>/dev/null && { saved=1; break; }
  sleep 0.2
done
[ -n "$saved" ] || e2e_fail "data.dat lacks the entry: $(cat "$E2E_RUN/data.dat")"
# Games 2 and 3: started from the title, quitted at once, the run closed without a high score.
for game in 2 3; do
  e2e_keys "$win" s 1 1 s
  panels_up || e2e_fail "game $game did not start"
  e2e_keys "$win" m m q
  panels_gone || e2e_fail "the panels of game $game stayed"
  e2e_keys "$win" s
done
sleep 2
e2e_close_window "$win"
for _ in $(seq 1 1500); do
  kill -0 "$E2E_PID" 2>/dev/null || break
  sleep 0.2
done
e2e_wait_exit 10 || e2e_fail "the game did not end after its window was closed"
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS; valgrind log: $(tail -n 30 "$vglog")"
[ "$(count_lines '! chars cleanup succesful!')" = 1 ] || e2e_fail "the clean-up did not run once"

# Each loss record: its header line, then the allocation's stack. A record is the program's own
# when the first frame past the allocator lies in this source tree.
own=$(awk -v src="$src/" '
  /definitely lost in loss record/ { inrec = 1; frame = ""; header = $0; next }
  inrec && /^==[0-9]+== +(at|by) / {
    if (frame == "" && $0 !~ /(malloc|calloc|realloc|memalign|aligned_alloc|operator new|strn?dup) /) {
      frame = $0
      if (index(frame, "(" src) > 0) { print header; print frame }
    }
    next
  }
  inrec { inrec = 0 }
' "$vglog")
grep -q "ERROR SUMMARY" "$vglog" || e2e_fail "valgrind wrote no summary"
[ -z "$own" ] || e2e_fail "definitely lost blocks of the program's own:
$own"
echo "e2e valgrind: ok ($(grep -oE 'definitely lost: [0-9,]+ bytes in [0-9,]+ blocks' "$vglog" | head -n 1), none of the program's own)"
