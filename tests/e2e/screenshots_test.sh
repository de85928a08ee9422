# Screenshots of the title, the character screen and a game in progress, each checked for
# what it must show. With SCREENSHOT_DIR set they are also written there, small, for the README
# (SCREENSHOT_DIR=$PWD/docs ctest -R screenshots, from the build folder).
source "$E2E_LIB"

# Share of the image's pixels within 20% of a colour, 0 to 1.
share_of() {
  convert "$1" -alpha off -fuzz 20% -fill white -opaque "$2" -fill black +opaque white \
    -colorspace gray -format '%[fx:mean]' info:
}
at_least() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a >= b) }'; }

keep() {  # keep NAME SHOT: a small copy for the README
  [ -n "${SCREENSHOT_DIR:-}" ] || return 0
  mkdir -p "$SCREENSHOT_DIR"
  convert "$2" -resize 400x400 -colors 128 "PNG8:$SCREENSHOT_DIR/$1.png"
}

e2e_start
win=$(e2e_wait_window "Stonerise Regalia") || e2e_fail "no window"
E2E_KEY_DELAY=0.3
sleep 1

e2e_screenshot "$win" "$E2E_TMP/title.png"
yellow=$(share_of "$E2E_TMP/title.png" "#ffff00")
at_least "$yellow" 0.002 || e2e_fail "the title shows no yellow text (share $yellow)"
at_least "$(share_of "$E2E_TMP/title.png" black)" 0.5 || e2e_fail "the title is not on black"
keep title "$E2E_TMP/title.png"

e2e_keys "$win" s 1 1 less
sleep 1
e2e_screenshot "$win" "$E2E_TMP/character.png"
# The figure: pixels neither black nor the yellow of the texts.
figure=$(convert "$E2E_TMP/character.png" -alpha off -fuzz 8% -fill black -opaque "#ffff00" \
  -threshold 6% -colorspace gray -format '%[fx:mean]' info:)
at_least "$figure" 0.005 || e2e_fail "the character screen shows no figure (share $figure)"
keep character "$E2E_TMP/character.png"

# A game: a few pieces dropped to the floor and one on its way down.
e2e_keys "$win" s
sleep 1
E2E_KEY_DELAY=0.05
for _ in $(seq 1 3); do
  e2e_keys "$win" $(for _ in $(seq 1 15); do printf 'm '; done) less less f
done
e2e_keys "$win" m m m
sleep 1
e2e_screenshot "$win" "$E2E_TMP/game.png"
[ "$(e2e_subwindows "$win" | wc -l)" = 3 ] || e2e_fail "the game shows no three side panels"
green=$(share_of "$E2E_TMP/game.png" "#00b300")
blue=$(share_of "$E2E_TMP/game.png" "#000080")
at_least "$green" 0.01 || e2e_fail "no green floor in the game view (share $green)"
at_least "$blue" 0.01 || e2e_fail "no blue walls in the game view (share $blue)"
keep game "$E2E_TMP/game.png"

e2e_close_window "$win"
e2e_wait_exit || e2e_fail "the game did not end after its window was closed"
echo "e2e screenshots: ok"
