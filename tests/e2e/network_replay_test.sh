# A network match's game kept as a replay on both machines: two real processes on loopback
# play one game to its end (network_lib.sh), each run folder then holds a network replay, and
# --replay on each plays the game again to its end screen with the scores both machines printed.
source "$(dirname "${BASH_SOURCE[0]}")/network_lib.sh"

net_servers
net_match_processes
net_start_game
# Both boards sent to the top, landing after landing.
for _ in 1 2; do
  net_keys host space space space space space space space space space space space space
  net_keys guest space space space space space space space space space space space space
done
net_wait_line "$E2E_LOG" "Player 1: " 20 || e2e_fail "the host's game did not end"
net_wait_line "$NET_GUEST_LOG" "Player 1: " 20 || e2e_fail "the guest's game did not end"
scores=$(grep '^Player 1: .* points, Player 2: ' "$E2E_LOG")
[ -n "$scores" ] && [ "$scores" = "$(grep '^Player 1: .* points, Player 2: ' "$NET_GUEST_LOG")" ] \
  || e2e_fail "the two machines end the game with other scores"
net_stop_both

for run in "$E2E_RUN" "$NET_GUEST_RUN"; do
  files=$(ls "$run/replays" 2>/dev/null)
  [ "$(wc -l <<<"$files")" = 1 ] && [ -n "$files" ] || e2e_fail "not one replay in $run: $files"
  e2e_start --replay "$run/replays/$files"
  HOST_WIN=$(e2e_wait_window "Stonerise Regalia") || e2e_fail "no window for --replay"
  # Four times the speed to its end.
  net_keys host plus plus
  net_wait_line "$E2E_LOG" "Player 1: " 60 || e2e_fail "the replay of $files did not end: $(cat "$E2E_LOG")"
  [ "$(grep '^Player 1: .* points, Player 2: ' "$E2E_LOG")" = "$scores" ] \
    || e2e_fail "the replay ends with other scores: $(grep '^Player 1: ' "$E2E_LOG")"
  kill "$E2E_PID" 2>/dev/null
  wait "$E2E_PID" 2>/dev/null
  E2E_PID=""
done
