#include "kiv.mvc/property/propertyviewimpl.h"

#include "kiv.mvc/plugnames.h"

namespace kiv::mvc {

namespace {

constexpr const char* kComponentViewSlot = "ComponentView";

}  // namespace

PropertyViewImpl::PropertyViewImpl() : componentView_(kComponentViewSlot, this) {}

// The shown component hears its removal before the runtime data goes.
PropertyViewImpl::~PropertyViewImpl() {
    componentView_.detach();
    runtimeData().release();
}

// "resource" is always none.
IComponent* PropertyViewImpl::getPlug(const std::string& name) {
    if (name == "viewModel") return viewModel();
    if (name == "dbFactory") return dbFactory();
    return nullptr;
}

bool PropertyViewImpl::getPlugs(const std::string& slot, std::vector<IComponent*>& out) {
    if (!listsSlot(slot, kComponentViewSlot)) return false;
    appendPlug(out, componentView_.component());
    return true;
}

bool PropertyViewImpl::installPlugToSlot(const std::string& slot, IComponent* plug) {
    if (plug == nullptr || !namesSlot(slot, kComponentViewSlot)) return false;
    return installComponentView(plug);
}

void PropertyViewImpl::uninstallPlugFromSlot(const std::string& slot, IComponent* plug) {
    if (removalReaches(slot, kComponentViewSlot)) uninstallComponentView(plug);
}

RESULT PropertyViewImpl::setName(const std::string& name) {
    name_ = name;
    return RESULT_OK;
}

RESULT PropertyViewImpl::getName(std::string& name) {
    name = name_;
    return RESULT_OK;
}

RESULT PropertyViewImpl::setPropertyDefine(const data::Record& designDefine,
                                           const data::Record& propertyDefine) {
    designDefine_.copyFrom(designDefine, true);
    propertyDefine_.copyFrom(propertyDefine, true);
    return RESULT_OK;
}

// True also when the component lacks the feature: the slot is then empty.
bool PropertyViewImpl::installComponentView(IComponent* view) {
    componentView_.plug(view);
    return true;
}

bool PropertyViewImpl::uninstallComponentView(IComponent*) {
    componentView_.detach();
    return true;
}

}  // namespace kiv::mvc
