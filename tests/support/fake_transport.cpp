// The simulated link: each end's inbox holds what is on its way with the time it falls due;
// a poll hands out the earliest that is due.
#include "tests/support/fake_transport.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

FakeEnd& endOf(void* context) { return *static_cast<FakeEnd*>(context); }
FakeEnd& otherEnd(FakeEnd& end) { return end.link->ends[1 - end.index]; }

// At 0 percent nothing is drawn, so a setting that is off leaves the sequence of the other draws
// as it was.
bool draw(FakeLink& link, int percent) {
  return percent > 0 && drawRange(link.draws, 100) <= percent;
}

// With delayMs 50 and jitterMs 10 this gives 50 to 60.
int oneWayMs(FakeLink& link) {
  const LinkProfile& p = link.profile;
  return p.delayMs + (p.jitterMs > 0 ? drawRange(link.draws, p.jitterMs + 1) - 1 : 0);
}

// The inbox stays unsorted, as fakePoll searches it; the order number settles equal due times.
void deliver(FakeLink& link, FakeEnd& to, int dueMs, const TransportEvent& event) {
  to.inbox.push_back({dueMs, link.nextOrder++, event});
}

// When a reliable message sent at `fromMs` reaches `to`: each loss costs a round trip before
// it is sent again, and it never arrives before one sent earlier.
int reliableDueMs(FakeLink& link, FakeEnd& to, int fromMs) {
  int due = fromMs + oneWayMs(link);
  // With a delay of 50 and no jitter, a message sent at 1000 and lost once falls due at 1050 + 100
  // + 20 + 50 = 1220.
  while (draw(link, link.profile.lossPercent))
    due += 2 * link.profile.delayMs + 20 + oneWayMs(link);
  // If that message is followed by one that would come at 1060, the second is also put at 1220,
  // and its higher order number keeps it behind the first.
  due = std::max(due, to.lastReliableDueMs);
  to.lastReliableDueMs = due;
  return due;
}

TransportEvent eventOf(TransportEventKind kind, TransportReason reason = TRANSPORT_CLOSED) {
  TransportEvent event;
  event.kind = kind;
  event.reason = reason;
  return event;
}

// False means the message was refused before it entered the link. One that is lost on the way
// still returns true, so the sender learns nothing of the loss.
bool fakeSend(void* context, TransportChannel channel, const unsigned char* data, int size) {
  FakeEnd& end = endOf(context);
  FakeLink& link = *end.link;
  if (!end.open || !end.connected || size < 1 || size > TRANSPORT_MAX_MESSAGE) return false;
  if (channel != CHANNEL_RELIABLE && channel != CHANNEL_UNRELIABLE) return false;
  // Counted before the cut and the loss are looked at, so messages that never arrive are included.
  ++link.sent[channel];
  FakeEnd& to = otherEnd(end);
  if (link.cut || !to.open) return true;  // gone on the way, as on a real link
  TransportEvent event = eventOf(TRANSPORT_RECEIVED);
  event.channel = channel;
  event.size = size;
  std::memcpy(event.data, data, static_cast<size_t>(size));
  if (channel == CHANNEL_RELIABLE) {
    deliver(link, to, reliableDueMs(link, to, link.nowMs), event);
    return true;
  }
  if (draw(link, link.profile.lossPercent)) {
    ++link.lost;
    return true;
  }
  int due = link.nowMs + oneWayMs(link);
  // The extra wait is longer than the whole jitter: with delay 50 and jitter 10, a held message
  // takes at least 61 ms, while one sent at the same moment and not held takes 60 at most.
  if (draw(link, link.profile.reorderPercent))
    due += link.profile.jitterMs + drawRange(link.draws, 50);
  deliver(link, to, due, event);
  return true;
}

// Hands out one event a call, so a caller repeats it until it returns false to get everything that
// is due.
bool fakePoll(void* context, TransportEvent& event) {
  FakeEnd& end = endOf(context);
  event = TransportEvent{};
  if (!end.open) return false;
  auto next = end.inbox.end();
  for (auto it = end.inbox.begin(); it != end.inbox.end(); ++it) {
    if (it->dueMs > end.link->nowMs) continue;
    if (next == end.inbox.end() || it->dueMs < next->dueMs ||
        (it->dueMs == next->dueMs && it->order < next->order))
      next = it;
  }
  if (next == end.inbox.end()) return false;
  event = next->event;
  end.inbox.erase(next);
  // The state follows the polled event, not its due time: until this end has polled CONNECTED,
  // fakeSend refuses its messages.
  if (event.kind == TRANSPORT_CONNECTED) end.connected = true;
  if (event.kind == TRANSPORT_DISCONNECTED) {
    end.connected = end.up = false;
    end.inbox.clear();  // nothing more comes on an ended link
  }
  return true;
}

