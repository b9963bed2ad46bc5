#pragma once
// "kiv.net.ConnectionManager": one per process. Gives every started server connection its IO
// component, keeps the table of live connections and announces starts and closes on the
// run-later thread: the IO component's Connected, the manager's status signal and the status
// signal of the server that accepted the connection (the listener set last when the connection
// has none).

#include <map>
#include <vector>

#include "kiv.net/interfaces.h"
#include "kiv/component/business.h"
#include "kiv/support/lock.h"

namespace kiv::net {

class ConnectionManagerImpl : public IConnectionManager {
public:
    ConnectionManagerImpl(MetaObject* meta, IComponent* parent);
    ~ConnectionManagerImpl() override;

    RESULT setListener(IComponent* listener) override;
    RESULT connectionStarted(Connection* connection) override;
    RESULT connectionClosed(Connection* connection) override;
    RESULT connectionCount(int& count) override;
    RESULT onRunLater(const std::list<data::Variant>& items) override;

private:
    struct Announcement {
        BusinessObject io;
        BusinessObject listener;
    };
    void queueRunLater();
    IComponent* listenerOf(Announcement& item);

    MetaObject* ioClass_ = nullptr;
    Lock tableLock_;
    std::map<Connection*, Announcement> table_;
    Lock listLock_;
    std::vector<Announcement> started_;
    std::vector<Announcement> closed_;
    BusinessObject listener_;
};

}  // namespace kiv::net
