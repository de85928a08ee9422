// This machine's IPv4 addresses from the system's interface list.
#include "net/local_addresses.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

// Walks the interface list once, writing each accepted address into the next free row, so rows 0
// to count - 1 are filled.
int localAddresses(char (*out)[LOCAL_ADDRESS_TEXT], int max) {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return 0;
  int count = 0;
  for (ifaddrs* a = list; a && count < max; a = a->ifa_next) {
    if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET) continue;
    if (!(a->ifa_flags & IFF_UP) || (a->ifa_flags & IFF_LOOPBACK)) continue;
    const sockaddr_in* in = reinterpret_cast<const sockaddr_in*>(a->ifa_addr);
    // A failed conversion leaves count alone, so the next address reuses the row.
    if (inet_ntop(AF_INET, &in->sin_addr, out[count], LOCAL_ADDRESS_TEXT)) ++count;
  }
  freeifaddrs(list);
  return count;
}
