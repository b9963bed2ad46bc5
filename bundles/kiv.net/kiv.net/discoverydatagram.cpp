#include "kiv.net/discoverydatagram.h"

namespace kiv::net {

void DiscoveryDatagram::encode(ByteArray& out) const {
    out.clear();
    out.write(static_cast<unsigned long long>(senderId));
    out.write(nodeType);
    out.write(kind);
    out.write(ipv4);
    out.write(record);
    out.setPosition(0);
}

bool DiscoveryDatagram::decode(const ByteArray& in) {
    in.setPosition(0);
    unsigned long long id = 0;
    if (in.read(&id) == 0 || in.read(&nodeType) == 0 || in.read(&kind) == 0 ||
        in.read(&ipv4) == 0) {
        return false;
    }
    senderId = id;
    unsigned length = 0;
    if (in.read(&length) == 0 || length > in.remaining()) return false;
    record.clear();
    if (length == 0) return true;
    record.resize(length);
    return in.readBytes(record.getBuffer(), length) == length && record.setPosition(0);
}

}  // namespace kiv::net
