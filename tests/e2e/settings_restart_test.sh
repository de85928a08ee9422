# Settings that last, as a player meets them: the difficulty, the game time, the tower height
# and a key changed on the options screens with real key presses, the game quit, settings.ini
# written; started again, the options screen shows the same values, and a game plays with them:
# its time and its tall tower in the dump, the rebound key sliding the piece. On the keys screen
# a taken key is refused with a line naming the action that has it.
source "$E2E_LIB"
E2E_KEY_DELAY=0.08

region() {
  convert "$1" -crop "$2" +repage -format %# info:
}
shot() {
  sleep 0.4
  e2e_screenshot "$win" "$shots/$1.png"
}
# The settings screen's values at 800 x 800: x = 0.1 (pixel 440), rows 0.4 and 0.3 (time and
# difficulty, baselines 240 and 280 from the top).
VALUES=300x70+440+216

e2e_rundir
shots="$E2E_TMP/shots"
mkdir -p "$shots"
e2e_start
win=$(e2e_wait_window "Stonerise Regalia") || e2e_fail "no main window"
sleep 0.5
# Difficulty 3 -> 4, time 240 -> 60, height Standard -> Tall.
e2e_keys "$win" s 4 4 3 2 1 B
shot settings-changed
# The keys screen: Slide Left (one player) becomes J; Slide Right may not take M, the drop's.
e2e_keys "$win" 6 Return j Down Return m b b
e2e_wait_console "Slide Left (1 Player) is now J" || e2e_fail "no line for the rebinding"
e2e_wait_console "Refused: M is already the key of Drop Shape" || e2e_fail "no refusal line"
e2e_keys "$win" q
e2e_wait_exit || e2e_fail "q on the main menu did not end the game"

ini="$E2E_RUN/settings.ini"
[ -f "$ini" ] || e2e_fail "no settings.ini written"
for line in "difficulty = 4" "time = 60" "height = 12" "slide_left = j" "slide_right = >"; do
  grep -qxF "$line" "$ini" || e2e_fail "settings.ini lacks \"$line\": $(cat "$ini")"
done
[ ! -e "$ini.new" ] || e2e_fail "the new file was left beside settings.ini"

# Again, from the file.
mv "$E2E_LOG" "$E2E_TMP/first.log"
e2e_start
win=$(e2e_wait_window "Stonerise Regalia") || e2e_fail "no main window the second time"
sleep 0.5
grep -q "settings.ini" "$E2E_LOG" && e2e_fail "complaints about the file it wrote: $(cat "$E2E_LOG")"
e2e_keys "$win" s 4
shot settings-read
[ "$(region "$shots/settings-read.png" "$VALUES")" = "$(region "$shots/settings-changed.png" "$VALUES")" ] \
  || e2e_fail "the settings screen shows other values after the restart"
e2e_keys "$win" b 1 1 s
sleep 0.8
e2e_keys "$win" i
e2e_wait_console "round:0" || e2e_fail "no dump after i"
grep -Eq '^Time:(60|59|58)$' "$E2E_LOG" || e2e_fail "the game does not run for 60 seconds"
grep -q '^z x012345  level y:11$' "$E2E_LOG" || e2e_fail "the game's tower is not the Tall one"
# The grid of the last dump.
last_grid() {
  awk '/^z x012345/ && !open { open = 1; block = "" } /^Score:/ { open = 0; last = block }
       open { block = block $0 "\n" } END { printf "%s", last }' "$E2E_LOG"
}
dumps() { grep -c '^round:0$' "$E2E_LOG"; }
dump() {
  local before
  before=$(dumps)
  e2e_keys "$win" i
  for _ in $(seq 1 50); do [ "$(dumps)" -gt "$before" ] && return 0; sleep 0.1; done
  e2e_fail "no dump after i"
}
# "<" no longer slides: five presses and the drop to the landing (Space) leave the first piece
# clear of the left edge (x = 0, the first digit of a grid row). Five presses of J take the
# second piece there.
e2e_keys "$win" less less less less less space
dump
last_grid | grep -q '^[0-5]: 1' && e2e_fail "\"<\" still slides the piece: $(last_grid)"
last_grid | grep -q '1' || e2e_fail "Space did not land the piece: $(last_grid)"
e2e_keys "$win" j j j j j space
dump
last_grid | grep -q '^[0-5]: 1' || e2e_fail "J did not slide the piece to the left edge: $(last_grid)"
e2e_keys "$win" q
sleep 0.3
e2e_keys "$win" s
sleep 0.3
e2e_keys "$win" Escape
if [ -n "${E2E_SHOTS_DIR:-}" ]; then cp "$shots"/*.png "$E2E_SHOTS_DIR"/; fi
echo "e2e settings_restart: ok"
