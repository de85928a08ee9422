# The pop-up menu opened with the right button on the title screen: "Display Keys" prints the
# key help, and the last entry, "Exit", ends the program at once with status 0 and leaves the
# high scores as they were.
source "$E2E_LIB"

e2e_rundir
before=$(cat "$E2E_RUN/data.dat")
e2e_start
win=$(e2e_wait_window "Stonerise Regalia") || e2e_fail "no main window"
sleep 0.5
e2e_menu_pick "$win" 3 || e2e_fail "no pop-up menu"
e2e_wait_console "H...Rotate Anti-Clockwise" || e2e_fail "Display Keys printed no key help"
kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "the program ended on Display Keys"
e2e_menu_pick "$win" 11 || e2e_fail "no pop-up menu"
e2e_wait_exit 50 || e2e_fail "the program still runs after Exit"
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS"
! grep -qF "cleanup succesful" "$E2E_LOG" || e2e_fail "Exit ran the clean-up; it ends at once"
[ "$(cat "$E2E_RUN/data.dat")" = "$before" ] || e2e_fail "data.dat changed"
echo "e2e popup_exit: ok"
