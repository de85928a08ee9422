// The join address's reader: one pass over at most HOST_PORT_MAX_LENGTH characters.
#include "net/host_port.h"

#include <cstring>

namespace {

bool isHostChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '-';
}

}  // namespace

bool parseHostPort(const char* text, HostPort& out) {
  out = HostPort{};
  if (!text) return false;
  // Never reads past the bound, even when the text has no end within it.
  const size_t length = strnlen(text, HOST_PORT_MAX_LENGTH + 1);
  if (length > static_cast<size_t>(HOST_PORT_MAX_LENGTH)) return false;
  const char* colon = static_cast<const char*>(std::memchr(text, ':', length));
  if (!colon) return false;
  const size_t hostLength = static_cast<size_t>(colon - text);
  if (hostLength == 0 || hostLength > static_cast<size_t>(HOST_NAME_MAX_LENGTH)) return false;
  for (size_t i = 0; i < hostLength; ++i)
    if (!isHostChar(text[i])) return false;
  const char* digits = colon + 1;
  const size_t digitCount = length - hostLength - 1;
  if (digitCount == 0 || digitCount > 5) return false;
  int port = 0;
  for (size_t i = 0; i < digitCount; ++i) {
    if (digits[i] < '0' || digits[i] > '9') return false;  // a second colon, a sign, a space
    port = port * 10 + (digits[i] - '0');
  }
  if (port < 1 || port > PORT_MAX) return false;
  std::memcpy(out.host, text, hostLength);
  out.host[hostLength] = '\0';
  out.port = port;
  return true;
}
