#pragma once
// The interfaces of kiv.net: TCP server and client, the connection manager with the IO
// component of each server connection, the local network utility, the broadcast components
// and the UDP placeholders. Every operation answers 3 on success and 0 when nothing was done.

#include <string>

#include "kiv/base/bytearray.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::net {

class Connection;

// Status values of the connect signals ("kiv.net.TCPConnectStatue").
enum ConnectStatus : int { STATUS_CLOSED = 1, STATUS_FAILED = 2, STATUS_CONNECTED = 3 };
// States of a TCP client.
enum ClientState : int { STATE_IDLE = 1, STATE_CONNECTING = 2, STATE_CONNECTED = 3 };

// "kiv.net.IConnectionIO": the IO component of one accepted server connection.
class IConnectionIO : public PassiveComponent {
public:
    KIV_INTERFACE(IConnectionIO, "kiv.net.IConnectionIO")
    virtual RESULT setConnection(Connection* connection) = 0;
    // Queues one message on the connection; 0 without a connection.
    virtual RESULT send(const ByteArray& message) = 0;
};

// "kiv.net.ITCPClient": a client of one server, given by address and port texts.
class ITCPClient : public PassiveComponent {
public:
    KIV_INTERFACE(ITCPClient, "kiv.net.ITCPClient")
    virtual RESULT setAddress(const std::string& address) = 0;
    virtual RESULT getAddress(std::string& address) = 0;
    virtual RESULT setPort(const std::string& port) = 0;
    virtual RESULT getPort(std::string& port) = 0;
    virtual RESULT connect(const std::string& address, const std::string& port) = 0;
    virtual RESULT close() = 0;
    virtual RESULT flushQueue() = 0;
    virtual RESULT send(const ByteArray& message) = 0;
    virtual RESULT getState(int& state) = 0;
};

// "kiv.net.ILocalNetUtil": makes the process a node that finds its peers by broadcast.
class ILocalNetUtil : public PassiveComponent {
public:
    KIV_INTERFACE(ILocalNetUtil, "kiv.net.ILocalNetUtil")
    virtual RESULT setNodeType(int type) = 0;
    virtual RESULT getNodeType(int& type) = 0;
    virtual RESULT broadcast(int code) = 0;
    virtual RESULT reserved1(int value) = 0;
    virtual RESULT reserved2(int first, int second) = 0;
    virtual RESULT start() = 0;
    virtual RESULT stop() = 0;
};

// "kiv.net.IUDPClient": does nothing.
class IUDPClient : public PassiveComponent {
public:
    KIV_INTERFACE(IUDPClient, "kiv.net.IUDPClient")
    virtual RESULT setAddress(const std::string& address) = 0;
    virtual RESULT getAddress(std::string& address) = 0;
    virtual RESULT setPort(const std::string& port) = 0;
    virtual RESULT getPort(std::string& port) = 0;
    virtual RESULT send(const ByteArray& message) = 0;
};

// "kiv.net.IConnectionManager": the IO components of the process's server connections.
class IConnectionManager : public PassiveComponent {
public:
    KIV_INTERFACE(IConnectionManager, "kiv.net.IConnectionManager")
    virtual RESULT setListener(IComponent* listener) = 0;
    virtual RESULT connectionStarted(Connection* connection) = 0;
    virtual RESULT connectionClosed(Connection* connection) = 0;
    virtual RESULT connectionCount(int& count) = 0;
};

// "kiv.net.ITCPServer": listens on one port and serves framed connections.
class ITCPServer : public PassiveComponent {
public:
    KIV_INTERFACE(ITCPServer, "kiv.net.ITCPServer")
    virtual RESULT setPort(unsigned short port) = 0;
    virtual RESULT getPort(unsigned short& port) = 0;
    virtual RESULT setPoolSize(int size) = 0;
    virtual RESULT getPoolSize(int& size) = 0;
    virtual RESULT start() = 0;
    virtual RESULT stop() = 0;
};

// "kiv.net.IMulticastClient": sends datagrams to one broadcast address.
class IMulticastClient : public PassiveComponent {
public:
    KIV_INTERFACE(IMulticastClient, "kiv.net.IMulticastClient")
    virtual RESULT setBoardcastAddress(const std::string& address) = 0;
    virtual RESULT getBoardcastAddress(std::string& address) = 0;
    virtual RESULT setPort(unsigned short port) = 0;
    virtual RESULT getPort(unsigned short& port) = 0;
    virtual RESULT send(const ByteArray& datagram) = 0;
};

// "kiv.net.IUDPServer": does nothing.
class IUDPServer : public PassiveComponent {
public:
    KIV_INTERFACE(IUDPServer, "kiv.net.IUDPServer")
    virtual RESULT start() = 0;
    virtual RESULT stop() = 0;
};

// "kiv.net.IMulticastServer": receives datagrams on a port of every usable local address.
class IMulticastServer : public PassiveComponent {
public:
    KIV_INTERFACE(IMulticastServer, "kiv.net.IMulticastServer")
    virtual RESULT setPort(unsigned short port) = 0;
    virtual RESULT getPort(unsigned short& port) = 0;
    virtual RESULT onReceive(const ByteArray& datagram) = 0;
    virtual RESULT start() = 0;
    virtual RESULT stop() = 0;
};

}  // namespace kiv::net
