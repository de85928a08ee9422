# One player against the computer: "3" on the player-mode menu, the character choice, a match
# whose right board the computer plays, its landings growing in the "i" dump while the human's
# keys are still; then the human drops ahead and presses "q": a round given up goes to the
# computer, however far ahead, and the run ends ("c" does nothing); the human's total enters the
# high-score table. (That "c" goes on after a real win is held by the GL run screens' tests.) With VS_CPU_SHOTS
# set, the screenshot is kept there.
source "$E2E_LIB"

e2e_start
win=$(e2e_wait_window "Stonerise Regalia") || e2e_fail "no main window"
sleep 0.5
# Weather off, so that no strike takes a piece off a lead.
e2e_keys "$win" s 4 1 b 1 3 period s
e2e_wait_console "Vs. CPU round 1: the computer plays easy" || e2e_fail "no run against the computer"
sleep 0.5
[ "$(e2e_subwindows "$win" | wc -l)" = 5 ] || e2e_fail "the match has not five panels: $(e2e_subwindows "$win")"

# The dump, asked for and read back once its last line is there.
dump() {
  local before d
  before=$(wc -l <"$E2E_LOG")
  xdotool key --window "$win" i
  for _ in $(seq 1 50); do
    d=$(tail -n +"$((before + 1))" "$E2E_LOG")
    grep -q "^Vs. CPU round:" <<<"$d" && break
    sleep 0.1
  done
  echo "$d"
}
# "SCORE PIECE" of player $1 (1 the human, 2 the computer) from a dump, which heads each
# board with its player's name.
names=("" "You" "The computer")
figures_of() {
  awk -v who="${names[$1]}" '$0 == who { on = 1; next } /^(You|The computer)$/ { on = 0 }
    on && /^Score:/ { split($0, f, ":"); score = f[2] }
    on && /^piece:/ { split($0, f, /[: ]/); piece = f[2] }
    END { print score + 0, piece + 0 }'
}

# The human drops piece after piece, spread over the board, until well ahead of the computer,
# which thinks and moves at its easy pace.
# Nine places: the centre, the four sides and the four corners, each two slides away, so
# that the tower grows evenly and does not reach its top rows before the time is up.
spread=("" "comma comma" "period period" "f f" "v v" "comma comma f f" "period period v v"
  "comma comma v v" "period period f f")
batch=0
drop_ahead() {
  local n
  for n in $(seq 1 40); do
    batch=$((batch + 1))
    read -r -a slides <<<"${spread[$((batch % ${#spread[@]}))]}"
    # Space drops the piece to its landing: no drop is left over for the next piece.
    xdotool key --window "$win" --delay 40 "${slides[@]}" space
    d=$(dump)
    read -r hs _ <<<"$(figures_of 1 <<<"$d")"
    read -r cs _ <<<"$(figures_of 2 <<<"$d")"
    [ "$hs" -ge $((cs + 30)) ] && return 0
  done
  return 1
}

# The human's keys stay still; the computer's landings grow in the dump.
d=$(dump)
grep -qx "Vs. CPU round:1 level:easy" <<<"$d" || e2e_fail "the dump does not name round 1: $d"
read -r _ first <<<"$(figures_of 2 <<<"$d")"
landed=""
for _ in $(seq 1 50); do
  sleep 1
  d=$(dump)
  read -r hs _ <<<"$(figures_of 1 <<<"$d")"
  read -r cs cp <<<"$(figures_of 2 <<<"$d")"
  if [ "$cp" -ge $((first + 3)) ] && [ "$cs" -ge $((hs + 20)) ]; then
    landed=yes
    break
  fi
done
[ -n "$landed" ] || e2e_fail "the computer's landings did not grow past the human: piece $first to $cp, $hs to $cs"
e2e_screenshot "$win" "$E2E_TMP/vs_cpu.png"
[ -z "${VS_CPU_SHOTS:-}" ] || cp "$E2E_TMP/vs_cpu.png" "$VS_CPU_SHOTS/vs_cpu.png"
# Then the human drops ahead and gives the round up: the computer wins it, and the run is over.
drop_ahead || e2e_fail "the human never got ahead of the computer: $hs to $cs"
e2e_keys "$win" q
e2e_wait_console "You gave up the round: the computer wins it" \
  || e2e_fail "\"q\" $hs points to $cs did not give the round up"
! grep -q "You beat the computer" "$E2E_LOG" || e2e_fail "\"q\" while ahead won the round"
sleep 0.5
e2e_keys "$win" c
sleep 2
! grep -qF "Vs. CPU round 2" "$E2E_LOG" || e2e_fail "the run went on after a round given up"
[ "$(e2e_subwindows "$win" | wc -l)" = 0 ] || e2e_fail "\"c\" after a round given up started a game"

# "s" closes the run: the human's total enters the table.
! grep -q "Player [12]" "$E2E_LOG" || e2e_fail "a line of the run names a numbered player: $(grep -m1 "Player [12]" "$E2E_LOG")"
total=$(awk '/^You: [0-9]+ points, The computer: [0-9]+ points$/ { t += $2 } END { print t }' "$E2E_LOG")
[ "$total" -gt 10 ] || e2e_fail "the human's total $total earns no place in the default table"
e2e_keys "$win" s
sleep 0.5
e2e_keys "$win" C P U Return
e2e_wait_console "Saving Hi scores" || e2e_fail "the human's total was not entered"
e2e_wait_file_line "$E2E_RUN/data.dat" "^CPU $total\$" || e2e_fail "data.dat lacks the human's total $total: $(tr "\n" " " <"$E2E_RUN/data.dat")"
echo "e2e vs cpu: ok"
