# Keys typed with the pointer over a side panel reach the game: X gives a key to the window
# under the pointer when it lies inside the focused one, and the panels are windows inside the
# main window. Keys go through XTEST, as a keyboard's do. A one-player game takes "i" over its
# score panel; in a match, Space held over a panel drops player 1's piece again and again, and
# its release there stops it.
source "$E2E_LIB"

e2e_start
win=$(e2e_wait_window "Stonerise Regalia") || e2e_fail "no main window"
sleep 0.5
e2e_enter_game "$win"
[ "$(e2e_subwindows "$win" | wc -l)" = 3 ] || e2e_fail "no game started: $(e2e_subwindows "$win")"
# The score panel covers the window's top-left corner.
xdotool mousemove --window "$win" 60 40
sleep 0.3
xdotool key i
e2e_wait_console "dir:" || e2e_fail "\"i\" typed over the score panel printed no dump"
# No score to enter: "s" on the end screen goes back to the title.
e2e_keys "$win" q
sleep 0.5
e2e_keys "$win" s
sleep 0.5

e2e_enter_match "$win"
# Player 2's score panel covers the window's top-right corner.
xdotool mousemove --window "$win" 740 40
sleep 0.3
# The default difficulty's start level.
START_LEVEL=14
ahead() {
  local d one two
  d=$(e2e_match_dump "$win")
  one=$(e2e_match_drops "$(e2e_match_piece 1 <<<"$d")" "$START_LEVEL")
  two=$(e2e_match_drops "$(e2e_match_piece 2 <<<"$d")" "$START_LEVEL")
  echo $((one - two))
}
before=$(ahead)
xdotool keydown space
sleep 1.2
xdotool keyup space
sleep 0.3
held=$(ahead)
[ $((held - before)) -ge 8 ] || e2e_fail "Space held over a panel gave $((held - before)) drops more than the fall"
sleep 1.5
after=$(ahead)
[ $((after - held)) -le 1 ] || e2e_fail "Space let go over a panel still dropped: $((after - held)) more"
echo "e2e panel keys: ok"
