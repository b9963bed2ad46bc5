#include "kiv.net/platform/localinterfaces.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <mutex>

namespace kiv::net {

namespace {

std::mutex listerMutex;
InterfaceLister& lister() {
    static auto* held = new InterfaceLister();
    return *held;
}

uint32_t valueOf(const sockaddr* address) {
    if (address == nullptr || address->sa_family != AF_INET) return 0;
    return ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr);
}

std::vector<LocalInterfaceEntry> systemInterfaces() {
    std::vector<LocalInterfaceEntry> out;
    ifaddrs* all = nullptr;
    if (getifaddrs(&all) != 0) return out;
    for (ifaddrs* it = all; it != nullptr; it = it->ifa_next) {
        if (it->ifa_addr == nullptr || it->ifa_addr->sa_family != AF_INET) continue;
        const unsigned flags = it->ifa_flags;
        if ((flags & IFF_UP) == 0 || (flags & IFF_LOOPBACK) != 0 || (flags & IFF_BROADCAST) == 0) {
            continue;
        }
        LocalInterfaceEntry entry;
        entry.isUp = true;
        entry.isRunning = (flags & IFF_RUNNING) != 0;
        entry.canBroadcast = true;
        entry.isPointToPoint = (flags & IFF_POINTOPOINT) != 0;
        entry.canMulticast = (flags & IFF_MULTICAST) != 0;
        const std::string name = it->ifa_name != nullptr ? it->ifa_name : "";
        entry.name.assign(name.begin(), name.end());
        entry.ipv4 = valueOf(it->ifa_addr);
        entry.address = ipv4Text(entry.ipv4);
        entry.netmaskValue = valueOf(it->ifa_netmask);
        entry.netmask = ipv4Text(entry.netmaskValue);
        entry.broadcast = ipv4Text(valueOf(it->ifa_broadaddr));
        out.push_back(entry);
    }
    freeifaddrs(all);
    return out;
}

}  // namespace

std::vector<LocalInterfaceEntry> listLocalInterfaces() {
    InterfaceLister current;
    {
        std::lock_guard<std::mutex> hold(listerMutex);
        current = lister();
    }
    return current ? current() : systemInterfaces();
}

void setInterfaceLister(InterfaceLister replacement) {
    std::lock_guard<std::mutex> hold(listerMutex);
    lister() = std::move(replacement);
}

std::string ipv4Text(uint32_t value) {
    return std::to_string(value >> 24) + "." + std::to_string((value >> 16) & 0xFF) + "." +
           std::to_string((value >> 8) & 0xFF) + "." + std::to_string(value & 0xFF);
}

bool parseIpv4(const std::string& text, uint32_t& value) {
    in_addr parsed{};
    if (inet_pton(AF_INET, text.c_str(), &parsed) != 1) return false;
    value = ntohl(parsed.s_addr);
    return true;
}

}  // namespace kiv::net
