#pragma once
// While it lives, a component class id makes components of another class (a double of a test
// bundle); the class that held the id, when there was one, comes back afterwards. For a class
// whose bundle has not built it yet, or whose real one a test must not reach.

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
        target() = targetId;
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
    }
    ClassRoute(const ClassRoute&) = delete;
    ClassRoute& operator=(const ClassRoute&) = delete;

private:
    // One route at a time: the target of the live one.
    static std::string& target() {
        static std::string id;
        return id;
    }
    static kiv::IComponent* make(kiv::MetaObject*, kiv::IComponent* parent) {
        return kiv::ComponentFactory::instance().createComponent(target(), parent);
    }

    std::string classId_;
    kiv::MetaObject* original_ = nullptr;
    kiv::MetaObject* route_ = nullptr;
};

}  // namespace kivtest
