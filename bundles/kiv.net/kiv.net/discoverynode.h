#pragma once
// The discovery rules of a node: announcements on every local interface address, answers, and
// the peers to connect to by command code, kind and the two nodes' types. A datagram counts
// only when its source lies in a local subnet; the peer is its source, whatever the record
// says. The node's sender id is random.

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "kiv.net/platform/localinterfaces.h"

namespace kiv {
class ByteArray;
}

namespace kiv::net {

class DiscoveryNode {
public:
    static constexpr size_t kMaxPeers = 256;

    // What the node does with the outside.
    class Peers {
    public:
        virtual ~Peers() = default;
        // Sends the datagram through the sender of the interface address.
        virtual void send(uint32_t interfaceKey, const ByteArray& datagram) = 0;
        // A peer seen for the first time: make its client and connect it.
        virtual void connectNew(const std::string& address, uint32_t ipv4) = 0;
        // A known peer seen again: connect it again when it is idle.
        virtual void reconnect(uint32_t ipv4) = 0;
    };

    DiscoveryNode(Peers& peers, const std::vector<LocalInterfaceEntry>& interfaces);

    uint64_t senderId() const { return senderId_; }
    void setNodeType(int type) { nodeType_ = type; }
    int nodeType() const { return nodeType_; }
    const std::map<uint32_t, LocalInterfaceEntry>& interfaces() const { return interfaces_; }

    // Subnets from which peers are accepted besides the local ones (ipv4 and netmaskValue).
    void allow(std::vector<LocalInterfaceEntry> subnets) { allowed_ = std::move(subnets); }
    // Announces the node on every interface address.
    void broadcast(int code);
    // Evaluates a received datagram from the source address.
    void receive(const ByteArray& datagram, uint32_t source);

private:
    void send(const LocalInterfaceEntry& entry, int32_t kind, uint32_t code);
    void answer(uint32_t source, uint32_t code);
    void connectTo(uint32_t source);
    bool inLocalSubnet(uint32_t address) const;

    Peers& peers_;
    std::map<uint32_t, LocalInterfaceEntry> interfaces_;
    std::vector<LocalInterfaceEntry> allowed_;
    uint64_t senderId_;
    std::atomic<int> nodeType_{2};
    std::mutex mutex_;
    std::set<uint32_t> known_;
};

}  // namespace kiv::net
