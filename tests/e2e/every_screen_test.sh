# Every screen a player meets, shot from the real window twice: in an 800 x 800 window and in
# full screen at 1280 x 1024 (the pop-up menu's "Full Screen 1280*1024" on the 1280 x 1024
# screen). The title, every menu and the pop-up menu, the character screen, a game (sunny:
# every game starts so), the end screen and both high-score screens. Each shot is checked for
# what this test can see in pixels and windows: the window has the size of its mode, a game's
# three panels lie inside it, no yellow text ink touches the edge of the window or of a panel
# (a text cut off by an edge touches it), and the screen shows texts. A paused game looks the
# same, pixel for pixel, before and after a one-pixel resize and back, in both modes, and its
# panels' texts fit them in a small window (500 x 700) too.
#
# Whether two texts overlap is not told by the pixels of a shot (the ink of two texts in one
# colour cannot be told apart): the GL test of every screen draws each text the screens really
# draw alone, at the same two sizes, and holds their ink apart. The weather other than sunny
# cannot be brought on in a short run of the real game (it comes at random, every 15 s once six
# pieces have landed); that GL test shoots a game in each weather in the real window at both
# sizes.
#
# Each run shoots into a folder of its own, so that runs side by side from one build folder
# never share one; when it ends, passed or failed, its shots replace those in screens/ in the
# build folder (SHOTS_DIR to choose another), one run at a time. With SCREENSHOT_DIR set, a
# small copy of the full-screen game goes there for the README.
source "$E2E_LIB"

keys() { e2e_keys "$@" 2>/dev/null; }

SHOTS=${SHOTS_DIR:-$RUN_DIR/screens}
OWN="$E2E_TMP/shots"
mkdir -p "$OWN/window" "$OWN/full"
publish_shots() {
  mkdir -p "$SHOTS"
  (
    flock 9
    rm -rf "$SHOTS/window" "$SHOTS/full"
    cp -r "$OWN/window" "$OWN/full" "$SHOTS/"
  ) 9>"$SHOTS/.lock"
}
trap 'publish_shots; e2e_cleanup' EXIT

# A table low enough that one landed piece (10 points) earns the first place.
E2E_RUN="$E2E_TMP/run"
mkdir -p "$E2E_RUN"
ln -s "$RUN_DIR/data.dir" "$E2E_RUN/data.dir"
for s in 9 8 7 6 5 4 3 2 1 0; do echo "AAA $s"; done >"$E2E_RUN/data.dat"

# Pixels that differ between two pictures of the same size.
differ() { compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1; }


# Waits until the window shows a picture other than $LAST and holds it over two captures in a
# row (a paused game stands still, and so do the screens before and after a game but the
# character screen, whose figure turns: with MOVING=1 the first new picture is taken), and
# keeps it as $1. Polls, so a loaded machine only makes it slower.
capture() {
  local out="$1" cur="$E2E_TMP/cur.png" prev="$E2E_TMP/prev.png"
  rm -f "$prev"
  for _ in $(seq 1 100); do
    e2e_screenshot "$win" "$cur"
    if { [ "${MOVING:-0}" = 1 ] || { [ -f "$prev" ] && [ "$(differ "$cur" "$prev")" = 0 ]; }; } \
      && { [ -z "${LAST:-}" ] || [ "$(differ "$cur" "$LAST")" != 0 ]; }; then
      mv "$cur" "$out"
      LAST="$out"
      return 0
    fi
    mv "$cur" "$prev"
    kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "$out: the program ended"
    sleep 0.1
  done
  e2e_fail "$out: the window never showed a new, still picture"
}

# Waits for the main window's size.
wait_size() {
  for _ in $(seq 1 100); do
    [ "$(e2e_window_size "$win")" = "$1" ] && return 0
    sleep 0.1
  done
  e2e_fail "$2: the window is $(e2e_window_size "$win"), not $1"
}

