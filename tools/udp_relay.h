// A seeded UDP relay on loopback, standing in for a slow or failing network in the tests: it
// takes datagrams on its own port, holds each for a delay with jitter or loses it, and passes
// it on to the target port; the target's answers come back the same way to whoever sent last.
// A cut (at a set time or when asked) stops everything in both directions.
//
// The relay does nothing on its own: the caller pumps it (the tests from their poll loop, the
// program `udp_relay` from its own).
#pragma once

#include <netinet/in.h>

#include <cstdint>
#include <string>
#include <vector>

#include "board/draws.h"

struct RelayProfile {
  int delayMs = 0;      // one way, each direction
  int jitterMs = 0;     // each datagram's delay gains 0 to this much (so some overtake others)
  int lossPercent = 0;  // chance of a datagram being lost, each direction
  int cutAfterMs = -1;  // from the relay's opening; -1: only when cutRelay is called
  std::uint64_t seed = 1;
};

struct RelayDatagram {
  std::int64_t dueMs = 0;
  bool toTarget = true;  // false: back to the client
  std::vector<unsigned char> bytes;
};

struct UdpRelay {
  int listenSocket = -1;  // the client's side, on 127.0.0.1:listenPort
  int targetSocket = -1;  // the target's side, connected to 127.0.0.1:targetPort
  int listenPort = 0;
  int targetPort = 0;
  RelayProfile profile;
  DrawStream draws;
  std::int64_t openedMs = 0;
  bool cut = false;
  bool haveClient = false;
  sockaddr_in client = {};
  std::vector<RelayDatagram> held;
  // Datagrams passed on and lost, for the tests to see that the profile took effect.
  int passed = 0;
  int lost = 0;
  // The datagrams' bytes passed on each way (UDP payloads: ENet's headers, acks and pings
  // included), for the benchmark of a game's traffic.
  std::int64_t bytesToTarget = 0;
  std::int64_t bytesToClient = 0;
};

// A monotonic clock in milliseconds.
std::int64_t relayClockMs();

// Opens the relay on 127.0.0.1:`listenPort` (0: any free port, written back into
// relay.listenPort) towards 127.0.0.1:`targetPort`. False, with `error` saying why, when a
// socket cannot be had.
bool openRelay(UdpRelay& relay, int listenPort, int targetPort, const RelayProfile& profile,
               std::string& error);
// Takes every datagram waiting on either side and passes on every held one that is due at
// `nowMs`. Returns the milliseconds until the next held one falls due (-1: none held).
int pumpRelay(UdpRelay& relay, std::int64_t nowMs);
// Stops the relay passing anything on, what it holds included.
void cutRelay(UdpRelay& relay);
void closeRelay(UdpRelay& relay);
