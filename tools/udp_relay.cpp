// The relay's sockets and its held datagrams. Both sockets are non-blocking; a datagram longer
// than MAX_DATAGRAM is cut by the kernel and passed on as it came, which ENet then refuses.
#include "tools/udp_relay.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

constexpr int MAX_DATAGRAM = 65536;

// Port and address go in as network byte order, which the socket calls expect; the callers pass
// host order.
sockaddr_in loopback(int port) {
  sockaddr_in a = {};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return a;
}

// Returns -1 on failure, closing the descriptor if only the flag change failed. Non-blocking mode
// is what lets takeWaiting read until nothing is left instead of stalling the caller's loop.
int openSocket() {
  int s = socket(AF_INET, SOCK_DGRAM, 0);
  if (s < 0) return -1;
  int flags = fcntl(s, F_GETFL, 0);
  if (flags < 0 || fcntl(s, F_SETFL, flags | O_NONBLOCK) < 0) {
    close(s);
    return -1;
  }
  return s;
}

// The draw runs from 1 to 100, so 30 loses draws 1 to 30 and 100 loses everything. Zero percent
// takes no draw at all.
bool lost(UdpRelay& relay) {
  return relay.profile.lossPercent > 0 && drawRange(relay.draws, 100) <= relay.profile.lossPercent;
}

// Loss is drawn before jitter, and a lost datagram takes no jitter draw, so a seed repeats its
// results only for the same sequence of arrivals. With nowMs 1000, delay 50 and jitter 20, the due
// time falls in 1050 to 1070. What arrives after a cut is dropped without counting as lost.
void hold(UdpRelay& relay, std::int64_t nowMs, bool toTarget, const unsigned char* data,
          ssize_t size) {
  if (relay.cut) return;
  if (lost(relay)) {
    ++relay.lost;
    return;
  }
  int jitter =
      relay.profile.jitterMs > 0 ? drawRange(relay.draws, relay.profile.jitterMs + 1) - 1 : 0;
  relay.held.push_back({nowMs + relay.profile.delayMs + jitter, toTarget,
                        std::vector<unsigned char>(data, data + size)});
}

void takeWaiting(UdpRelay& relay, std::int64_t nowMs) {
  // One buffer serves both sockets because hold copies the bytes out before the next read.
  static unsigned char buffer[MAX_DATAGRAM];
  for (;;) {
    sockaddr_in from = {};
    socklen_t fromSize = sizeof from;
    ssize_t n = recvfrom(relay.listenSocket, buffer, sizeof buffer, 0,
                         reinterpret_cast<sockaddr*>(&from), &fromSize);
    // Only a negative result ends the loop: zero is an empty datagram, which is relayed too.
    if (n < 0) break;
    // The answers go back to whoever sent last: a client that rejoins from a new port is served.
    relay.client = from;
    relay.haveClient = true;
    hold(relay, nowMs, true, buffer, n);
  }
  for (;;) {
    ssize_t n = recv(relay.targetSocket, buffer, sizeof buffer, 0);
    if (n < 0) {
      // A refused send to the target shows up here; there is nothing to pass on.
      if (errno == ECONNREFUSED) continue;
      break;
    }
    hold(relay, nowMs, false, buffer, n);
  }
}

}  // namespace

std::int64_t relayClockMs() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

bool openRelay(UdpRelay& relay, int listenPort, int targetPort, const RelayProfile& profile,
               std::string& error) {
  // This forgets any descriptors without closing them, so a relay in use needs closeRelay first.
  relay = UdpRelay{};
  relay.profile = profile;
  relay.draws = seededStream(profile.seed);
  relay.targetPort = targetPort;
  relay.listenSocket = openSocket();
  relay.targetSocket = openSocket();
  sockaddr_in listenAt = loopback(listenPort);
  sockaddr_in target = loopback(targetPort);
  sockaddr_in bound = {};
  socklen_t boundSize = sizeof bound;
  // The order matters: getsockname can report a port picked for listenPort 0 only after bind.
  // Connecting a UDP socket sends nothing; it fixes the destination for send and limits recv to
  // the target's datagrams.
  if (relay.listenSocket < 0 || relay.targetSocket < 0 ||
      bind(relay.listenSocket, reinterpret_cast<sockaddr*>(&listenAt), sizeof listenAt) != 0 ||
      getsockname(relay.listenSocket, reinterpret_cast<sockaddr*>(&bound), &boundSize) != 0 ||
      connect(relay.targetSocket, reinterpret_cast<sockaddr*>(&target), sizeof target) != 0) {
    // errno is read before closeRelay, whose close calls could overwrite it.
    error = std::string("the relay's sockets: ") + std::strerror(errno);
    closeRelay(relay);
    return false;
  }
  relay.listenPort = ntohs(bound.sin_port);
  relay.openedMs = relayClockMs();
  return true;
}

int pumpRelay(UdpRelay& relay, std::int64_t nowMs) {
  if (relay.listenSocket < 0) return -1;
  // The cut comes before reading, so datagrams already waiting are drained and dropped.
  if (!relay.cut && relay.profile.cutAfterMs >= 0 &&
      nowMs - relay.openedMs >= relay.profile.cutAfterMs)
    cutRelay(relay);
  takeWaiting(relay, nowMs);
  // Due datagrams leave in the order they fall due; jitter lets a later one overtake.
  std::stable_sort(
      relay.held.begin(), relay.held.end(),
      [](const RelayDatagram& a, const RelayDatagram& b) { return a.dueMs < b.dueMs; });
  // After sorting, the due datagrams are a prefix. With due times 1010, 1030 and 1050 at nowMs
  // 1030, two leave and the function returns 20. A failed send is not retried and adds to neither
  // counter.
  size_t sent = 0;
  for (; sent < relay.held.size() && relay.held[sent].dueMs <= nowMs; ++sent) {
    const RelayDatagram& d = relay.held[sent];
    if (d.toTarget) {
      if (send(relay.targetSocket, d.bytes.data(), d.bytes.size(), 0) >= 0) {
        ++relay.passed;
        relay.bytesToTarget += static_cast<std::int64_t>(d.bytes.size());
      }
    } else if (relay.haveClient) {
      if (sendto(relay.listenSocket, d.bytes.data(), d.bytes.size(), 0,
                 reinterpret_cast<const sockaddr*>(&relay.client), sizeof relay.client) >= 0) {
        ++relay.passed;
        relay.bytesToClient += static_cast<std::int64_t>(d.bytes.size());
      }
    }
  }
  relay.held.erase(relay.held.begin(), relay.held.begin() + static_cast<long>(sent));
  if (relay.held.empty()) return -1;
  return static_cast<int>(std::max<std::int64_t>(0, relay.held.front().dueMs - nowMs));
}

// The sockets stay open, so later pumps still empty them while hold discards what they read.
void cutRelay(UdpRelay& relay) {
  relay.cut = true;
  relay.held.clear();
}

// Also handles a half-opened relay, and the -1 marks make a repeated call close nothing twice.
void closeRelay(UdpRelay& relay) {
  if (relay.listenSocket >= 0) close(relay.listenSocket);
  if (relay.targetSocket >= 0) close(relay.targetSocket);
  relay.listenSocket = relay.targetSocket = -1;
  relay.held.clear();
}
