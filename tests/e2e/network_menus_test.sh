# A network match reached through the menus on both machines, as players do: "4) Network Game"
# on the player-mode screen, a character each, "H" on one side (the default port), "J" on the
# other with the address typed and Enter; the guest's lobby shows the host's settings, "s" on
# both starts the game, and the menu's "Exit" on the host gives the guest its forfeit.
source "$(dirname "${BASH_SOURCE[0]}")/network_lib.sh"
net_servers
e2e_start
HOST_WIN=$(e2e_wait_window "Stonerise Regalia") || e2e_fail "no host window"
net_start_guest
GUEST_WIN=$(net_guest_window) || e2e_fail "no guest window"
sleep 0.5
# The host takes the second character and hosts; the guest keeps the first and joins.
net_keys host s 1 4 period s h
net_wait_line "$E2E_LOG" "Waiting for a player on port 24680" 5 \
  || e2e_fail "H did not host on the default port: $(tail -n 3 "$E2E_LOG")"
net_keys guest s 1 4 s j
on_b xdotool type --window "$GUEST_WIN" --delay 60 "127.0.0.1:24680" 2>/dev/null
net_keys guest Return
net_wait_line "$NET_GUEST_LOG" "Connected to 127.0.0.1:24680" || e2e_fail "the guest did not connect"
net_wait_line "$E2E_LOG" "Connected to 127.0.0.1:" || e2e_fail "the host saw no connection"
sleep 0.5
# The guest's lobby: the host's settings and both characters, in the screen's yellow text.
on_b import -window "$GUEST_WIN" "$E2E_TMP/lobby.png" 2>/dev/null
e2e_ink_mask "$E2E_TMP/lobby.png" "$E2E_TMP/lobby_ink.png"
ink=$(convert "$E2E_TMP/lobby_ink.png" -format '%[fx:mean]' info:)
awk -v a="$ink" 'BEGIN { exit !(a > 0.005) }' || e2e_fail "the guest's lobby shows no text"
net_start_game
net_dumps_agree || e2e_fail "the two machines' dumps differ"
e2e_menu_choose "$HOST_WIN" Exit || e2e_fail "no pop-up menu on the host"
net_wait_line "$NET_GUEST_LOG" "Connection lost: the opponent left" 3 \
  || e2e_fail "the guest did not see the host's Exit"
net_wait_line "$E2E_LOG" "You left the match" 1 || e2e_fail "the host's Exit did not leave"
