#include "kiv/rmi/rmiservicetable.h"

#include <utility>

#include "kiv/component/componentlog.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/metaobject.h"
#include "kiv/rmi/rmi.h"
#include "kiv/support/format.h"

namespace kiv {
namespace rmi {

namespace {

// What serves a name for a session, as the table's lock saw it.
struct Lookup {
    enum Found { Unknown, Entered, Extended, Unresolved };
    Found found = Unknown;
    BusinessObject* handle = nullptr;  // an entered name's handle, null for none
    IComponent* component = nullptr;   // null when nothing serves the session
};

}  // namespace

// One service name: its handles by session (null: all sessions, first in the map), the
// procedure and its method key.
struct LocalSharedServiceTable::SharedService {
    std::map<IComponent*, BusinessObject> handles;
    std::string procedure;
    std::string key;

    // Under the table's lock: an entered name's handle for the session; else, when `extended`,
    // what the name's extension resolves. The procedure and the method key are copied into
    // `procedure` and `key` where given (left alone when nothing was found).
    static Lookup lookUp(LocalSharedServiceTable& table, IComponent* session,
                         const std::string& service, bool extended, std::string* procedure,
                         std::string* key);
};

Lookup LocalSharedServiceTable::SharedService::lookUp(LocalSharedServiceTable& table,
                                                      IComponent* session,
                                                      const std::string& service, bool extended,
                                                      std::string* procedure, std::string* key) {
    Lookup out;
    auto shared = table.services_.find(service);
    if (shared != table.services_.end()) {
        SharedService& entry = *shared->second;
        out.found = Lookup::Entered;
        if (procedure != nullptr) *procedure = entry.procedure;
        if (key != nullptr) *key = entry.key;
        out.handle = chooseComponent(entry, session);
        out.component = out.handle != nullptr ? out.handle->component() : nullptr;
        return out;
    }
    if (!extended) return out;
    auto extend = table.extends_.find(service);
    if (extend == table.extends_.end()) return out;
    std::string resolvedProcedure;
    std::string resolvedKey;
    const bool resolved =
        extend->second->resolve(session, service, out.component, resolvedProcedure, resolvedKey);
    out.found = resolved ? Lookup::Extended : Lookup::Unresolved;
    if (resolved && procedure != nullptr) *procedure = std::move(resolvedProcedure);
    if (resolved && key != nullptr) *key = std::move(resolvedKey);
    return out;
}

LocalSharedServiceTable::LocalSharedServiceTable() = default;
LocalSharedServiceTable::~LocalSharedServiceTable() = default;

RESULT LocalSharedServiceTable::registerShared(const std::string& service, IComponent* component,
                                               const std::string& procedure) {
    return registerFor(nullptr, service, component, procedure, procedure);
}

RESULT LocalSharedServiceTable::registerByIo(IComponent* session, const std::string& service,
                                             IComponent* component, const std::string& procedure) {
    return registerFor(session, service, component, procedure, service);
}

RESULT LocalSharedServiceTable::registerFor(IComponent* session, const std::string& service,
                                            IComponent* component, const std::string& procedure,
                                            const std::string& logName) {
    if (component == nullptr) {
        KIV_COMPONENT_LOG(kLogChannel, 1,
                          formatString("注册:component=NULL , %s服务", logName.c_str()));
        return RESULT_NONE;
    }
    std::string key;
    const bool declared = component->metaObject().getKpcKey(procedure, key);
    if (declared) {
        ScopedLock hold(lock_);
        auto it = services_.find(service);
        if (it == services_.end()) {
            auto entry = std::make_unique<SharedService>();
            entry->procedure = procedure;
            entry->key = key;
            entry->handles.emplace(session, BusinessObject(component));
            services_.emplace(service, std::move(entry));
            changed();
            return RESULT_OK;
        }
        // A handle whose component is gone serves nobody: it gives way to the new one (a
        // bundle loaded again publishes its new server components under the same names).
        SharedService& entry = *it->second;
        auto held = entry.handles.find(session);
        if (held != entry.handles.end() && !held->second.isValid()) {
            entry.handles.erase(held);
            if (entry.handles.empty()) {
                entry.procedure = procedure;
                entry.key = key;
            }
        }
        if (entry.handles.emplace(session, BusinessObject(component)).second) {
            changed();
            return RESULT_OK;
        }
    }
    KIV_COMPONENT_LOG(
        kLogChannel, 1,
        formatString("注册:%s.%s服务", component->metaObject().componentClass().c_str(),
                     logName.c_str()));
    return RESULT_NONE;
}

template <class Drop>
RESULT LocalSharedServiceTable::dropHandles(Drop drop) {
    ScopedLock hold(lock_);
    bool removed = false;
    bool erased = false;
    for (auto it = services_.begin(); it != services_.end();) {
        auto& handles = it->second->handles;
        for (auto h = handles.begin(); h != handles.end();) {
            if (!h->second.isValid() || drop(h->first, h->second)) {
                h = handles.erase(h);
                erased = true;
            } else {
                ++h;
            }
        }
        if (handles.empty()) {
            it = services_.erase(it);
            removed = true;
        } else {
            ++it;
        }
    }
    if (erased) changed();
    return removed ? RESULT_OK : RESULT_NONE;
}

RESULT LocalSharedServiceTable::unregisterComponent(IComponent* component) {
    if (component == nullptr || component->metaObject().isSingleton()) return RESULT_NONE;
    return dropHandles([component](IComponent*, const BusinessObject& handle) {
        return handle.component() == component;
    });
}

RESULT LocalSharedServiceTable::unregisterSession(IComponent* session) {
    return dropHandles([session](IComponent* key, const BusinessObject&) {
        return session != nullptr && key == session;
    });
}

RESULT LocalSharedServiceTable::registerExtend(const std::string& service, IRMIExtend* extend) {
    if (extend == nullptr) return RESULT_NONE;
    ScopedLock hold(lock_);
    if (services_.count(service) != 0 || !extends_.emplace(service, extend).second) {
        return RESULT_NONE;
    }
    changed();
    return RESULT_OK;
}

RESULT LocalSharedServiceTable::unregisterExtend(IRMIExtend* extend) {
    if (extend == nullptr) return RESULT_NONE;
    ScopedLock hold(lock_);
    bool erased = false;
    for (auto it = extends_.begin(); it != extends_.end();) {
        if (it->second == extend) {
            it = extends_.erase(it);
            erased = true;
        } else {
            ++it;
        }
    }
    if (erased) changed();
    return RESULT_OK;
}

BusinessObject* LocalSharedServiceTable::chooseComponent(SharedService& entry,
                                                         IComponent* session) {
    if (entry.handles.empty()) return nullptr;
    auto it = entry.handles.find(session);
    if (it == entry.handles.end()) {
        it = entry.handles.begin();
        if (it->first != nullptr) return nullptr;
    }
    return &it->second;
}

IComponent* LocalSharedServiceTable::find(IComponent* session, const std::string& service,
                                          std::string& key) {
    ScopedLock hold(lock_);
    return SharedService::lookUp(*this, session, service, true, nullptr, &key).component;
}

RESULT LocalSharedServiceTable::run(IComponent* session, const std::string& service, void** args) {
    Lookup found;
    std::string procedure;  // the entry may change once the lock is left
    {
        ScopedLock hold(lock_);
        found = SharedService::lookUp(*this, session, service, true, &procedure, nullptr);
    }
    if (found.found == Lookup::Unknown) {
        KIV_COMPONENT_LOG(kLogChannel, 1,
                          formatString("RMI::LocalSharedServiceTable::run, 服务%s未注册 或 "
                                       "component为空",
                                       service.c_str()));
        return RESULT_NO_SERVICE;
    }
    if (found.found == Lookup::Unresolved ||
        (found.found == Lookup::Extended && found.component == nullptr)) {
        KIV_COMPONENT_LOG(kLogChannel, 1,
                          formatString("RMI::LocalSharedServiceTable::run, 服务%s,"
                                       "未能找到对应的服务扩展 或 component为空",
                                       service.c_str()));
        return RESULT_NO_SERVICE;
    }
    if (found.component == nullptr) return RESULT_NONE;
    return found.component->kpc(procedure, args);
}

void LocalSharedServiceTable::clear() {
    ScopedLock hold(lock_);
    services_.clear();
    extends_.clear();
    changed();
}

bool LocalSharedServiceTable::resolve(IComponent* session, const std::string& service,
                                      Resolution& out) {
    ScopedLock hold(lock_);
    Lookup found = SharedService::lookUp(*this, session, service, false, &out.procedure, &out.key);
    if (found.found != Lookup::Entered) return false;
    out.server = found.handle != nullptr ? *found.handle : BusinessObject();
    return true;
}

}  // namespace rmi

RESULT registerSharedServiceToRMI(const std::string& service, IComponent* component,
                                  const std::string& procedure) {
    return rmi::RMI::instance().serviceTable().registerShared(service, component, procedure);
}

RESULT registerServiceToRMIByIo(IComponent* session, const std::string& service,
                                IComponent* component, const std::string& procedure) {
    return rmi::RMI::instance().serviceTable().registerByIo(session, service, component, procedure);
}

RESULT unregisterServiceFromRMI(IComponent* component) {
    return rmi::RMI::instance().serviceTable().unregisterComponent(component);
}

RESULT unregisterServiceFromRMIByIo(IComponent* session) {
    return rmi::RMI::instance().serviceTable().unregisterSession(session);
}

RESULT registerServiceExtendToRMI(const std::string& service, IRMIExtend* extend) {
    return rmi::RMI::instance().serviceTable().registerExtend(service, extend);
}

RESULT unregisterServerExtendFromRMI(IRMIExtend* extend) {
    return rmi::RMI::instance().serviceTable().unregisterExtend(extend);
}

IComponent* getComponentByRMIService(IComponent* session, const std::string& service) {
    std::string key;
    return rmi::RMI::instance().serviceTable().find(session, service, key);
}

}  // namespace kiv
