// Node discovery: the command code x kind x node type rules, own datagrams, forged addresses,
// sources outside the local subnets, repeated announcements, the datagram form, and two nodes
// that find each other over loopback.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "kiv.net/broadcastreceiver.h"
#include "kiv.net/broadcastsender.h"
#include "kiv.net/discoverydatagram.h"
#include "kiv.net/discoverynode.h"
#include "kiv/base/bytearray.h"
#include "kiv/data/record.h"

namespace {

using kiv::net::DiscoveryDatagram;
using kiv::net::DiscoveryNode;
using kiv::net::LocalInterfaceEntry;

// IPv4 addresses are numbers here with the first octet in the top byte, the form in which receive
// takes a datagram's source.
constexpr uint32_t kLoopback = 0x7F000001;  // 127.0.0.1

LocalInterfaceEntry loopbackEntry() {
    LocalInterfaceEntry entry;
    entry.isUp = entry.isRunning = entry.canBroadcast = true;
    entry.name = L"test0";
    entry.ipv4 = kLoopback;
    entry.address = "127.0.0.1";
    entry.netmask = "255.0.0.0";
    entry.netmaskValue = 0xFF000000;
    entry.broadcast = "127.0.0.1";
    return entry;
}

// Notes what a node sends and whom it connects.
class FakePeers : public DiscoveryNode::Peers {
public:
    void send(uint32_t key, const kiv::ByteArray& datagram) override {
        std::lock_guard<std::mutex> hold(mutex);
        sent.push_back(datagram);
        // This runs with the mutex held, so forward must not call back into the same object on
        // this thread: std::mutex is not recursive and the call would block for ever.
        if (forward) forward(datagram);
    }
    void connectNew(const std::string& address, uint32_t) override {
        std::lock_guard<std::mutex> hold(mutex);
        created.push_back(address);
        changed.notify_all();
    }
    void reconnect(uint32_t) override {
        std::lock_guard<std::mutex> hold(mutex);
        ++reconnects;
    }
    // Only connectNew wakes this wait. The predicate is also checked on entry, so a connection
    // noted before the call counts at once; after twenty seconds without enough of them the answer
    // is false.
    bool waitCreated(size_t n) {
        std::unique_lock<std::mutex> hold(mutex);
        return changed.wait_for(hold, std::chrono::seconds(20),
                                [&] { return created.size() >= n; });
    }

    // The tests read the fields below without this lock. They do so where they drive the node from
    // their own thread, or after both receivers have been stopped.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<kiv::ByteArray> sent;
    std::vector<std::string> created;
    int reconnects = 0;
    // Left empty, it makes send only note the datagram. The loopback test sets it to put the bytes
    // on real sockets.
    std::function<void(const kiv::ByteArray&)> forward;
};

struct Decoded {
    DiscoveryDatagram datagram;
    uint32_t code = 0;
    bool hasName = false;
};

// There are two layers: the datagram's own fields, then a record packed in its record buffer. The
// checks are EXPECTs, so a failed layer marks the test as failed but still returns what was filled
// in.
Decoded decode(const kiv::ByteArray& bytes) {
    Decoded out;
    EXPECT_TRUE(out.datagram.decode(bytes));
    kiv::data::Record record;
    // Reading goes on from the buffer's current position, so it is set to the start first.
    out.datagram.record.setPosition(0);
    EXPECT_TRUE(record.read(out.datagram.record));
    record.getValueByName("commandCode", out.code);
    std::wstring name;
    // Only the presence of the name matters: answers must carry it and announcements must not.
    out.hasName = record.getValueByName("humanReadableName", name);
    return out;
}

// A datagram of another node, as a peer at 127.0.0.2 writes it.
kiv::ByteArray craft(uint32_t code, int kind, int senderType) {
    kiv::data::Record record;
    record.setValueByName("address", std::string("127.0.0.2"));
    record.setValueByName("address_v4", 0x7F000002u);
    record.setValueByName("broadAddress", std::string("127.0.0.1"));
    record.setValueByName("commandCode", code);
    DiscoveryDatagram datagram;
    // A fixed id that stands for another node. Were it the receiving node's own id, the datagram
    // would be dropped as its own before any rule applied.
    datagram.senderId = 0x1234567890ULL;
    datagram.nodeType = senderType;
    datagram.kind = kind;
    datagram.ipv4 = 0x7F000002;
    // The record has to be in the datagram before encode turns the whole into bytes.
    record.write(datagram.record);
    kiv::ByteArray bytes;
    datagram.encode(bytes);
    return bytes;
}

// One received datagram and the reaction to it: its command code and kind, the receiving node's
// type (own), the type the datagram gives for its sender, then whether the node answers and
// whether it connects. Both reactions can occur together.
struct RuleCase {
    uint32_t code;
    int kind;
    int own;
    int sender;
    bool answers;
    bool connects;
};

class DiscoveryRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(DiscoveryRules, AnswerAndConnectAsTheCodeSays) {
    const RuleCase& c = GetParam();
    const kiv::ByteArray datagram = craft(c.code, c.kind, c.sender);