# Shoots the screen the keys lead to and checks it: shot NAME PANELS KEYS...
shot() {
  local name="$1" panels="$2" file="$OWN/$MODE/$1.png" mask="$E2E_TMP/ink.png"
  shift 2
  [ $# -eq 0 ] || keys "$win" "$@"
  capture "$file"
  wait_size "$SIZE" "$MODE $name"
  local w h sub n=0 edge
  IFS=x read -r w h <<<"$SIZE"
  e2e_ink_mask "$file" "$mask"
  [ "$(convert "$mask" -format '%[fx:int(mean*w*h)]' info:)" -gt 200 ] \
    || e2e_fail "$MODE $name: no text on the screen"
  edge=$(e2e_ink_on_frame "$mask" "${SIZE}+0+0")
  [ "$edge" = 0 ] || e2e_fail "$MODE $name: $edge pixels of text ink on the window's edge"
  for sub in $(e2e_subwindows "$win"); do
    n=$((n + 1))
    local sw sh sx sy
    IFS='x+' read -r sw sh sx sy <<<"$sub"
    [ "$sx" -ge 0 ] && [ "$sy" -ge 0 ] && [ $((sx + sw)) -le "$w" ] && [ $((sy + sh)) -le "$h" ] \
      || e2e_fail "$MODE $name: the panel $sub reaches outside the ${SIZE} window"
    edge=$(e2e_ink_on_frame "$mask" "$sub")
    [ "$edge" = 0 ] || e2e_fail "$MODE $name: $edge pixels of text ink on the edge of the panel $sub"
  done
  [ "$n" = "$panels" ] || e2e_fail "$MODE $name: $n panels, want $panels"
  echo "$MODE $name: ok"
}

# The pop-up menu, opened over the game as a player opens it: shot from the screen (the menu is
# a window of its own, which may reach past the main window) and checked to lie on the screen
# with all its entries. It stays open for the caller to choose from.
popup_shot() {
  e2e_menu_open "$win" || e2e_fail "$MODE: no pop-up menu"
  local mw mh mx my sw sh wx wy
  IFS='x+' read -r mw mh mx my <<<"$E2E_MENU_GEOM"
  IFS=x read -r sw sh <<<"$(xwininfo -root | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')"
  [ "$mx" -ge 0 ] && [ "$my" -ge 0 ] && [ $((mx + mw)) -le "$sw" ] && [ $((my + mh)) -le "$sh" ] \
    || e2e_fail "$MODE: the pop-up menu $E2E_MENU_GEOM reaches off the ${sw}x${sh} screen"
  [ "$mh" -ge $((${#E2E_MENU_ENTRIES[@]} * 10)) ] || e2e_fail "$MODE: the pop-up menu is $mh high"
  read -r wx wy <<<"$(xwininfo -id "$win" | awk '/Absolute upper-left X:/{x=$4} /Absolute upper-left Y:/{y=$4} END{print x, y}')"
  # Drawn once it is exposed: its entries' texts show in more than its two colours, and the
  # same over two captures in a row.
  local menu="${mw}x${mh}+${mx}+${my}" drawn=""
  for _ in $(seq 1 50); do
    import -window root "$E2E_TMP/root.png" 2>/dev/null
    convert "$E2E_TMP/root.png" -crop "$menu" +repage "$E2E_TMP/menu.png"
    if [ "$(convert "$E2E_TMP/menu.png" -format %k info:)" -gt 2 ] && [ -f "$E2E_TMP/menu_prev.png" ] \
      && [ "$(differ "$E2E_TMP/menu.png" "$E2E_TMP/menu_prev.png")" = 0 ]; then
      drawn=1
      break
    fi
    mv "$E2E_TMP/menu.png" "$E2E_TMP/menu_prev.png"
    sleep 0.1
  done
  rm -f "$E2E_TMP/menu_prev.png"
  [ -n "$drawn" ] || e2e_fail "$MODE: the pop-up menu is never drawn"
  # The shot holds the main window and the whole menu.
  local w h x0 y0 x1 y1
  IFS=x read -r w h <<<"$SIZE"
  x0=$((wx < mx ? wx : mx)) y0=$((wy < my ? wy : my))
  x1=$((wx + w > mx + mw ? wx + w : mx + mw)) y1=$((wy + h > my + mh ? wy + h : my + mh))
  convert "$E2E_TMP/root.png" -crop "$((x1 - x0))x$((y1 - y0))+$x0+$y0" +repage \
    "$OWN/$MODE/popup_menu.png"
  echo "$MODE popup_menu: ok"
}

# A paused game: the frame before a one-pixel resize and the frame after it and back.
same_after_resize() {
  local w h before="$OWN/$MODE/game_paused.png" after="$E2E_TMP/after_resize.png" d
  IFS=x read -r w h <<<"$SIZE"
  xdotool windowsize "$win" $((w - 1)) "$h"
  wait_size "$((w - 1))x$h" "$MODE resize"
  sleep 0.3
  xdotool windowsize "$win" "$w" "$h"
  wait_size "$SIZE" "$MODE resize back"
  LAST=""
  capture "$after"
  d=$(differ "$before" "$after")
  [ "$d" = 0 ] || {
    cp "$after" "$OWN/$MODE/game_after_resize.png"
    e2e_fail "$MODE: $d pixels differ after a one-pixel resize and back"
  }
  echo "$MODE: the same picture after a one-pixel resize and back"
}

# From the main menu through every screen and back to it, with a game of one landed piece, its
# end, the high-score entry and the table that shows it.
pass() {
  MODE="$1" SIZE="$2"
  shot main_menu 0
  shot keys 0 2
  keys "$win" b
  shot hiscores 0 3
  keys "$win" b
  shot options 0 4
  shot board_settings 0 2
  keys "$win" b
  keys "$win" b
  shot instructions 0 5
  keys "$win" b
  shot about 0 a
  keys "$win" b
  shot players 0 1
  MOVING=1 shot character 0 1
  local start drops=0
  start=$(wc -l <"$E2E_LOG")
  keys "$win" s
  # One piece dropped to the floor: 10 points, seen in the dump ("i") of this game.
  until [ "$(tail -n +$((start + 1)) "$E2E_LOG" | grep -a '^Score:' | tail -n 1 | tr -dc 0-9)" -gt 0 ] 2>/dev/null; do
    drops=$((drops + 1))
    [ "$drops" -le 40 ] || e2e_fail "$MODE: no piece landed"
    E2E_KEY_DELAY=0.02 keys "$win" m m m m m i
    sleep 0.2
  done
  popup_shot
  e2e_menu_point "Toggle Pause" && e2e_menu_click
  shot game_paused 3
  same_after_resize
  if [ "$MODE" = window ]; then
    # A small window: the panels' texts still fit inside their panels (in the small font where
    # the large one would be cut by an edge).
    SIZE=500x700
    xdotool windowsize "$win" 500 700
    shot game_small 3
    SIZE=800x800
    xdotool windowsize "$win" 800 800
    wait_size "$SIZE" "$MODE resize back from the small window"
  fi
  e2e_menu_choose "$win" "Toggle Pause" || e2e_fail "$MODE: no pop-up menu"
  shot end 0 q
  shot hiscore_entry 0 s
  shot hiscore_entry_typed 0 x y z
  shot title 0 Return
  keys "$win" s
  shot hiscores_after 0 3
  grep -qF "xyz" "$E2E_RUN/data.dat" || e2e_fail "$MODE: the entry was not saved"
  keys "$win" b
}

e2e_start
win=$(e2e_wait_window "Stonerise Regalia") || e2e_fail "no window"
MODE=window SIZE=800x800
shot title 0
keys "$win" s
pass window 800x800
e2e_menu_choose "$win" "Full Screen 1280*1024" || e2e_fail "no pop-up menu"
wait_size 1280x1024 "full screen"
pass full 1280x1024

if [ -n "${SCREENSHOT_DIR:-}" ]; then
  mkdir -p "$SCREENSHOT_DIR"
  convert "$OWN/full/game_paused.png" -resize 640x -colors 192 "PNG8:$SCREENSHOT_DIR/game_full.png"
fi
e2e_close_window "$win"
e2e_wait_exit || e2e_fail "the game did not end after its window was closed"
echo "e2e every_screen: ok ($SHOTS)"
