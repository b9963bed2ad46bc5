#pragma once
// The registry of live components: handles, liveness, singleton instances, language
// broadcasts and the report of what is left at shutdown.

#include <atomic>
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "kiv/capi/kiv_c.h"
#include "kiv/support/lock.h"
#include "kivcommon/api.h"

namespace kiv {

class IComponent;
namespace data {
class Record;
}  // namespace data

// One instance for the process, created when the library loads. Every operation may be called
// from any thread; after shutdown it forgets nothing more and answers that nothing exists.
class KIV_API ComponentManager {
public:
    static ComponentManager& instance();

    // Registers the component (once) and, for a singleton class, records it as its class's
    // instance; answers a new handle.
    uint64_t onCreate(IComponent* component);
    // Forgets the component; its class's singleton entry becomes null.
    void onDestroy(IComponent* component);
    // True while the component is registered and the manager runs.
    bool exists(const IComponent* component) const;
    // The newest registered instance of the singleton class, or null.
    IComponent* singleton(const std::string& classId) const;
    size_t count() const;

    // A language was loaded: calls "onTranslate" on every live component whose class has the
    // feature "kiv.common.feature.Translate". The record is not read.
    virtual void onLanguageChanged(const data::Record& language);
    // Logs the number of registered components and the class id of each.
    void report() const;
    // Library unload: the run-later queue stops, the tables are emptied; live components are
    // not released.
    void shutdown();
    bool isRunning() const { return running_; }

private:
    ComponentManager() = default;
    virtual ~ComponentManager() = default;

    mutable Lock lock_;
    std::set<IComponent*> components_;
    std::map<std::string, IComponent*> singletons_;
    std::atomic<bool> running_{true};
};

}  // namespace kiv
