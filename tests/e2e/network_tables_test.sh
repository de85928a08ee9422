# A network match is played on the host's board settings, and each machine's total goes to its
# own table of that setup: the guest, whose own settings are the standard board, enters its
# total of a match on the host's tall tower into its data-tall.dat, not its data.dat. Its next
# one-player game, on its own settings again, goes to data.dat.
source "$(dirname "${BASH_SOURCE[0]}")/network_lib.sh"

net_servers
printf '[board]\nheight = 12\n' >"$E2E_RUN/settings.ini"
standard_before=$(md5sum <"$NET_GUEST_RUN/data.dat")
net_match_processes
net_start_game
grep -q '^z x012345  level y:11$' <<<"$(net_dump guest)" || e2e_fail "the guest's match is not on the tall tower"
# Both boards sent to the top, landing after landing.
for _ in 1 2; do
  net_keys host space space space space space space space space space space space space
  net_keys guest space space space space space space space space space space space space
done
net_wait_line "$NET_GUEST_LOG" "Player 1: " 20 || e2e_fail "the guest's game did not end"
total=$(sed -n 's/^Player 1: [0-9]* points, Player 2: \([0-9]*\) points.*/\1/p' "$NET_GUEST_LOG" | tail -n 1)
[ -n "$total" ] && [ "$total" -gt 10 ] || e2e_fail "the guest's total earns no place: $(grep '^Player 1: ' "$NET_GUEST_LOG")"

# "s" closes the match on the guest: its initials go into the tall tower's table.
net_keys guest s
sleep 0.5
net_keys guest G S T Return
sleep 0.5
grep -q "^GST $total\$" "$NET_GUEST_RUN/data-tall.dat" 2>/dev/null \
  || e2e_fail "the guest's data-tall.dat is: $(cat "$NET_GUEST_RUN/data-tall.dat" 2>&1)"
[ "$(md5sum <"$NET_GUEST_RUN/data.dat")" = "$standard_before" ] || e2e_fail "the guest's data.dat changed"
tall_after=$(md5sum <"$NET_GUEST_RUN/data-tall.dat")

# A one-player game on the guest's own standard board: three landings, q, s, initials.
net_keys guest s 1 1 s
sleep 0.5
net_keys guest space space space q
sleep 0.5
net_keys guest s
sleep 0.3
net_keys guest O W N Return
sleep 0.5
grep -q '^OWN [1-9][0-9]*$' "$NET_GUEST_RUN/data.dat" || e2e_fail "the guest's data.dat is: $(cat "$NET_GUEST_RUN/data.dat")"
[ "$(md5sum <"$NET_GUEST_RUN/data-tall.dat")" = "$tall_after" ] || e2e_fail "the one-player game went to data-tall.dat"
