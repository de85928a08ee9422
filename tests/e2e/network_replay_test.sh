# A network match's game kept as a replay on both machines: two real processes on loopback
# play one game to its end (network_lib.sh), each run folder then holds a network replay, and
# --replay on each plays the game again to its end screen with the scores both machines printed.
# A copy whose first landing's hash is changed ends with a line on stderr, the program still up.
# "q" during the replay goes back to a title that draws.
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

# The offset of the host's board's first landing hash: the header (the two names are the hellos'
# "Host" and "Guest", so its length is fixed), no draws, the board's count, then its entries (kind,
# step, time and a field as long as its kind's) up to the first hash (kind 5).
file=$(ls "$E2E_RUN/replays")
mapfile -t bytes < <(od -An -v -tu1 -w1 "$E2E_RUN/replays/$file" | tr -d ' ')
at=$((77 + 4 + 4))
while [ "$at" -lt "${#bytes[@]}" ] && [ "${bytes[$at]}" != 5 ]; do
  case "${bytes[$at]}" in 0 | 3) at=$((at + 9)) ;; *) at=$((at + 10)) ;; esac
done
[ "$at" -lt "${#bytes[@]}" ] || e2e_fail "no landing in the host's log"
cp "$E2E_RUN/replays/$file" "$E2E_RUN/damaged.replay"
printf '\x%02x' $(((bytes[at + 9] + 1) % 256)) |
  dd of="$E2E_RUN/damaged.replay" bs=1 seek=$((at + 9)) conv=notrunc status=none
e2e_start --replay damaged.replay
HOST_WIN=$(e2e_wait_window "Stonerise Regalia") || e2e_fail "no window for the damaged replay"
net_keys host plus plus plus
net_wait_line "$E2E_LOG" "The replay has left its game: an entry of its log does not follow" 30 \
  || e2e_fail "the damaged replay did not end with its line: $(cat "$E2E_LOG")"
sleep 0.5
kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "the program did not outlive the damaged replay"
! grep -q '^Player 1: .* points' "$E2E_LOG" || e2e_fail "the damaged replay reached an end screen"

# "q" while the replay plays goes back to the title, which draws as it does at start-up.
kill "$E2E_PID" 2>/dev/null
wait "$E2E_PID" 2>/dev/null
e2e_start --replay "replays/$file"
HOST_WIN=$(e2e_wait_window "Stonerise Regalia") || e2e_fail "no window for the replay left by q"
sleep 1
net_keys host q
sleep 1
e2e_screenshot "$HOST_WIN" "$E2E_TMP/after_q.png"
lit=$(convert "$E2E_TMP/after_q.png" -format "%[fx:mean]" info:)
awk -v m="$lit" 'BEGIN { exit !(m > 0.01) }' || e2e_fail "the title after q is blank (mean $lit)"
