#include "kiv/runtime/componentmanager.h"

#include <exception>
#include <vector>

#include "kiv/base/names.h"
#include "kiv/component/componentlog.h"
#include "kiv/component/componentservices.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/metaobject.h"
#include "kiv/support/format.h"
#include "kiv/tasks/runlater.h"

namespace kiv {

namespace {

uint64_t registerComponent(IComponent* component) {
    return ComponentManager::instance().onCreate(component);
}

void unregisterComponent(IComponent* component) {
    ComponentManager::instance().onDestroy(component);
}

IComponent* liveSingleton(const std::string& classId) {
    return ComponentManager::instance().singleton(classId);
}

void forgetRunLater(IComponent* component) {
    RunLaterManager::instance().forgetComponent(component);
}

// Installs the manager's entries in the component services while the library loads (on the
// owner thread), and shuts the manager down when it unloads.
struct ManagerLifetime {
    ManagerLifetime() {
        RunLaterManager::instance();
        ComponentManager::instance();
        ComponentServices& services = componentServices();
        services.componentCreated = registerComponent;
        services.componentDestroyed = unregisterComponent;
        services.liveSingleton = liveSingleton;
        services.forgetRunLater = forgetRunLater;
    }
    ~ManagerLifetime() { ComponentManager::instance().shutdown(); }
};

const ManagerLifetime managerLifetime;

}  // namespace

ComponentManager& ComponentManager::instance() {
    static ComponentManager* manager = new ComponentManager();
    return *manager;
}

uint64_t ComponentManager::onCreate(IComponent* component) {
    if (component != nullptr && running_) {
        // The weak reference exists from the start, so that threads queuing work for the
        // component never create it concurrently with the owner.
        componentWeakRefOf(component);
        ScopedLock hold(lock_);
        if (components_.insert(component).second) {
            MetaObject& meta = component->metaObject();
            if (meta.isSingleton()) singletons_[meta.componentClass()] = component;
        }
    }
    return takeComponentHandle();
}

void ComponentManager::onDestroy(IComponent* component) {
    if (!running_) return;
    ScopedLock hold(lock_);
    auto it = components_.find(component);
    if (it == components_.end()) return;
    MetaObject& meta = component->metaObject();
    if (meta.isSingleton()) {
        auto single = singletons_.find(meta.componentClass());
        if (single != singletons_.end() && single->second == component) single->second = nullptr;
    }
    components_.erase(it);
}

bool ComponentManager::exists(const IComponent* component) const {
    ScopedLock hold(lock_);
    return running_ && components_.count(const_cast<IComponent*>(component)) != 0;
}

IComponent* ComponentManager::singleton(const std::string& classId) const {
    ScopedLock hold(lock_);
    auto it = singletons_.find(classId);
    return it == singletons_.end() ? nullptr : it->second;
}

size_t ComponentManager::count() const {
    ScopedLock hold(lock_);
    return components_.size();
}

void ComponentManager::onLanguageChanged(const data::Record& /*language*/) {
    std::vector<ComponentWeakHandle> holds;
    {
        ScopedLock hold(lock_);
        for (IComponent* component : components_) {
            try {
                if (component->metaObject().hasFeature(names::kTranslateFeature)) {
                    holds.emplace_back(component);
                }
            } catch (...) {
                KIV_COMPONENT_LOG(L"Language", 1, "Invalid component");
            }
        }
    }
    for (ComponentWeakHandle& held : holds) {
        IComponent* component = held.get();
        if (component == nullptr) continue;
        void* args[1] = {nullptr};
        try {
            component->kpc("onTranslate", args);
        } catch (...) {
            KIV_COMPONENT_LOG(L"Language", 1, "failed to call onTranslate()");
        }
    }
}

void ComponentManager::report() const {
    ScopedLock hold(lock_);
    KIV_COMPONENT_LOG(L"Runtime", 3,
                      formatString("剩余Component数量: %d", static_cast<int>(components_.size())));
    for (IComponent* component : components_) {
        const MetaObject& meta = component->metaObject();
        if (!meta.isValid()) {
            KIV_COMPONENT_LOG(L"Runtime", 1, "Invalid component");
            continue;
        }
        KIV_COMPONENT_LOG(L"Runtime", 3, meta.componentClass());
    }
}

void ComponentManager::shutdown() {
    {
        ScopedLock hold(lock_);
        if (!running_) return;
        running_ = false;
    }
    RunLaterManager::instance().shutdown();
    ScopedLock hold(lock_);
    components_.clear();
    singletons_.clear();
}

}  // namespace kiv

using kiv::ComponentManager;

int64_t component_oncreate(kiv::IComponent* component) {
    return static_cast<int64_t>(ComponentManager::instance().onCreate(component));
}

int64_t make_componenthandle() {
    return static_cast<int64_t>(kiv::takeComponentHandle());
}

int component_exist(kiv::IComponent* component) {
    return ComponentManager::instance().exists(component) ? 1 : 0;
}

void component_ondestory(kiv::IComponent* component) {
    ComponentManager::instance().onDestroy(component);
}
