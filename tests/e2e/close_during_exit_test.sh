# The window closed by the window manager around the end of a game: "q" or the pop-up menu's
# "Exit" and the close message read in one pass of the event loop, in either order, and the
# close after the game has ended. Each ends the program through the clean-up with status 0.
source "$E2E_LIB"

press_q() { xdotool key --window "$win" q 2>/dev/null; }
close() { e2e_close_window "$win"; }
click_exit() { e2e_menu_click; }

# order | what happens while the program is held still (one pass), then after it runs again
cases=(
  "q then close|press_q close|"
  "close then q|close press_q|"
  "Exit then close|click_exit close|"
  "close then Exit|close click_exit|"
  "q, close a pass later|press_q|close"
  "Exit, close a pass later|click_exit|close"
)

for row in "${cases[@]}"; do
  IFS='|' read -r name together after <<<"$row"
  E2E_RUN=""
  rm -rf "$E2E_TMP/run"
  e2e_start
  win=$(e2e_wait_window "Stonerise Regalia") || e2e_fail "$name: no main window"
  sleep 0.5
  e2e_enter_game "$win"
  [ "$(e2e_subwindows "$win" | wc -l)" = 3 ] || e2e_fail "$name: no game panels"
  if [[ "$together" == *exit* ]]; then
    e2e_menu_open "$win" && e2e_menu_point "Exit" || e2e_fail "$name: no pop-up menu"
  fi
  e2e_freeze
  for step in $together; do "$step"; done
  # Held longer than the fall interval (1 s), so that a fall tick is due in the same pass too.
  sleep 1.2
  e2e_thaw
  if [ -n "$after" ]; then
    sleep 1
    kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "$name: the program ended before the close"
    [ -z "$(e2e_subwindows "$win")" ] || e2e_fail "$name: panels left after the game ended"
    "$after"
  fi
  e2e_wait_exit 100 || e2e_fail "$name: the program still runs"
  [ "$E2E_STATUS" = 0 ] || e2e_fail "$name: exit status $E2E_STATUS"
  tail -n 2 "$E2E_LOG" | diff - <(printf '! chars cleanup succesful!\n! shape cleanup succesful!\n') \
    >/dev/null || e2e_fail "$name: the clean-up did not run"
done
echo "e2e close_during_exit: ok"
