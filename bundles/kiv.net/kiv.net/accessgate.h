#pragma once
// The access token a server asks of its clients' first frame: compared in constant time; a
// one-time token admits one connection and is spent. The token is never logged.

#include <mutex>
#include <string>

namespace kiv::net {

class AccessGate {
public:
    AccessGate(std::string token, bool oneTime) : token_(std::move(token)), oneTime_(oneTime) {}

    // True when the offered bytes equal the token (and a one-time token is not spent yet).
    bool admit(const unsigned char* offered, size_t length);

    // Equality in time that depends only on the lengths.
    static bool sameBytes(const std::string& expected, const unsigned char* offered, size_t length);

private:
    std::mutex mutex_;
    const std::string token_;
    const bool oneTime_;
    bool spent_ = false;
};

}  // namespace kiv::net
