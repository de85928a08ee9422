# A paused game holds still and says so: in a one-player game in icy or windy weather (the
# unseeded generator brings them after the sixth landing) "Toggle Pause", chosen through the real
# menu, stops the frost's glints and the wind's dust and shows "Paused" at the bottom centre
# until the game resumes; a match shows the label the same way.
source "$E2E_LIB"
E2E_KEY_DELAY=0.05

# The main window below the panels of the windowed layout, as a fingerprint.
view() {
  e2e_screenshot "$win" "$E2E_TMP/view.png"
  convert "$E2E_TMP/view.png" -crop 800x500+0+300 +repage -format '%#' info:
}
# Yellow pixels of the label's place at the bottom centre (the label's text is yellow).
label_yellow() {
  e2e_screenshot "$win" "$E2E_TMP/label.png"
  convert "$E2E_TMP/label.png" -crop 160x70+320+710 +repage -format %c histogram:info:- \
    | awk '/#FFFF00/{ n += $1 } END { print n + 0 }'
}
# Whether the label comes ("shown") or goes ("gone") within a few seconds: a loaded machine may
# answer the menu late.
label_becomes() {
  local yellow
  for _ in $(seq 1 25); do
    yellow=$(label_yellow)
    if [ "$1" = shown ]; then [ "$yellow" -gt 100 ] && return 0; else [ "$yellow" = 0 ] && return 0; fi
    sleep 0.2
  done
  return 1
}
# The still view while paused, and the label until the game resumes.
check_pause() {
  local what="$1" a b
  e2e_menu_choose "$win" "Toggle Pause" || e2e_fail "$what: no pop-up menu"
  label_becomes shown || e2e_fail "$what: no \"Paused\" at the bottom centre"
  a=$(view)
  sleep 1.5
  b=$(view)
  [ "$a" = "$b" ] || e2e_fail "$what: the paused view moves"
  e2e_menu_choose "$win" "Toggle Pause" || e2e_fail "$what: no pop-up menu to resume"
  label_becomes gone || e2e_fail "$what: \"Paused\" stays after the game resumed"
}
weather() {
  xdotool key --window "$win" i
  sleep 0.3
  grep -a '^Weather:' "$E2E_LOG" | tail -n 1 | cut -d: -f2
}

e2e_start
win=$(e2e_wait_window "Stonerise Regalia") || e2e_fail "no main window"
sleep 0.5
e2e_enter_game "$win"
# Six pieces dropped apart, so that the tower stays low; the weather comes after the sixth.
for slide in "" "greater greater" "less less" "f f" "v v" "greater f"; do
  # shellcheck disable=SC2086
  [ -z "$slide" ] || e2e_keys "$win" $slide
  xdotool key --window "$win" --delay 30 m m m m m m m m m m m m m m m m
done
moving=""
for _ in $(seq 1 40); do
  w=$(weather)
  [ "$w" = 2 ] || [ "$w" = 3 ] && { moving=$w; break; }
  grep -qaE "Top 2 rows met|time up" "$E2E_LOG" && e2e_fail "the game ended before icy or windy weather"
  sleep 1.5
done
[ -n "$moving" ] || e2e_fail "no icy or windy weather came: $(grep -a '^Weather:' "$E2E_LOG" | tr '\n' ' ')"
check_pause "the one-player game in weather $moving"

kill "$E2E_PID"
wait "$E2E_PID" 2>/dev/null
E2E_PID=""
E2E_RUN=""
rm -rf "$E2E_TMP/run"
e2e_start
win=$(e2e_wait_window "Stonerise Regalia") || e2e_fail "no main window for the match"
sleep 0.5
e2e_enter_match "$win"
check_pause "the match"
echo "e2e pause: ok"
