#include "kiv.net/connectionio.h"

#include "kiv.net/connection.h"

namespace kiv::net {

ConnectionIOImpl::ConnectionIOImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
}

ConnectionIOImpl::~ConnectionIOImpl() {
    runtimeData().release();
    std::lock_guard<std::mutex> hold(mutex_);
    connection_.reset();
}

RESULT ConnectionIOImpl::setConnection(Connection* connection) {
    std::shared_ptr<Connection> live = Connection::find(connection);
    if (connection != nullptr && !live) return RESULT_NONE;
    std::lock_guard<std::mutex> hold(mutex_);
    connection_ = std::move(live);
    return RESULT_OK;
}

RESULT ConnectionIOImpl::send(const ByteArray& message) {
    std::shared_ptr<Connection> connection;
    {
        std::lock_guard<std::mutex> hold(mutex_);
        connection = connection_;
    }
    return connection && connection->send(message) ? RESULT_OK : RESULT_NONE;
}

bool ConnectionIOImpl::isReady() {
    std::lock_guard<std::mutex> hold(mutex_);
    return connection_ != nullptr;
}

}  // namespace kiv::net
