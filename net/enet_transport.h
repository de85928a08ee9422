// The network game's Transport over ENet (UDP): the host listens for one opponent, the joiner
// connects to it. The rules never see ENet; this module is the only one that includes it.
//
// Channel CHANNEL_RELIABLE is ENet's reliable ordered channel; CHANNEL_UNRELIABLE is its
// unreliable sequenced one (a message that comes after a newer one is dropped). Messages are
// flushed as they are sent. A poll never blocks: the game calls it from a timer of about 10 ms.
// A join that nobody answers ends with TRANSPORT_NO_ANSWER after TRANSPORT_CONNECT_MS; a link
// from which nothing came for TRANSPORT_SILENCE_MS ends with TRANSPORT_LOST (ENet's pings keep
// a quiet link talking). Closing sends the reason and waits at most ENET_CLOSE_LINGER_MS for
// the other side to take it.
#pragma once

#include <cstdint>
#include <string>

#include "game/transport.h"

constexpr int ENET_CLOSE_LINGER_MS = 300;

// Listens on `port` (0: any free port) of `bindAddress` (a dotted IPv4 address; null: every
// address of this machine) and reports the port it took in `boundPort`. A joiner whose connect
// value differs from `connectValue` is refused at once with TRANSPORT_MISMATCH, a second one
// with TRANSPORT_BUSY. False, with `error` saying why, when the port cannot be had.
bool openEnetHost(Transport& out, const char* bindAddress, int port, std::uint32_t connectValue,
                  int& boundPort, std::string& error);

// Starts joining `hostAndPort` ("192.168.1.20:4000", "localhost:4000"; see parseHostPort) with
// `connectValue`; the outcome comes by polling. False, with `error` saying why, when the text
// is no address or its host name does not resolve (a name lookup may take a moment).
bool openEnetJoin(Transport& out, const char* hostAndPort, std::uint32_t connectValue,
                  std::string& error);
