# A network match of two real processes on loopback, each on an X server of its own: --host 0
# and --join, each side's keys moving only its own board, equal dumps on both machines, "q" and
# "kill -9" of the guest each giving the host its win by forfeit (network_lib.sh).
# With NET_SHOTS set, both windows' screenshots of the game are kept there.
source "$(dirname "${BASH_SOURCE[0]}")/network_lib.sh"
net_scenario
