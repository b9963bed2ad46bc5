/*
 * Looks an icon up by name and puts it into one icon component, made on the first successful
 * lookup and reused afterwards. Because of that reuse, a component returned earlier shows the icon
 * of the latest lookup. Clearing and destruction share one release path.
 */
#include "kiv.gui/graphic/systemiconimpl.h"

#include "kiv.gui/bundle.h"
#include "kiv.gui/graphic/iconimpl.h"
#include "kiv/component/componentinfo.h"
#include "kiv/kit/builder.h"

namespace kiv::gui {

SystemIconImpl::~SystemIconImpl() {
    releaseShared();
}

void SystemIconImpl::releaseShared() {
    IComponent* shared = shared_.get();
    // Emptied before the release, so code run by release() finds no shared component and a
    // repeated call does nothing.
    shared_.reset();
    if (shared != nullptr) shared->release();
}

RESULT SystemIconImpl::icon(const std::wstring& name, IComponent*& out) {
    out = nullptr;
    auto found = icons_.find(name);
    // An unknown name leaves the shared component and its current icon untouched.
    if (found == icons_.end()) return RESULT_NONE;
    IComponent* shared = shared_.get();
    if (shared == nullptr) {
        shared = createComponent(std::string("kiv.gui.Icon"), nullptr);
        if (shared == nullptr) return RESULT_NONE;
        // Kept before the cast, so a failure below still leaves the component to be reused or
        // released.
        shared_.assign(shared);
    }
    IIcon* icon = IIcon::cast(shared);
    if (icon == nullptr || icon->setQIcon(&found->second) != RESULT_OK) return RESULT_NONE;
    out = shared;
    return RESULT_OK;
}

RESULT SystemIconImpl::clear() {
    releaseShared();
    icons_.clear();
    return RESULT_OK;
}

void declareSystemIconInterfaces(kit::BundleBuilder& bundle) {
    using S = ISystemIcon;
    bundle.interface<ISystemIcon>(S::kInterfaceId)
        .procedure<&S::icon>("icon", "#C )ZEkiv.gui.IIcon")
        .procedure<&S::clear>("clear", "")
        .procedure<&S::reserved1294>("reserved1294");
}

void declareSystemIconClass(kit::BundleBuilder& bundle) {
    bundle.component<SystemIconImpl>("kiv.gui.SystemIcon").implements<ISystemIcon>().singleton();
}

}  // namespace kiv::gui
