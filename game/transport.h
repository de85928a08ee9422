// The link to the other machine of a network game, as the session sees it: a plain record of
// function pointers and their context, so that the session runs the same over ENet (net/) and
// over the simulated link of the tests. Nothing here knows how the bytes travel.
#pragma once

#include <cstdint>

// The two channels of a link. Reliable messages arrive once each, in the order they were sent,
// or the link is lost. Unreliable ones may be lost or come late (a late one may be dropped or
// arrive after a newer one), never twice: send on it only what a newer message replaces.
enum TransportChannel : int { CHANNEL_RELIABLE = 0, CHANNEL_UNRELIABLE = 1, CHANNEL_COUNT = 2 };

// The largest message either side sends or takes; anything longer is refused on sending and
// dropped on receiving, so no peer chooses the size of a buffer.
constexpr int TRANSPORT_MAX_MESSAGE = 1024;

// Why a link ended, carried by its disconnect: the codes a side sends with its close or its
// refusal travel to the other side; TRANSPORT_LOST and TRANSPORT_NO_ANSWER are found locally.
// They start at 1: a disconnect carrying 0 is one no side sent (a time-out).
enum TransportReason : std::uint32_t {
  TRANSPORT_CLOSED = 1,     // the other side closed the link (quit, window closed)
  TRANSPORT_MISMATCH = 2,   // the host refused a joiner of another version or other rules
  TRANSPORT_BUSY = 3,       // the host already has its opponent
  TRANSPORT_LOST = 4,       // nothing came from the other side for TRANSPORT_SILENCE_MS
  TRANSPORT_NO_ANSWER = 5,  // nobody answered the join within TRANSPORT_CONNECT_MS
  TRANSPORT_REASON_END = 6  // one past the last code
};

// A join that nobody answers gives up after this long (ENet's own default is about 30 s).
constexpr int TRANSPORT_CONNECT_MS = 5000;
// A link from which nothing at all has come for this long counts as lost. Both sides keep the
// link busy on their own (ENet pings), so a quiet game is not a silent link.
constexpr int TRANSPORT_SILENCE_MS = 8000;

enum TransportEventKind : int {
  TRANSPORT_NOTHING,       // nothing has happened since the last poll
  TRANSPORT_CONNECTED,     // the link is up: for the host a joiner it accepted, for the joiner
                           // the host's answer (a refusal's disconnect follows it at once)
  TRANSPORT_RECEIVED,      // a message: `channel`, `size` bytes in `data`
  TRANSPORT_DISCONNECTED,  // the link ended for `reason`; nothing more comes on it
};

struct TransportEvent {
  TransportEventKind kind = TRANSPORT_NOTHING;
  TransportChannel channel = CHANNEL_RELIABLE;
  int size = 0;
  unsigned char data[TRANSPORT_MAX_MESSAGE] = {};
  TransportReason reason = TRANSPORT_CLOSED;
};

// One side of a link. Every call is non-blocking except `close`, which may wait a moment for
// its disconnect to leave. `context` is the implementation's own state; the functions are
// never null while the transport is open.
struct Transport {
  void* context = nullptr;
  // Queues a message of 1 to TRANSPORT_MAX_MESSAGE bytes; false when it was not taken (no
  // link, or a size out of range).
  bool (*send)(void* context, TransportChannel channel, const unsigned char* data,
               int size) = nullptr;
  // Takes the next event into `event`; false (and TRANSPORT_NOTHING) when there is none now.
  // A caller polls until false, about every 10 ms.
  bool (*poll)(void* context, TransportEvent& event) = nullptr;
  // The link's smoothed round-trip time in milliseconds; 0 before the link is up.
  int (*roundTripMs)(void* context) = nullptr;
  // Writes the other side's address ("192.168.1.20:4000") into `out` (always terminated);
  // "" before a peer is known.
  void (*peerAddress)(void* context, char* out, int outSize) = nullptr;
  // Ends the link, telling the other side `reason`, and releases the context. Call it through
  // closeTransport, which also empties the record.
  void (*close)(void* context, TransportReason reason) = nullptr;
};

inline bool transportOpen(const Transport& transport) { return transport.context != nullptr; }

// Closes an open transport and empties the record; a closed one is left as it is.
inline void closeTransport(Transport& transport, TransportReason reason) {
  if (!transportOpen(transport)) return;
  transport.close(transport.context, reason);
  transport = Transport{};
}
