#include "kiv/bundle/optionalcomponent.h"

#include "kiv/base/bundlename.h"
#include "kiv/base/textutils.h"
#include "kiv/bundle/bundlemanager.h"
#include "kiv/component/componentfactory.h"
#include "kiv/component/componentinfo.h"
#include "kiv/log/log.h"

namespace kiv {

std::wstring unavailableComponentText(const std::string& classId) {
    return L"组件 " + toWString(classId) + L" 不可用";
}

IComponent* createOptionalComponent(const std::string& classId, IComponent* parent,
                                    const wchar_t* channel) {
    // A module is a library file, and a registered class needs no bundle lookup.
    if (isModuleId(classId) || ComponentFactory::instance().isRegistered(classId)) {
        return createComponent(classId, parent);
    }
    std::string bundle;
    if (bundleOfClass(classId, bundle) && BundleManager::instance().isAvailable(bundle)) {
        if (IComponent* component = createComponent(classId, parent)) return component;
    }
    logWriteRecord(channel, unavailableComponentText(classId), 3);
    return nullptr;
}

}  // namespace kiv
