#pragma once
// "kiv.net.MulticastServer": one per process. Between start and stop it receives datagrams on
// its port of every local address and signals each one ("kiv.net.signal.multicast.
// ReceiveMulticast"); during the signal, receivingFrom() gives the datagram's source.

#include <memory>
#include <mutex>
#include <vector>

#include "kiv.net/interfaces.h"
#include "kiv.net/platform/localinterfaces.h"

namespace kiv::net {

class BroadcastReceiver;

// The IPv4 source of the datagram being signalled on this thread; false outside a delivery.
bool receivingFrom(uint32_t& source);

class MulticastServerImpl : public IMulticastServer {
public:
    MulticastServerImpl(MetaObject* meta, IComponent* parent);
    ~MulticastServerImpl() override;

    RESULT setPort(unsigned short port) override;
    RESULT getPort(unsigned short& port) override;
    RESULT onReceive(const ByteArray& datagram) override;
    // 0 without a usable local address or when the port cannot be bound.
    RESULT start() override;
    RESULT stop() override;

    RESULT setProperty(const std::string& name, const data::Record& value,
                       const Order& order) override;
    RESULT getProperty(const std::string& name, data::Record& value, Order& order) override;

private:
    void deliver(const ByteArray& datagram, uint32_t source);

    std::mutex mutex_;
    unsigned short port_ = 30008;
    std::vector<LocalInterfaceEntry> interfaces_;
    std::unique_ptr<BroadcastReceiver> receiver_;
};

}  // namespace kiv::net
