#pragma once
// "kiv.net.LocalNetUtil": makes the process a node of the local network. It runs the node's
// TCP server, one broadcast sender per local interface address and listens to the broadcast
// server; it announces the node, answers and evaluates other nodes' announcements and opens a
// TCP client to each peer the rules select. The connection signals of its server and clients
// become the remote-call IO feature's signals. The configuration record "kiv.net.node" may set
// "bindAddress" (127.0.0.1 by default), "tcpPort", "broadcastPort" and "allow" children with a
// "subnet" text ("10.1.0.0/16") from which peers are accepted besides the local subnets.

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "kiv.net/discoverynode.h"
#include "kiv.net/interfaces.h"
#include "kiv/component/business.h"

namespace kiv::net {

class LocalNetUtilImpl : public ILocalNetUtil, private DiscoveryNode::Peers {
public:
    static constexpr const char* kSettings = "kiv.net.node";
    static constexpr unsigned short kTcpPort = 26279;
    static constexpr unsigned short kBroadcastPort = 26289;

    LocalNetUtilImpl(MetaObject* meta, IComponent* parent);
    ~LocalNetUtilImpl() override;

    RESULT setNodeType(int type) override;
    RESULT getNodeType(int& type) override;
    RESULT broadcast(int code) override;
    RESULT reserved1(int) override { return RESULT_OK; }
    RESULT reserved2(int, int) override { return RESULT_OK; }
    RESULT start() override;
    RESULT stop() override;

    RESULT setProperty(const std::string& name, const data::Record& value,
                       const Order& order) override;
    RESULT getProperty(const std::string& name, data::Record& value, Order& order) override;

    // Slots of the signals of its server, its clients and the broadcast components.
    RESULT onTCPClientRequestError(ITCPClient* client, const std::string& address,
                                   const ByteArray& bytes, const std::wstring& text);
    RESULT onTCPServerRequestError(IConnectionIO* io, const ByteArray& bytes,
                                   const std::wstring& text);
    RESULT onTCPClientConnectStatueChange(ITCPClient* client, const std::string& address,
                                          const std::string& port, int status);
    RESULT onTCPServerConnectStatueChange(IConnectionIO* io, int status);
    RESULT onMulticastConnectError(const std::string&, const std::string&) { return RESULT_OK; }
    RESULT onReceiveMulticast(const ByteArray& datagram);
    RESULT onMulticastClientStatueChanged(const std::string&, int) { return RESULT_OK; }

private:
    void send(uint32_t interfaceKey, const ByteArray& datagram) override;
    void connectNew(const std::string& address, uint32_t ipv4) override;
    void reconnect(uint32_t ipv4) override;
    void connect(IComponent* signalSender, const char* id, const char* key, const char* slot);

    std::string tcpPortText_;
    BusinessObject tcpServer_;
    BusinessObject multicastServer_;
    std::map<uint32_t, IComponent*> senders_;  // children
    std::mutex peersMutex_;
    std::map<uint32_t, IComponent*> peers_;  // children
    std::unique_ptr<DiscoveryNode> node_;
};

}  // namespace kiv::net
