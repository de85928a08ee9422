# Through the menus as a player: every information screen shows yellow text on black only,
# "B" comes back, "Q" on the main menu does nothing and "q" ends the program with status 0
# without touching data.dat.
source "$E2E_LIB"

# The distinct colours of a screenshot other than black and yellow, one per line.
other_colours() {
  convert "$1" -format %c histogram:info:- | grep -v -e '#000000' -e '#FFFF00' || true
}
yellow_pixels() {
  convert "$1" -format %c histogram:info:- | awk '/#FFFF00/{ print $1 + 0 }'
}

e2e_rundir
before_sum=$(md5sum <"$E2E_RUN/data.dat")
before_stat=$(stat -c "%i %Y %s" "$E2E_RUN/data.dat")
e2e_start
win=$(e2e_wait_window "Stonerise Regalia") || e2e_fail "no main window"
sleep 0.5
e2e_keys "$win" s
shots="$E2E_TMP/shots"
mkdir -p "$shots"
for screen in 2:keys 3:hiscores 4:settings 5:instructions a:about 1:players; do
  key=${screen%%:*}
  name=${screen##*:}
  e2e_keys "$win" "$key"
  sleep 0.3
  e2e_screenshot "$win" "$shots/$name.png"
  [ -z "$(other_colours "$shots/$name.png")" ] || e2e_fail "$name screen has colours besides yellow and black"
  [ "$(yellow_pixels "$shots/$name.png")" -gt 500 ] || e2e_fail "$name screen shows no yellow text"
  e2e_keys "$win" B
done
sleep 0.3
e2e_screenshot "$win" "$shots/menu.png"
[ -z "$(other_colours "$shots/menu.png")" ] || e2e_fail "main menu has colours besides yellow and black"
# The main menu's first line stands at (-0.25, 0.7): x 300, baseline 120 from the top.
[ "$(convert "$shots/menu.png" -crop 150x24+300+98 -format %c histogram:info:- | grep -c '#FFFF00')" = 1 ] \
  || e2e_fail "no yellow text where the main menu's first line belongs"

e2e_keys "$win" Q
sleep 0.5
kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "Q ended the program"
e2e_keys "$win" q
e2e_wait_exit 50 || e2e_fail "q on the main menu did not end the program"
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS"
[ "$(md5sum <"$E2E_RUN/data.dat")" = "$before_sum" ] || e2e_fail "data.dat changed"
[ "$(stat -c "%i %Y %s" "$E2E_RUN/data.dat")" = "$before_stat" ] || e2e_fail "data.dat was rewritten"
echo "e2e menus: ok"
