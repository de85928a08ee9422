# A player's whole run: title, main menu, settings (weather off, difficulty "Very Easy"),
# player menu, character screen, a game with its three panels, pieces landed with "m", the
# "i" dump, "q" to the end screen, "s" to the initials, XYZ and Enter; then data.dat holds
# the new entry at its rank and the title is back. Screenshots of every screen are checked
# for yellow text on black.
source "$E2E_LIB"
E2E_KEY_DELAY=0.05

other_colours() {
  convert "$1" -format %c histogram:info:- | grep -v -e '#000000' -e '#FFFF00' || true
}
yellow_pixels() {
  convert "$1" -format %c histogram:info:- | awk '/#FFFF00/{ n += $1 } END { print n + 0 }'
}
# Distinct colours besides black and yellow: a lit, textured figure shows many.
model_colours() {
  other_colours "$1" | wc -l
}
shot() {
  sleep 0.4
  e2e_screenshot "$win" "$shots/$1.png"
}
plain_screen() {
  shot "$1"
  [ -z "$(other_colours "$shots/$1.png")" ] || e2e_fail "$1 screen has colours besides yellow and black"
  [ "$(yellow_pixels "$shots/$1.png")" -gt 300 ] || e2e_fail "$1 screen shows no yellow text"
}

e2e_rundir
printf '%s\n' "AAA 100" "BBB 90" "CCC 80" "DDD 70" "EEE 60" "FFF 50" "GGG 40" "HHH 15" "III 10" "JJJ 5" \
  >"$E2E_RUN/data.dat"
shots="$E2E_TMP/shots"
mkdir -p "$shots"
e2e_start
win=$(e2e_wait_window "Stonerise Regalia") || e2e_fail "no main window"
sleep 0.5
shot title
[ "$(yellow_pixels "$shots/title.png")" -gt 300 ] || e2e_fail "the title shows no yellow text"
[ "$(model_colours "$shots/title.png")" -gt 50 ] || e2e_fail "no textured knight on the title"

e2e_keys "$win" s
plain_screen menu
e2e_keys "$win" 4
e2e_keys "$win" 1 4 4 4
plain_screen settings
e2e_keys "$win" b 1
plain_screen players
e2e_keys "$win" 1
shot character
[ "$(yellow_pixels "$shots/character.png")" -gt 300 ] || e2e_fail "the character screen shows no yellow text"
[ "$(model_colours "$shots/character.png")" -gt 50 ] || e2e_fail "no textured character"
e2e_keys "$win" period less
e2e_keys "$win" s
sleep 0.8
panels=$(e2e_subwindows "$win" | sort | tr '\n' ' ')
[ "$panels" = "200x100+600+0 200x200+0+0 200x200+600+100 " ] || e2e_fail "panels are: $panels"
shot game

# A piece enters at level 19 at this difficulty: 45 drops land exactly two (the second on
# the first) and leave the third far above the stack, so no fall tick lands one meanwhile.
drops=()
for _ in $(seq 1 45); do drops+=(m); done
e2e_keys "$win" "${drops[@]}"
e2e_keys "$win" i
e2e_wait_console "round:0" || e2e_fail "no dump after i"
score=$(grep -o '^Score:[0-9]*' "$E2E_LOG" | tail -n 1 | cut -d: -f2)
[ "$score" = 20 ] || e2e_fail "score after two landings is $score, not 20"
e2e_keys "$win" q
sleep 0.5
[ -z "$(e2e_subwindows "$win")" ] || e2e_fail "panels left on the end screen"
plain_screen end

e2e_keys "$win" s
plain_screen entry
e2e_keys "$win" X Y Z Return
sleep 0.5
expected=$(printf '%s\n' "AAA 100" "BBB 90" "CCC 80" "DDD 70" "EEE 60" "FFF 50" "GGG 40" "XYZ 20" "HHH 15" "III 10")
[ "$(cat "$E2E_RUN/data.dat")" = "$expected" ] || e2e_fail "data.dat is now: $(cat "$E2E_RUN/data.dat")"
shot title_again
[ "$(yellow_pixels "$shots/title_again.png")" -gt 300 ] || e2e_fail "the title is not back"
kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "the program ended"
if [ -n "${E2E_SHOTS_DIR:-}" ]; then cp "$shots"/*.png "$E2E_SHOTS_DIR"/; fi
echo "e2e full_run: ok"
