// A simulated link between two Transports on a millisecond clock of its own, for the rules'
// tests: a seeded one-way delay with jitter, and loss. A lost reliable message is sent again
// (it comes later, still in order); an unreliable one is gone, and some unreliable ones are
// held back past newer ones. Nothing happens between calls: the test moves the clock.
#pragma once

#include <cstdint>
#include <vector>

#include "board/draws.h"
#include "game/transport.h"

struct LinkProfile {
  int delayMs = 0;         // one way
  int jitterMs = 0;        // each message's delay gains 0 to this much
  int lossPercent = 0;     // chance of a message being lost on the way
  int reorderPercent = 0;  // chance of an unreliable message being held back
};

// A message or event on its way to one end.
struct FakeDelivery {
  int dueMs = 0;
  long order = 0;  // the order of scheduling: among equal due times, the earlier goes first
  TransportEvent event;
};

struct FakeLink;

struct FakeEnd {
  FakeLink* link = nullptr;
  int index = 0;
  bool open = false;       // a transport of this end exists and has not closed
  bool connected = false;  // the link is up as this end sees it (it has polled CONNECTED)
  bool up = false;         // the link is up or on its way up
  std::uint32_t connectValue = 0;
  std::vector<FakeDelivery> inbox;
  int lastReliableDueMs = 0;  // reliable deliveries never overtake one another
};

struct FakeLink {
  int nowMs = 0;
  LinkProfile profile;
  DrawStream draws;
  long nextOrder = 0;
  bool cut = false;
  FakeEnd ends[2];  // 0: the host, 1: the joiner
  // Counters the tests read: messages sent on each channel, and unreliable ones lost.
  int sent[CHANNEL_COUNT] = {};
  int lost = 0;
};

// Empties the link and seeds its draws. The link must not move while its transports live.
void startFakeLink(FakeLink& link, const LinkProfile& profile, std::uint64_t seed);
// The host's end: it accepts a joiner whose connect value is `acceptValue`.
Transport fakeHost(FakeLink& link, std::uint32_t acceptValue);
// The joiner's end, joining now with `connectValue`: both ends see CONNECTED after the
// handshake's trip, or the joiner a refusal (TRANSPORT_MISMATCH) when the values differ, or
// TRANSPORT_NO_ANSWER after TRANSPORT_CONNECT_MS when no host is open.
Transport fakeJoin(FakeLink& link, std::uint32_t connectValue);
// Moves the link's clock on; what falls due is polled from then on.
void advanceFakeLink(FakeLink& link, int ms);
// From now nothing crosses the link, what was on its way included; each end that is up sees
// TRANSPORT_LOST once the link has been silent for TRANSPORT_SILENCE_MS.
void cutFakeLink(FakeLink& link);
