# Whether the game has an X display to open its window on, asked before anything is built.
# Sourced by ./play.

# True when DISPLAY names a display or the arguments give one to GLUT ("-display NAME").
display_given() {
  [ -n "${DISPLAY:-}" ] && return 0
  while [ $# -gt 0 ]; do
    [ "$1" = "-display" ] && [ $# -ge 2 ] && [ -n "$2" ] && return 0
    shift
  done
  return 1
}

no_display_help() {
  cat <<'TEXT'
./play: there is no X display to open the game's window on (DISPLAY is not set).
Start it from a desktop session, or set DISPLAY (for example: DISPLAY=:0 ./play),
or give one to the game (./play -display :0), or run it on a virtual display:
  xvfb-run -a ./play
TEXT
}
