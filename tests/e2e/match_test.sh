# Two players at one keyboard: "2" on the player-mode menu, both character choices, a match of
# two boards side by side with its five panels at their places, each player's keys moving only
# that player's piece (read from the "i" dump), the panels' texts inside them in a small window,
# and "q" to the end screen with both scores.
# With MATCH_SHOTS set, the windowed screenshot is kept there.
source "$E2E_LIB"

e2e_start
win=$(e2e_wait_window "Stonerise Regalia") || e2e_fail "no main window"
sleep 0.5
e2e_keys "$win" s 1 2
shots="$E2E_TMP/shots"
mkdir -p "$shots"
e2e_screenshot "$win" "$shots/choose1.png"
# Player one takes the third figure; player two steps once, goes back to player one's choice,
# comes again and takes the fifth.
e2e_keys "$win" period period s period B s period period period s
sleep 0.5
[ "$(e2e_subwindows "$win" | wc -l)" = 5 ] || e2e_fail "the match has not five panels: $(e2e_subwindows "$win")"
# The panels at 800x800: score panels in the top corners, the weather at the top of the seam,
# the character panels in the bottom corners.
expect_windowed_panels() {
  for rect in 200x100+0+0 200x100+600+0 200x50+300+0 100x150+0+650 100x150+700+650; do
    e2e_subwindows "$win" | grep -qx "$rect" || e2e_fail "$1: no panel at $rect: $(e2e_subwindows "$win")"
  done
}
expect_windowed_panels "at the start"

# The active piece's cells of each player, from the dump.
dump() {
  local before
  before=$(wc -l <"$E2E_LOG")
  xdotool key --window "$win" i
  sleep 0.4
  tail -n +"$((before + 1))" "$E2E_LOG"
}
# Player $1's falling piece across the board, "index x z" from the dump (a fall changes only its
# level, so a slide is told apart from the fall).
piece_of() {
  awk -v who="Player $1" '$0 == who { on = 1; next } /^Player [12]$/ { on = 0 }
    on && /^piece:/ { split($0, f, /[: ]/); print f[2], f[4], f[8] }'
}
d0=$(dump)
grep -q "^Match seed:[0-9]" <<<"$d0" || e2e_fail "no match seed in the dump"
one0=$(piece_of 1 <<<"$d0")
two0=$(piece_of 2 <<<"$d0")
[ -n "$one0" ] && [ -n "$two0" ] || e2e_fail "the dump does not name both players: $d0"
# A loaded machine may answer late: the dump is asked again for a while before a key counts as
# having done nothing.
dump_until_moved() {  # $1 player, $2 the piece before
  local d
  for _ in 1 2 3 4 5; do
    d=$(dump)
    [ "$(piece_of "$1" <<<"$d")" != "$2" ] && break
  done
  echo "$d"
}
# The deal is fresh each match: a piece that starts against a wall slides the other way.
e2e_keys "$win" d
d1=$(dump_until_moved 1 "$one0")
if [ "$(piece_of 1 <<<"$d1")" = "$one0" ]; then
  e2e_keys "$win" a
  d1=$(dump_until_moved 1 "$one0")
fi
[ "$(piece_of 1 <<<"$d1")" != "$one0" ] || e2e_fail "neither D nor A moved player one's piece"
[ "$(piece_of 2 <<<"$d1")" = "$two0" ] || e2e_fail "player one's slide moved player two's piece"
e2e_keys "$win" Right
d2=$(dump_until_moved 2 "$two0")
if [ "$(piece_of 2 <<<"$d2")" = "$two0" ]; then
  e2e_keys "$win" Left
  d2=$(dump_until_moved 2 "$two0")
fi
[ "$(piece_of 2 <<<"$d2")" != "$two0" ] || e2e_fail "neither Right nor Left moved player two's piece"
[ "$(piece_of 1 <<<"$d2")" = "$(piece_of 1 <<<"$d1")" ] || e2e_fail "player two's slide moved player one's piece"

# Both players hold their drop keys together for a while, real key-downs through XTEST into the
# focused window: a few pieces land on each board before the pictures are taken.
xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
xdotool keydown space End
sleep 2.5
xdotool keyup space End
sleep 0.5
e2e_screenshot "$win" "$shots/match.png"
[ -z "${MATCH_SHOTS:-}" ] || cp "$shots/match.png" "$MATCH_SHOTS/match.png"

# A small window (a real resize to 500x700): the panels follow it, and no text of theirs is cut
# by a panel's edge.
xdotool windowsize "$win" 500 700
for _ in $(seq 1 50); do
  e2e_subwindows "$win" | grep -qx "125x87+0+0" && break
  sleep 0.1
done
sleep 0.5
e2e_screenshot "$win" "$shots/match_small.png"
e2e_ink_mask "$shots/match_small.png" "$E2E_TMP/ink.png"
for rect in $(e2e_subwindows "$win"); do
  edge=$(e2e_ink_on_frame "$E2E_TMP/ink.png" "$rect")
  [ "$edge" = 0 ] || e2e_fail "at 500x700 $edge pixels of text ink on the edge of the panel $rect"
done
[ "$(convert "$E2E_TMP/ink.png" -crop 125x87+0+0 -format '%[fx:int(mean*w*h)]' info:)" -gt 50 ] \
  || e2e_fail "player one's score panel shows no text at 500x700"
xdotool windowsize "$win" 800 800
for _ in $(seq 1 50); do
  e2e_subwindows "$win" | grep -qx "200x100+0+0" && break
  sleep 0.1
done

# Full screen on the 1280x1024 screen and back: the panels of each layout at their places.
e2e_menu_pick "$win" 9 || e2e_fail "no pop-up menu in the match"
sleep 1
for rect in 200x100+0+0 200x100+1080+0 200x100+540+0 200x200+0+824 200x200+1080+824; do
  e2e_subwindows "$win" | grep -qx "$rect" || e2e_fail "no full-screen panel at $rect: $(e2e_subwindows "$win")"
done
[ "$(e2e_subwindows "$win" | wc -l)" = 5 ] || e2e_fail "full screen has not five panels: $(e2e_subwindows "$win")"
e2e_screenshot "$win" "$shots/match_full.png"
[ -z "${MATCH_SHOTS:-}" ] || cp "$shots/match_full.png" "$MATCH_SHOTS/match_full.png"
e2e_menu_pick "$win" 10 || e2e_fail "no pop-up menu in full screen"
sleep 1
[ "$(e2e_subwindows "$win" | wc -l)" = 5 ] || e2e_fail "back in the window not five panels: $(e2e_subwindows "$win")"
# The window comes back at its size before full screen, the panels where they started.
[ "$(e2e_window_size "$win")" = 800x800 ] || e2e_fail "back in a window of $(e2e_window_size "$win"), not 800x800"
expect_windowed_panels "back in the window"

e2e_keys "$win" q
e2e_wait_console "Player 1: " || e2e_fail "no scores line at the end of the match game"
grep -qE "^Player 1: [0-9]+ points, Player 2: [0-9]+ points$" "$E2E_LOG" || e2e_fail "the scores line names not both scores"
sleep 0.5
[ "$(e2e_subwindows "$win" | wc -l)" = 0 ] || e2e_fail "the panels outlived the match game"
e2e_screenshot "$win" "$shots/end.png"
[ "$(convert "$shots/end.png" -format %c histogram:info:- | grep -c '#FFFF00')" = 1 ] \
  || e2e_fail "the end screen shows no yellow text"
echo "e2e match: ok"
