# "w" and "e" in a game switch the character shown in the side panel; switching away and back
# shows the panel exactly as before, pixel for pixel. Each switch is shot at the first frame
# the panel draws after it (a later frame, which the game's fall ticks bring, would hide a
# picture that depends on the frame drawn before it).
source "$E2E_LIB"

e2e_start
win=$(e2e_wait_window "Stonerise Regalia") || e2e_fail "no main window"
sleep 0.5
e2e_enter_game "$win"
# The character panel: the lower of the two panels at the right.
panel=$(e2e_subwindows "$win" | grep -x '200x200+600+100') || e2e_fail "no character panel: $(e2e_subwindows "$win")"
shot() {
  e2e_screenshot "$win" "$E2E_TMP/whole.png"
  convert "$E2E_TMP/whole.png" -crop "$panel" +repage "$E2E_TMP/$1.png"
}
differ() { compare -metric AE "$E2E_TMP/$1.png" "$E2E_TMP/$2.png" null: 2>&1 | cut -d' ' -f1; }
# Sends a key and shoots the panel as NAME as soon as it no longer shows what SHOWN holds.
switch() {
  local key="$1" name="$2" shown="$3"
  xdotool key --window "$win" "$key"
  for _ in $(seq 1 100); do
    shot "$name"
    [ "$(differ "$name" "$shown")" != 0 ] && return 0
  done
  e2e_fail "$key did not change the character shown"
}
shot before
for round in 1 2 3 4 5; do
  switch w away before
  switch e back away
  [ "$(differ before back)" = 0 ] \
    || e2e_fail "round $round: the panel differs in $(differ before back) pixels after w and e"
  switch e away before
  switch w back away
  [ "$(differ before back)" = 0 ] \
    || e2e_fail "round $round: the panel differs in $(differ before back) pixels after e and w"
done
echo "e2e character_panel: ok"
