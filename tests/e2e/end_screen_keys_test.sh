# Keys held from a game do not act on the screens after it, with real key-downs and key-ups
# through XTEST, so that X's own auto-repeat comes as it does for a player:
# - one player: "s" held while "q" ends the game stays on the end screen (no skip to the
#   initials, no "s" typed there); "s" held on the end screen types nothing on the entry; a
#   letter held on the entry is typed once, even when the program reads the repeats late;
# - a match: player 1 holds S (a slide) as the game ends: the end screen stays, and "c" plays
#   game 2 of the best of three.
source "$E2E_LIB"
E2E_KEY_DELAY=0.1

e2e_start
win=$(e2e_wait_window "Stonerise Regalia") || e2e_fail "no main window"
sleep 0.5
e2e_enter_game "$win"
[ "$(e2e_subwindows "$win" | wc -l)" = 3 ] || e2e_fail "no game started"

# X repeats a held key 25 times a second after 660 ms; "m" held lands a few pieces.
hold() {  # key, seconds
  xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
  xdotool keydown "$1"
  sleep "$2"
  xdotool keyup "$1"
}
hold m 3
e2e_keys "$win" i
e2e_wait_console "Score:" || e2e_fail "no dump"
score=$(grep -o '^Score:[0-9]*' "$E2E_LOG" | tail -n 1 | cut -d: -f2)
[ "$score" -gt 10 ] || e2e_fail "held m landed too little for the table: score $score"

# "s" is held while "q" ends the game, and for two seconds after.
xdotool keydown s
sleep 1
xdotool key q
sleep 2
xdotool keyup s
sleep 0.3
! grep -qF "Saving Hi scores" "$E2E_LOG" || e2e_fail "the held s went through the end screen and the entry"
# The end screen is still there: "s", held for a second, leads to the entry and types nothing
# there; "x" held types one x; Enter stores the entry. Each is held while the program is stopped,
# as a loop running late would read them: the key is up again by the time its repeats are read.
late_hold() {  # key, seconds
  e2e_freeze
  xdotool keydown "$1"
  sleep "$2"
  xdotool keyup "$1"
  e2e_thaw
  sleep 0.5
}
late_hold s 1.5
late_hold x 1.5
e2e_keys "$win" Return
e2e_wait_console "Saving Hi scores" || e2e_fail "no entry after s on the end screen"
# (a fall tick may have landed one more piece since the dump)
e2e_wait_file_line "$E2E_RUN/data.dat" "^xAA [0-9]+$" \
  || e2e_fail "data.dat lacks the entry \"xAA\" (held keys typed on the entry): $(cat "$E2E_RUN/data.dat")"

# A match: player 2 holds End until its board stops; then player 1 holds Space and S until its
# board stops too, which ends the game, and keeps S held on the end screen.
saves=$(grep -c "Saving Hi scores" "$E2E_LOG")
e2e_keys "$win" s 1 2 s s
sleep 0.8
[ "$(e2e_subwindows "$win" | wc -l)" = 5 ] || e2e_fail "no match started: $(e2e_subwindows "$win")"
stopped() { grep -c "^Player $1\$" "$E2E_LOG"; }
wait_stopped() {
  for _ in $(seq 1 300); do
    [ "$(stopped "$1")" -ge 1 ] && return 0
    sleep 0.1
  done
  return 1
}
xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
xdotool keydown End
wait_stopped 2 || e2e_fail "player 2's board never stopped"
xdotool keyup End
# X repeats only the key pressed last: S, while the match repeats the held Space itself.
xdotool keydown space
sleep 0.3
xdotool keydown s
wait_stopped 1 || e2e_fail "player 1's board never stopped"
e2e_wait_console "Player 1: " || e2e_fail "the match game did not end"
sleep 2
xdotool keyup space
xdotool keyup s
sleep 0.5
[ "$(grep -c "Saving Hi scores" "$E2E_LOG")" = "$saves" ] || e2e_fail "the held S closed the match and typed initials"
e2e_keys "$win" c
sleep 0.8
[ "$(e2e_subwindows "$win" | wc -l)" = 5 ] || e2e_fail "c did not play game 2 after S was held on the end screen"
echo "e2e held keys: ok"
