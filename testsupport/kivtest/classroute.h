#pragma once
// While it lives, a component class id makes components of another class (a double of a test
// bundle); the class that held the id, when there was one, comes back afterwards. For a class
// whose bundle has not built it yet, or whose real one a test must not reach.

#include <map>
#include <string>

#include "kiv/component/componentfactory.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/metaobject.h"

namespace kivtest {

class ClassRoute {
public:
    // `classId` makes a `targetId`; `interfaceId` is what the routed class names as its own.
    ClassRoute(const char* classId, const char* targetId, const char* interfaceId)
        : classId_(classId) {
        auto& targets = routeTargets();
        previousTarget_ = targets.count(classId_) != 0 ? targets[classId_] : std::string();
        targets[classId_] = targetId;
        auto& factory = kiv::ComponentFactory::instance();
        original_ = factory.findMetaObject(classId_);
        if (original_ != nullptr) {
            original_->incRef();
            factory.unregisterClass(classId_);
        }
        kiv::MetaObject* made = factory.findMetaObject(targetId);
        route_ = new kiv::MetaObject(made != nullptr ? made->bundle() : nullptr, classId_,
                                     interfaceId, &make, false);
        factory.registerClass(route_);
    }
    ~ClassRoute() {
        auto& factory = kiv::ComponentFactory::instance();
        factory.unregisterClass(classId_);
        if (original_ != nullptr) {
            factory.registerClass(original_);
            original_->decRef();
        }
        if (previousTarget_.empty()) {
            routeTargets().erase(classId_);
        } else {
            routeTargets()[classId_] = previousTarget_;
        }
    }
    ClassRoute(const ClassRoute&) = delete;
    ClassRoute& operator=(const ClassRoute&) = delete;

private:
    // The target of each routed class id (several routes may live at once).
    static std::map<std::string, std::string>& routeTargets() {
        static std::map<std::string, std::string> targets;
        return targets;
    }
    static kiv::IComponent* make(kiv::MetaObject* meta, kiv::IComponent* parent) {
        const auto& targets = routeTargets();
        const auto found = targets.find(meta->componentClass());
        if (found == targets.end()) return nullptr;
        return kiv::ComponentFactory::instance().createComponent(found->second, parent);
    }

    std::string classId_;
    std::string previousTarget_;
    kiv::MetaObject* original_ = nullptr;
    kiv::MetaObject* route_ = nullptr;
};

}  // namespace kivtest
