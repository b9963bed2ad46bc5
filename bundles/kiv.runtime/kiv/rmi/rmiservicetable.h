#pragma once
// The table of services that peers may call by name: procedures of components, for all
// sessions or one session, and extensions that resolve names on demand.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "kiv/base/result.h"
#include "kiv/component/business.h"
#include "kiv/support/lock.h"
#include "kivcommon/api.h"

namespace kiv {

class IComponent;

// Resolves service names on demand; owned by its implementer.
class KIV_API IRMIExtend {
public:
    virtual ~IRMIExtend() = default;
    // Fills the serving component, its procedure name and the procedure's method key; true when
    // the name was resolved. Called under the table's lock: must not call back into it.
    virtual bool resolve(IComponent* session, const std::string& service, IComponent*& component,
                         std::string& procedure, std::string& key) = 0;
};

namespace rmi {

// Maps service names to the components (or extensions) that serve them. Only what is entered
// here can be reached by a peer. Any thread may use it.
class KIV_API LocalSharedServiceTable {
public:
    LocalSharedServiceTable();
    ~LocalSharedServiceTable();
    LocalSharedServiceTable(const LocalSharedServiceTable&) = delete;
    LocalSharedServiceTable& operator=(const LocalSharedServiceTable&) = delete;

    // Publishes the component's procedure under the service name for all sessions (`session`
    // null) or for one session.
    RESULT registerShared(const std::string& service, IComponent* component,
                          const std::string& procedure);
    RESULT registerByIo(IComponent* session, const std::string& service, IComponent* component,
                        const std::string& procedure);
    // Drops the component's handles (and gone ones); 3 when an entry was removed.
    RESULT unregisterComponent(IComponent* component);
    RESULT unregisterSession(IComponent* session);
    RESULT registerExtend(const std::string& service, IRMIExtend* extend);
    RESULT unregisterExtend(IRMIExtend* extend);

    // The component serving the name for the session, or null; `key` gets its method key.
    IComponent* find(IComponent* session, const std::string& service, std::string& key);
    // Calls the service's procedure: its result, 0 without a live handle for the session, 18
    // for an unknown name.
    RESULT run(IComponent* session, const std::string& service, void** args);
    void clear();

    // What a name entered for all sessions or for this session leads to; what is taken stays
    // valid while generation() keeps its value. False for a name an extension resolves and for
    // an unknown one.
    struct Resolution {
        BusinessObject server;  // empty when no handle serves the session
        std::string procedure;
        std::string key;
    };
    bool resolve(IComponent* session, const std::string& service, Resolution& out);
    // Raised by every change of the table.
    std::uint64_t generation() const { return generation_.load(std::memory_order_acquire); }

private:
    struct SharedService;
    RESULT registerFor(IComponent* session, const std::string& service, IComponent* component,
                       const std::string& procedure, const std::string& logName);
    // The handle that serves the session: its own, else the one for all sessions; null for none.
    static BusinessObject* chooseComponent(SharedService& entry, IComponent* session);
    template <class Drop>
    RESULT dropHandles(Drop drop);

    // Under the lock, before it is left.
    void changed() { generation_.fetch_add(1, std::memory_order_acq_rel); }

    Lock lock_;
    std::atomic<std::uint64_t> generation_{1};
    std::map<std::string, std::unique_ptr<SharedService>> services_;
    std::map<std::string, IRMIExtend*> extends_;
};

}  // namespace rmi

// Publishing services in the process's service table.
KIV_API RESULT registerSharedServiceToRMI(const std::string& service, IComponent* component,
                                          const std::string& procedure);
RESULT registerServiceToRMIByIo(IComponent* session, const std::string& service,
                                IComponent* component, const std::string& procedure);
// 0 for null or a component of a singleton class.
KIV_API RESULT unregisterServiceFromRMI(IComponent* component);
RESULT unregisterServiceFromRMIByIo(IComponent* session);
RESULT registerServiceExtendToRMI(const std::string& service, IRMIExtend* extend);
RESULT unregisterServerExtendFromRMI(IRMIExtend* extend);
KIV_API IComponent* getComponentByRMIService(IComponent* session, const std::string& service);

}  // namespace kiv
