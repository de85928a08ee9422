# A whole match through the real keyboard: player 1 holds Space (a real key-down and key-up
# through XTEST, so that X's own auto-repeat would come too) while player 2 types, and player
# 1's piece keeps falling at the game's repeat rate; player 2 holds End in the next game; the
# best of three goes on with "c" until one player has won two games; then both match totals
# enter data.dat, the higher first, each typed by its player.
source "$E2E_LIB"
E2E_KEY_DELAY=0.1

# Medium: pieces enter at level 14 and fall every second; a held drop repeats after 170 ms,
# then every 50 ms.
START_LEVEL=14
FALL_MS=1000
FIRST_REPEAT_MS=170
REPEAT_MS=50

e2e_start
win=$(e2e_wait_window "Stonerise Regalia") || e2e_fail "no main window"
sleep 0.5
e2e_enter_match "$win"

# Holds player $1's drop key ($2, an X key name) for about $3 seconds while the other player
# types $4 (X key names, one every tenth of a second), all through XTEST into the focused
# window; checks that the holder's board took the drops the game's repeat gives in that time.
hold_drop() {
  local who="$1" key="$2" seconds="$3" other="$4" before after start held answered d0 d1
  local steps ticks expected low high
  xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
  d0=$(e2e_match_piece "$who" <<<"$(e2e_match_dump "$win")")
  [ -n "$d0" ] || e2e_fail "no piece of player $who in the dump"
  before=$(e2e_match_drops "$d0" "$START_LEVEL")
  start=$(e2e_now_ms)
  xdotool keydown "$key"
  local end=$((start + seconds * 1000))
  while [ "$(e2e_now_ms)" -lt "$end" ]; do
    for k in $other; do
      xdotool key "$k"
      sleep 0.1
    done
  done
  xdotool keyup "$key"
  held=$(($(e2e_now_ms) - start))
  d1=$(e2e_match_piece "$who" <<<"$(e2e_match_dump "$win")")
  answered=$(($(e2e_now_ms) - start))
  after=$(e2e_match_drops "$d1" "$START_LEVEL")
  steps=$((after - before))
  # The press's own drop, the repeats while held, and the fall ticks until the dump answered.
  expected=$((1 + (held - FIRST_REPEAT_MS) / REPEAT_MS))
  ticks=$((answered / FALL_MS + 1))
  low=$((expected * 3 / 4))
  high=$((expected * 5 / 4 + ticks + 2))
  echo "player $who held $key for $held ms: $steps drops ($d0 -> $d1), the repeat gives $expected, the fall up to $ticks"
  [ "$steps" -ge "$low" ] || e2e_fail "player $who's held $key fell $steps levels in $held ms while the other typed; the repeat gives $expected"
  [ "$steps" -le "$high" ] || e2e_fail "player $who's held $key fell $steps levels in $held ms; the repeat gives only $expected"
}

# Holds player $1's drop key ($2) until $3 of that player's pieces have landed.
hold_until() {
  local who="$1" key="$2" landed="$3" index level
  xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
  read -r index level <<<"$(e2e_match_piece "$who" <<<"$(e2e_match_dump "$win")")"
  [ "${index:-0}" -ge "$landed" ] && return 0
  xdotool keydown "$key"
  for _ in $(seq 1 60); do
    sleep 0.3
    read -r index level <<<"$(e2e_match_piece "$who" <<<"$(e2e_match_dump "$win")")"
    [ "${index:-0}" -ge "$landed" ] && break
  done
  xdotool keyup "$key"
  [ "${index:-0}" -ge "$landed" ] || e2e_fail "player $who's held $key landed no $landed pieces"
}

# The points of the last game from the end-of-game line, "one two".
last_scores() {
  grep -E '^Player 1: [0-9]+ points, Player 2: [0-9]+ points$' "$E2E_LOG" | tail -n 1 \
    | awk '{ print $3, $7 }'
}
games=0
end_game() {  # $1: who must have won ("1" or "2")
  local before one two
  before=$(grep -c ' points, Player 2: ' "$E2E_LOG")
  e2e_keys "$win" q
  for _ in $(seq 1 50); do
    [ "$(grep -c ' points, Player 2: ' "$E2E_LOG")" -gt "$before" ] && break
    sleep 0.1
  done
  read -r one two <<<"$(last_scores)"
  [ -n "$one" ] || e2e_fail "no scores line at the end of game $((games + 1))"
  games=$((games + 1))
  if [ "$1" = 1 ]; then [ "$one" -gt "$two" ]; else [ "$two" -gt "$one" ]; fi \
    || e2e_fail "game $games: player $1 should have won with $one to $two"
  totals[1]=$((totals[1] + one))
  totals[2]=$((totals[2] + two))
  sleep 0.5
  [ "$(e2e_subwindows "$win" | wc -l)" = 0 ] || e2e_fail "the panels outlived game $games"
}
next_game() {
  e2e_keys "$win" c
  sleep 0.8
  [ "$(e2e_subwindows "$win" | wc -l)" = 5 ] || e2e_fail "c did not start game $((games + 1))"
}
totals=([1]=0 [2]=0)

# Game 1: player 1 holds Space for two seconds (two landings and more) while player 2 slides
# and turns; then lands a second piece if the first hold did not.
hold_drop 1 space 2 "Left Right Prior"
hold_until 1 space 2
end_game 1
# Game 2: player 2 holds End while player 1 slides and turns, and lands three pieces; a game
# each.
next_game
hold_drop 2 End 2 "a d z"
hold_until 2 End 3
end_game 2
# Game 3 decides: player 1 lands a piece.
next_game
hold_until 1 space 1
end_game 1
# The match is won: "c" starts no fourth game.
e2e_keys "$win" c
sleep 0.8
[ "$(e2e_subwindows "$win" | wc -l)" = 0 ] || e2e_fail "c started a fourth game after a player won two"
echo "match totals: ${totals[1]} - ${totals[2]}"

# "s" closes the match: the higher total is typed first (player 1 on equal totals), then the
# other; both land in data.dat with the default table's lower entries pushed down.
first=1 second=2
[ "${totals[2]}" -gt "${totals[1]}" ] && first=2 second=1
initials=([1]=ONE [2]=TWO)
e2e_keys "$win" s
sleep 0.5
xdotool type --window "$win" --delay 100 "${initials[$first]}"
e2e_keys "$win" Return
sleep 0.5
xdotool type --window "$win" --delay 100 "${initials[$second]}"
e2e_keys "$win" Return
sleep 0.8
table=$(cat "$E2E_RUN/data.dat")
# Equal scores: a new entry goes below the old ones of that score.
expected=$( (for s in 100 90 80 70 60 50 40 30 20 10; do echo "AAA $s 0"; done
  echo "${initials[1]} ${totals[1]} 1"
  echo "${initials[2]} ${totals[2]} 1") | sort -k2,2nr -k3,3n | head -n 10 | cut -d' ' -f1,2)
[ "$table" = "$expected" ] || e2e_fail "data.dat is
$table
not
$expected"
grep -qx "ONE ${totals[1]}" <<<"$table" || e2e_fail "player 1's total is not in data.dat"
grep -qx "TWO ${totals[2]}" <<<"$table" || e2e_fail "player 2's total is not in data.dat"
echo "e2e match run: ok"
