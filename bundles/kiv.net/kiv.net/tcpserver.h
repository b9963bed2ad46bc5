#pragma once
// "kiv.net.TCPServer": a TCP server of framed connections. It binds 127.0.0.1 unless a bind
// address is set ("BindAddress"), refuses to start without a port, serves port 0 as a free port
// read back through "Port", and may ask each client for an access token ("AccessToken", with
// "_oneTime" for a token that admits one connection). `stop` ends the pool and its
// connections; a later `start` runs fresh contexts. Each start reads the server's bounds from
// the settings section "kiv.net.TCPServer" ("maxConnections", "unfinishedMessageBytes",
// "sendQueueBytes"; defaults where a value is missing or not positive).

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "kiv.net/framedchannel.h"
#include "kiv.net/interfaces.h"

namespace kiv::net {

class TCPServerCore;

class TCPServerImpl : public ITCPServer {
public:
    static constexpr int kMaxPoolSize = 100;
    static constexpr const char* kDefaultBindAddress = "127.0.0.1";
    static constexpr const char* kSettings = "kiv.net.TCPServer";

    TCPServerImpl(MetaObject* meta, IComponent* parent);
    ~TCPServerImpl() override;

    RESULT setPort(unsigned short port) override;
    RESULT getPort(unsigned short& port) override;
    RESULT setPoolSize(int size) override;
    RESULT getPoolSize(int& size) override;
    RESULT start() override;
    RESULT stop() override;
    // Ends the pool before the component's signals go.
    void release() override;

    RESULT setBindAddress(const std::string& address);
    RESULT getBindAddress(std::string& address);
    // An empty token admits every client.
    RESULT setAccessToken(const std::string& token, bool oneTime);
    // Timing of the connections made from the next start on.
    void setChannelSettings(const ChannelSettings& settings);

    RESULT setProperty(const std::string& name, const data::Record& value,
                       const Order& order) override;
    RESULT getProperty(const std::string& name, data::Record& value, Order& order) override;

private:
    std::mutex mutex_;
    std::optional<unsigned short> port_;
    int poolSize_ = 2;
    std::string bindAddress_ = kDefaultBindAddress;
    std::string token_;
    bool oneTime_ = false;
    ChannelSettings settings_;
    std::unique_ptr<TCPServerCore> core_;
};

}  // namespace kiv::net