    FakePeers peers;
    DiscoveryNode node(peers, {loopbackEntry()});
    node.setNodeType(c.own);
    // The node reacts within this call, on this thread, so the peers can be checked straight after
    // it without waiting.
    node.receive(datagram, 0x7F000002);
    EXPECT_EQ(peers.sent.size(), c.answers ? 1u : 0u);
    // The EXPECT above does not end the test, so the emptiness check keeps sent[0] from reading
    // past an empty vector.
    if (c.answers && !peers.sent.empty()) {
        const Decoded answer = decode(peers.sent[0]);
        EXPECT_EQ(answer.datagram.kind, DiscoveryDatagram::kAnswer);
        // The answer repeats the code it answers, so the announcing node can apply the same code's
        // rules to it.
        EXPECT_EQ(answer.code, c.code);
        EXPECT_TRUE(answer.hasName) << "an answer names its interface";
    }
    EXPECT_EQ(peers.created,
              c.connects ? std::vector<std::string>{"127.0.0.2"} : std::vector<std::string>{});
}

constexpr int A = DiscoveryDatagram::kAnnouncement;
constexpr int R = DiscoveryDatagram::kAnswer;

// Code 1 makes type 1 nodes answer, and a type 2 node connects when that answer arrives. With code
// 2 a type 2 node answers and connects at once, and the announcer connects on an answer from type
// 2. With code 3 both types answer, but only the type 2 side connects, and on an answer only if
// the sender is of type 1. Code 4 lets a type 2 node connect without answering. Codes 0 and 5 lie
// outside the range and do nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, DiscoveryRules,
    ::testing::Values(RuleCase{1, A, 1, 2, true, false}, RuleCase{1, A, 2, 1, false, false},
                      RuleCase{1, R, 2, 1, false, true}, RuleCase{1, R, 1, 2, false, false},
                      RuleCase{2, A, 2, 1, true, true}, RuleCase{2, A, 1, 2, false, false},
                      RuleCase{2, R, 1, 2, false, true}, RuleCase{2, R, 2, 1, false, false},
                      RuleCase{3, A, 1, 1, true, false}, RuleCase{3, A, 2, 1, true, true},
                      RuleCase{3, R, 2, 1, false, true}, RuleCase{3, R, 2, 2, false, false},
                      RuleCase{3, R, 1, 1, false, false}, RuleCase{4, A, 2, 1, false, true},
                      RuleCase{4, A, 1, 2, false, false}, RuleCase{0, A, 2, 2, false, false},
                      RuleCase{5, A, 2, 2, false, false}));

TEST(DiscoveryNodeTest, AnnouncementCarriesNoNameAndHasARandomSenderId) {
    FakePeers peers;
    DiscoveryNode node(peers, {loopbackEntry()});
    DiscoveryNode other(peers, {loopbackEntry()});
    node.broadcast(2);
    // One interface gives one datagram. This is an ASSERT because the next step indexes the list.
    ASSERT_EQ(peers.sent.size(), 1u);
    const Decoded announcement = decode(peers.sent[0]);
    EXPECT_FALSE(announcement.hasName);
    EXPECT_EQ(announcement.datagram.senderId, node.senderId());
    // Ids must differ even between nodes of one process, since a node knows its own datagrams by
    // them.
    EXPECT_NE(node.senderId(), other.senderId());
    EXPECT_NE(node.senderId(), reinterpret_cast<uintptr_t>(&node));
}

TEST(DiscoveryNodeTest, IgnoresItsOwnDatagrams) {
    FakePeers peers;
    DiscoveryNode node(peers, {loopbackEntry()});
    node.broadcast(2);
    // This is a copy because an answer sent during receive would grow the vector and could leave a
    // reference into it dangling.
    const kiv::ByteArray own = peers.sent[0];
    node.receive(own, kLoopback);
    EXPECT_EQ(peers.sent.size(), 1u) << "no answer to itself";
    EXPECT_TRUE(peers.created.empty());
}

TEST(DiscoveryNodeTest, ConnectsToTheSourceNotTheAddressTheRecordNames) {
    LocalInterfaceEntry forged = loopbackEntry();
    forged.address = "10.9.9.9";
    FakePeers senderPeers;
    DiscoveryNode sender(senderPeers, {forged});
    sender.broadcast(2);
    FakePeers peers;
    DiscoveryNode node(peers, {loopbackEntry()});
    node.receive(senderPeers.sent[0], 0x7F000003);
    EXPECT_EQ(peers.created, std::vector<std::string>{"127.0.0.3"});
}

