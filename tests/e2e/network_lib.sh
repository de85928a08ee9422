# Helpers for a network match of two real stonerise processes, each on an X server of its own:
# the host on the test's server of lib.sh (its console is $E2E_LOG), the guest on a second one
# (console $NET_GUEST_LOG), both on loopback, optionally through tools/udp_relay.
# Needs what lib.sh needs, and UDP_RELAY (the relay's binary) for net_relay_start.
source "$E2E_LIB"

NET_GUEST_PID=""
NET_RELAY_PID=""
NET_GUEST_LOG="$E2E_TMP/guest.log"
NET_GUEST_RUN="$E2E_TMP/guest-run"
NET_B_PID="" NET_B_DISPLAY="" NET_B_AUTH="" NET_B_LOCK=""
NET_A_PID="" NET_A_DISPLAY="" NET_A_AUTH="" NET_A_LOCK=""

net_cleanup() {
  [ -n "$NET_GUEST_PID" ] && kill "$NET_GUEST_PID" 2>/dev/null
  [ -n "$NET_RELAY_PID" ] && kill "$NET_RELAY_PID" 2>/dev/null
  if [ -n "$NET_B_PID" ]; then
    # The second server is stopped through the same routine as the first, by its own values.
    XSERVER_PID=$NET_B_PID XSERVER_DISPLAY=$NET_B_DISPLAY XSERVER_AUTH=$NET_B_AUTH
    XSERVER_LOCK=$NET_B_LOCK
    xserver_stop
    XSERVER_PID=$NET_A_PID XSERVER_DISPLAY=$NET_A_DISPLAY XSERVER_AUTH=$NET_A_AUTH
    XSERVER_LOCK=$NET_A_LOCK
  fi
  e2e_cleanup
}
trap net_cleanup EXIT

# Both X servers: the test's own (DISPLAY) for the host, a second for the guest.
net_servers() {
  e2e_rundir
  e2e_xvfb
  NET_A_PID=$XSERVER_PID NET_A_DISPLAY=$XSERVER_DISPLAY NET_A_AUTH=$XSERVER_AUTH
  NET_A_LOCK=$XSERVER_LOCK
  mkdir -p "$E2E_TMP/b"
  XSERVER_PID="" XSERVER_DISPLAY="" XSERVER_LOCK=""
  xserver_start "$E2E_TMP/b" 1280x1024x24 \
    || e2e_env_fault "no second X server could be started: $XSERVER_ERROR"
  NET_B_PID=$XSERVER_PID NET_B_DISPLAY=$XSERVER_DISPLAY NET_B_AUTH=$XSERVER_AUTH
  NET_B_LOCK=$XSERVER_LOCK
  XSERVER_PID=$NET_A_PID XSERVER_DISPLAY=$NET_A_DISPLAY XSERVER_AUTH=$NET_A_AUTH
  XSERVER_LOCK=$NET_A_LOCK
  mkdir -p "$NET_GUEST_RUN"
  ln -s "$RUN_DIR/data.dir" "$NET_GUEST_RUN/data.dir"
  cp "$E2E_RUN/data.dat" "$NET_GUEST_RUN/data.dat"
}

# A command on the guest's display.
on_b() { DISPLAY=$NET_B_DISPLAY XAUTHORITY=$NET_B_AUTH "$@"; }

# Starts the guest's program on the second server with the arguments given.
net_start_guest() {
  (cd "$NET_GUEST_RUN" && DISPLAY=$NET_B_DISPLAY XAUTHORITY=$NET_B_AUTH exec "$STONERISE_BIN" "$@") \
    >"$NET_GUEST_LOG" 2>&1 </dev/null &
  NET_GUEST_PID=$!
}

# The port from the host's "Waiting for a player on port N".
net_host_port() {
  e2e_wait_console "Waiting for a player on port" || e2e_fail "the host does not listen"
  sed -n 's/^Waiting for a player on port \([0-9]*\)$/\1/p' "$E2E_LOG" | tail -n 1
}

# A relay in front of port $1 with the given options; NET_RELAY_PORT is the port to join. Called
# in the test's own shell (not in a command substitution), so that NET_RELAY_PID stays known and
# the cleanup stops the relay.
net_relay_start() {
  local log="$E2E_TMP/relay.log"
  "$UDP_RELAY" 0 "$1" "${@:2}" >"$log" 2>&1 &
  NET_RELAY_PID=$!
  e2e_wait_grep -F "Relaying" "$log" || e2e_fail "the relay did not start: $(cat "$log")"
  NET_RELAY_PORT=$(sed -n 's/^Relaying 127\.0\.0\.1:\([0-9]*\) to.*/\1/p' "$log")
}

