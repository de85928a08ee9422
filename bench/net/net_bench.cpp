// What a network game costs: a host and a guest session in one process over real ENet on
// loopback, each stepped every 10 ms as the game's timer steps it, each side holding its drop
// key (a drop every repeat) for the whole run, match after match. The relay between them (no
// delay, no loss) counts the bytes each way. Figures: bytes sent per second per side while both
// boards play, from a command to its entry applied to the other side's mirror (the other side's
// poll and the batching included; loopback's own delay is a few microseconds), and the cores
// each side's session takes (its board's rules, the mirror's replay, ENet).
//   net_bench [SECONDS]   (default 240; NET_BENCH_SECONDS also sets it)
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/net_session.h"
#include "game/versus_keys.h"
#include "net/enet_transport.h"
#include "tools/udp_relay.h"

namespace {

constexpr int STEP_MS = 10;  // the game's poll timer
constexpr int DEFAULT_SECONDS = 240;
constexpr double BYTES_GOAL = 2048.0;
constexpr double LATENCY_GOAL_MS = 30.0;
constexpr double CORES_GOAL = 0.02;

struct Side {
  NetSession session;
  int nextStepMs = 0;
  int nextDropMs = 0;
  // A command waiting for its entry on the other side's mirror: the owner's step count after
  // it, the game and when it was given.
  bool probing = false;
  std::uint32_t probeSteps = 0;
  int probeGame = 0;
  int probeMs = 0;
};

std::chrono::steady_clock::time_point startTime;
int nowMs() {
  return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now() - startTime)
                              .count());
}

double threadSeconds() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

bool playing(const NetSession& s) {
  return s.phase == SESSION_PLAYING && s.own.match.running == 1 && s.own.play.ended[0] == END_NONE;
}

struct Link {
  UdpRelay relay;
  Side sides[2];  // 0: the host, 1: the guest
};

bool openMatch(Link& m, std::uint64_t seed) {
  std::string error;
  Transport host, guest;
  int port = 0;
  if (!openEnetHost(host, "127.0.0.1", 0, sessionConnectValue(), port, error)) {
    std::fprintf(stderr, "no host: %s\n", error.c_str());
    return false;
  }
  m.relay = UdpRelay{};
  if (!openRelay(m.relay, 0, port, RelayProfile{}, error)) {
    std::fprintf(stderr, "no relay: %s\n", error.c_str());
    return false;
  }
  std::string address = "127.0.0.1:" + std::to_string(m.relay.listenPort);
  if (!openEnetJoin(guest, address.c_str(), sessionConnectValue(), error)) {
    std::fprintf(stderr, "no join: %s\n", error.c_str());
    return false;
  }
  int now = nowMs();
  for (Side& side : m.sides) side = Side{};
  startHostSession(m.sides[0].session, host, NetSettings{}, 0, seed, now);
  startGuestSession(m.sides[1].session, guest, 1, now);
  // The two timers run at phases of their own.
  m.sides[0].nextStepMs = now;
  m.sides[1].nextStepMs = now + STEP_MS / 2;
  return true;
}

