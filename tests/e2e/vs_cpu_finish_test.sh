# Enter finishes the computer's board at once against the computer: the human drops piece after
# piece onto one spot until the tower meets the top rows; Enter before that does nothing; Enter
# after it ends the round at once (the computer's board plays its remaining minutes in no
# time), with the end screen and the round's result.
source "$E2E_LIB"

e2e_start
win=$(e2e_wait_window "Stonerise Regalia") || e2e_fail "no main window"
sleep 0.5
e2e_keys "$win" s 1 3 period s
e2e_wait_console "Vs. CPU round 1: the computer plays easy" || e2e_fail "no run against the computer"
sleep 0.5

# While the human's board plays on, Enter is no key of the game.
e2e_keys "$win" Return
sleep 0.5
grep -qE "beat you|beat the computer|does not beat" "$E2E_LOG" && e2e_fail "Enter ended a round the human was still playing"
[ "$(e2e_subwindows "$win" | wc -l)" = 5 ] || e2e_fail "the match's panels went at Enter"

stopped=""
for _ in $(seq 1 30); do
  xdotool key --window "$win" --delay 40 m m m m m m m m m m m m m m m m m m m m
  if grep -q "Top 2 rows met" "$E2E_LOG"; then
    stopped=yes
    break
  fi
done
[ -n "$stopped" ] || e2e_fail "the human's tower never met the top rows"
grep -q "time up" "$E2E_LOG" && e2e_fail "the game's time ran out before the test could press Enter"

start=$(date +%s)
e2e_keys "$win" Return
e2e_wait_console "The computer beat you" || e2e_fail "Enter did not finish the round with the computer's win"
took=$(($(date +%s) - start))
# The game had some three minutes left: the board was finished, not watched.
[ "$took" -le 10 ] || e2e_fail "the round took $took s to finish after Enter"
grep -qE "^time up$|^Top 2 rows met$|^No room for the next piece$|MAXOBJECTS" <(sed -n '/Top 2 rows met/,$p' "$E2E_LOG" | tail -n +2) \
  || e2e_fail "the computer's board did not end: $(tail -n 20 "$E2E_LOG")"
sleep 0.5
[ "$(e2e_subwindows "$win" | wc -l)" = 0 ] || e2e_fail "the panels outlived the game"
e2e_keys "$win" s
echo "e2e vs cpu finish: ok"
