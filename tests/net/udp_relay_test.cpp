// The seeded relay the network tests stand on, with plain UDP sockets at both ends: it holds
// each datagram for its delay, carries answers back, loses its share and nothing after a cut.
#include "tools/udp_relay.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace {

// A non-blocking UDP socket on a free loopback port.
struct Socket {
  int fd = -1;
  int port = 0;
  Socket() {
    fd = socket(AF_INET, SOCK_DGRAM, 0);
    EXPECT_GE(fd, 0);
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
    sockaddr_in at = {};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof at;
    bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at);
    getsockname(fd, reinterpret_cast<sockaddr*>(&at), &size);
    port = ntohs(at.sin_port);
  }
  ~Socket() { close(fd); }
};

void sendTo(const Socket& from, int port, std::int64_t stamp) {
  sockaddr_in to = {};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<uint16_t>(port));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(sendto(from.fd, &stamp, sizeof stamp, 0, reinterpret_cast<sockaddr*>(&to), sizeof to),
            static_cast<ssize_t>(sizeof stamp));
}

// The stamps that came to `at`, and when, while the relay is pumped for `ms`.
struct Arrival {
  std::int64_t stamp;
  std::int64_t atMs;
};
void pumpFor(UdpRelay& relay, const Socket& at, int ms, std::vector<Arrival>& arrivals) {
  const std::int64_t end = relayClockMs() + ms;
  while (relayClockMs() < end) {
    pumpRelay(relay, relayClockMs());
    std::int64_t stamp = 0;
    while (recv(at.fd, &stamp, sizeof stamp, 0) == static_cast<ssize_t>(sizeof stamp))
      arrivals.push_back({stamp, relayClockMs()});
    usleep(500);
  }
}

TEST(UdpRelayTest, EachDatagramIsHeldForItsDelayAndAnswersComeBack) {
  Socket client, target;
  UdpRelay relay;
  std::string error;
  ASSERT_TRUE(openRelay(relay, 0, target.port, {60, 20, 0, -1, 1}, error)) << error;
  std::vector<Arrival> atTarget, atClient;
  for (int i = 0; i < 20; ++i) {
    sendTo(client, relay.listenPort, relayClockMs());
    pumpFor(relay, target, 5, atTarget);
  }
  pumpFor(relay, target, 200, atTarget);
  ASSERT_EQ(atTarget.size(), 20u);
  for (const Arrival& a : atTarget) {
    EXPECT_GE(a.atMs - a.stamp, 60);
    EXPECT_LE(a.atMs - a.stamp, 60 + 20 + 30);
  }
  // The target answers where the datagrams came from; the relay takes it back to the client.
  sockaddr_in upstream = {};
  socklen_t size = sizeof upstream;
  ASSERT_EQ(getsockname(relay.targetSocket, reinterpret_cast<sockaddr*>(&upstream), &size), 0);
  sendTo(target, ntohs(upstream.sin_port), relayClockMs());
  pumpFor(relay, client, 200, atClient);
  ASSERT_EQ(atClient.size(), 1u);
  EXPECT_GE(atClient[0].atMs - atClient[0].stamp, 60);
  closeRelay(relay);
}

TEST(UdpRelayTest, ItLosesItsShareAndNothingAfterTheCut) {
  Socket client, target;
  UdpRelay relay;
  std::string error;
  ASSERT_TRUE(openRelay(relay, 0, target.port, {0, 0, 30, 400, 7}, error)) << error;
  std::vector<Arrival> arrivals;
  constexpr int SENT = 300;
  for (int i = 0; i < SENT; ++i) {
    sendTo(client, relay.listenPort, i);
    if (i % 50 == 0) pumpFor(relay, target, 1, arrivals);
  }
  pumpFor(relay, target, 100, arrivals);
  EXPECT_EQ(static_cast<int>(arrivals.size()), relay.passed);
  EXPECT_EQ(relay.passed + relay.lost, SENT);
  EXPECT_NEAR(relay.lost, SENT * 30 / 100, 30);
  // The cut comes 400 ms after the opening: from then on nothing passes.
  pumpFor(relay, target, 400, arrivals);
  EXPECT_TRUE(relay.cut);
  const size_t before = arrivals.size();
  for (int i = 0; i < 50; ++i) sendTo(client, relay.listenPort, i);
  pumpFor(relay, target, 100, arrivals);
  EXPECT_EQ(arrivals.size(), before);
  closeRelay(relay);
}

}  // namespace
