// The declaration of kiv.net: framed TCP server and client, the connection manager with the
// IO components of server connections, node discovery by broadcast and the UDP placeholders.

#include "kiv.net/connection.h"
#include "kiv.net/connectionio.h"
#include "kiv.net/connectionmanager.h"
#include "kiv.net/iocontextpool.h"
#include "kiv.net/localnetutil.h"
#include "kiv.net/multicastclient.h"
#include "kiv.net/multicastserver.h"
#include "kiv.net/signals.h"
#include "kiv.net/tcpclient.h"
#include "kiv.net/tcpserver.h"
#include "kiv.net/transportregistry.h"
#include "kiv.net/udpcomponents.h"
#include "kiv/kit/entry.h"

namespace kiv::net {

namespace {

constexpr char kStatusEnum[] = "!ZAkiv.net.TCPConnectStatue";

// Body of the service "kiv.net.service.stopAll". It answers RESULT_OK once stopAll() returns, so a
// caller learns nothing about single transports.
RESULT stopAllTransports() {
    TransportRegistry::instance().stopAll();
    return RESULT_OK;
}

// Declares the enums, the signals and the IO feature that the components below refer to by the
// same constants. An id and its key belong together and are repeated at each sender and slot.
void declareSignals(kit::BundleBuilder& bundle) {
    // The numbers are the ones in the signal texts below. Server connections report 3 or 1; 2
    // occurs with clients, whose connect can fail.
    bundle.enumDefine("TCPConnectStatue", {{"closed", 1}, {"failed", 2}, {"connected", 3}});
    // Declared without values.
    bundle.enumDefine("NeighbourStatue", {});
    bundle
        .signal(signal::kServerStatus, signal::kStatusKeyIO,
                "a server connection opened (3) or closed (1)")
        .signal(signal::kServerRequestError, signal::kServerRequestErrorKey,
                "a server connection could not take a request")
        .signal(signal::kManagerStatus, signal::kStatusKeyIO,
                "a server connection of the process opened (3) or closed (1)")
        .signal(signal::kClientStatus, signal::kClientStatusKey,
                "a client connected (3), failed to connect (2) or closed (1)")
        .signal(signal::kClientRequestError, signal::kClientRequestErrorKey,
                "a client could not queue a message")
        .signal(signal::kReceiveMulticast, signal::kReceiveMulticastKey, "a datagram arrived")
        .signal(signal::kMulticastClientStatus, signal::kMulticastClientStatusKey,
                "declared for listeners; never sent")
        .signal(signal::kMulticastConnectError, signal::kMulticastConnectErrorKey,
                "declared for listeners; never sent");
    // The remote-call side's feature: an IO component that writes a message to its peer.
    bundle.feature(signal::kIOFeature)
        .service("requestSendData", "!A")
        .signal("Connected", signal::kIOConnected, signal::kIOFeatureKey)
        .signal("ConnectClose", signal::kIOConnectClose, signal::kIOFeatureKey)
        .signal("ConnectError", signal::kIOConnectError, signal::kIOFeatureKey)
        .signal("RequestError", signal::kIORequestError, signal::kIORequestErrorKey);
    // The same four ids that the feature above maps to its own names, for example "ConnectClose"
    // to kIOConnectClose.
    bundle.known({signal::kIOConnected, signal::kIOConnectClose, signal::kIOConnectError,
                  signal::kIORequestError});
}

// Runs from the signals through the interfaces to the components, so each component names
// interfaces and signals already declared above it. The service and the stop hook come last.
void declareBundle(kit::BundleBuilder& bundle) {
    bundle.name("kiv.net");
    declareSignals(bundle);

    // The C++ method `send` is published as "requestSendData" with the key of the feature's
    // service. That shared name lets a caller write to a server connection and to a TCP client in
    // the same way.
    bundle.interface<IConnectionIO>("kiv.net.IConnectionIO")
        .procedure<&IConnectionIO::setConnection>("setConnection", "!o")
        .procedure<&IConnectionIO::send>("requestSendData", "!A");
    // Address and port carry the same text key here, unlike the server's port. "connect" takes
    // both as arguments too, so a caller need not set the properties first.
    bundle.interface<ITCPClient>("kiv.net.ITCPClient")
        .property<&ITCPClient::getAddress, &ITCPClient::setAddress>("Address", ")B", "#B",
                                                                    {"_address"})
        .property<&ITCPClient::getPort, &ITCPClient::setPort>("Port", ")B", "#B", {"_port"})
        .procedure<&ITCPClient::connect>("connect", "#B #B")
        .procedure<&ITCPClient::close>("close", "")
        .procedure<&ITCPClient::flushQueue>("flushQueue", "")
        .procedure<&ITCPClient::send>("requestSendData", "!A")
        .procedure<&ITCPClient::getState>("getState", ")l");
    // Publishes `send` under its own name, not as "requestSendData", and its component takes no IO
    // feature; it therefore cannot stand in for a TCP client as an IO component.
    bundle.interface<IUDPClient>("kiv.net.IUDPClient")
        .property<&IUDPClient::getAddress, &IUDPClient::setAddress>("Address", ")B", "#B",
                                                                    {"_address"})
        .property<&IUDPClient::getPort, &IUDPClient::setPort>("Port", ")B", "#B", {"_port"})
        .procedure<&IUDPClient::send>("send", "!A");
    // Start and close take the connection under the same key, so the two notices pair up on one
    // object.
    bundle.interface<IConnectionManager>("kiv.net.IConnectionManager")
        .procedure<&IConnectionManager::setListener>("setListener", "!ZEkiv.IComponent")
        .procedure<&IConnectionManager::connectionStarted>("connectionStarted", "!o")
        .procedure<&IConnectionManager::connectionClosed>("connectionClosed", "!o")
        .procedure<&IConnectionManager::connectionCount>("connectionCount", ")l");
    // The port has a different key from the clients' "Port" property, so a value prepared for one
    // does not fit the other.
    bundle.interface<ITCPServer>("kiv.net.ITCPServer")
        .property<&ITCPServer::getPort, &ITCPServer::setPort>("Port", ")k", "!k", {"_port"})
        .property<&ITCPServer::getPoolSize, &ITCPServer::setPoolSize>(
            "IOService_PoolSize", ")l", "!l", {"_io_service_pool_size"})
        .procedure<&ITCPServer::start>("start", "")
        .procedure<&ITCPServer::stop>("stop", "");
    // The procedures are looked up by these strings, so the reserved entries are part of the
    // published interface as well.
    bundle.interface<ILocalNetUtil>("kiv.net.ILocalNetUtil")
        .property<&ILocalNetUtil::getNodeType, &ILocalNetUtil::setNodeType>("NodeType", ")l", "!l",
                                                                            {"_nodeType"})
        .procedure<&ILocalNetUtil::broadcast>("broadcast", "!l")
        .procedure<&ILocalNetUtil::reserved1>("reserved1", "!l")
        .procedure<&ILocalNetUtil::reserved2>("reserved2", "!l !l")
        .procedure<&ILocalNetUtil::start>("start", "")
        .procedure<&ILocalNetUtil::stop>("stop", "");
    // Callers find the property by this text: "BoardcastAddress" and "_boardcastAddress" have to
    // stay as spelt, even if the C++ methods are renamed.
    bundle.interface<IMulticastClient>("kiv.net.IMulticastClient")
        .property<&IMulticastClient::getBoardcastAddress, &IMulticastClient::setBoardcastAddress>(
            "BoardcastAddress", ")B", "#B", {"_boardcastAddress"})
        .property<&IMulticastClient::getPort, &IMulticastClient::setPort>("Port", ")k", "!k",
                                                                          {"_port"})
        .procedure<&IMulticastClient::send>("send", "!A");
    // onReceive is published like start and stop, so a datagram can also be handed in through a
    // procedure call.
    bundle.interface<IMulticastServer>("kiv.net.IMulticastServer")
        .property<&IMulticastServer::getPort, &IMulticastServer::setPort>("Port", ")k", "!k",
                                                                          {"_port"})
        .procedure<&IMulticastServer::onReceive>("onReceive", "!A")
        .procedure<&IMulticastServer::start>("start", "")
        .procedure<&IMulticastServer::stop>("stop", "");
    bundle.interface<IUDPServer>("kiv.net.IUDPServer")
        .procedure<&IUDPServer::start>("start", "")
        .procedure<&IUDPServer::stop>("stop", "");

    // Takes the whole IO feature but lists only the connected signal as its own; the close signal
    // of server connections is listed at the TCP server.
    bundle.component<ConnectionIOImpl>("kiv.net.ConnectionIO")
        .implements<IConnectionIO>()
        .feature(signal::kIOFeature)
        .signal(signal::kIOConnected, signal::kIOFeatureKey);
    // Offers the feature for the remote-call side and, beside it, two client signals with keys of
    // their own. This is the component to plug in as IO on the connecting side.
    bundle.component<TCPClientImpl>("kiv.net.TCPClient")
        .implements<ITCPClient>()
        .feature(signal::kIOFeature)
        .signal(signal::kClientStatus, signal::kClientStatusKey)
        .signal(signal::kClientRequestError, signal::kClientRequestErrorKey);
    // One instance listens to the TCP clients, TCP servers and multicast components together. Each
    // slot repeats the id and key from declareSignals(), and the method's parameters have to fit
    // that key. The two slots for multicast client status and connect error wait on signals
    // described above as never sent. It lists the four IO signals without taking the feature, so
    // it offers no "requestSendData".
    bundle.component<LocalNetUtilImpl>("kiv.net.LocalNetUtil")
        .implements<ILocalNetUtil>()
        .singleton()
        .signalSlot<&LocalNetUtilImpl::onTCPClientRequestError>(
            "onTCPClientRequestError", signal::kClientRequestError, signal::kClientRequestErrorKey)
        .signalSlot<&LocalNetUtilImpl::onTCPServerRequestError>(
            "onTCPServerRequestError", signal::kServerRequestError, signal::kServerRequestErrorKey)
        .signalSlot<&LocalNetUtilImpl::onTCPClientConnectStatueChange>(
            "onTCPClientConnectStatueChange", signal::kClientStatus, signal::kClientStatusKey)
        .signalSlot<&LocalNetUtilImpl::onTCPServerConnectStatueChange>(
            "onTCPServerConnectStatueChange", signal::kServerStatus, signal::kStatusKeyIO)
        .signalSlot<&LocalNetUtilImpl::onMulticastConnectError>("onMulticastConnectError",
                                                                signal::kMulticastConnectError,
                                                                signal::kMulticastConnectErrorKey)
        .signalSlot<&LocalNetUtilImpl::onReceiveMulticast>(
            "onReceiveMulticast", signal::kReceiveMulticast, signal::kReceiveMulticastKey)
        .signalSlot<&LocalNetUtilImpl::onMulticastClientStatueChanged>(
            "onMulticastClientStatueChanged", signal::kMulticastClientStatus,
            signal::kMulticastClientStatusKey)
        .signal(signal::kIOConnected, signal::kIOFeatureKey)
        .signal(signal::kIOConnectClose, signal::kIOFeatureKey)
        .signal(signal::kIOConnectError, signal::kIOFeatureKey)
        .signal(signal::kIORequestError, signal::kIORequestErrorKey);
    bundle.component<UDPClientImpl>("kiv.net.UDPClient").implements<IUDPClient>();
    // A singleton, which is why its status signal can speak for the server connections of the
    // whole process. The key equals that of the server's status signal, so one listener signature
    // serves both.
    bundle.component<ConnectionManagerImpl>("kiv.net.ConnectionManager")
        .implements<IConnectionManager>()
        .singleton()
        .signal(signal::kManagerStatus, signal::kStatusKeyIO);
    // Not a singleton, so a process can hold several servers, each with its own port and pool
    // size. A listener for one server's connections uses kServerStatus; kManagerStatus covers them
    // all.
    bundle.component<TCPServerImpl>("kiv.net.TCPServer")
        .implements<ITCPServer>()
        .signal(signal::kServerStatus, signal::kStatusKeyIO)
        .signal(signal::kServerRequestError, signal::kServerRequestErrorKey)
        .signal(signal::kIOConnectClose, signal::kIOFeatureKey);
    // Both signals are declared so that listeners can connect to them; nothing sends them.
    bundle.component<MulticastClientImpl>("kiv.net.MulticastClient")
        .implements<IMulticastClient>()
        .signal(signal::kMulticastClientStatus, signal::kMulticastClientStatusKey)
        .signal(signal::kMulticastConnectError, signal::kMulticastConnectErrorKey);
    bundle.component<UDPServerImpl>("kiv.net.UDPServer").implements<IUDPServer>();
    // A singleton, so all listeners for incoming datagrams connect to the same sender and share
    // its one port.
    bundle.component<MulticastServerImpl>("kiv.net.MulticastServer")
        .implements<IMulticastServer>()
        .singleton()
        .signal(signal::kReceiveMulticast, signal::kReceiveMulticastKey);

    // Takes no arguments, hence the empty key, and can be called while the bundle stays loaded.
    bundle.service<&stopAllTransports>("kiv.net.service.stopAll", "");
    // Ends the client I/O pool when the bundle stops. The stopAll service does not call this
    // itself; it goes through the transport registry.
    bundle.onStop(&endClientIoPool);
}

}  // namespace

}  // namespace kiv::net

// Stands outside the namespaces and names the function in full; the unnamed namespace around
// declareBundle does not hinder that within this source.
KIV_BUNDLE(kiv::net::declareBundle)
