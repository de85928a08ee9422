# The network match's whole run once more through the seeded UDP relay: 100 ms each way and
# 5 % of the datagrams lost.
NET_RELAY_ARGS="--delay 100 --loss 5 --seed 11"
source "$(dirname "${BASH_SOURCE[0]}")/network_lib.sh"
net_scenario
