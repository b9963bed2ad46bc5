#include "kiv.mvc/selector/objectlistimpl.h"

#include "kiv.mvc/plugnames.h"

namespace kiv::mvc {

namespace {

constexpr const char* kSelectorEditorSlot = "_objectEditor";
constexpr const char* kSelectorFilterSlot = "_objectFilter";

}  // namespace

ObjectListImpl::ObjectListImpl()
    : editor_(kSelectorEditorSlot, this), filter_(kSelectorFilterSlot, this) {}

ObjectListImpl::~ObjectListImpl() {
    editor_.unplug();
    filter_.unplug();
    runtimeData().release();
}

IComponent* ObjectListImpl::getPlug(const std::string& name) {
    if (name != "widget") return nullptr;
    IComponent* view = nullptr;
    getView(view);
    return view;
}

bool ObjectListImpl::getPlugs(const std::string& slot, std::vector<IComponent*>& out) {
    if (listsSlot(slot, kSelectorEditorSlot)) {
        appendPlug(out, editor_.component());
        return true;
    }
    if (listsSlot(slot, kSelectorFilterSlot)) {
        appendPlug(out, filter_.component());
        return true;
    }
    return false;
}

// The plugged object must itself be of the slot's interface type.
bool ObjectListImpl::installPlugToSlot(const std::string& slot, IComponent* plug) {
    if (plug == nullptr) return false;
    if (namesSlot(slot, kSelectorEditorSlot)) {
        return dynamic_cast<IObjectEditor*>(plug) != nullptr && installObjectEditor(plug);
    }
    if (namesSlot(slot, kSelectorFilterSlot)) {
        return dynamic_cast<IObjectFilter*>(plug) != nullptr && installObjectFilter(plug);
    }
    return false;
}

void ObjectListImpl::uninstallPlugFromSlot(const std::string& slot, IComponent* plug) {
    if (slot.empty() ? fitsSlot(plug, IObjectEditor::kInterfaceId) : slot == kSelectorEditorSlot) {
        editor_.unplug();
    }
    if (slot.empty() ? fitsSlot(plug, IObjectFilter::kInterfaceId) : slot == kSelectorFilterSlot) {
        filter_.unplug();
    }
}

RESULT ObjectListImpl::getView(IComponent*& view) {
    view = nullptr;
    return RESULT_OK;
}

RESULT ObjectListImpl::setFilterAttribute(const std::string& attribute) {
    filterAttribute_ = attribute;
    return RESULT_OK;
}

RESULT ObjectListImpl::setFilterValue(const data::Variant& value) {
    filterValue_ = value;
    return RESULT_OK;
}

}  // namespace kiv::mvc
