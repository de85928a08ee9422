# A filled level's attack between two real processes: the host's keys, worked out from the deal
# of the game's seed (tools/level_fill_keys), fill level 0 of the host's board, the weather off
# so that no wind pushes a piece. The guest's console says its next piece is a cross and the
# host's agrees; the guest's next two landings then show the cross where the deal had another
# shape, in both machines' dumps (network_lib.sh).
source "$(dirname "${BASH_SOURCE[0]}")/network_lib.sh"

HEIGHT=10 STONES=standard DIFFICULTY=1 GAME_TIME=240
net_servers
cat >"$E2E_RUN/settings.ini" <<EOF
[game]
weather = off
time = $GAME_TIME
difficulty = $DIFFICULTY
sound = off

[board]
height = $HEIGHT
stones = $STONES
attacks = on
EOF

# The grid of Player $1 in a dump.
board_grid() {
  awk -v who="Player $1" '$0 == who { on = 1; next } on && /^Score:/ { exit } on'
}

# Each game deals from a fresh seed; a deal whose first pieces the search does not fill level 0
# with in its time (about half of them) is left for a new match.
plan=""
for try in $(seq 1 16); do
  net_match_processes
  net_start_game
  seed=$(net_dump host | sed -n 's/^Match seed:\([0-9]*\)$/\1/p')
  [ -n "$seed" ] || e2e_fail "no seed in the host's dump"
  if plan=$("$LEVEL_FILL_KEYS" "$seed" "$HEIGHT" "$STONES" "$DIFFICULTY" "$GAME_TIME" 2>&1); then
    break
  fi
  e2e_note "no fill for seed $seed: $plan"
  plan=""
  net_stop_both
done
[ -n "$plan" ] || e2e_fail "no deal of $try matches had a fill of level 0 from its first pieces"
keys=$(sed -n 's/^keys //p' <<<"$plan")
drops=$(sed -n 's/^guest_drops //p' <<<"$plan")
expected=$(sed -n '/^z x012345/,$p' <<<"$plan")
[ "$(sed -n 's/^attack //p' <<<"$plan")" = cross ] || e2e_fail "the standard stones' attack is not the cross"

# The guest's next piece a shape the deal did not make a cross: the attack's change shows.
for _ in $(seq 1 "$drops"); do net_keys guest space; done
grep -qF "filled a level" "$E2E_LOG" "$NET_GUEST_LOG" && e2e_fail "an attack before the host's fill"

# shellcheck disable=SC2086
xdotool key --delay 40 --window "$HOST_WIN" $keys 2>/dev/null
net_wait_line "$NET_GUEST_LOG" "Opponent filled a level: your next piece is a cross" 10 \
  || e2e_fail "the guest heard of no attack: $(tail -n 5 "$NET_GUEST_LOG")"
net_wait_line "$E2E_LOG" "You filled a level: the opponent's next piece is a cross" 5 \
  || e2e_fail "the host does not say its fill sent the attack: $(tail -n 5 "$E2E_LOG")"
[ "$(grep -c "filled a level" "$NET_GUEST_LOG")" = 1 ] || e2e_fail "the guest heard of more than one attack"
[ "$(grep -c "filled a level" "$E2E_LOG")" = 1 ] || e2e_fail "the host told of more than one attack"
[ "$(net_dump host | board_grid 1 | tail -n 6 | sort -u)" = "$(printf '%s\n' {0..5}': 111111')" ] \
  || e2e_fail "the host's level 0 is not full: $(net_dump host | board_grid 1 | tail -n 7)"

# The guest lands its piece and then the attack piece, each straight down from where it enters.
net_keys guest space space
sleep 0.5
net_dumps_agree || e2e_fail "the two machines' dumps differ after the attack"
got=$(net_dump guest | board_grid 2)
[ "$got" = "$expected" ] || e2e_fail "the guest's landings are not its piece and the cross:
expected:
$expected
got:
$got"
