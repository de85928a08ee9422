# Every entry of the pop-up menu chosen through the real menu, the way a player does: a right
# click opens it and leaves it open, a left click on a row chooses. On the game screen in a
# window and in full screen, and on the main menu and the end screen, where some entries act
# and others do nothing. After each choice the program still runs with the sub-windows of its
# screen and the window size it should have; "Exit" in a game shows the end screen, and "Exit"
# outside a game ends the program with status 0.
source "$E2E_LIB"

# The panels of a game, as "WxH+X+Y" relative to the main window, sorted.
declare -A LAYOUTS=(
  [none]=""
  # 800 x 800 window: score, weather and character panels in the windowed layout.
  [win800]="200x100+600+0 200x200+0+0 200x200+600+100"
  # Full screen chosen as 640 wide: weather and character at 640 - 200, the score panel laid
  # out for the screen's size as in a window (as in a game started in full screen).
  [full640]="200x100+440+0 200x200+440+100 320x256+0+0"
  # A game started in full screen chosen as 1024 wide: the score panel as in a window.
  [full1024]="200x100+824+0 200x200+824+100 320x256+0+0"
)
SCREEN_SIZE="1280x1024"

layout_now() { e2e_subwindows "$win" | sort | tr '\n' ' ' | sed 's/ $//'; }

# Waits for the expected panels and window size.
expect_state() {
  local what="$1" layout="${LAYOUTS[$2]}" size="$3" got=""
  for _ in $(seq 1 30); do
    got=$(layout_now)
    [ "$got" = "$layout" ] && [ "$(e2e_window_size "$win")" = "$size" ] && return 0
    kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "$what: the program ended"
    sleep 0.1
  done
  e2e_fail "$what: panels \"$got\" (want \"$layout\"), window $(e2e_window_size "$win") (want $size)"
}

count() { grep -cF -- "$1" "$E2E_LOG"; }
# "i" prints the game's dump; true when it appears (the game keys act).
dump() {
  local dumps=$(count "Score:")
  xdotool key --window "$win" i 2>/dev/null
  for _ in $(seq 1 "${1:-50}"); do
    [ "$(count "Score:")" -gt "$dumps" ] && return 0
    sleep 0.1
  done
  return 1
}
last_time() { grep -a '^Time:' "$E2E_LOG" | tail -n 1 | cut -d: -f2; }
# A fingerprint of the game view below the panels.
view() {
  e2e_screenshot "$win" "$E2E_TMP/view.png"
  local top=$(($(e2e_window_size "$win" | cut -dx -f2) * 3 / 8 + 4))
  convert "$E2E_TMP/view.png" -crop "x+0+$top" +repage -format '%#' info:
}
yellow() {
  e2e_screenshot "$win" "$E2E_TMP/screen.png"
  convert "$E2E_TMP/screen.png" -format %c histogram:info:- | awk '/#FFFF00/{ print $1 + 0 }'
}

# Checks run around an entry: <name>_before, then the entry, then <name>_after.
nothing_before() { :; }
nothing_after() { :; }
keys_before() { KEYS=$(count "H...Rotate Anti-Clockwise"); }
keys_after() {
  e2e_wait_console "H...Rotate Anti-Clockwise" && [ "$(count "H...Rotate Anti-Clockwise")" = $((KEYS + 1)) ] \
    || e2e_fail "$step: no key help"
}
paused_before() { :; }
paused_after() { ! dump 10 || e2e_fail "$step: the game keys still act"; }
resumed_before() { :; }
resumed_after() { dump || e2e_fail "$step: the game keys do not act"; }
# Paused, the view holds still, so a change is the entry's.
picture_before() {
  sleep 0.3
  VIEW=$(view)
  sleep 0.3
  [ "$(view)" = "$VIEW" ] || e2e_fail "$step: the paused view changes by itself"
}
picture_after() {
  for _ in $(seq 1 10); do
    [ "$(view)" != "$VIEW" ] && return 0
    sleep 0.3
  done
  e2e_fail "$step: the game view did not change"
}
restart_before() {
  sleep 3.5
  dump || e2e_fail "$step: no dump"
  TIME=$(last_time)
}
restart_after() {
  dump || e2e_fail "$step: no dump"
  local t=$(last_time)
  [ "$t" -gt "$TIME" ] && [ "$t" -ge 237 ] || e2e_fail "$step: time $TIME, then $t: no new game"
}
ended_before() { :; }
ended_after() {
  sleep 0.5
  [ "$(yellow)" -gt 500 ] || e2e_fail "$step: no end screen texts"
}

