/*
 * Keeps a share of a feature module for as long as the object lives; on destruction it writes the
 * component's class to the sm_cache log and releases the module.
 */
#include "kiv.gui/uinavinterfaces.h"

#include "kiv/base/textutils.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/metaobject.h"
#include "kiv/log/log.h"
#include "kiv/support/format.h"

namespace kiv::gui {

namespace {

constexpr const char* kSource = "bundles/kiv.gui/kiv.gui/UiNavBar";

}  // namespace

CachedModule::CachedModule(int scope, const common::feature::Module& module) : scope(scope) {
    this->module.shareFrom(module);
}

CachedModule::~CachedModule() {
    IComponent* component = module.component();
    if (component == nullptr) return;
    // The text is built before the release, while the module still gives the component.
    const std::string text =
        formatString("[%s , %d] ", kSource, __LINE__) +
        formatString("析构module %s", component->metaObject().componentClass().c_str());
    logWriteRecord(L"sm_cache", toWString(text), 3);
    module.release();
}

}  // namespace kiv::gui
