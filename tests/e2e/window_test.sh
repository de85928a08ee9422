# The game opens its 800 x 800 window titled "Stonerise Regalia" and cleans up when closed.
source "$E2E_LIB"

e2e_start
win=$(e2e_wait_window "Stonerise Regalia") || e2e_fail "no window titled Stonerise Regalia"
size=$(e2e_window_size "$win")
[ "$size" = "800x800" ] || e2e_fail "window is $size, not 800x800"
[ -z "$(e2e_subwindows "$win")" ] || e2e_fail "sub-windows outside a game"

e2e_close_window "$win"
e2e_wait_exit || e2e_fail "program did not end after the window was closed"
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS"
tail -n 2 "$E2E_LOG" | diff - <(printf '! chars cleanup succesful!\n! shape cleanup succesful!\n') >/dev/null \
  || e2e_fail "clean-up lines missing or out of order"
echo "e2e window: ok"
