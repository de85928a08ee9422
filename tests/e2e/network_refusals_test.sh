# The ways a network game does not start or stops before its first game: arguments that are no
# port or no address stop the program with a line saying so; a join where nobody listens gives
# up after five seconds with a message; a guest that closes its window in the lobby gives the
# host its win by forfeit.
source "$(dirname "${BASH_SOURCE[0]}")/network_lib.sh"
net_servers

# Each refused argument: the program ends with status 2 and says what it takes.
while IFS='|' read -r args said; do
  read -ra words <<<"$args"
  e2e_start "${words[@]}"
  e2e_wait_exit 150 || e2e_fail "$args: the program did not end"
  [ "$E2E_STATUS" = 2 ] || e2e_fail "$args: ended with status $E2E_STATUS, not 2"
  grep -qF -- "$said" "$E2E_LOG" || e2e_fail "$args: no \"$said\": $(tail -n 2 "$E2E_LOG")"
done <<'CASES'
--host 65536|--host takes a port from 0 to 65535
--host 12ab|--host takes a port from 0 to 65535
--host|--host needs a value
--join 127.0.0.1|--join takes HOST:PORT
--join bad_name:4000|--join takes HOST:PORT
--host 0 --join 127.0.0.1:4000|--host and --join cannot go together
CASES

# A port nobody listens on: a host's, once that host has ended.
e2e_start --host 0
quiet_port=$(net_host_port)
kill "$E2E_PID"; wait "$E2E_PID" 2>/dev/null; E2E_PID=""
e2e_start --join "127.0.0.1:$quiet_port"
HOST_WIN=$(e2e_wait_window "Stonerise Regalia") || e2e_fail "no window"
start=$(e2e_now_ms)
net_wait_line "$E2E_LOG" "Nobody answered at that address" 10 || e2e_fail "the join did not give up"
waited=$(($(e2e_now_ms) - start))
[ "$waited" -ge 4000 ] || e2e_fail "the join gave up after $waited ms, before its five seconds"
kill -0 "$E2E_PID" || e2e_fail "the program ended instead of showing the message"
kill "$E2E_PID"; wait "$E2E_PID" 2>/dev/null; E2E_PID=""

# The guest's window closed in the lobby: the host hears of it at once.
net_match_processes
on_b "$CLOSE_WINDOW" "$GUEST_WIN" 2>/dev/null
net_wait_line "$E2E_LOG" "Connection lost: the opponent left" 3 \
  || e2e_fail "the host did not see the guest's window close"
