#pragma once
// The node discovery datagram: sender id, node type, kind (1 announcement, 2 answer), the
// sending interface's IPv4 value and the discovery record in the record binary form, all
// little-endian.

#include <cstdint>
#include <string>

#include "kiv/base/bytearray.h"

namespace kiv::net {

struct DiscoveryDatagram {
    static constexpr int32_t kAnnouncement = 1;
    static constexpr int32_t kAnswer = 2;

    uint64_t senderId = 0;
    int32_t nodeType = 0;
    int32_t kind = 0;
    uint32_t ipv4 = 0;
    ByteArray record;  // the record's bytes

    // Clears `out`, writes the fields and leaves the position at 0.
    void encode(ByteArray& out) const;
    // False when the bytes do not hold every field.
    bool decode(const ByteArray& in);
};

}  // namespace kiv::net
