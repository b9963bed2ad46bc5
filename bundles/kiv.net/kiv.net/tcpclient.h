#pragma once
// "kiv.net.TCPClient": a client of one server. Connecting, resolving and closing run on one
// I/O thread of the pool the process's clients share; messages sent before the connection is up
// wait (100 at most) and go out once it is. The client is the IO component of its remote calls:
// received messages reach setResponseDataToRMI in its name.

#include <memory>
#include <string>

#include "kiv.net/framedchannel.h"
#include "kiv.net/interfaces.h"

namespace kiv::net {

class TCPClientCore;

class TCPClientImpl : public ITCPClient {
public:
    TCPClientImpl(MetaObject* meta, IComponent* parent);
    ~TCPClientImpl() override;

    RESULT setAddress(const std::string& address) override;
    RESULT getAddress(std::string& address) override;
    RESULT setPort(const std::string& port) override;
    RESULT getPort(std::string& port) override;
    RESULT connect(const std::string& address, const std::string& port) override;
    RESULT close() override;
    RESULT flushQueue() override;
    RESULT send(const ByteArray& message) override;
    RESULT getState(int& state) override;
    bool isReady() override;
    // No handler calls into the client once this returns (from one of its own calls: once that
    // call ends), before the component's signals go.
    void release() override;

    // The hello token sent first on every connection (none when empty).
    RESULT setAccessToken(const std::string& token);
    // Timing of the connections made from the next connect on.
    void setChannelSettings(const ChannelSettings& settings);

    RESULT setProperty(const std::string& name, const data::Record& value,
                       const Order& order) override;
    RESULT getProperty(const std::string& name, data::Record& value, Order& order) override;

private:
    void end();

    std::shared_ptr<TCPClientCore> core_;
};

}  // namespace kiv::net
