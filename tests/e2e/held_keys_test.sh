# A match's held key stops when its release goes elsewhere: real key-downs and key-ups through
# XTEST while a second X client (xev's window) takes the focus, the pop-up menu is opened with
# the pointer, or the pointer moves onto a panel. After each, with no key down, the board comes
# down only by its fall, not by the game's repeat of a held drop.
source "$E2E_LIB"
E2E_KEY_DELAY=0.1

# Medium: pieces enter at level 14 and fall every second; a held drop repeats every 50 ms.
START_LEVEL=14
FALL_MS=1000

e2e_start
win=$(e2e_wait_window "Stonerise Regalia") || e2e_fail "no main window"
sleep 0.5
e2e_enter_match "$win"

xev -geometry 120x120+1100+60 -name held_keys_other >/dev/null 2>&1 &
XEV_PID=$!
trap 'kill "$XEV_PID" 2>/dev/null; e2e_cleanup' EXIT
other=$(xdotool search --sync --onlyvisible --name "^held_keys_other\$" | head -n 1)
[ -n "$other" ] || e2e_fail "the second X client's window did not show"

drops() { e2e_match_drops "$(e2e_match_piece "$1" <<<"$(e2e_match_dump "$win")")" "$START_LEVEL"; }
board() { xdotool mousemove --window "$win" 200 400; }
focus() { xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"; }

# Player $1 holds key $2 for a moment, and the repeat drops the piece several levels.
hold() {
  HOLD_FROM=$(drops "$1")
  xdotool keydown "$2"
  sleep 0.6
  local now
  now=$(drops "$1")
  [ $((now - HOLD_FROM)) -ge 4 ] || e2e_fail "player $1's held $2 dropped $((now - HOLD_FROM)) levels in 0.6 s"
}
# With no key held (or the held one's release gone elsewhere), player $1's board comes down no
# more than the fall gives in $2 seconds.
only_falls() {
  local who="$1" seconds="$2" what="$3" from to start elapsed allowed
  from=$(drops "$who")
  start=$(e2e_now_ms)
  sleep "$seconds"
  to=$(drops "$who")
  elapsed=$(($(e2e_now_ms) - start))
  allowed=$((elapsed / FALL_MS + 2))
  echo "$what: player $who came down $((to - from)) levels in $elapsed ms"
  [ $((to - from)) -le "$allowed" ] \
    || e2e_fail "$what: player $who came down $((to - from)) levels in $elapsed ms, the fall gives $allowed"
}

# The focus follows the pointer: player 2 lets go of End while the menu is open under the
# pointer, so the release goes to the menu's window; the menu is closed by a click beside it.
board
hold 2 End
e2e_menu_open "$win" 400 300 || e2e_fail "no pop-up menu"
xdotool keyup End
sleep 0.2
board
xdotool click 1
only_falls 2 2 "End let go of over the open menu"

# Player 1 holds Space, another window takes the focus, Space is let go of there, and the focus
# comes back.
focus "$win"
hold 1 space
focus "$other"
xdotool keyup space
sleep 0.2
focus "$win"
only_falls 1 2 "Space let go of in another window"

# Player 2 holds End and another window takes the focus while it is still down.
focus "$win"
hold 2 End
focus "$other"
only_falls 2 2 "End held while another window has the focus"
xdotool keyup End
focus "$win"

# Player 1 holds Space with the focus on the game and opens the menu: the menu takes the held
# key, even though the keys still reach the game.
hold 1 space
e2e_menu_open "$win" 400 300 || e2e_fail "no pop-up menu"
only_falls 1 2 "Space held while the menu is open"
xdotool keyup space
board
xdotool click 1

# Player 1 lets go of Space with the pointer over a panel, which takes the release.
sleep 0.3
hold 1 space
xdotool mousemove --window "$win" 100 50
sleep 0.1
xdotool keyup space
sleep 0.2
board
only_falls 1 2 "Space let go of over a panel"
echo "e2e held keys: ok"