TEST(DiscoveryNodeTest, DropsDatagramsFromOutsideTheLocalSubnets) {
    FakePeers senderPeers;
    DiscoveryNode sender(senderPeers, {loopbackEntry()});
    sender.broadcast(2);
    FakePeers peers;
    DiscoveryNode node(peers, {loopbackEntry()});
    node.receive(senderPeers.sent[0], 0xC0A84D01);  // 192.168.77.1
    EXPECT_TRUE(peers.sent.empty());
    EXPECT_TRUE(peers.created.empty());
    LocalInterfaceEntry allowed;
    allowed.ipv4 = 0xC0A84D00;
    // The mask covers the last octet: 0xC0A84D01 under it gives 0xC0A84D00, the allowed network.
    allowed.netmaskValue = 0xFFFFFF00;
    node.allow({allowed});
    // The same datagram is accepted now and leads to a new connection, so the earlier refusal must
    // not have recorded its sender as a known peer.
    node.receive(senderPeers.sent[0], 0xC0A84D01);
    EXPECT_EQ(peers.created, std::vector<std::string>{"192.168.77.1"});
}

TEST(DiscoveryNodeTest, ASecondAnnouncementMakesNoSecondClient) {
    FakePeers senderPeers;
    DiscoveryNode sender(senderPeers, {loopbackEntry()});
    sender.broadcast(2);
    sender.broadcast(2);
    FakePeers peers;
    DiscoveryNode node(peers, {loopbackEntry()});
    node.receive(senderPeers.sent[0], 0x7F000002);
    // Sender and source are the same as before, so the node must call reconnect in place of
    // connectNew.
    node.receive(senderPeers.sent[1], 0x7F000002);
    EXPECT_EQ(peers.created.size(), 1u);
    EXPECT_EQ(peers.reconnects, 1) << "a known peer is only reconnected when idle";
}

TEST(DiscoveryNodeTest, WithoutInterfacesBroadcastSendsNothing) {
    FakePeers peers;
    DiscoveryNode node(peers, {});
    node.broadcast(2);
    EXPECT_TRUE(peers.sent.empty());
}

TEST(DiscoveryDatagramTest, EveryTruncationFailsToDecode) {
    FakePeers peers;
    DiscoveryNode node(peers, {loopbackEntry()});
    node.broadcast(3);
    const kiv::ByteArray& whole = peers.sent[0];
    DiscoveryDatagram datagram;
    // The whole datagram must decode first, or the failures below would prove nothing about the
    // cuts.
    ASSERT_TRUE(datagram.decode(whole));
    for (unsigned length = 0; length < whole.getLength(); ++length) {
        kiv::ByteArray cut;
        cut.create(whole.getBuffer(), length);
        DiscoveryDatagram partial;
        bool decoded = partial.decode(cut);
        // A cut that falls inside the record may still pass the outer decode. The record is then
        // read too, and a length counts as rejected if either layer fails.
        if (decoded) {
            kiv::data::Record record;
            partial.record.setPosition(0);
            decoded = record.read(partial.record);
        }
        EXPECT_FALSE(decoded) << "length " << length;
    }
}

TEST(DiscoveryOverLoopbackTest, TwoNodesOfTypeTwoConnectToEachOtherOnce) {
    FakePeers peersA;
    FakePeers peersB;
    DiscoveryNode nodeA(peersA, {loopbackEntry()});
    DiscoveryNode nodeB(peersB, {loopbackEntry()});
    // Port 0 lets the system pick a free port, which the senders below ask for with port(). The
    // receivers are declared after the nodes and so are destroyed before them, as their handlers
    // hold references to the nodes.
    kiv::net::BroadcastReceiver receiverA(
        0, [&](const kiv::ByteArray& bytes, uint32_t source) { nodeA.receive(bytes, source); });
    kiv::net::BroadcastReceiver receiverB(
        0, [&](const kiv::ByteArray& bytes, uint32_t source) { nodeB.receive(bytes, source); });
    // Each node's datagrams reach both receivers, its own included.
    kiv::net::BroadcastSender toA("127.0.0.1", receiverA.port());
    kiv::net::BroadcastSender toB("127.0.0.1", receiverB.port());
    auto both = [&](const kiv::ByteArray& bytes) {
        toA.send(bytes);
        toB.send(bytes);
    };
    // Both are set before the receivers start, because from then on a node may call send from a
    // receiver's thread while this thread would still be assigning.
    peersA.forward = both;
    peersB.forward = both;
    receiverA.start();
    receiverB.start();

    nodeA.broadcast(2);
    ASSERT_TRUE(peersB.waitCreated(1)) << "B connects on A's announcement";
    ASSERT_TRUE(peersA.waitCreated(1)) << "A connects on B's answer";
    // Each node now knows the other, so further announcements must add no second entry to either
    // list.
    nodeA.broadcast(2);
    nodeB.broadcast(2);
    // The receivers are stopped before the lists are read, since the reads below take no lock.
    receiverA.stop();
    receiverB.stop();
    EXPECT_EQ(peersA.created, std::vector<std::string>{"127.0.0.1"});
    EXPECT_EQ(peersB.created, std::vector<std::string>{"127.0.0.1"});
}

}  // namespace
