// The ENet side of the Transport: one ENet host per link, with at most one accepted peer. The
// time-outs are checked here on every poll, so they hold to the millisecond the poll allows;
// ENet's own peer time-outs are set alike and stand behind them.
#include "net/enet_transport.h"

#include <enet/enet.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "net/host_port.h"

namespace {

// A host takes a few peers so that a second joiner can be told it is refused, not ignored.
constexpr size_t HOST_PEERS = 4;
// The most a peer may hold waiting to be read: a few full messages.
constexpr size_t MAX_WAITING_BYTES = 64 * 1024;

struct EnetLink {
  ENetHost* host = nullptr;
  ENetPeer* peer = nullptr;  // the opponent (host) or the connection (joiner); null when none
  bool hosting = false;
  bool connected = false;
  std::uint32_t connectValue = 0;
  enet_uint32 joinStartMs = 0;
  // When something last came from the peer: ENet's own mark, which it sets only after the
  // link is up, taken over from the moment of connecting.
  enet_uint32 heardMs = 0;
};

EnetLink& linkOf(void* context) { return *static_cast<EnetLink*>(context); }

bool startEnet(std::string& error) {
  static bool started = false;
  if (started) return true;
  if (enet_initialize() != 0) {
    error = "The network could not be started";
    return false;
  }
  std::atexit(enet_deinitialize);
  started = true;
  return true;
}

ENetHost* createHost(const ENetAddress* address) {
  ENetHost* host = enet_host_create(address, address ? HOST_PEERS : 1, CHANNEL_COUNT, 0, 0);
  if (!host) return nullptr;
  // Refused before any buffer is sized for it: a packet longer than any message of ours.
  host->maximumPacketSize = TRANSPORT_MAX_MESSAGE;
  host->maximumWaitingData = MAX_WAITING_BYTES;
  return host;
}

// Milliseconds from `then` to `now` on ENet's clock, right across its wrap.
enet_uint32 msSince(enet_uint32 now, enet_uint32 then) { return now - then; }

void setTimeouts(ENetPeer* peer, enet_uint32 ms) { enet_peer_timeout(peer, 0, ms, ms); }

// The link came up with `peer`: the silence counts from now.
void linkUp(EnetLink& link, ENetPeer* peer, TransportEvent& event) {
  link.peer = peer;
  link.connected = true;
  link.heardMs = enet_time_get();
  setTimeouts(peer, TRANSPORT_SILENCE_MS);
  event.kind = TRANSPORT_CONNECTED;
}

bool enetSend(void* context, TransportChannel channel, const unsigned char* data, int size) {
  EnetLink& link = linkOf(context);
  if (!link.connected || !link.peer || size < 1 || size > TRANSPORT_MAX_MESSAGE) return false;
  if (channel != CHANNEL_RELIABLE && channel != CHANNEL_UNRELIABLE) return false;
  const enet_uint32 flags = channel == CHANNEL_RELIABLE ? ENET_PACKET_FLAG_RELIABLE : 0;
  ENetPacket* packet = enet_packet_create(data, static_cast<size_t>(size), flags);
  if (!packet) return false;
  if (enet_peer_send(link.peer, static_cast<enet_uint8>(channel), packet) != 0) {
    enet_packet_destroy(packet);
    return false;
  }
  enet_host_flush(link.host);
  return true;
}

bool disconnected(EnetLink& link, TransportEvent& event, TransportReason reason) {
  link.peer = nullptr;
  link.connected = false;
  event.kind = TRANSPORT_DISCONNECTED;
  event.reason = reason;
  return true;
}

// The time-outs, checked once ENet has no more news: what waited in the socket while the game
// was busy counts as heard.
bool timedOut(EnetLink& link, TransportEvent& event) {
  if (!link.peer) return false;
  const enet_uint32 now = enet_time_get();
  if (!link.connected && !link.hosting &&
      msSince(now, link.joinStartMs) >= static_cast<enet_uint32>(TRANSPORT_CONNECT_MS)) {
    enet_peer_reset(link.peer);
    return disconnected(link, event, TRANSPORT_NO_ANSWER);
  }
  const enet_uint32 received = link.peer->lastReceiveTime;
  if (received != 0 && msSince(received, link.heardMs) < 0x80000000u) link.heardMs = received;
  if (link.connected &&
      msSince(now, link.heardMs) >= static_cast<enet_uint32>(TRANSPORT_SILENCE_MS)) {
    enet_peer_reset(link.peer);
    return disconnected(link, event, TRANSPORT_LOST);
  }
  return false;
}

// A joiner arrived at the host: accepted as the opponent, or refused with a reason.
bool joinerArrived(EnetLink& link, const ENetEvent& e, TransportEvent& event) {
  if (link.peer) {
    enet_peer_disconnect(e.peer, TRANSPORT_BUSY);
    return false;
  }
  if (e.data != link.connectValue) {
    enet_peer_disconnect(e.peer, TRANSPORT_MISMATCH);
    return false;
  }
  linkUp(link, e.peer, event);
  return true;
}

bool enetPoll(void* context, TransportEvent& event) {
  EnetLink& link = linkOf(context);
  event.kind = TRANSPORT_NOTHING;
  event.size = 0;
  ENetEvent e;
  while (enet_host_service(link.host, &e, 0) > 0) {
    switch (e.type) {
      case ENET_EVENT_TYPE_CONNECT:
        if (link.hosting) {
          if (joinerArrived(link, e, event)) return true;
          break;
        }
        if (e.peer != link.peer) break;
        linkUp(link, e.peer, event);
        return true;
      case ENET_EVENT_TYPE_RECEIVE: {
        const bool ours = e.peer == link.peer && link.connected && e.channelID < CHANNEL_COUNT &&
                          e.packet->dataLength >= 1 &&
                          e.packet->dataLength <= static_cast<size_t>(TRANSPORT_MAX_MESSAGE);
        if (ours) {
          event.kind = TRANSPORT_RECEIVED;
          event.channel = static_cast<TransportChannel>(e.channelID);
          event.size = static_cast<int>(e.packet->dataLength);
          std::memcpy(event.data, e.packet->data, e.packet->dataLength);
        }
        enet_packet_destroy(e.packet);
        if (ours) return true;
        break;
      }
      case ENET_EVENT_TYPE_DISCONNECT: {
        if (e.peer != link.peer) break;  // a refused joiner leaving
        // 0 is no side's code: ENet's own time-out, before or after the link came up.
        TransportReason reason = link.connected ? TRANSPORT_LOST : TRANSPORT_NO_ANSWER;
        if (e.data >= TRANSPORT_CLOSED && e.data < TRANSPORT_REASON_END)
          reason = static_cast<TransportReason>(e.data);
        else if (e.data != 0)
          reason = TRANSPORT_CLOSED;  // a code of a later version: the link ended all the same
        return disconnected(link, event, reason);
      }
      case ENET_EVENT_TYPE_NONE:
        break;
    }
  }
  return timedOut(link, event);
}

int enetRoundTrip(void* context) {
  EnetLink& link = linkOf(context);
  return link.connected && link.peer ? static_cast<int>(link.peer->roundTripTime) : 0;
}

void enetPeerAddress(void* context, char* out, int outSize) {
  EnetLink& link = linkOf(context);
  if (outSize < 1) return;
  out[0] = '\0';
  if (!link.connected || !link.peer) return;
  char ip[64] = {};
  if (enet_address_get_host_ip(&link.peer->address, ip, sizeof ip) != 0) return;
  std::snprintf(out, static_cast<size_t>(outSize), "%s:%u", ip,
                static_cast<unsigned>(link.peer->address.port));
}

void enetClose(void* context, TransportReason reason) {
  EnetLink* link = static_cast<EnetLink*>(context);
  if (link->peer && link->connected) {
    enet_peer_disconnect(link->peer, reason);
    // Serve the link until the other side has taken the disconnect, or the linger is over.
    const enet_uint32 start = enet_time_get();
    ENetEvent e;
    bool done = false;
    while (!done &&
           msSince(enet_time_get(), start) < static_cast<enet_uint32>(ENET_CLOSE_LINGER_MS)) {
      if (enet_host_service(link->host, &e, 10) <= 0) continue;
      if (e.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(e.packet);
      if (e.type == ENET_EVENT_TYPE_DISCONNECT && e.peer == link->peer) done = true;
    }
    if (!done) enet_peer_reset(link->peer);
  }
  enet_host_destroy(link->host);
  delete link;
}

Transport transportOf(EnetLink* link) {
  Transport t;
  t.context = link;
  t.send = enetSend;
  t.poll = enetPoll;
  t.roundTripMs = enetRoundTrip;
  t.peerAddress = enetPeerAddress;
  t.close = enetClose;
  return t;
}

}  // namespace

bool openEnetHost(Transport& out, const char* bindAddress, int port, std::uint32_t connectValue,
                  int& boundPort, std::string& error) {
  out = Transport{};
  boundPort = 0;
  if (!startEnet(error)) return false;
  if (port < 0 || port > PORT_MAX) {
    error = "The port must be a number from 0 to 65535";
    return false;
  }
  ENetAddress address;
  address.host = ENET_HOST_ANY;
  address.port = static_cast<enet_uint16>(port);
  if (bindAddress && enet_address_set_host_ip(&address, bindAddress) != 0) {
    error = "Not an address of this machine";
    return false;
  }
  ENetHost* host = createHost(&address);
  if (!host) {
    error = "The port is taken or cannot be opened";
    return false;
  }
  ENetAddress bound;
  if (enet_socket_get_address(host->socket, &bound) != 0) {
    enet_host_destroy(host);
    error = "The port is taken or cannot be opened";
    return false;
  }
  EnetLink* link = new EnetLink;
  link->host = host;
  link->hosting = true;
  link->connectValue = connectValue;
  boundPort = bound.port;
  out = transportOf(link);
  return true;
}

bool openEnetJoin(Transport& out, const char* hostAndPort, std::uint32_t connectValue,
                  std::string& error) {
  out = Transport{};
  if (!startEnet(error)) return false;
  HostPort target;
  if (!parseHostPort(hostAndPort, target)) {
    error = "Type the host as name:port, for example 192.168.1.20:4000";
    return false;
  }
  ENetAddress address;
  if (enet_address_set_host(&address, target.host) != 0) {
    error = "That host name is not known";
    return false;
  }
  address.port = static_cast<enet_uint16>(target.port);
  ENetHost* host = createHost(nullptr);
  if (!host) {
    error = "The network could not be started";
    return false;
  }
  ENetPeer* peer = enet_host_connect(host, &address, CHANNEL_COUNT, connectValue);
  if (!peer) {
    enet_host_destroy(host);
    error = "The network could not be started";
    return false;
  }
  setTimeouts(peer, TRANSPORT_CONNECT_MS);
  enet_host_flush(host);
  EnetLink* link = new EnetLink;
  link->host = host;
  link->peer = peer;
  link->connectValue = connectValue;
  link->joinStartMs = enet_time_get();
  out = transportOf(link);
  return true;
}
