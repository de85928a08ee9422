# Without data.dat the game says it cannot open the file and stops before it opens a window.
E2E_NO_SCORES=1
source "$E2E_LIB"

expected=$(printf 'Loading Hi scores\nError in void loadHiScoreTable() :\t\t\t\tCannot open file data.dat\n')
stop_line='^Assertion failed: 0, file hiscore, line [0-9]+$'

# Checks a finished run's console: the two lines, the stop line, and nothing else.
check_console() {
  [ "$(head -n 2 "$E2E_LOG")" = "$expected" ] || e2e_fail "$1: the loading and error lines differ"
  [ "$(wc -l <"$E2E_LOG")" -eq 3 ] || e2e_fail "$1: the console holds more than three lines"
  tail -n 1 "$E2E_LOG" | grep -Eq "$stop_line" || e2e_fail "$1: no stop line naming hiscore"
}

# On a display of its own: no window is ever mapped, and the run fails.
e2e_start
for _ in $(seq 1 100); do
  xdotool search --name "^Stonerise Regalia\$" >/dev/null 2>&1 && e2e_fail "a window appeared"
  kill -0 "$E2E_PID" 2>/dev/null || break
  sleep 0.05
done
e2e_wait_exit || e2e_fail "the program did not stop"
[ "$E2E_STATUS" != 0 ] || e2e_fail "exit status 0 without data.dat"
check_console "with a display"
[ ! -e "$E2E_RUN/data.dat" ] || e2e_fail "a data.dat was created"

# With no display to open at all the console is the same: the stop comes before GLUT starts.
DISPLAY=":$((RANDOM % 1000 + 5000))" e2e_start
e2e_wait_exit || e2e_fail "the program did not stop without a display"
[ "$E2E_STATUS" != 0 ] || e2e_fail "exit status 0 without a display"
check_console "without a display"
echo "e2e no_scores: ok"
