#pragma once

#include <sys/socket.h>

namespace engine {

// True when an interface entry (flags as in ifaddrs::ifa_flags, address may be
// null) can reach beyond this machine: up, not loopback, with an IPv4 or IPv6
// address that is not link-local. Link-local is left out because every up
// interface gets an fe80:: address even with no network behind it.
bool isReachableInterface(unsigned int flags, const sockaddr* address);

// Walks the machine's interfaces; false when none qualifies or the list cannot be read.
bool anyReachableInterface();

} // namespace engine
