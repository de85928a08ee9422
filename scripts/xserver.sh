# X servers for the tests and for headless runs. Sourced by tests/e2e/lib.sh and with_xvfb.sh.
# Each server chooses a free display number itself and reports it (-displayfd), so no two
# starts race for the lowest free number; it trusts only the random cookie of an authority file
# of its own; and it is taken only once it is known to be the server that answers that number.
#   xserver_start DIR [SCREEN]  starts one; sets XSERVER_PID, XSERVER_DISPLAY (":N") and
#                               XSERVER_AUTH (the file for XAUTHORITY), or XSERVER_ERROR
#   xserver_check               is the server still ours, alive and answering?
#   xserver_stop                ends it and removes its lock and authority files
XSERVER_PID=""
XSERVER_DISPLAY=""
XSERVER_AUTH=""
XSERVER_LOCK=""
XSERVER_ERROR=""
XSERVER_TRIES=5

# The inode of the socket that listens on display N: the abstract one, which clients try first.
xserver_socket() {
  awk -v p="@/tmp/.X11-unix/X$1" '$4 == "00010000" && $8 == p { print $7; exit }' /proc/net/unix
}

# Whether process PID holds the listening socket of display N.
xserver_holds() {
  local inode fd
  inode=$(xserver_socket "$2")
  [ -n "$inode" ] || return 1
  for fd in /proc/"$1"/fd/*; do
    [ "$(readlink "$fd" 2>/dev/null)" = "socket:[$inode]" ] && return 0
  done
  return 1
}

# The server is still the one started: alive, named by the lock of its number, holding that
# number's socket, and answering a client that shows its cookie.
xserver_check() {
  local num=${XSERVER_DISPLAY#:}
  if [ -z "$XSERVER_PID" ] || ! kill -0 "$XSERVER_PID" 2>/dev/null; then
    XSERVER_ERROR="the X server (pid ${XSERVER_PID:-none}) has ended"
  elif [ "$(tr -d ' \n' <"/tmp/.X$num-lock" 2>/dev/null)" != "$XSERVER_PID" ]; then
    XSERVER_ERROR="the lock of display $XSERVER_DISPLAY does not name the X server $XSERVER_PID"
  elif ! xserver_holds "$XSERVER_PID" "$num"; then
    XSERVER_ERROR="display $XSERVER_DISPLAY is not served by the X server $XSERVER_PID"
  elif ! DISPLAY=$XSERVER_DISPLAY XAUTHORITY=$XSERVER_AUTH xdpyinfo >/dev/null 2>&1; then
    XSERVER_ERROR="the X server $XSERVER_PID does not answer on $XSERVER_DISPLAY"
  else
    return 0
  fi
  return 1
}

# One attempt; leaves a half-started server for xserver_stop.
xserver_try() {
  local dir=$1 screen=$2 cookie num="" lockpid
  cookie=$(mcookie)
  rm -f "$XSERVER_AUTH" "$dir/xserver.display"
  # The server takes every cookie of its file whatever display the entry names; the entry for
  # the real number, which clients look up, replaces this one once the number is known.
  xauth -q -f "$XSERVER_AUTH" add :0 . "$cookie" 2>/dev/null || { XSERVER_ERROR="xauth failed"; return 1; }
  # -noreset: by default the server resets whenever its last client leaves, and a reset drops
  # every connection still in its handshake. A test's own polling (xdotool, xwininfo, xdpyinfo)
  # is often that last client while the game, slow to start under Valgrind or load, is
  # connecting: the game then "failed to open display" on a live server of the test's own.
  Xvfb -displayfd 3 -auth "$XSERVER_AUTH" -noreset -screen 0 "$screen" -nolisten tcp \
    3>"$dir/xserver.display" >"$dir/xserver.log" 2>&1 &
  XSERVER_PID=$!
  for _ in $(seq 1 300); do
    num=$(cat "$dir/xserver.display" 2>/dev/null)
    [[ $num =~ ^[0-9]+$ ]] && break
    num=""
    kill -0 "$XSERVER_PID" 2>/dev/null || break
    sleep 0.05
  done
  [ -n "$num" ] || { XSERVER_ERROR="Xvfb reported no display: $(tail -n 3 "$dir/xserver.log")"; return 1; }
  XSERVER_DISPLAY=":$num"
  xauth -q -f "$XSERVER_AUTH" add "$XSERVER_DISPLAY" . "$cookie" 2>/dev/null \
    && xauth -q -f "$XSERVER_AUTH" remove :0 2>/dev/null || { XSERVER_ERROR="xauth failed"; return 1; }
  # A server that reports its number takes no lock; the lock written for it keeps servers
  # started on a fixed number, and tools that look for the lowest free one, off this number.
  local lock="/tmp/.X$num-lock"
  if ! (set -C && printf '%10d\n' "$XSERVER_PID" >"$lock") 2>/dev/null; then
    lockpid=$(tr -d ' \n' <"$lock" 2>/dev/null)
    if [ -n "$lockpid" ] && ! kill -0 "$lockpid" 2>/dev/null; then
      rm -f "$lock"  # left by a server that died
      (set -C && printf '%10d\n' "$XSERVER_PID" >"$lock") 2>/dev/null
    fi
  fi
  [ "$(tr -d ' \n' <"$lock" 2>/dev/null)" = "$XSERVER_PID" ] && XSERVER_LOCK=$lock
  xserver_check
}

xserver_start() {
  local dir=$1 screen=${2:-1280x1024x24}
  XSERVER_AUTH="$dir/xauthority"
  for attempt in $(seq 1 "$XSERVER_TRIES"); do
    xserver_try "$dir" "$screen" && return 0
    echo "X server start $attempt of $XSERVER_TRIES failed: $XSERVER_ERROR" >&2
    xserver_stop
    XSERVER_AUTH="$dir/xauthority"
  done
  return 1
}

xserver_stop() {
  # The lock goes first, while the server still holds the number: once it has ended, another
  # server may own the number and lock it.
  [ -n "$XSERVER_LOCK" ] && [ "$(tr -d ' \n' <"$XSERVER_LOCK" 2>/dev/null)" = "$XSERVER_PID" ] \
    && rm -f "$XSERVER_LOCK"
  if [ -n "$XSERVER_PID" ]; then
    kill "$XSERVER_PID" 2>/dev/null
    wait "$XSERVER_PID" 2>/dev/null
  fi
  [ -n "$XSERVER_AUTH" ] && rm -f "$XSERVER_AUTH"
  XSERVER_PID="" XSERVER_DISPLAY="" XSERVER_AUTH="" XSERVER_LOCK=""
}
