# A table shared in a folder its player cannot write: user nobody owns data.dat, root owns the
# folder (mode 755). The game starts (its models load without writing the folder), a game is
# played, and the new entry is saved into that same data.dat, which keeps its inode and owner;
# the folder gains no file. Needs root, to run the game as nobody.
source "$E2E_LIB"
E2E_KEY_DELAY=0.05
if [ "$(id -u)" != 0 ]; then
  echo "e2e shared_folder: skipped (needs root to run the game as another user)"
  exit 77
fi
player=nobody
group=$(id -gn "$player")

e2e_rundir
chmod 755 "$E2E_TMP" "$E2E_RUN"
chown "$player:$group" "$E2E_RUN/data.dat"
before_inode=$(stat -c %i "$E2E_RUN/data.dat")
before_files=$(ls -A "$E2E_RUN")
# The player may write data.dat and nothing else of the folder.
runuser -u "$player" -- test -w "$E2E_RUN" && e2e_fail "the folder is writable by $player"
runuser -u "$player" -- test -w "$E2E_RUN/data.dat" || e2e_fail "data.dat is not $player's to write"

# The player's own copy of the display's cookie; the game's temporary folder is the system's.
e2e_xvfb
auth="$E2E_TMP/player.auth"
cp "$XAUTHORITY" "$auth"
chown "$player" "$auth"
E2E_LAUNCH=(setpriv --reuid="$player" --regid="$group" --clear-groups
  env -u TMPDIR XAUTHORITY="$auth")
e2e_start
win=$(e2e_wait_window "Stonerise Regalia") || e2e_fail "no main window as $player"
grep -q "Cannot open" "$E2E_LOG" && e2e_fail "a file could not be opened"
e2e_enter_game "$win"
for _ in $(seq 1 100); do
  [ "$(e2e_subwindows "$win" | wc -l)" = 3 ] && break
  sleep 0.1
done
[ "$(e2e_subwindows "$win" | wc -l)" = 3 ] || e2e_fail "no game panels"
drops=()
for _ in $(seq 1 60); do drops+=(m); done
e2e_keys "$win" "${drops[@]}" i
e2e_wait_console "round:0" || e2e_fail "no dump after i"
score=$(grep -o '^Score:[0-9]*' "$E2E_LOG" | tail -n 1 | cut -d: -f2)
[ "${score:-0}" -ge 20 ] || e2e_fail "score after the drops is $score"
e2e_keys "$win" q
sleep 0.5
e2e_keys "$win" s
sleep 0.3
e2e_keys "$win" N O B Return
e2e_wait_console "Saving Hi scores" || e2e_fail "the table was not saved"
sleep 0.5
kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "the game stopped on saving"
# The game went on falling between the dump and "q": the saved score is at least the dumped one.
saved=$(awk '$1 == "NOB" { print $2 }' "$E2E_RUN/data.dat")
[ -n "$saved" ] && [ "$saved" -ge "$score" ] || e2e_fail "data.dat is now: $(cat "$E2E_RUN/data.dat")"
[ "$(wc -l <"$E2E_RUN/data.dat")" -eq 10 ] || e2e_fail "data.dat does not hold ten lines"
[ "$(stat -c %i "$E2E_RUN/data.dat")" = "$before_inode" ] || e2e_fail "data.dat was replaced"
[ "$(stat -c %U "$E2E_RUN/data.dat")" = "$player" ] || e2e_fail "data.dat changed owner"
[ "$(ls -A "$E2E_RUN")" = "$before_files" ] || e2e_fail "the folder now holds: $(ls -A "$E2E_RUN")"
echo "e2e shared_folder: ok"
