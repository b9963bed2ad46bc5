/*
 * Ties broadcast discovery to TCP by wiring components created by name. The constructor builds and
 * connects them; start() then begins serving and receiving. A datagram enters at
 * onReceiveMulticast and goes to node_, which acts back through send, connectNew and reconnect.
 * Status and error signals of the server and the clients end in slots that announce them again
 * from this component. peersMutex_ guards peers_ alone, while senders_ is filled in the
 * constructor and only read until the destructor.
 */
#include "kiv.net/localnetutil.h"

#include "kiv.net/multicastserver.h"
#include "kiv.net/signals.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kiv/kit/accessors.h"
#include "kiv/runtime/config.h"

namespace kiv::net {

namespace {

// Slot 0 of the array carries the argument count, the following slots the addresses of the
// caller's variables, which is how getState or getAddress hands its answer back. A null component
// yields RESULT_NONE, so callers need no check of their own.
template <class... Args>
RESULT callByName(IComponent* component, const std::string& procedure, Args&... args) {
    if (component == nullptr) return RESULT_NONE;
    void* array[] = {ProcArgs::countSlot(sizeof...(Args)), &args...};
    return component->kpc(procedure, array);
}

// The property name selects what is set on the component; the key names the record entry that
// carries the text, as in "Address" with "_address".
void setText(IComponent* component, const char* property, const char* key,
             const std::string& text) {
    data::Record record;
    record.setValueByName(key, text);
    component->setProperty(property, record, Order());
}

// The allowed subnets of the settings ("a.b.c.d/len").
std::vector<LocalInterfaceEntry> allowedSubnets(const data::Record& settings) {
    std::vector<LocalInterfaceEntry> out;
    for (unsigned i = 0; i < settings.countForKeyword("allow"); ++i) {
        std::string text;
        if (!settings.const_at("allow", i).getValueByName("subnet", text)) continue;
        const size_t slash = text.find('/');
        LocalInterfaceEntry entry;
        const int bits = slash == std::string::npos ? 32 : std::atoi(text.c_str() + slash + 1);
        if (!parseIpv4(text.substr(0, slash), entry.ipv4) || bits < 0 || bits > 32) continue;
        // 16 bits give 0xFFFF0000. Zero bits are handled apart, because shifting a 32-bit value by
        // 32 is undefined.
        entry.netmaskValue = bits == 0 ? 0 : ~uint32_t(0) << (32 - bits);
        out.push_back(entry);
    }
    return out;
}

}  // namespace

LocalNetUtilImpl::LocalNetUtilImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    data::Record settings;
    readConfig(kSettings, settings);
    unsigned short tcpPort = kTcpPort;
    unsigned short broadcastPort = kBroadcastPort;
    settings.getValueByName("tcpPort", tcpPort);
    settings.getValueByName("broadcastPort", broadcastPort);
    std::string bindAddress = "127.0.0.1";
    settings.getValueByName("bindAddress", bindAddress);
    // Kept as text for the clients' "Port" property: connectNew dials peers on this same number,
    // so nodes that are to reach each other need the same tcpPort.
    tcpPortText_ = std::to_string(tcpPort);

    if (IComponent* server = kiv_component_create("kiv.net.TCPServer", nullptr)) {
        tcpServer_ = server;
        data::Record record;
        record.setValueByName("_port", tcpPort);
        server->setProperty("Port", record, Order());
        record.setValueByName("_io_service_pool_size", 8);
        server->setProperty("IOService_PoolSize", record, Order());
        setText(server, "BindAddress", "_bindAddress", bindAddress);
        connect(server, signal::kServerStatus, signal::kStatusKeyIO,
                "onTCPServerConnectStatueChange");
        connect(server, signal::kServerRequestError, signal::kServerRequestErrorKey,
                "onTCPServerRequestError");
    }
    if (IComponent* receiver = kiv_component_create("kiv.net.MulticastServer", nullptr)) {
        multicastServer_ = receiver;
        data::Record record;
        record.setValueByName("_port", broadcastPort);
        receiver->setProperty("Port", record, Order());
        connect(receiver, signal::kReceiveMulticast, signal::kReceiveMulticastKey,
                "onReceiveMulticast");
    }
    std::vector<LocalInterfaceEntry> interfaces = listLocalInterfaces();
    node_ = std::make_unique<DiscoveryNode>(static_cast<DiscoveryNode::Peers&>(*this), interfaces);
    node_->allow(allowedSubnets(settings));
    // Senders are filed under the node's own interface keys, by which send() finds them, so the
    // node has to exist first. An interface whose sender cannot be created is skipped, and send()
    // then drops its datagrams.
    for (const auto& [key, entry] : node_->interfaces()) {
        IComponent* sender = kiv_component_create("kiv.net.MulticastClient", this);
        if (sender == nullptr) continue;
        setText(sender, "BoardcastAddress", "_boardcastAddress", entry.broadcast);
        data::Record record;
        record.setValueByName("_port", broadcastPort);
        sender->setProperty("Port", record, Order());
        senders_[key] = sender;
        connect(sender, signal::kMulticastClientStatus, signal::kMulticastClientStatusKey,
                "onMulticastClientStatueChanged");
        connect(sender, signal::kMulticastConnectError, signal::kMulticastConnectErrorKey,
                "onMulticastConnectError");
    }
}

// The runtime data goes last, after the components released here. The peer map is swapped out
// under the mutex so that the clients are released without holding it; a release that led back
// into reconnect would otherwise block.
LocalNetUtilImpl::~LocalNetUtilImpl() {
    for (auto& [key, sender] : senders_) sender->release();
    std::map<uint32_t, IComponent*> peers;
    {
        std::lock_guard<std::mutex> hold(peersMutex_);
        peers.swap(peers_);
    }
    for (auto& [key, client] : peers) client->release();
    if (IComponent* server = tcpServer_.component()) server->release();
    runtimeData().release();
}

