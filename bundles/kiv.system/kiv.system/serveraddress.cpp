#include "kiv.system/serveraddress.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>

namespace kiv::system {

namespace {

bool isPort(const std::string& text) {
    if (text.empty() || text.size() > 5) return false;
    if (!std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); })) {
        return false;
    }
    const long port = std::stol(text);
    return port >= 1 && port <= 65535;
}

bool isHostName(const std::string& host) {
    if (host.empty() || host.size() > 253) return false;
    size_t start = 0;
    while (start <= host.size()) {
        const size_t dot = std::min(host.find('.', start), host.size());
        const std::string label = host.substr(start, dot - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') {
            return false;
        }
        for (unsigned char c : label) {
            if (!std::isalnum(c) && c != '-') return false;
        }
        start = dot + 1;
    }
    // Digits and dots only that are no IPv4 address ("300.1.1.1") are no host name either.
    return !std::all_of(host.begin(), host.end(),
                        [](unsigned char c) { return std::isdigit(c) || c == '.'; });
}

ServerAddressKind classifyHost(const std::string& host, bool bracketed) {
    in6_addr v6{};
    if (inet_pton(AF_INET6, host.c_str(), &v6) == 1) {
        return IN6_IS_ADDR_LOOPBACK(&v6) ? ServerAddressKind::Loopback : ServerAddressKind::Remote;
    }
    if (bracketed) return ServerAddressKind::Malformed;
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) {
        return (ntohl(v4.s_addr) >> 24) == 127 ? ServerAddressKind::Loopback
                                               : ServerAddressKind::Remote;
    }
    if (!isHostName(host)) return ServerAddressKind::Malformed;
    std::string lower(host);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == "localhost" ? ServerAddressKind::Loopback : ServerAddressKind::Remote;
}

}  // namespace

ServerAddressKind classifyServerAddress(const std::string& address) {
    if (address.empty()) return ServerAddressKind::Malformed;
    if (address.front() == '[') {
        const size_t close = address.find(']');
        if (close == std::string::npos) return ServerAddressKind::Malformed;
        const std::string rest = address.substr(close + 1);
        if (!rest.empty() && (rest.front() != ':' || !isPort(rest.substr(1)))) {
            return ServerAddressKind::Malformed;
        }
        return classifyHost(address.substr(1, close - 1), true);
    }
    const size_t colons = std::count(address.begin(), address.end(), ':');
    if (colons >= 2) return classifyHost(address, true);
    if (colons == 1) {
        const size_t colon = address.find(':');
        if (!isPort(address.substr(colon + 1))) return ServerAddressKind::Malformed;
        return classifyHost(address.substr(0, colon), false);
    }
    return classifyHost(address, false);
}

}  // namespace kiv::system
