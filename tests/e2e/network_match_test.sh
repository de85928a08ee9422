# A network match of two real processes on loopback, each on an X server of its own: --host 0
# and --join, each side's keys moving only its own board, equal dumps on both machines, "q" and
# "kill -9" of the guest each giving the host its win by forfeit (network_lib.sh).
# With SCREENSHOT_DIR set, both windows' screenshots of the game are written there, small, for
# the README (SCREENSHOT_DIR=$PWD/../docs ctest -R network_match, from the build folder).
source "$(dirname "${BASH_SOURCE[0]}")/network_lib.sh"
net_scenario
