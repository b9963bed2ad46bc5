#pragma once
// One accepted connection of a TCP server: the framed channel, the IO component the
// connection manager gives it, and the server that announces it. Every live connection is in a
// process-wide table, so that an address handed in from outside is used only when it names one.

#include <chrono>
#include <memory>

#include "kiv.net/bytebudget.h"
#include "kiv.net/framedchannel.h"
#include "kiv/component/business.h"

namespace kiv::net {

class AccessGate;

// The bounds of one server: past them new connections, or new fragments, are refused.
struct ServerLimits {
    int maxConnections = 512;
    size_t unfinishedBytes = 256 * 1024 * 1024;  // all connections' unfinished messages
    std::chrono::milliseconds acceptRetry{100};  // the pause after a failed accept
};

// What the connections of one server share.
struct ServerShared {
    BusinessObject listener;  // the TCPServer component
    std::shared_ptr<AccessGate> gate;
    ChannelSettings settings;
    ServerLimits limits;
    std::shared_ptr<ByteBudget> unfinished;  // drawn on by every connection (none: unbounded)
};

class Connection : public FramedChannel {
public:
    Connection(std::shared_ptr<boost::asio::io_context> io,
               std::shared_ptr<const ServerShared> shared);
    ~Connection() override;

    // The live connection at this address, or null.
    static std::shared_ptr<Connection> find(Connection* address);

    IComponent* listener() const;
    // On the strand: the IO component the manager made.
    void setIO(IComponent* io) { io_ = io; }

protected:
    void onOpened() override;
    void onMessage(ByteArray& message) override;
    void onClosed() override;

private:
    void detach();

    std::shared_ptr<const ServerShared> shared_;
    BusinessObject manager_;
    IComponent* io_ = nullptr;
    bool announcedClose_ = false;
};

}  // namespace kiv::net
