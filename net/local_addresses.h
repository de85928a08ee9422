// This machine's own IPv4 addresses, for the Host screen to show: what a player on the same
// network types to join.
#pragma once

constexpr int LOCAL_ADDRESS_TEXT = 16;  // "255.255.255.255" and its terminator
constexpr int LOCAL_ADDRESSES_MAX = 4;

// Fills `out` with up to `max` dotted addresses of interfaces that are up, loopback left out;
// returns how many. None (0) when the system lists none.
int localAddresses(char (*out)[LOCAL_ADDRESS_TEXT], int max);