# entry or keys | check | panels after | window size after
steps_window_game=(
  "keys s 1 1 s|nothing|win800|800x800"
  "Toggle Pause|paused|win800|800x800"
  "Visible Boundries Toggle|picture|win800|800x800"
  "Guidelines Toggle|picture|win800|800x800"
  "Display Keys|keys|win800|800x800"
  "Toggle Pause|resumed|win800|800x800"
  "New Game|restart|win800|800x800"
  "Full Screen 640*480|nothing|full640|$SCREEN_SIZE"
  "Full Screen 800*600|nothing|full640|$SCREEN_SIZE"
  "Full Screen 1024*768|nothing|full640|$SCREEN_SIZE"
  "Full Screen 1280*1024|nothing|full640|$SCREEN_SIZE"
  "Toggle Pause|paused|full640|$SCREEN_SIZE"
  "Visible Boundries Toggle|picture|full640|$SCREEN_SIZE"
  "Guidelines Toggle|picture|full640|$SCREEN_SIZE"
  "Display Keys|keys|full640|$SCREEN_SIZE"
  "Toggle Pause|resumed|full640|$SCREEN_SIZE"
  "New Game|restart|full640|$SCREEN_SIZE"
  # Back in the window at the size it had before full screen, the panels laid out for it.
  "Window View|nothing|win800|800x800"
  "Toggle Pause|paused|win800|800x800"
  "Toggle Pause|resumed|win800|800x800"
  "Exit|ended|none|800x800"
  "Toggle Pause|nothing|none|800x800"
  "New Game|nothing|none|800x800"
  "Exit|exits||"
)
steps_menus=(
  "keys s|nothing|none|800x800"
  "Display Keys|keys|none|800x800"
  "Visible Boundries Toggle|nothing|none|800x800"
  "Full Screen 1024*768|nothing|none|$SCREEN_SIZE"
  "Full Screen 640*480|nothing|none|$SCREEN_SIZE"
  "keys 1 1 s|nothing|full1024|$SCREEN_SIZE"
  "Exit|ended|none|$SCREEN_SIZE"
  "Display Keys|keys|none|$SCREEN_SIZE"
  "Window View|nothing|none|800x800"
  "keys s|nothing|none|800x800"
  "Window View|nothing|none|800x800"
  "Exit|exits||"
)

run_steps() {
  local row entry check layout size
  E2E_RUN=""
  rm -rf "$E2E_TMP/run"
  e2e_start
  win=$(e2e_wait_window "Stonerise Regalia") || e2e_fail "no main window"
  sleep 0.5
  for row in "$@"; do
    IFS='|' read -r entry check layout size <<<"$row"
    step="$entry ($check)"
    if [ "$check" = exits ]; then
      e2e_menu_choose "$win" "$entry" || e2e_fail "$step: no pop-up menu"
      e2e_wait_exit 50 || e2e_fail "$step: the program still runs"
      [ "$E2E_STATUS" = 0 ] || e2e_fail "$step: exit status $E2E_STATUS"
      ! grep -qF "cleanup succesful" "$E2E_LOG" || e2e_fail "$step: it ends at once, without the clean-up"
      continue
    fi
    "${check}_before"
    if [[ "$entry" == keys\ * ]]; then
      # shellcheck disable=SC2086
      e2e_keys "$win" ${entry#keys }
    else
      e2e_menu_choose "$win" "$entry" || e2e_fail "$step: no pop-up menu"
    fi
    expect_state "$step" "$layout" "$size"
    "${check}_after"
  done
}

run_steps "${steps_window_game[@]}"
run_steps "${steps_menus[@]}"
echo "e2e popup_menu: ok"