void closeMatch(Link& m) {
  for (Side& side : m.sides) sessionLeave(side.session);
  closeRelay(m.relay);
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t i = static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
  int seconds = DEFAULT_SECONDS;
  if (const char* env = std::getenv("NET_BENCH_SECONDS")) seconds = std::atoi(env);
  if (argc > 1) seconds = std::atoi(argv[1]);
  if (seconds <= 0) seconds = DEFAULT_SECONDS;
  startTime = std::chrono::steady_clock::now();

  Link m;
  std::uint64_t seed = 0x5EED;
  if (!openMatch(m, seed)) return 1;
  std::vector<double> latencies;
  std::int64_t playingBytes[2] = {}, allBytes[2] = {};
  std::int64_t seenBytes[2] = {};
  double cpu[2] = {};  // each side's session steps, over every match
  int playingMs = 0, matches = 1, games = 0, lastLoopMs = nowMs();
  const int endMs = seconds * 1000;

  while (nowMs() < endMs) {
    int now = nowMs();
    pumpRelay(m.relay, relayClockMs());
    for (int who = 0; who < 2; ++who) {
      Side& side = m.sides[who];
      Side& other = m.sides[1 - who];
      NetSession& s = side.session;
      if (now < side.nextStepMs) continue;
      side.nextStepMs += STEP_MS;
      double before = threadSeconds();
      stepSession(s, now);
      if (s.phase == SESSION_LOBBY && !s.localReady) sessionReady(s, now);
      if (playing(s) && now >= side.nextDropMs) {
        sessionCommand(s, CMD_DROP, now);
        stepSession(s, now);
        side.nextDropMs = now + REPEAT_MS;
        if (!side.probing && playing(other.session)) {
          side.probing = true;
          side.probeSteps = s.own.steps;
          side.probeGame = s.gameNumber;
          side.probeMs = now;
        }
      }
      cpu[who] += threadSeconds() - before;
      // The other side's command has reached this side's mirror.
      if (other.probing) {
        if (s.gameNumber != other.probeGame || s.phase != SESSION_PLAYING) {
          other.probing = false;
        } else if (s.mirror.steps >= other.probeSteps) {
          latencies.push_back(now - other.probeMs);
          other.probing = false;
        }
      }
    }
    // The bytes each side sent since the last loop: the guest's go to the target (the host).
    std::int64_t sent[2] = {m.relay.bytesToClient, m.relay.bytesToTarget};
    bool both =
        m.sides[0].session.phase == SESSION_PLAYING && m.sides[1].session.phase == SESSION_PLAYING;
    for (int who = 0; who < 2; ++who) {
      std::int64_t delta = sent[who] - seenBytes[who];
      seenBytes[who] = sent[who];
      allBytes[who] += delta;
      if (both) playingBytes[who] += delta;
    }
    if (both) playingMs += now - lastLoopMs;
    lastLoopMs = now;
    // A finished match: the next one on a fresh link.
    if (m.sides[0].session.phase == SESSION_OVER || m.sides[1].session.phase == SESSION_OVER) {
      games += m.sides[0].session.gamesPlayed;
      closeMatch(m);
      ++matches;
      seenBytes[0] = seenBytes[1] = 0;
      if (!openMatch(m, ++seed)) return 1;
    }
    usleep(1000);
  }
  games += m.sides[0].session.gamesPlayed;
  double wall = nowMs() / 1000.0;
  closeMatch(m);

  const char* names[2] = {"host", "guest"};
  std::printf("%d s, %d matches, %d games finished, %.1f s with both boards playing\n", seconds,
              matches, games, playingMs / 1000.0);
  for (int who = 0; who < 2; ++who) {
    double playRate =
        playingMs > 0 ? static_cast<double>(playingBytes[who]) * 1000.0 / playingMs : 0;
    std::printf("%s sent %.0f bytes/s over the whole run (lobbies and count-downs included)\n",
                names[who], static_cast<double>(allBytes[who]) / wall);
    std::printf("FIGURE|net bytes sent per second, %s, held drops|%.0f|B/s|goal|%.0f|value<=%.0f\n",
                names[who], playRate, BYTES_GOAL, BYTES_GOAL);
  }
  std::printf("%zu commands timed from the sender's key to the receiver's mirror\n",
              latencies.size());
  std::printf("FIGURE|net command to mirror, median|%.1f|ms|goal|%.0f|value<=%.0f\n",
              percentile(latencies, 0.5), LATENCY_GOAL_MS, LATENCY_GOAL_MS);
  std::printf("FIGURE|net command to mirror, 95th percentile|%.1f|ms|goal|%.0f|value<=%.0f\n",
              percentile(latencies, 0.95), LATENCY_GOAL_MS, LATENCY_GOAL_MS);
  std::printf("net command to mirror, the slowest: %.1f ms\n", percentile(latencies, 1.0));
  for (int who = 0; who < 2; ++who)
    std::printf("FIGURE|net session cores, %s|%.4f|cores|goal|%.2f|value<=%.2f\n", names[who],
                cpu[who] / wall, CORES_GOAL, CORES_GOAL);
  return 0;
}
