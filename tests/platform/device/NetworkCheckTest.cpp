/*
 * Checks isReachableInterface against a table of interface flags and addresses, with makeAddress
 * turning the text form into a socket address. An entry must pass on both counts: the flags must
 * show it up and not loopback, and the address must be routable.
 */
#include "platform/device/NetworkCheck.h"

#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>

#include <gtest/gtest.h>

#include <cstring>

namespace engine {
namespace {

// Fills the structure for the family and copies its bytes into zeroed storage that is large enough
// for either one. Any other family sets only the family field and ignores the text. The parse
// check uses EXPECT because ASSERT can't be used in a function that returns a value.
sockaddr_storage makeAddress(int family, const char* text) {
    sockaddr_storage storage{};
    if (family == AF_INET) {
        sockaddr_in v4{};
        v4.sin_family = AF_INET;
        EXPECT_EQ(inet_pton(AF_INET, text, &v4.sin_addr), 1) << text;
        std::memcpy(&storage, &v4, sizeof v4);
    } else if (family == AF_INET6) {
        sockaddr_in6 v6{};
        v6.sin6_family = AF_INET6;
        EXPECT_EQ(inet_pton(AF_INET6, text, &v6.sin6_addr), 1) << text;
        std::memcpy(&storage, &v6, sizeof v6);
    } else {
        storage.ss_family = static_cast<sa_family_t>(family);
    }
    return storage;
}

struct InterfaceCase {
    const char* name;
    unsigned int flags;
    int family;
    const char* address;
    bool reachable;
};

TEST(NetworkCheckTest, KeepsOnlyUpNonLoopbackRoutableAddresses) {
    constexpr unsigned int kUp = IFF_UP | IFF_RUNNING;
    const InterfaceCase cases[] = {
        {"up ipv4", kUp, AF_INET, "192.168.1.20", true},
        {"up ipv6 global", kUp, AF_INET6, "2001:db8::5", true},
        {"down", IFF_RUNNING, AF_INET, "192.168.1.20", false},
        {"loopback flag", kUp | IFF_LOOPBACK, AF_INET, "127.0.0.1", false},
        {"ipv4 link-local", kUp, AF_INET, "169.254.3.4", false},
        {"ipv6 link-local", kUp, AF_INET6, "fe80::1", false},
        {"ipv6 loopback on odd interface", kUp, AF_INET6, "::1", false},
        {"next to link-local range", kUp, AF_INET, "169.253.255.255", true},
        {"link-layer entry", kUp, AF_PACKET, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const sockaddr_storage storage = makeAddress(c.family, c.address);
        EXPECT_EQ(isReachableInterface(c.flags, reinterpret_cast<const sockaddr*>(&storage)),
                  c.reachable);
    }
}

// The system's interface list may hold entries with no address, so a null pointer is ordinary
// input here.
TEST(NetworkCheckTest, EntryWithoutAddressIsNotReachable) {
    EXPECT_FALSE(isReachableInterface(IFF_UP | IFF_RUNNING, nullptr));
}

} // namespace
} // namespace engine
