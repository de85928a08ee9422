# End-to-end helpers: the real stonerise under its own Xvfb, in a temporary run directory.
# A scenario sources this file, calls e2e_start, drives the game, and checks what it sees.
# Needs STONERISE_BIN (the binary) and RUN_DIR (the build's run directory with data.dir).
set -u
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xserver.sh"

E2E_TMP=$(mktemp -d /tmp/stonerise-e2e-XXXXXX)
E2E_LOG="$E2E_TMP/console.log"
E2E_PID=""
XVFB_PID=""
E2E_STATUS=""
E2E_GAME_DISPLAY=""
E2E_SCRIPT_ARGS=("$@")

# With E2E_EVENTS set (by the stress run), one line per server start, game start and display
# fault is appended there.
e2e_note() {
  [ -z "${E2E_EVENTS:-}" ] || echo "$$ $*" >>"$E2E_EVENTS"
}

# A fault of the machine the test runs on, not of the game: said as such, and the whole test is
# run once more from the start on a new server. A second one fails the test.
e2e_env_fault() {
  echo "TEST ENVIRONMENT FAULT (not a fault of the game): $*" >&2
  e2e_note "display-fault $*"
  if [ -z "${E2E_RETRIED:-}" ] && [ "$BASHPID" = "$$" ]; then
    echo "running the test once more on a new X server" >&2
    e2e_note "retry"
    e2e_cleanup
    trap - EXIT
    export E2E_RETRIED=1
    exec bash "$0" "${E2E_SCRIPT_ARGS[@]}"
  fi
  echo "--- console ---" >&2
  cat "$E2E_LOG" >&2 2>/dev/null
  exit 1
}

e2e_fail() {
  # The game could not open the display of the test's own server: the environment failed.
  if [ -n "$E2E_GAME_DISPLAY" ] && [ "$E2E_GAME_DISPLAY" = "$XSERVER_DISPLAY" ] \
    && grep -qF "failed to open display '$E2E_GAME_DISPLAY'" "$E2E_LOG" 2>/dev/null; then
    local state="the X server is still ours and answers"
    xserver_check || state=$XSERVER_ERROR
    e2e_env_fault "the game could not open $E2E_GAME_DISPLAY, the display of the test's own X server ($state); the test said: $*"
  fi
  echo "FAIL: $*" >&2
  if [ -n "$E2E_PID" ] && ! kill -0 "$E2E_PID" 2>/dev/null; then
    wait "$E2E_PID"
    echo "(the program had ended with status $?)" >&2
  fi
  echo "--- console ---" >&2
  cat "$E2E_LOG" >&2 2>/dev/null
  exit 1
}

