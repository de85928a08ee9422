// The relay as a program, for runs of two games by hand or from a script:
//   udp_relay LISTEN_PORT TARGET_PORT [--delay MS] [--jitter MS] [--loss PERCENT]
//             [--cut-after MS] [--seed N]
// LISTEN_PORT 0 takes any free port. It prints "Relaying 127.0.0.1:L to 127.0.0.1:T" once it
// listens; SIGUSR1 cuts the link, SIGINT or SIGTERM ends the program.
#include <poll.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/udp_relay.h"

namespace {

volatile std::sig_atomic_t cutAsked = 0;
volatile std::sig_atomic_t endAsked = 0;

void onCut(int) { cutAsked = 1; }
void onEnd(int) { endAsked = 1; }

// A whole decimal number within low..high, else false.
bool readNumber(const char* text, long long low, long long high, long long& value) {
  if (!text || !*text) return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtoll(text, &end, 10);
  return errno == 0 && *end == '\0' && value >= low && value <= high;
}

int usage() {
  std::fprintf(stderr,
               "usage: udp_relay LISTEN_PORT TARGET_PORT [--delay MS] [--jitter MS] "
               "[--loss PERCENT] [--cut-after MS] [--seed N]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  long long listenPort = 0, targetPort = 0;
  if (!readNumber(argv[1], 0, 65535, listenPort) || !readNumber(argv[2], 1, 65535, targetPort))
    return usage();
  RelayProfile profile;
  for (int i = 3; i < argc; i += 2) {
    long long value = 0;
    if (i + 1 >= argc) return usage();
    const std::string option = argv[i];
    const bool seed = option == "--seed";
    if (!readNumber(argv[i + 1], seed ? 0 : -1, seed ? 0x7fffffffffffffffLL : 3600000, value))
      return usage();
    if (option == "--delay" && value >= 0)
      profile.delayMs = static_cast<int>(value);
    else if (option == "--jitter" && value >= 0)
      profile.jitterMs = static_cast<int>(value);
    else if (option == "--loss" && value >= 0 && value <= 100)
      profile.lossPercent = static_cast<int>(value);
    else if (option == "--cut-after")
      profile.cutAfterMs = static_cast<int>(value);
    else if (seed)
      profile.seed = static_cast<std::uint64_t>(value);
    else
      return usage();
  }
  UdpRelay relay;
  std::string error;
  if (!openRelay(relay, static_cast<int>(listenPort), static_cast<int>(targetPort), profile,
                 error)) {
    std::fprintf(stderr, "udp_relay: %s\n", error.c_str());
    return 1;
  }
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  std::printf("Relaying 127.0.0.1:%d to 127.0.0.1:%d\n", relay.listenPort, relay.targetPort);
  std::signal(SIGUSR1, onCut);
  std::signal(SIGINT, onEnd);
  std::signal(SIGTERM, onEnd);
  while (!endAsked) {
    if (cutAsked && !relay.cut) {
      cutRelay(relay);
      std::printf("Cut\n");
    }
    int wait = pumpRelay(relay, relayClockMs());
    // Wake for the next datagram out, the next one in, or a time-set cut; never sleep long, so
    // a signal is seen soon.
    if (wait < 0 || wait > 50) wait = 50;
    pollfd fds[2] = {{relay.listenSocket, POLLIN, 0}, {relay.targetSocket, POLLIN, 0}};
    poll(fds, 2, wait);
  }
  closeRelay(relay);
  return 0;
}
