#include "kiv/component/componentfactory.h"

#include "kiv/base/bundlename.h"
#include "kiv/base/codepage.h"
#include "kiv/component/componentservices.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/metaobject.h"
#include "kiv/log/log.h"

namespace kiv {

ComponentFactory& ComponentFactory::instance() {
    static ComponentFactory* factory = new ComponentFactory();
    return *factory;
}

bool ComponentFactory::registerClass(MetaObject* meta) {
    if (meta == nullptr || !meta->isValid() || meta->componentClass().empty()) return false;
    ScopedLock hold(lock_);
    if (!classes_.emplace(meta->componentClass(), meta).second) return false;
    meta->incRef();
    return true;
}

bool ComponentFactory::unregisterClass(const std::string& classId) {
    MetaObject* meta = nullptr;
    {
        ScopedLock hold(lock_);
        auto it = classes_.find(classId);
        if (it == classes_.end()) return false;
        meta = it->second;
        classes_.erase(it);
    }
    meta->decRef();
    return true;
}

MetaObject* ComponentFactory::find(const std::string& classId) {
    ScopedLock hold(lock_);
    auto it = classes_.find(classId);
    return it == classes_.end() ? nullptr : it->second;
}

MetaObject* ComponentFactory::findMetaObject(const std::string& classId) {
    if (MetaObject* meta = find(classId)) return meta;
    std::string bundleName;
    if (!bundleOfClass(classId, bundleName)) return nullptr;
    auto load = componentServices().loadBundle;
    if (load == nullptr || !isValidBundleName(bundleName) || !load(bundleName)) return nullptr;
    return find(classId);
}

IComponent* ComponentFactory::createComponent(const std::string& classId, IComponent* parent) {
    if (IComponent* live = liveSingletonOf(classId)) return live;
    MetaObject* meta = findMetaObject(classId);
    if (meta == nullptr) return nullptr;
    try {
        IComponent* component = meta->create(parent);
        auto finish = componentServices().finishCreation;
        if (component != nullptr && finish != nullptr) finish(component);
        return component;
    } catch (...) {
        std::wstring wideId;
        ansiToUnicode(classId, wideId);
        logWriteRecord(L"Bundle", L"ERROR: create component" + wideId, 1);
        return nullptr;
    }
}

}  // namespace kiv
