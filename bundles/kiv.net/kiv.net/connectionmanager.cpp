#include "kiv.net/connectionmanager.h"

#include "kiv.net/connection.h"
#include "kiv.net/signals.h"
#include "kiv/bundle/definelookup.h"
#include "kiv/component/metaobject.h"
#include "kiv/data/variant.h"
#include "kiv/tasks/runlater.h"

namespace kiv::net {

ConnectionManagerImpl::ConnectionManagerImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    ioClass_ = const_cast<MetaObject*>(getMetaObject("kiv.net.ConnectionIO"));
}

ConnectionManagerImpl::~ConnectionManagerImpl() {
    // The IO components of connections still open or whose close was never served.
    std::vector<BusinessObject> left;
    {
        ScopedLock hold(tableLock_);
        for (auto& entry : table_) left.push_back(entry.second.io);
        table_.clear();
    }
    {
        ScopedLock hold(listLock_);
        for (Announcement& item : closed_) left.push_back(item.io);
        closed_.clear();
        started_.clear();
    }
    for (BusinessObject& io : left) {
        if (IComponent* component = io.component()) component->release();
    }
    runtimeData().release();
}

RESULT ConnectionManagerImpl::setListener(IComponent* listener) {
    listener_ = listener;
    return RESULT_OK;
}

RESULT ConnectionManagerImpl::connectionStarted(Connection* address) {
    if (ioClass_ == nullptr) return RESULT_NONE;
    std::shared_ptr<Connection> connection = Connection::find(address);
    if (!connection) return RESULT_OK;
    // Made on the connection's strand while others are released on the run-later thread: no
    // parent, so that no two threads change the shared manager's children at once.
    IComponent* io = ioClass_->create(nullptr);
    auto* ioInterface = IConnectionIO::cast(io);
    if (ioInterface == nullptr) return RESULT_OK;
    connection->setIO(io);
    ioInterface->setConnection(address);
    Announcement item{BusinessObject(io), BusinessObject(connection->listener())};
    {
        ScopedLock hold(tableLock_);
        table_[address] = item;
    }
    {
        ScopedLock hold(listLock_);
        started_.push_back(item);
    }
    queueRunLater();
    return RESULT_OK;
}

RESULT ConnectionManagerImpl::connectionClosed(Connection* address) {
    Announcement item;
    bool found = false;
    {
        ScopedLock hold(tableLock_);
        auto it = table_.find(address);
        if (it != table_.end()) {
            found = it->second.io.isValid();
            item = it->second;
            table_.erase(it);
        }
    }
    if (!found) return RESULT_OK;
    {
        ScopedLock hold(listLock_);
        closed_.push_back(item);
    }
    queueRunLater();
    return RESULT_OK;
}

RESULT ConnectionManagerImpl::connectionCount(int& count) {
    ScopedLock hold(tableLock_);
    count = static_cast<int>(table_.size());
    return RESULT_OK;
}

void ConnectionManagerImpl::queueRunLater() {
    const data::Variant item(0);
    add_runlater(this, &item);
}

IComponent* ConnectionManagerImpl::listenerOf(Announcement& item) {
    if (IComponent* own = item.listener.component()) return own;
    return listener_.component();
}

RESULT ConnectionManagerImpl::onRunLater(const std::list<data::Variant>&) {
    std::vector<Announcement> started;
    std::vector<Announcement> closed;
    {
        ScopedLock hold(listLock_);
        started.swap(started_);
        closed.swap(closed_);
    }
    for (Announcement& item : started) {
        IComponent* io = item.io.component();
        if (io == nullptr) continue;
        announceIO(io, signal::kIOConnected, io);
        int status = STATUS_CONNECTED;
        sendSignal(this, signal::kManagerStatus, signal::kStatusKeyIO, io, status);
        sendSignal(listenerOf(item), signal::kServerStatus, signal::kStatusKeyIO, io, status);
    }
    for (Announcement& item : closed) {
        IComponent* io = item.io.component();
        if (io == nullptr) continue;
        IComponent* listener = listenerOf(item);
        announceIO(listener, signal::kIOConnectClose, io);
        int status = STATUS_CLOSED;
        sendSignal(this, signal::kManagerStatus, signal::kStatusKeyIO, io, status);
        sendSignal(listener, signal::kServerStatus, signal::kStatusKeyIO, io, status);
        io->release();
    }
    return RESULT_OK;
}

}  // namespace kiv::net
