# Replays through the real binary: a short one-player game and a short match played with keys
# (a landing, the "i" dump, "q"), back to the menu, then each watched from the main menu's
# "6) Replays" and with --replay: the console lines of each game come again in the same order
# and its end screen is the same picture. While a match's replay plays, Space holds the dump
# still, "." moves it on by one step, and 8x brings its end long before 1x would; the camera
# keys move a one-player replay's view; "q" in the middle of a match's replay goes back to
# the replays screen as it was drawn.
# A replay of another version is refused. With REPLAYS_SHOT set, the replays screen is written
# there for the README.
source "$E2E_LIB"
E2E_KEY_DELAY=0.1

lines() { wc -l <"$E2E_LOG"; }
# The console from line $1 on, without the lines start-up prints.
since() { tail -n +"$(($1 + 1))" "$E2E_LOG"; }
# The newest dump's block: from its grid to its last figure.
last_dump() { tac "$E2E_LOG" | awk '/^Time:/ { n++ } { print } n == '"${1:-1}"' && /^Score:/ { exit }' | tac; }
# Waits (up to 20 s) for the window to show the picture $1, fails naming $2 otherwise.
wait_picture() {
  local now="$E2E_TMP/now.png"
  for _ in $(seq 1 100); do
    e2e_screenshot "$win" "$now"
    [ "$(compare -metric AE "$1" "$now" null: 2>&1)" = 0 ] && return 0
    sleep 0.2
  done
  cp "$now" "$E2E_TMP/${2// /_}.png"
  e2e_fail "$2: the end screen is not the game's"
}
# The end screen as the game left it, once it has stood still.
end_picture() {
  sleep 1
  e2e_screenshot "$win" "$1"
}

e2e_start
win=$(e2e_wait_window "Stonerise Regalia") || e2e_fail "no main window"
sleep 0.5

# A one-player game: a slide, a turn, a landing by drop steps, the dump, "q".
start=$(lines)
e2e_enter_game "$win"
e2e_keys "$win" less g m m m m m m m m m m m m m m m m m m m m i
sleep 1.5
e2e_keys "$win" q
end_picture "$E2E_TMP/one_end.png"
one=$(since "$start")
grep -q '^Score:' <<<"$one" || e2e_fail "the one-player game printed no dump: $one"
e2e_keys "$win" s
sleep 0.5

# A match: each player slides and drops, the dump, "q".
start=$(lines)
e2e_enter_match "$win"
e2e_keys "$win" a d s s Right Down Down i
sleep 6
e2e_keys "$win" x i q
e2e_wait_console "match ended" || e2e_fail "the match did not end"
end_picture "$E2E_TMP/match_end.png"
match=$(since "$start")
e2e_keys "$win" s
sleep 0.5
[ "$(ls "$E2E_RUN/replays" | wc -l)" = 2 ] || e2e_fail "not two replays: $(ls "$E2E_RUN/replays")"

# The replays screen, newest first: the match, then the one-player game.
e2e_keys "$win" s 6
sleep 0.5
e2e_screenshot "$win" "$E2E_TMP/replays.png"
# With REPLAYS_SHOT set, the screen is kept there, small, for the README.
if [ -n "${REPLAYS_SHOT:-}" ]; then
  convert "$E2E_TMP/replays.png" -resize 640x -colors 128 "PNG8:$REPLAYS_SHOT"
fi
# "q" in the middle of the match's replay goes back to the replays screen, drawn as it was.
e2e_keys "$win" Return
sleep 1
e2e_keys "$win" q
sleep 1
e2e_screenshot "$win" "$E2E_TMP/replays_again.png"
[ "$(compare -metric AE "$E2E_TMP/replays.png" "$E2E_TMP/replays_again.png" null: 2>&1)" = 0 ] \
  || e2e_fail "q in the match's replay did not go back to the replays screen as it was drawn"
start=$(lines)
e2e_keys "$win" Return
wait_picture "$E2E_TMP/match_end.png" "the match's replay from the menu"
[ "$(since "$start")" = "$match" ] || e2e_fail "the match's replay printed other lines:
$(diff <(echo "$match") <(since "$start"))"
# Any key ends the replay, back on the replays screen; the next row is the one-player game.
e2e_keys "$win" s greater
start=$(lines)
e2e_keys "$win" Return
wait_picture "$E2E_TMP/one_end.png" "the one-player replay from the menu"
[ "$(since "$start")" = "$one" ] || e2e_fail "the one-player replay printed other lines:
$(diff <(echo "$one") <(since "$start"))"
e2e_keys "$win" s b q
e2e_wait_exit || e2e_fail "the program did not close"

