#pragma once
// The machine's usable IPv4 interface addresses (up, not loopback, broadcast-capable), read
// with getifaddrs, behind a seam that tests replace.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kiv::net {

struct LocalInterfaceEntry {
    bool isUp = false;
    bool isRunning = false;
    bool canBroadcast = false;
    bool isLoopBack = false;
    bool isPointToPoint = false;
    bool canMulticast = false;
    std::wstring name;
    std::string hardwareAddress;
    uint32_t ipv4 = 0;  // the first dotted part in the most significant byte
    std::string address;
    std::string netmask;
    std::string broadcast;
    uint32_t netmaskValue = 0;
};

using InterfaceLister = std::function<std::vector<LocalInterfaceEntry>()>;

// The usable addresses in enumeration order, from the seam when one is set.
std::vector<LocalInterfaceEntry> listLocalInterfaces();
// Replaces the system's list (an empty function restores it).
void setInterfaceLister(InterfaceLister lister);
// The dotted text of an IPv4 value, and back (false for text that is none).
std::string ipv4Text(uint32_t value);
bool parseIpv4(const std::string& text, uint32_t& value);

}  // namespace kiv::net