int fakeRoundTrip(void* context) {
  FakeEnd& end = endOf(context);
  if (!end.connected) return 0;
  // Each way gains half the jitter on average, so the two ways together gain it once: delay 50 and
  // jitter 10 give 110.
  return 2 * end.link->profile.delayMs + end.link->profile.jitterMs;
}

void fakePeerAddress(void* context, char* out, int outSize) {
  FakeEnd& end = endOf(context);
  if (outSize < 1) return;
  std::snprintf(out, static_cast<size_t>(outSize), "%s",
                end.connected ? (end.index == 0 ? "simulated joiner" : "simulated host") : "");
}

void fakeClose(void* context, TransportReason reason) {
  FakeEnd& end = endOf(context);
  FakeLink& link = *end.link;
  FakeEnd& to = otherEnd(end);
  // Tests up rather than connected, so a close during the handshake is also reported to the other
  // end. A second close finds up false and sends nothing.
  if (end.up && to.open && to.up && !link.cut)
    deliver(link, to, reliableDueMs(link, to, link.nowMs), eventOf(TRANSPORT_DISCONNECTED, reason));
  end.open = end.connected = end.up = false;
  end.inbox.clear();
}

Transport transportOf(FakeEnd& end) {
  Transport t;
  t.context = &end;
  t.send = fakeSend;
  t.poll = fakePoll;
  t.roundTripMs = fakeRoundTrip;
  t.peerAddress = fakePeerAddress;
  t.close = fakeClose;
  return t;
}

// Replacing the whole end drops the inbox and flags of its earlier use.
void openEnd(FakeLink& link, int index, std::uint32_t connectValue) {
  FakeEnd& end = link.ends[index];
  end = FakeEnd{};
  end.link = &link;
  end.index = index;
  end.open = true;
  end.connectValue = connectValue;
  end.lastReliableDueMs = link.nowMs;
}

}  // namespace

void startFakeLink(FakeLink& link, const LinkProfile& profile, std::uint64_t seed) {
  link = FakeLink{};
  link.profile = profile;
  link.draws = seededStream(seed);
  for (int i = 0; i < 2; ++i) {
    link.ends[i].link = &link;
    link.ends[i].index = i;
  }
}

Transport fakeHost(FakeLink& link, std::uint32_t acceptValue) {
  openEnd(link, 0, acceptValue);
  return transportOf(link.ends[0]);
}

Transport fakeJoin(FakeLink& link, std::uint32_t connectValue) {
  openEnd(link, 1, connectValue);
  FakeEnd& joiner = link.ends[1];
  FakeEnd& host = link.ends[0];
  joiner.up = true;
  if (!host.open || link.cut) {
    deliver(link, joiner, link.nowMs + TRANSPORT_CONNECT_MS,
            eventOf(TRANSPORT_DISCONNECTED, TRANSPORT_NO_ANSWER));
    return transportOf(joiner);
  }
  // The answer's trip starts when the request reaches the host: with delay 50 and no loss or
  // jitter, a join at 0 arrives at 50 and is answered at 100.
  const int atHost = reliableDueMs(link, host, link.nowMs);
  const int answer = reliableDueMs(link, joiner, atHost);
  deliver(link, joiner, answer, eventOf(TRANSPORT_CONNECTED));
  if (host.up || host.connectValue != connectValue) {
    // Refused at once: the answer is followed by the disconnect with its reason.
    deliver(link, joiner, answer,
            eventOf(TRANSPORT_DISCONNECTED, host.up ? TRANSPORT_BUSY : TRANSPORT_MISMATCH));
    return transportOf(joiner);
  }
  // Set before the host polls anything, so a further join is refused as busy from this moment.
  host.up = true;
  deliver(link, host, atHost, eventOf(TRANSPORT_CONNECTED));
  return transportOf(joiner);
}

void advanceFakeLink(FakeLink& link, int ms) { link.nowMs += ms; }

void cutFakeLink(FakeLink& link) {
  link.cut = true;
  // Clearing comes first, or it would remove the LOST event too. A CONNECTED still on its way is
  // dropped, so that end goes straight to LOST.
  for (FakeEnd& end : link.ends) {
    end.inbox.clear();
    if (end.open && end.up)
      deliver(link, end, link.nowMs + TRANSPORT_SILENCE_MS,
              eventOf(TRANSPORT_DISCONNECTED, TRANSPORT_LOST));
  }
}
