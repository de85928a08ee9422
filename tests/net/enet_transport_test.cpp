// The ENet transport on loopback, with the seeded relay between the two sides where a slow or
// failing network matters: messages in order through delay and loss, a cut seen within the
// silence, a refusal that reaches the joiner with its reason, a join nobody answers.
#include "net/enet_transport.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tools/udp_relay.h"

namespace {

constexpr std::uint32_t VALUE = 0x01C0FFEE;

struct Side {
  Transport transport;
  std::vector<int> byChannel[CHANNEL_COUNT];  // the numbers of the messages received
  std::vector<unsigned char> last;            // the bytes of the last message received
  std::vector<TransportEvent> events;         // connects and disconnects, in order
  std::int64_t endedMs = -1;                  // when it polled its disconnect
};

void sendNumber(Side& side, TransportChannel channel, int number) {
  unsigned char data[4];
  for (int i = 0; i < 4; ++i) data[i] = static_cast<unsigned char>(number >> (8 * i));
  ASSERT_TRUE(side.transport.send(side.transport.context, channel, data, sizeof data));
}

void pollAll(Side& side) {
  TransportEvent e;
  while (transportOpen(side.transport) && side.transport.poll(side.transport.context, e)) {
    if (e.kind == TRANSPORT_RECEIVED) {
      side.last.assign(e.data, e.data + e.size);
      if (e.size != 4) continue;  // not a numbered one
      int number = 0;
      for (int i = 0; i < 4; ++i) number |= e.data[i] << (8 * i);
      side.byChannel[e.channel].push_back(number);
    } else {
      side.events.push_back(e);
      if (e.kind == TRANSPORT_DISCONNECTED) side.endedMs = relayClockMs();
    }
  }
}

// Pumps the relay (when open) and polls both sides about every millisecond, until `done` holds
// or `ms` have passed; returns whether it held.
bool runUntil(UdpRelay* relay, Side& a, Side& b, int ms, const std::function<bool()>& done) {
  const std::int64_t end = relayClockMs() + ms;
  for (;;) {
    if (relay) pumpRelay(*relay, relayClockMs());
    pollAll(a);
    pollAll(b);
    if (done()) return true;
    if (relayClockMs() >= end) return false;
    usleep(1000);
  }
}

bool hasEvent(const Side& side, TransportEventKind kind) {
  for (const TransportEvent& e : side.events)
    if (e.kind == kind) return true;
  return false;
}

TransportReason endReason(const Side& side) {
  for (const TransportEvent& e : side.events)
    if (e.kind == TRANSPORT_DISCONNECTED) return e.reason;
  return static_cast<TransportReason>(0);
}

// A host on loopback at a free port.
int openHost(Side& host, std::uint32_t value) {
  int port = 0;
  std::string error;
  EXPECT_TRUE(openEnetHost(host.transport, "127.0.0.1", 0, value, port, error)) << error;
  EXPECT_GT(port, 0);
  return port;
}

void openJoin(Side& joiner, int port, std::uint32_t value) {
  std::string error;
  const std::string address = "127.0.0.1:" + std::to_string(port);
  ASSERT_TRUE(openEnetJoin(joiner.transport, address.c_str(), value, error)) << error;
}

// A relay in front of the host: the joiner joins the relay's port.
void openRelayTo(UdpRelay& relay, int hostPort, const RelayProfile& profile) {
  std::string error;
  ASSERT_TRUE(openRelay(relay, 0, hostPort, profile, error)) << error;
}

void closeBoth(Side& a, Side& b) {
  closeTransport(a.transport, TRANSPORT_CLOSED);
  closeTransport(b.transport, TRANSPORT_CLOSED);
}

TEST(EnetTransportTest, MessagesComeInOrderThroughDelayAndLoss) {
  Side host, joiner;
  const int hostPort = openHost(host, VALUE);
  UdpRelay relay;
  openRelayTo(relay, hostPort, {100, 10, 10, -1, 5});
  openJoin(joiner, relay.listenPort, VALUE);
  ASSERT_TRUE(runUntil(&relay, host, joiner, 4000, [&] {
    return hasEvent(host, TRANSPORT_CONNECTED) && hasEvent(joiner, TRANSPORT_CONNECTED);
  }));
  char address[64];
  joiner.transport.peerAddress(joiner.transport.context, address, sizeof address);
  EXPECT_EQ(std::string(address), "127.0.0.1:" + std::to_string(relay.listenPort));

  constexpr int MESSAGES = 150;
  for (int i = 0; i < MESSAGES; ++i) {
    for (Side* from : {&host, &joiner}) {
      sendNumber(*from, CHANNEL_RELIABLE, i);
      sendNumber(*from, CHANNEL_UNRELIABLE, i);
    }
    runUntil(&relay, host, joiner, 10, [] { return false; });
  }
  ASSERT_TRUE(runUntil(&relay, host, joiner, 10000, [&] {
    return host.byChannel[CHANNEL_RELIABLE].size() >= MESSAGES &&
           joiner.byChannel[CHANNEL_RELIABLE].size() >= MESSAGES;
  }));
  for (Side* to : {&host, &joiner}) {
    std::vector<int> expected;
    for (int i = 0; i < MESSAGES; ++i) expected.push_back(i);
    EXPECT_EQ(to->byChannel[CHANNEL_RELIABLE], expected);
    // Unreliable ones: some lost, none twice, none after a newer one (ENet drops a late one).
    const std::vector<int>& unreliable = to->byChannel[CHANNEL_UNRELIABLE];
    EXPECT_LT(unreliable.size(), static_cast<size_t>(MESSAGES));
    EXPECT_GT(unreliable.size(), static_cast<size_t>(MESSAGES / 2));
    for (size_t i = 1; i < unreliable.size(); ++i) EXPECT_LT(unreliable[i - 1], unreliable[i]);
    EXPECT_FALSE(hasEvent(*to, TRANSPORT_DISCONNECTED));
    // Two trips through the relay's 100 ms each way.
    EXPECT_GE(to->transport.roundTripMs(to->transport.context), 190);
  }
  EXPECT_GT(relay.lost, 0);
  closeBoth(host, joiner);
  closeRelay(relay);
}

TEST(EnetTransportTest, ACutLinkIsLostOnBothSidesWithinTheSilence) {
  Side host, joiner;
  const int hostPort = openHost(host, VALUE);
  UdpRelay relay;
  openRelayTo(relay, hostPort, {100, 10, 10, -1, 9});
  openJoin(joiner, relay.listenPort, VALUE);
  ASSERT_TRUE(runUntil(&relay, host, joiner, 4000, [&] {
    return hasEvent(host, TRANSPORT_CONNECTED) && hasEvent(joiner, TRANSPORT_CONNECTED);
  }));
  for (int i = 0; i < 20; ++i) {
    sendNumber(host, CHANNEL_RELIABLE, i);
    runUntil(&relay, host, joiner, 20, [] { return false; });
  }
  cutRelay(relay);
  const std::int64_t cutMs = relayClockMs();
  ASSERT_TRUE(runUntil(&relay, host, joiner, TRANSPORT_SILENCE_MS + 2000,
                       [&] { return host.endedMs >= 0 && joiner.endedMs >= 0; }));
  for (Side* side : {&host, &joiner}) {
    EXPECT_EQ(endReason(*side), TRANSPORT_LOST);
    EXPECT_LE(side->endedMs - cutMs, TRANSPORT_SILENCE_MS + 100);  // a poll's lateness
    // Not before the link had been silent a good while: the pings kept it talking till the cut.
    EXPECT_GE(side->endedMs - cutMs, TRANSPORT_SILENCE_MS - 1500);
  }
  closeBoth(host, joiner);
  closeRelay(relay);
}

TEST(EnetTransportTest, AQuietLinkStaysUpAndItsCloseArrivesWithTheReason) {
  Side host, joiner;
  const int hostPort = openHost(host, VALUE);
  openJoin(joiner, hostPort, VALUE);
  ASSERT_TRUE(runUntil(nullptr, host, joiner, 2000, [&] {
    return hasEvent(host, TRANSPORT_CONNECTED) && hasEvent(joiner, TRANSPORT_CONNECTED);
  }));
  // Longer than the silence, with no message of ours: nothing ends.
  runUntil(nullptr, host, joiner, TRANSPORT_SILENCE_MS + 1000, [] { return false; });
  EXPECT_EQ(host.events.size(), 1u);
  EXPECT_EQ(joiner.events.size(), 1u);

  // The largest message goes whole; a larger one is not taken.
  std::vector<unsigned char> big(TRANSPORT_MAX_MESSAGE + 1, 0x5A);
  EXPECT_FALSE(host.transport.send(host.transport.context, CHANNEL_RELIABLE, big.data(),
                                   TRANSPORT_MAX_MESSAGE + 1));
  EXPECT_FALSE(host.transport.send(host.transport.context, CHANNEL_RELIABLE, big.data(), 0));
  ASSERT_TRUE(host.transport.send(host.transport.context, CHANNEL_RELIABLE, big.data(),
                                  TRANSPORT_MAX_MESSAGE));
  ASSERT_TRUE(runUntil(nullptr, host, joiner, 2000, [&] { return !joiner.last.empty(); }));
  big.pop_back();
  EXPECT_EQ(joiner.last, big);

  const std::int64_t closedMs = relayClockMs();
  closeTransport(joiner.transport, TRANSPORT_CLOSED);
  ASSERT_TRUE(runUntil(nullptr, host, joiner, 2000, [&] { return host.endedMs >= 0; }));
  EXPECT_EQ(endReason(host), TRANSPORT_CLOSED);
  EXPECT_LT(host.endedMs - closedMs, 1000);
  closeBoth(host, joiner);
}

TEST(EnetTransportTest, ARefusedJoinerHearsWhyAndTheHostKeepsListening) {
  Side host, stranger;
  const int hostPort = openHost(host, VALUE);
  UdpRelay relay;
  openRelayTo(relay, hostPort, {100, 10, 10, -1, 11});
  openJoin(stranger, relay.listenPort, VALUE ^ 0x01000000);  // another protocol
  ASSERT_TRUE(runUntil(&relay, host, stranger, 4000, [&] { return stranger.endedMs >= 0; }));
  EXPECT_EQ(endReason(stranger), TRANSPORT_MISMATCH);
  EXPECT_TRUE(host.events.empty());
  closeTransport(stranger.transport, TRANSPORT_CLOSED);
  closeRelay(relay);

  // The host still takes a joiner of its own rules, and tells a second one it is busy.
  Side joiner, late;
  openJoin(joiner, hostPort, VALUE);
  ASSERT_TRUE(runUntil(nullptr, host, joiner, 2000, [&] {
    return hasEvent(host, TRANSPORT_CONNECTED) && hasEvent(joiner, TRANSPORT_CONNECTED);
  }));
  openJoin(late, hostPort, VALUE);
  ASSERT_TRUE(runUntil(nullptr, host, late, 2000, [&] { return late.endedMs >= 0; }));
  EXPECT_EQ(endReason(late), TRANSPORT_BUSY);
  pollAll(joiner);
  EXPECT_EQ(host.events.size(), 1u);
  EXPECT_FALSE(hasEvent(joiner, TRANSPORT_DISCONNECTED));
  closeTransport(late.transport, TRANSPORT_CLOSED);
  closeBoth(host, joiner);
}

TEST(EnetTransportTest, AJoinNobodyAnswersGivesUpAfterTheConnectTime) {
  // A port that is held but never answers.
  const int silent = socket(AF_INET, SOCK_DGRAM, 0);
  ASSERT_GE(silent, 0);
  sockaddr_in at = {};
  at.sin_family = AF_INET;
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof at;
  ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
  ASSERT_EQ(getsockname(silent, reinterpret_cast<sockaddr*>(&at), &size), 0);
  Side joiner, none;
  const std::int64_t startMs = relayClockMs();
  openJoin(joiner, ntohs(at.sin_port), VALUE);
  EXPECT_FALSE(joiner.transport.send(joiner.transport.context, CHANNEL_RELIABLE,
                                     reinterpret_cast<const unsigned char*>("x"), 1));
  ASSERT_TRUE(runUntil(nullptr, none, joiner, TRANSPORT_CONNECT_MS + 3000,
                       [&] { return joiner.endedMs >= 0; }));
  EXPECT_EQ(endReason(joiner), TRANSPORT_NO_ANSWER);
  EXPECT_FALSE(hasEvent(joiner, TRANSPORT_CONNECTED));
  // Within a few milliseconds either way: ENet's clock and ours tick apart.
  EXPECT_GE(joiner.endedMs - startMs, TRANSPORT_CONNECT_MS - 20);
  EXPECT_LE(joiner.endedMs - startMs, TRANSPORT_CONNECT_MS + 300);
  closeTransport(joiner.transport, TRANSPORT_CLOSED);
  close(silent);
}

TEST(EnetTransportTest, AnAddressThatIsNoneOrAPortThatIsTakenIsRefusedAtOnce) {
  Side host;
  const int port = openHost(host, VALUE);
  Transport second;
  int bound = 0;
  std::string error;
  EXPECT_FALSE(openEnetHost(second, "127.0.0.1", port, VALUE, bound, error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(transportOpen(second));
  for (const char* text : {"127.0.0.1", "127.0.0.1:0", "127.0.0.1:%n%n", "[::1]:80"}) {
    SCOPED_TRACE(text);
    error.clear();
    Transport join;
    EXPECT_FALSE(openEnetJoin(join, text, VALUE, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(transportOpen(join));
  }
  closeTransport(host.transport, TRANSPORT_CLOSED);
}

}  // namespace
