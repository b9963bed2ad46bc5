#pragma once
// "kiv.net.MulticastClient": sends datagrams to one broadcast address and port. Its sender is
// made at the first send from the address and port of that moment.

#include <memory>
#include <mutex>

#include "kiv.net/interfaces.h"

namespace kiv::net {

class BroadcastSender;

class MulticastClientImpl : public IMulticastClient {
public:
    MulticastClientImpl(MetaObject* meta, IComponent* parent);
    ~MulticastClientImpl() override;

    RESULT setBoardcastAddress(const std::string& address) override;
    RESULT getBoardcastAddress(std::string& address) override;
    RESULT setPort(unsigned short port) override;
    RESULT getPort(unsigned short& port) override;
    // 0 when the address is no IPv4 address (the next send tries again).
    RESULT send(const ByteArray& datagram) override;

    RESULT setProperty(const std::string& name, const data::Record& value,
                       const Order& order) override;
    RESULT getProperty(const std::string& name, data::Record& value, Order& order) override;

private:
    std::mutex mutex_;
    std::string address_;
    unsigned short port_ = 30008;
    std::unique_ptr<BroadcastSender> sender_;
};

}  // namespace kiv::net