// The slot is given by its name as text, so the compiler does not notice when a slot method is
// renamed without its connect call.
void LocalNetUtilImpl::connect(IComponent* signalSender, const char* id, const char* key,
                               const char* slot) {
    connectSignal(signalSender, EventId(id, key), this, slot, false);
}

RESULT LocalNetUtilImpl::setNodeType(int type) {
    node_->setNodeType(type);
    return RESULT_OK;
}

RESULT LocalNetUtilImpl::getNodeType(int& type) {
    type = node_->nodeType();
    return RESULT_OK;
}

RESULT LocalNetUtilImpl::broadcast(int code) {
    node_->broadcast(code);
    return RESULT_OK;
}

// The server is asked to start before broadcasts come in, since an announcement may lead to TCP
// connections. callByName passes over a component that could not be created.
RESULT LocalNetUtilImpl::start() {
    callByName(tcpServer_.component(), "start");
    callByName(multicastServer_.component(), "start");
    return RESULT_OK;
}

// Senders and the clients in peers_ are not touched here; they stay until the destructor.
RESULT LocalNetUtilImpl::stop() {
    callByName(tcpServer_.component(), "stop");
    callByName(multicastServer_.component(), "stop");
    return RESULT_OK;
}

void LocalNetUtilImpl::send(uint32_t interfaceKey, const ByteArray& datagram) {
    auto it = senders_.find(interfaceKey);
    if (it == senders_.end()) return;
    // callByName needs the address of a modifiable variable, so the const datagram is copied
    // first.
    ByteArray bytes(datagram);
    callByName(it->second, "send", bytes);
}

void LocalNetUtilImpl::connectNew(const std::string& address, uint32_t ipv4) {
    IComponent* client = kiv_component_create("kiv.net.TCPClient", this);
    if (client == nullptr) return;
    setText(client, "Address", "_address", address);
    setText(client, "Port", "_port", tcpPortText_);
    // Signals are connected and the client is filed before the connect call, so that its first
    // status finds the slot and reconnect finds the client.
    connect(client, signal::kClientStatus, signal::kClientStatusKey,
            "onTCPClientConnectStatueChange");
    connect(client, signal::kClientRequestError, signal::kClientRequestErrorKey,
            "onTCPClientRequestError");
    {
        std::lock_guard<std::mutex> hold(peersMutex_);
        peers_[ipv4] = client;
    }
    std::string text = address;
    std::string port = tcpPortText_;
    callByName(client, "connect", text, port);
}

void LocalNetUtilImpl::reconnect(uint32_t ipv4) {
    IComponent* client = nullptr;
    {
        std::lock_guard<std::mutex> hold(peersMutex_);
        auto it = peers_.find(ipv4);
        if (it != peers_.end()) client = it->second;
    }
    int state = 0;
    // An unknown peer leaves client null and ends here too, through RESULT_NONE. A client that is
    // connecting or connected is left alone; only an idle one dials again, with the address and
    // port it already holds.
    if (callByName(client, "getState", state) != RESULT_OK || state != STATE_IDLE) return;
    std::string address;
    std::string port;
    callByName(client, "getAddress", address);
    callByName(client, "getPort", port);
    callByName(client, "connect", address, port);
}

RESULT LocalNetUtilImpl::onReceiveMulticast(const ByteArray& datagram) {
    uint32_t source = 0;
    if (!receivingFrom(source)) return RESULT_OK;  // the source is what tells the peer
    node_->receive(datagram, source);
    return RESULT_OK;
}

// A failed server connection is announced as closed, whereas the client slot below has a separate
// signal for failure.
RESULT LocalNetUtilImpl::onTCPServerConnectStatueChange(IConnectionIO* io, int status) {
    if (status == STATUS_CONNECTED) {
        announceIO(this, signal::kIOConnected, io);
    } else if (status == STATUS_CLOSED || status == STATUS_FAILED) {
        announceIO(this, signal::kIOConnectClose, io);
    }
    return RESULT_OK;
}

RESULT LocalNetUtilImpl::onTCPClientConnectStatueChange(ITCPClient* client, const std::string&,
                                                        const std::string&, int status) {
    const char* id = status == STATUS_CONNECTED ? signal::kIOConnected
                     : status == STATUS_CLOSED  ? signal::kIOConnectClose
                     : status == STATUS_FAILED  ? signal::kIOConnectError
                                                : nullptr;
    if (id != nullptr) announceIO(this, id, client);
    return RESULT_OK;
}

RESULT LocalNetUtilImpl::onTCPServerRequestError(IConnectionIO* io, const ByteArray& bytes,
                                                 const std::wstring& text) {
    announceRequestError(this, io, bytes, text);
    return RESULT_OK;
}

RESULT LocalNetUtilImpl::onTCPClientRequestError(ITCPClient* client, const std::string&,
                                                 const ByteArray& bytes, const std::wstring& text) {
    announceRequestError(this, client, bytes, text);
    return RESULT_OK;
}

RESULT LocalNetUtilImpl::setProperty(const std::string& name, const data::Record& value,
                                     const Order& order) {
    return kit::setPropertyByName(*this, name, value, order);
}

RESULT LocalNetUtilImpl::getProperty(const std::string& name, data::Record& value, Order& order) {
    return kit::getPropertyByName(*this, name, value, order);
}

}  // namespace kiv::net
