#include "kiv.net/discoverynode.h"

#include <boost/uuid/random_generator.hpp>
#include <cstring>

#include "kiv.net/discoverydatagram.h"
#include "kiv.net/netlog.h"
#include "kiv/base/bytearray.h"
#include "kiv/base/codepage.h"
#include "kiv/data/record.h"

namespace kiv::net {

namespace {

uint64_t randomId() {
    uint64_t id = 0;
    while (id == 0) {
        const boost::uuids::uuid value = boost::uuids::random_generator()();
        std::memcpy(&id, value.data, sizeof(id));
    }
    return id;
}

std::wstring wide(const std::string& text) {
    std::wstring out;
    ansiToUnicode(text, out);
    return out;
}

// What a receiver does, by command code and kind.
struct Decision {
    bool answer = false;
    bool connect = false;
};

Decision decide(uint32_t code, bool announcement, int own, int sender) {
    Decision d;
    switch (code) {
        case 1:
            if (announcement)
                d.answer = own == 1;
            else
                d.connect = sender == 1;
            break;
        case 2:
            if (announcement)
                d.answer = d.connect = own == 2;
            else
                d.connect = sender == 2;
            break;
        case 3:
            if (announcement) {
                d.answer = true;
                d.connect = own == 2;
            } else {
                d.connect = sender == 1 && own == 2;
            }
            break;
        case 4:
            d.connect = announcement && own == 2;
            break;
        default:
            break;
    }
    return d;
}

}  // namespace

DiscoveryNode::DiscoveryNode(Peers& peers, const std::vector<LocalInterfaceEntry>& interfaces)
    : peers_(peers), senderId_(randomId()) {
    for (const LocalInterfaceEntry& entry : interfaces) interfaces_[entry.ipv4] = entry;
}

void DiscoveryNode::send(const LocalInterfaceEntry& entry, int32_t kind, uint32_t code) {
    data::Record record;
    record.setValueByName("address", entry.address);
    record.setValueByName("address_v4", entry.ipv4);
    record.setValueByName("broadAddress", entry.broadcast);
    if (kind == DiscoveryDatagram::kAnswer) record.setValueByName("humanReadableName", entry.name);
    record.setValueByName("commandCode", code);
    DiscoveryDatagram datagram;
    datagram.senderId = senderId_;
    datagram.nodeType = nodeType_;
    datagram.kind = kind;
    datagram.ipv4 = entry.ipv4;
    record.write(datagram.record);
    ByteArray bytes;
    datagram.encode(bytes);
    peers_.send(entry.ipv4, bytes);
}

void DiscoveryNode::broadcast(int code) {
    netLog(L"开始网络广播");
    for (const auto& [key, entry] : interfaces_) {
        netLog(L"发送网络广播" + wide(entry.address) + L" " + wide(entry.broadcast));
        send(entry, DiscoveryDatagram::kAnnouncement, static_cast<uint32_t>(code));
    }
}

bool DiscoveryNode::inLocalSubnet(uint32_t address) const {
    for (const auto& [key, entry] : interfaces_) {
        if ((address & entry.netmaskValue) == (entry.ipv4 & entry.netmaskValue)) return true;
    }
    for (const LocalInterfaceEntry& subnet : allowed_) {
        if ((address & subnet.netmaskValue) == (subnet.ipv4 & subnet.netmaskValue)) return true;
    }
    return false;
}

void DiscoveryNode::receive(const ByteArray& bytes, uint32_t source) {
    netLog(L"接收到网络广播！");
    DiscoveryDatagram datagram;
    if (!datagram.decode(bytes)) return;
    if (datagram.senderId == senderId_) return;  // our own
    if (!inLocalSubnet(source)) return;
    data::Record record;
    datagram.record.setPosition(0);
    if (!record.read(datagram.record)) return;
    uint32_t code = 0;
    if (!record.getValueByName("commandCode", code)) return;
    netLog(L"接收外部计算机网络广播" + wide(ipv4Text(source)));
    const bool announcement = datagram.kind == DiscoveryDatagram::kAnnouncement;
    const Decision decision = decide(code, announcement, nodeType_, datagram.nodeType);
    std::lock_guard<std::mutex> hold(mutex_);
    if (decision.answer) answer(source, code);
    if (decision.connect) connectTo(source);
}

void DiscoveryNode::answer(uint32_t source, uint32_t code) {
    for (const auto& [key, entry] : interfaces_) {
        if ((source & entry.netmaskValue) == (entry.ipv4 & entry.netmaskValue)) {
            send(entry, DiscoveryDatagram::kAnswer, code);
        }
    }
}

void DiscoveryNode::connectTo(uint32_t source) {
    if (known_.count(source) != 0) {
        peers_.reconnect(source);
        return;
    }
    if (known_.size() >= kMaxPeers) return;
    known_.insert(source);
    peers_.connectNew(ipv4Text(source), source);
}

}  // namespace kiv::net
