# The board settings as a player meets them: "4" then "2" opens the board-settings screen (its
# texts looked at), each number key cycles its value, "B" goes back; a Tall game's tower and
# boundary lattice reach higher than a standard game's and its dump shows the two extra levels;
# its score lands in data-tall.dat, not data.dat, and the high-score screen names the setup.
source "$E2E_LIB"
E2E_KEY_DELAY=0.05

other_colours() {
  convert "$1" -format %c histogram:info:- | grep -v -e '#000000' -e '#FFFF00' || true
}
# Yellow pixels in a region "WxH+X+Y" of a screenshot.
yellow_in() {
  convert "$1" -crop "$2" +repage -format %c histogram:info:- | awk '/#FFFF00/{ n += $1 } END { print n + 0 }'
}
# A signature of what a region shows.
region() {
  convert "$1" -crop "$2" +repage -format %# info:
}
shot() {
  sleep 0.4
  e2e_screenshot "$win" "$shots/$1.png"
}
# The top row of what the boundary lattice adds to the paused game view: a frame without it,
# one with it, and the first row where the two differ.
lattice_top() {
  e2e_menu_choose "$win" "Toggle Pause" || e2e_fail "no pop-up menu"
  shot "$1-plain"
  e2e_menu_choose "$win" "Visible Boundries Toggle" || e2e_fail "no pop-up menu"
  shot "$1-lattice"
  e2e_menu_choose "$win" "Visible Boundries Toggle" || e2e_fail "no pop-up menu"
  e2e_menu_choose "$win" "Toggle Pause" || e2e_fail "no pop-up menu"
  convert "$shots/$1-plain.png" "$shots/$1-lattice.png" -compose difference -composite \
    -threshold 5% -format %@ info: | awk -F'+' '{ print $3 }'
}

# The rows of the board-settings screen at 800 x 800: the values stand at x = 0.1 (pixel 440),
# the rows at y = 0.6, 0.5 and 0.4 (baselines 160, 200 and 240 from the top).
HEIGHT_VALUE=300x30+440+136
STONES_VALUE=300x30+440+176
ATTACKS_VALUE=300x30+440+216
LABELS=330x130+230+16
# The high-score screen's setup line at y = 0.75 (baseline 100).
SETUP_LINE=420x26+200+78

e2e_rundir
before_sum=$(md5sum <"$E2E_RUN/data.dat")
shots="$E2E_TMP/shots"
mkdir -p "$shots"
e2e_start
win=$(e2e_wait_window "Stonerise Regalia") || e2e_fail "no main window"
sleep 0.5

e2e_keys "$win" s 4 2
shot board
[ -z "$(other_colours "$shots/board.png")" ] || e2e_fail "the board settings have colours besides yellow and black"
[ "$(yellow_in "$shots/board.png" "$LABELS")" -gt 600 ] || e2e_fail "no labels on the board settings"
for r in "$HEIGHT_VALUE" "$STONES_VALUE" "$ATTACKS_VALUE"; do
  [ "$(yellow_in "$shots/board.png" "$r")" -gt 100 ] || e2e_fail "no value at $r"
done

# Each key changes its own value and no other; a full cycle brings the first value back.
cycle() {
  local key="$1" presses="$2" own="$3" i
  local start_own start_rest
  start_own=$(region "$shots/board.png" "$own")
  start_rest=""
  for r in "$HEIGHT_VALUE" "$STONES_VALUE" "$ATTACKS_VALUE"; do
    [ "$r" = "$own" ] || start_rest+=$(region "$shots/board.png" "$r")
  done
  for i in $(seq 1 "$presses"); do
    e2e_keys "$win" "$key"
    shot "board-$key-$i"
    local now rest=""
    now=$(region "$shots/board-$key-$i.png" "$own")
    for r in "$HEIGHT_VALUE" "$STONES_VALUE" "$ATTACKS_VALUE"; do
      [ "$r" = "$own" ] || rest+=$(region "$shots/board-$key-$i.png" "$r")
    done
    [ "$rest" = "$start_rest" ] || e2e_fail "key $key changed another value"
    if [ "$i" -lt "$presses" ]; then
      [ "$now" != "$start_own" ] || e2e_fail "key $key, press $i: the value did not change"
    else
      [ "$now" = "$start_own" ] || e2e_fail "key $key: $presses presses do not bring the value back"
    fi
  done
}
cycle 1 3 "$HEIGHT_VALUE"
cycle 2 2 "$STONES_VALUE"
cycle 3 2 "$ATTACKS_VALUE"

# Tall, then back to the settings and the main menu.
e2e_keys "$win" 1
shot board-tall
e2e_keys "$win" B
shot settings
[ "$(yellow_in "$shots/settings.png" 300x30+340+16)" -gt 100 ] || e2e_fail "B did not go back to the settings"
e2e_keys "$win" b

# A Tall game: the lattice reaches higher than it will in the standard game below.
e2e_keys "$win" 1 1 s
sleep 0.8
tall_top=$(lattice_top tall)
e2e_keys "$win" i
e2e_wait_console "round:0" || e2e_fail "no dump after i"
grep -q '^z x012345  level y:11$' "$E2E_LOG" || e2e_fail "the Tall game's dump lacks level 11"
# Two pieces landed from the start level 14: 15 and 14 drops, and a few for the third.
drops=()
for _ in $(seq 1 32); do drops+=(m); done
e2e_keys "$win" "${drops[@]}"
shot tall-game
e2e_keys "$win" q
sleep 0.5
e2e_keys "$win" s
sleep 0.3
e2e_keys "$win" X Y Z Return
sleep 0.5
grep -q '^XYZ 20$' "$E2E_RUN/data-tall.dat" || e2e_fail "data-tall.dat is: $(cat "$E2E_RUN/data-tall.dat")"
[ "$(md5sum <"$E2E_RUN/data.dat")" = "$before_sum" ] || e2e_fail "data.dat changed in a Tall game"

# The high scores name the setup.
e2e_keys "$win" s 3
shot hiscores-tall
[ "$(yellow_in "$shots/hiscores-tall.png" "$SETUP_LINE")" -gt 300 ] || e2e_fail "the high scores do not name the Tall setup"
e2e_keys "$win" B

# Back to the standard height (Tall, Low, Standard): its table is data.dat's, unnamed.
e2e_keys "$win" 4 2 1 1 B b 3
shot hiscores-standard
[ "$(yellow_in "$shots/hiscores-standard.png" "$SETUP_LINE")" = 0 ] || e2e_fail "the standard table is named"
[ "$(region "$shots/hiscores-standard.png" 800x800+0+0)" != "$(region "$shots/hiscores-tall.png" 800x800+0+0)" ] \
  || e2e_fail "the standard table looks like the Tall one"
e2e_keys "$win" B

e2e_keys "$win" 1 1 s
sleep 0.8
standard_top=$(lattice_top standard)
[ -n "$tall_top" ] && [ -n "$standard_top" ] || e2e_fail "no lattice seen ($tall_top, $standard_top)"
[ "$tall_top" -lt $((standard_top - 20)) ] || e2e_fail "the Tall lattice's top row $tall_top is not above the standard one's $standard_top"
e2e_keys "$win" q
if [ -n "${E2E_SHOTS_DIR:-}" ]; then cp "$shots"/*.png "$E2E_SHOTS_DIR"/; fi
echo "e2e board_settings: ok (lattice top row: tall $tall_top, standard $standard_top)"