e2e_cleanup() {
  [ -n "$E2E_PID" ] && kill "$E2E_PID" 2>/dev/null
  [ -n "$E2E_PID" ] && wait "$E2E_PID" 2>/dev/null
  xserver_stop
  XVFB_PID=""
  wait 2>/dev/null
  rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

# A run directory of the test's own: a link to the generated data.dir and a fresh data.dat
# (the default table unless the scenario writes its own before e2e_start).
e2e_rundir() {
  E2E_RUN="$E2E_TMP/run"
  mkdir -p "$E2E_RUN"
  [ -d "$RUN_DIR/data.dir" ] && ln -s "$RUN_DIR/data.dir" "$E2E_RUN/data.dir"
  if [ ! -e "$E2E_RUN/data.dat" ] && [ "${E2E_NO_SCORES:-0}" != 1 ]; then
    for s in 100 90 80 70 60 50 40 30 20 10; do echo "AAA $s"; done >"$E2E_RUN/data.dat"
  fi
}

# An X server of this test's own, kept for the whole test: DISPLAY and XAUTHORITY name it.
e2e_xvfb() {
  xserver_start "$E2E_TMP" 1280x1024x24 \
    || e2e_env_fault "no X server of the test's own could be started: $XSERVER_ERROR"
  XVFB_PID=$XSERVER_PID
  export DISPLAY=$XSERVER_DISPLAY XAUTHORITY=$XSERVER_AUTH
  e2e_note "server $DISPLAY $XVFB_PID"
}

# Starts the game; its console goes to $E2E_LOG. Extra arguments go to the program. A scenario
# may set E2E_LAUNCH to a command the program is run through (another user's, say).
E2E_LAUNCH=()
e2e_start() {
  [ -n "${E2E_RUN:-}" ] || e2e_rundir
  [ -n "$XVFB_PID" ] || e2e_xvfb
  E2E_GAME_DISPLAY=${DISPLAY:-}
  if [ "$E2E_GAME_DISPLAY" = "$XSERVER_DISPLAY" ] && ! xserver_check; then
    e2e_env_fault "the test's own X server was lost before the game started: $XSERVER_ERROR"
  fi
  (cd "$E2E_RUN" && exec "${E2E_LAUNCH[@]}" "$STONERISE_BIN" "$@") >"$E2E_LOG" 2>&1 </dev/null &
  E2E_PID=$!
  e2e_note "start $E2E_GAME_DISPLAY"
}

# Waits until a window with this exact title is mapped; prints its id.
e2e_wait_window() {
  local title="$1" id=""
  for _ in $(seq 1 200); do
    id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    kill -0 "$E2E_PID" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# "WIDTHxHEIGHT" of a window.
e2e_window_size() {
  xwininfo -id "$1" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}'
}

# The direct sub-windows of a window, one per line: "WIDTHxHEIGHT+X+Y" relative to it.
e2e_subwindows() {
  xwininfo -children -id "$1" | awk '/^ +0x[0-9a-f]+ /{ for (i = 1; i <= NF; i++) if ($i ~ /^[0-9]+x[0-9]+\+/) { split($i, a, "+"); print a[1] "+" a[2] "+" a[3] } }'
}

# Types keys into the window: xdotool key names ("s", "Return", "less").
e2e_keys() {
  local win="$1"; shift
  for k in "$@"; do
    xdotool key --window "$win" "$k"
    sleep "${E2E_KEY_DELAY:-0.15}"
  done
}

# Right-clicks the window and picks the n-th entry (1-based) of the pop-up menu. freeglut's
# menus take no keys: the pointer moves onto the entry in the menu's own window and the right
# button, released there, chooses it.
e2e_menu_pick() {
  local win="$1" n="$2" count="${3:-11}" geom=""
  xdotool mousemove --window "$win" 400 400 click 3
  for _ in $(seq 1 50); do
    geom=$(xwininfo -root -tree | awk '/"freeglut menu"/{ for (i = 1; i <= NF; i++) if ($i ~ /^[0-9]+x[0-9]+\+/) { print $i; exit } }')
    [ -n "$geom" ] && break
    sleep 0.1
  done
  [ -n "$geom" ] || { echo "no pop-up menu" >&2; return 1; }
  local w h x y
  IFS='x+' read -r w h x y <<<"$geom"
  xdotool mousemove $((x + w / 2)) $((y + (2 * n - 1) * h / (2 * count)))
  sleep 0.2
  xdotool click 3
  sleep 0.3
}

e2e_screenshot() {
  local win="$1" out="$2"
  import -window "$win" "$out" 2>/dev/null || xwd -id "$win" -silent | convert xwd:- "$out"
}

# The colour "r,g,b" of one pixel of a screenshot file.
e2e_pixel() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

# Yellow text ink (within 15%) in a picture: a mask of white where it is, black elsewhere.
e2e_ink_mask() {
  convert "$1" -alpha off -fuzz 15% -fill white -opaque "#ffff00" -fill black +opaque white \
    -colorspace gray "$2"
}
# Ink pixels on the one-pixel frame of a rectangle "WxH+X+Y" of a mask: a text cut off by the
# rectangle's edge touches it.
e2e_ink_on_frame() {
  local mask="$1" rect="$2" w h x y
  IFS='x+' read -r w h x y <<<"$rect"
  convert "$mask" -crop "${w}x${h}+${x}+${y}" +repage -fill black -draw \
    "rectangle 1,1 $((w - 2)),$((h - 2))" -format '%[fx:int(mean*w*h+0.5)]' info:
}

# Waits up to 15 s for grep with the given options to find a pattern in a file.
e2e_wait_grep() {
  local options="$1" pattern="$2" file="$3"
  for _ in $(seq 1 150); do
    grep -q "$options" -- "$pattern" "$file" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

# Waits for a console line (a fixed string) to appear.
e2e_wait_console() { e2e_wait_grep -F "$1" "$E2E_LOG"; }

# Waits for a line of a file the program writes that matches the extended regex: the program
# prints "Saving Hi scores" before it writes data.dat, so the table comes a moment after.
e2e_wait_file_line() { e2e_wait_grep -E "$2" "$1"; }

# Waits for the program to end; sets E2E_STATUS to its exit status.
e2e_wait_exit() {
  for _ in $(seq 1 "${1:-100}"); do
    if ! kill -0 "$E2E_PID" 2>/dev/null; then
      wait "$E2E_PID"
      E2E_STATUS=$?
      E2E_PID=""
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# Closes a window as a window manager would (WM_DELETE_WINDOW).
e2e_close_window() {
  "$CLOSE_WINDOW" "$1"
}

# The pop-up menu's entries, top to bottom.
E2E_MENU_ENTRIES=("Toggle Pause" "New Game" "Display Keys" "Visible Boundries Toggle"
  "Guidelines Toggle" "Full Screen 640*480" "Full Screen 800*600" "Full Screen 1024*768"
  "Full Screen 1280*1024" "Window View" "Exit")

# The geometry "WxH+X+Y" of the pop-up menu's window while it is shown; empty when hidden.
e2e_shown_menu() {
  local id
  for id in $(xwininfo -root -tree | awk '/"freeglut menu"/{ print $1 }'); do
    if xwininfo -id "$id" | grep -q 'Map State: IsViewable'; then
      xwininfo -id "$id" | awk '/Absolute upper-left X:/{x=$4} /Absolute upper-left Y:/{y=$4}
        /Width:/{w=$2} /Height:/{h=$2} END{print w "x" h "+" x "+" y}'
      return 0
    fi
  done
}

# Opens the pop-up menu as a player does, a right click (press and release) at (x, y) of the
# window, which leaves the menu open, and chooses the entry by its text with a left click on
# its row. The menu's rows share its height below a two-pixel border.
e2e_menu_open() {
  local win="$1" x="${2:-400}" y="${3:-600}" geom=""
  xdotool mousemove --window "$win" "$x" "$y" click 3 2>/dev/null
  for _ in $(seq 1 50); do
    geom=$(e2e_shown_menu)
    [ -n "$geom" ] && break
    sleep 0.1
  done
  [ -n "$geom" ] || { echo "no pop-up menu" >&2; return 1; }
  E2E_MENU_GEOM="$geom"
}

# Moves the pointer onto an entry of the open menu; e2e_menu_click then chooses it.
e2e_menu_point() {
  local text="$1" n=0 i w h x y row
  for i in "${!E2E_MENU_ENTRIES[@]}"; do
    [ "${E2E_MENU_ENTRIES[$i]}" = "$text" ] && n=$((i + 1))
  done
  [ "$n" -gt 0 ] || { echo "no menu entry \"$text\"" >&2; return 1; }
  IFS='x+' read -r w h x y <<<"$E2E_MENU_GEOM"
  row=$(((h - 4) / ${#E2E_MENU_ENTRIES[@]}))
  xdotool mousemove $((x + w / 2)) $((y + 2 + (n - 1) * row + row / 2)) 2>/dev/null
  sleep 0.2
}

e2e_menu_click() { xdotool click 1 2>/dev/null; }

e2e_menu_choose() {
  local win="$1" text="$2"
  e2e_menu_open "$win" "${@:3}" && e2e_menu_point "$text" && e2e_menu_click
}

# Holds the program still while events pile up for it, so that they all reach it in one pass
# of its event loop; e2e_thaw lets it go on.
e2e_freeze() { kill -STOP "$E2E_PID"; }
e2e_thaw() { kill -CONT "$E2E_PID"; }

# From the title screen into a game: the main menu, one player, the first character.
e2e_enter_game() {
  e2e_keys "$1" s 1 1 s
  sleep 0.5
}

# From the title screen into a match of two players, each taking the first character; the test
# fails unless the match's five panels come.
e2e_enter_match() {
  e2e_keys "$1" s 1 2 s s
  sleep 0.8
  [ "$(e2e_subwindows "$1" | wc -l)" = 5 ] || e2e_fail "no match started: $(e2e_subwindows "$1")"
}

# A match's boards, read from its "i" dump.
e2e_now_ms() { echo $(($(date +%s%N) / 1000000)); }

# The newest complete dump of the match in window $1: asks for it and waits until both
# players' falling pieces are in it. A loaded machine may answer late.
e2e_match_dump() {
  local before d
  before=$(wc -l <"$E2E_LOG")
  xdotool key --window "$1" i 2>/dev/null
  for _ in $(seq 1 50); do
    d=$(tail -n +"$((before + 1))" "$E2E_LOG")
    [ "$(grep -c '^piece:' <<<"$d")" -ge 2 ] && { echo "$d"; return 0; }
    sleep 0.1
  done
  echo "$d"
}
# Player $1's "index level" from a dump on stdin.
e2e_match_piece() {
  awk -v who="Player $1" '$0 == who { on = 1; next } /^Player [12]$/ { on = 0 }
    on && /^piece:/ { split($0, f, /[: ]/); print f[2], f[6] }'
}
# The drop steps a board has taken from the start of its game, from "index level" ($1) and the
# start level ($2): every piece lands on the one before (each footprint covers the start cell),
# so piece i lands at level i after start + 1 - i drops, and the piece falling now has come down
# from the start level.
e2e_match_drops() {
  local index level sum=0 i
  read -r index level <<<"$1"
  for ((i = 0; i < index; i++)); do sum=$((sum + $2 + 1 - i)); done
  echo $((sum + $2 - level))
}
