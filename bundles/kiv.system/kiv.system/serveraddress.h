#pragma once
// The server addresses the local context manager accepts: a host (name, IPv4 or IPv6, the
// latter in brackets when a port follows) with an optional port.

#include <string>

namespace kiv::system {

enum class ServerAddressKind {
    Loopback,  // this machine: served here
    Remote,    // well formed, but not this machine: no remote protocol, so unreachable
    Malformed,
};

ServerAddressKind classifyServerAddress(const std::string& address);

}  // namespace kiv::system