# --replay FILE: the same lines and end screen from the command line.
one_file=$(ls "$E2E_RUN/replays" | grep one-player)
match_file=$(ls "$E2E_RUN/replays" | grep match)
e2e_start --replay "replays/$one_file"
win=$(e2e_wait_window "Stonerise Regalia") || e2e_fail "no main window for --replay"
wait_picture "$E2E_TMP/one_end.png" "the one-player replay from --replay"
[ "$(tail -n "$(wc -l <<<"$one")" "$E2E_LOG")" = "$one" ] || e2e_fail "--replay printed other lines:
$(diff <(echo "$one") <(tail -n "$(wc -l <<<"$one")" "$E2E_LOG"))"
e2e_keys "$win" s
sleep 0.5
kill "$E2E_PID"; wait "$E2E_PID" 2>/dev/null; E2E_PID=""

# Pause, step and speed on the match's replay.
e2e_start --replay "replays/$match_file"
win=$(e2e_wait_window "Stonerise Regalia") || e2e_fail "no main window for the match's replay"
sleep 1.5
e2e_keys "$win" space
sleep 0.3
xdotool key --window "$win" i
sleep 0.5
paused=$(last_dump 2)
sleep 1.5
xdotool key --window "$win" i
sleep 0.5
[ "$(last_dump 2)" = "$paused" ] || e2e_fail "the paused replay moved on:
$(diff <(echo "$paused") <(last_dump 2))"
moved=""
for _ in 1 2 3 4 5 6 7 8; do
  xdotool key --window "$win" period
  sleep 0.2
  xdotool key --window "$win" i
  sleep 0.4
  [ "$(last_dump 2)" != "$paused" ] && { moved=1; break; }
done
[ -n "$moved" ] || e2e_fail "\".\" did not step the paused replay"
# From about 1.5 s into the match's 7.5 s, 8x brings the end within a second; at 1x it would
# still be 6 s away.
e2e_keys "$win" plus plus plus plus space
sleep 2.5
grep -q "match ended" "$E2E_LOG" || e2e_fail "the match's replay at 8x did not reach its end"
kill "$E2E_PID"; wait "$E2E_PID" 2>/dev/null; E2E_PID=""

# The camera keys move the view of a paused one-player replay. The player's own settings
# differ from the replay's (a tall tower): keys pressed while it plays, and the program killed
# in the middle of it, leave the player's settings file as it was.
printf '[board]\nheight = 12\n' >"$E2E_RUN/settings.ini"
cp "$E2E_RUN/settings.ini" "$E2E_TMP/settings_before.ini"
e2e_start --replay "replays/$one_file"
win=$(e2e_wait_window "Stonerise Regalia") || e2e_fail "no main window for the camera's replay"
sleep 1
e2e_keys "$win" space
sleep 0.5
e2e_screenshot "$win" "$E2E_TMP/camera_before.png"
e2e_keys "$win" 7 7 7 4 4
sleep 0.5
e2e_screenshot "$win" "$E2E_TMP/camera_after.png"
[ "$(compare -metric AE "$E2E_TMP/camera_before.png" "$E2E_TMP/camera_after.png" null: 2>&1)" != 0 ] \
  || e2e_fail "the camera keys did not move the replay's view"
kill -9 "$E2E_PID"; wait "$E2E_PID" 2>/dev/null; E2E_PID=""
cmp -s "$E2E_TMP/settings_before.ini" "$E2E_RUN/settings.ini" \
  || e2e_fail "watching a replay wrote its settings over the player's: $(cat "$E2E_RUN/settings.ini")"

# A replay of another format version is refused naming both versions, and the program closes.
printf 'SRPL\x09\x00' >"$E2E_RUN/other.replay"
e2e_start --replay other.replay
e2e_wait_exit || e2e_fail "the refused replay left the program running"
[ "$E2E_STATUS" = 1 ] || e2e_fail "the refused replay closed with status $E2E_STATUS"
grep -qF "other.replay cannot be watched: a replay of format version 9, and this program reads version 2" \
  "$E2E_LOG" || e2e_fail "no refusal naming both versions"
echo "ok"
