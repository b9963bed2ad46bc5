/*
 * Ties a shared module to the lifetime of a cache entry: the constructor shares the module in, and
 * the destructor logs its component's class and releases it.
 */
#include "kiv.gui/navigation/cachedmodule.h"

#include "kiv.gui/app/logline.h"
#include "kiv/base/textutils.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/metaobject.h"

namespace kiv::gui {

namespace {

constexpr const char* kCachedModuleSource = "bundles/kiv.gui/kiv.gui/UiNavBar";

}  // namespace

CachedModule::CachedModule(int scope, const common::feature::Module& module) : scope(scope) {
    this->module.shareFrom(module);
}

CachedModule::~CachedModule() {
    // A default-built entry has no component and leaves here, without log line or release. The log
    // comes before the release because it still reads the component's class name.
    IComponent* component = module.component();
    if (component == nullptr) return;
    writeLogLine(L"sm_cache", kCachedModuleSource, __LINE__,
                 L"析构module " + toWString(component->metaObject().componentClass()), 3);
    module.release();
}

}  // namespace kiv::gui
