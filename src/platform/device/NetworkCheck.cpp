/*
 * Answers whether the machine has an address that could lead off it, judged from the interface
 * list alone, so no traffic is sent. The walk fetches the list, puts entries through the
 * per-interface test until one passes, then frees the list.
 */
#include "platform/device/NetworkCheck.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cstdint>
#include <cstring>

namespace engine {

namespace {

bool isLinkLocalV4(const sockaddr_in& address) {
    std::uint32_t host = 0;
    std::memcpy(&host, &address.sin_addr, sizeof host);
    host = ntohl(host);
    return (host & 0xFFFF0000u) == 0xA9FE0000u; // 169.254.0.0/16
}

bool isLinkLocalV6(const sockaddr_in6& address) {
    const auto* bytes = address.sin6_addr.s6_addr;
    // Ten bits count: all of the first byte and the top two of the second, so fe80 through febf
    // match.
    return bytes[0] == 0xFE && (bytes[1] & 0xC0) == 0x80; // fe80::/10
}

} // namespace

bool isReachableInterface(unsigned int flags, const sockaddr* address) {
    if ((flags & IFF_UP) == 0 || (flags & IFF_LOOPBACK) != 0 || address == nullptr) {
        return false;
    }
    // Copy out instead of casting: ifaddrs gives a sockaddr* of the family's real size.
    if (address->sa_family == AF_INET) {
        sockaddr_in v4{};
        std::memcpy(&v4, address, sizeof v4);
        return !isLinkLocalV4(v4);
    }
    if (address->sa_family == AF_INET6) {
        sockaddr_in6 v6{};
        std::memcpy(&v6, address, sizeof v6);
        return !isLinkLocalV6(v6) && !IN6_IS_ADDR_LOOPBACK(&v6.sin6_addr);
    }
    return false;
}

bool anyReachableInterface() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        return false;
    }
    bool found = false;
    // Stops at the first match but still falls through to freeifaddrs, which must release the
    // whole list.
    for (const ifaddrs* entry = list; entry != nullptr && !found; entry = entry->ifa_next) {
        found = isReachableInterface(entry->ifa_flags, entry->ifa_addr);
    }
    freeifaddrs(list);
    return found;
}

} // namespace engine
