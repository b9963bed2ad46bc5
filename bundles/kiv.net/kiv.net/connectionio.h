#pragma once
// "kiv.net.ConnectionIO": the IO component of one server connection. Remote calls write
// through its "requestSendData"; it holds its connection by a shared reference, so a send from
// any thread never reaches a connection that is being destroyed.

#include <memory>
#include <mutex>

#include "kiv.net/interfaces.h"

namespace kiv::net {

class ConnectionIOImpl : public IConnectionIO {
public:
    ConnectionIOImpl(MetaObject* meta, IComponent* parent);
    ~ConnectionIOImpl() override;

    RESULT setConnection(Connection* connection) override;
    RESULT send(const ByteArray& message) override;
    bool isReady() override;

private:
    std::mutex mutex_;
    std::shared_ptr<Connection> connection_;
};

}  // namespace kiv::net