net_guest_window() {
  local id=""
  for _ in $(seq 1 200); do
    id=$(on_b xdotool search --onlyvisible --name "^Stonerise Regalia\$" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    kill -0 "$NET_GUEST_PID" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Waits up to $3 seconds (default 15) for a fixed line in a console.
net_wait_line() {
  local file="$1" text="$2" tenths=$((${3:-15} * 10))
  for _ in $(seq 1 "$tenths"); do
    grep -qF -- "$text" "$file" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

# The newest complete match dump of a side: $1 "host" or "guest".
net_dump() {
  local log=$E2E_LOG win=$HOST_WIN run=() before d
  if [ "$1" = guest ]; then log=$NET_GUEST_LOG win=$GUEST_WIN run=(on_b); fi
  before=$(wc -l <"$log")
  "${run[@]}" xdotool key --window "$win" i 2>/dev/null
  for _ in $(seq 1 50); do
    d=$(tail -n +"$((before + 1))" "$log")
    if [ "$(grep -c '^piece:' <<<"$d")" -ge 2 ]; then
      sed -n '/^Match seed:/,$p' <<<"$d"
      return 0
    fi
    sleep 0.1
  done
  echo "$d"
}

# Player $1's falling piece across the board, "index x z" (a fall changes only its level).
net_piece() {
  awk -v who="Player $1" '$0 == who { on = 1; next } /^Player [12]$/ { on = 0 }
    on && /^piece:/ { split($0, f, /[: ]/); print f[2], f[4], f[8] }'
}

# Keys into a side's window.
net_keys() {
  local side="$1"; shift
  if [ "$side" = guest ]; then
    for k in "$@"; do on_b xdotool key --window "$GUEST_WIN" "$k" 2>/dev/null; sleep 0.15; done
  else
    for k in "$@"; do xdotool key --window "$HOST_WIN" "$k" 2>/dev/null; sleep 0.15; done
  fi
}

# Both sides connected and both windows found: HOST_WIN and GUEST_WIN.
net_connected() {
  HOST_WIN=$(e2e_wait_window "Stonerise Regalia") || e2e_fail "no host window"
  GUEST_WIN=$(net_guest_window) || e2e_fail "no guest window: $(cat "$NET_GUEST_LOG")"
  net_wait_line "$E2E_LOG" "Connected to 127.0.0.1:" || e2e_fail "the host saw no connection"
  net_wait_line "$NET_GUEST_LOG" "Connected to 127.0.0.1:" \
    || e2e_fail "the guest saw no connection: $(cat "$NET_GUEST_LOG")"
}

# "s" on both (or the key given: "c" on the end screens), then the count-down: both play screens
# show their five panels.
net_start_game() {
  local key=${1:-s}
  sleep 0.3
  net_keys host "$key"
  net_keys guest "$key"
  local h g
  for _ in $(seq 1 100); do
    h=$(e2e_subwindows "$HOST_WIN" | wc -l)
    g=$(on_b xwininfo -children -id "$GUEST_WIN" | grep -c '^ \+0x')
    [ "$h" = 5 ] && [ "$g" = 5 ] && return 0
    sleep 0.1
  done
  e2e_fail "the game did not start on both sides (panels: host $h, guest $g)"
}

# A side's dump and the other side's must hold the same boards: everything but the clock's
# second, which each side reads at its own moment. A fall may land between the two dumps, so a
# few tries are allowed.
net_dumps_agree() {
  local h g
  for _ in $(seq 1 8); do
    h=$(net_dump host | grep -v '^Time:')
    g=$(net_dump guest | grep -v '^Time:')
    [ -n "$h" ] && [ "$h" = "$g" ] && return 0
    sleep 0.3
  done
  echo "host's dump:"; echo "$h"; echo "guest's dump:"; echo "$g"
  return 1
}

# A side slides its own piece (">", else "<" when it stands against that wall): the piece moves on
# both machines' dumps, the other board's does not. $1 the side, $2 its board's number.
net_slide_moves_own() {
  local side=$1 own=$2 other=$((3 - $2)) before after
  before=$(net_dump "$side")
  local mine=$(net_piece "$own" <<<"$before") theirs=$(net_piece "$other" <<<"$before")
  [ -n "$mine" ] && [ -n "$theirs" ] || e2e_fail "the $side's dump does not name both boards: $before"
  for key in greater less; do
    net_keys "$side" "$key"
    for _ in 1 2 3 4 5; do
      after=$(net_dump "$side")
      [ "$(net_piece "$own" <<<"$after")" != "$mine" ] && break 2
    done
  done
  [ "$(net_piece "$own" <<<"$after")" != "$mine" ] || e2e_fail "neither > nor < moved the $side's piece"
  [ "$(net_piece "$other" <<<"$after")" = "$theirs" ] \
    || e2e_fail "the $side's slide moved the other board's piece"
}

# The host on its server with --host 0, the guest joining it with --join (through a relay with
# the options in NET_RELAY_ARGS when set); both connected.
net_match_processes() {
  e2e_start --host 0
  local port join
  port=$(net_host_port)
  [ -n "$port" ] || e2e_fail "no port in the host's console: $(cat "$E2E_LOG")"
  join=$port
  if [ -n "${NET_RELAY_ARGS:-}" ]; then
    [ -n "$NET_RELAY_PID" ] && { kill "$NET_RELAY_PID" 2>/dev/null; wait "$NET_RELAY_PID" 2>/dev/null; }
    # shellcheck disable=SC2086
    net_relay_start "$port" $NET_RELAY_ARGS
    join=$NET_RELAY_PORT
    [ -n "$join" ] || e2e_fail "no relay port"
  fi
  net_start_guest --join "127.0.0.1:$join"
  net_connected
}

net_stop_both() {
  kill "$E2E_PID" "$NET_GUEST_PID" 2>/dev/null
  wait "$E2E_PID" "$NET_GUEST_PID" 2>/dev/null
  E2E_PID="" NET_GUEST_PID=""
}

# The whole run: keys on each display move only that side's board, the two dumps agree after a
# quiet second, "q" on the guest gives the host its forfeit at once; then a second match, whose
# guest is killed: the host's forfeit comes once the link has been silent long enough.
net_scenario() {
  net_servers
  net_match_processes
  net_start_game
  net_slide_moves_own host 1
  # The host's slide reaches the guest's mirror (late through a slow link) before the guest's
  # own slide is told apart from it.
  net_dumps_agree || e2e_fail "the host's slide did not reach the guest's mirror"
  net_slide_moves_own guest 2
  sleep 1
  net_dumps_agree || e2e_fail "the two machines' dumps differ"
  # A few landings on each board, each side's pieces dropped to their landings at places of
  # its own: the boards, their scores and their landings' hashes still agree.
  net_keys host space less space less f space
  net_keys guest greater space greater v space space
  sleep 1
  net_dumps_agree || e2e_fail "the two machines' dumps differ after the landings"
  grep -q '^Score:[1-9]' <<<"$(net_dump host)" || e2e_fail "no landing scored"
  e2e_screenshot "$HOST_WIN" "$E2E_TMP/host.png"
  on_b import -window "$GUEST_WIN" "$E2E_TMP/guest.png" 2>/dev/null
  if [ -n "${SCREENSHOT_DIR:-}" ]; then
    mkdir -p "$SCREENSHOT_DIR"
    for side in host guest; do
      convert "$E2E_TMP/$side.png" -resize 400x400 -colors 128 "PNG8:$SCREENSHOT_DIR/network_$side.png"
    done
  fi
  # Both boards sent to the top, landing after landing: the game ends on both machines with the
  # same scores, and "c" on both plays the second game of the match.
  net_keys host space space space space space space space space space space space space
  net_keys guest space space space space space space space space space space space space
  net_wait_line "$E2E_LOG" "Player 1: " 10 || e2e_fail "the host's game did not end"
  net_wait_line "$NET_GUEST_LOG" "Player 1: " 10 || e2e_fail "the guest's game did not end"
  [ "$(grep '^Player 1: .* points, Player 2: ' "$E2E_LOG")" = \
    "$(grep '^Player 1: .* points, Player 2: ' "$NET_GUEST_LOG")" ] \
    || e2e_fail "the two machines end the game with other scores"
  net_start_game c
  grep -q '^round:2$' <<<"$(net_dump host)" || e2e_fail "the second game is not the match's second"
  net_dumps_agree || e2e_fail "the two machines' dumps differ in the second game"
  net_keys guest q
  net_wait_line "$NET_GUEST_LOG" "You left the match" 5 || e2e_fail "the guest's q did not leave"
  net_wait_line "$E2E_LOG" "Connection lost: the opponent left" 1 \
    || e2e_fail "the host did not see the guest leave within a second"
  net_stop_both

  net_match_processes
  net_start_game
  kill -9 "$NET_GUEST_PID"
  wait "$NET_GUEST_PID" 2>/dev/null
  NET_GUEST_PID=""
  net_wait_line "$E2E_LOG" "Connection lost: the opponent left" 10 \
    || e2e_fail "the host gave no forfeit within 10 s of the guest's kill"
  e2e_screenshot "$HOST_WIN" "$E2E_TMP/forfeit.png"
}
