// The "host:port" a player types to join, read defensively: bounded lengths, a host name of
// letters, digits, dots and dashes only, and a port of digits within 1 to 65535.
#pragma once

constexpr int HOST_NAME_MAX_LENGTH = 253;  // the longest DNS name
constexpr int HOST_PORT_MAX_LENGTH = HOST_NAME_MAX_LENGTH + 1 + 5;
constexpr int PORT_MAX = 65535;

struct HostPort {
  char host[HOST_NAME_MAX_LENGTH + 1] = {};
  int port = 0;
};

// Reads `text` (at most HOST_PORT_MAX_LENGTH characters, else refused) into `out`; false for
// anything that is not a host name, one colon and a port in range.
bool parseHostPort(const char* text, HostPort& out);
