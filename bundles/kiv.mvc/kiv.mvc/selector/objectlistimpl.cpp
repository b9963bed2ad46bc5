#include "kiv.mvc/selector/objectlistimpl.h"

#include "kiv.mvc/plugnames.h"
#include "kiv/data/recordref.h"
#include "kiv/tasks/runlater.h"

namespace kiv::mvc {

namespace {

constexpr const char* kSelectorEditorSlot = "_objectEditor";
constexpr const char* kSelectorFilterSlot = "_objectFilter";
constexpr const char* kSelectorListSlot = "BusinessObjectList";
constexpr int kMoveOnRequest = 1;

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
    if (listsSlot(slot, kSelectorListSlot)) {
        appendPlug(out, list_.get());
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
    if (namesSlot(slot, kSelectorListSlot)) {
        if (IBusinessObjectList::cast(plug) == nullptr) return false;
        list_.assign(plug);
        return true;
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
    if (slot.empty() ? fitsSlot(plug, IBusinessObjectList::kInterfaceId)
                     : slot == kSelectorListSlot) {
        list_.assign(nullptr);
    }
}

IBusinessObjectList* ObjectListImpl::list() const {
    return IBusinessObjectList::cast(list_.get());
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
    IBusinessObjectList* objects = list();
    if (objects == nullptr) return RESULT_NONE;
    if (!value.isValueValid()) return RESULT_OK;
    std::wstring text;
    value.get(text);
    data::Record condition;
    condition.setValueByName("enablefilter", true);
    condition.setValueByName("attributename", filterAttribute_);
    condition.setValueByName("value", text);
    return objects->setFilter(condition);
}

RESULT ObjectListImpl::locateObject(const data::Record& object) {
    IBusinessObjectList* objects = list();
    return objects != nullptr ? objects->locateObject(object) : RESULT_NONE;
}

RESULT ObjectListImpl::move(RESULT (IBusinessObjectList::*step)()) {
    IBusinessObjectList* objects = list();
    if (objects == nullptr || (objects->*step)() != RESULT_OK) return RESULT_NONE;
    data::RecordRef current;
    auto* editor = IObjectEditor::cast(editor_.component());
    if (editor != nullptr && objects->getCurrentObject(current) == RESULT_OK &&
        current.record().isValid()) {
        editor->setSelectedObject(current.record());
    }
    return RESULT_NONE;
}

RESULT ObjectListImpl::moveNext() {
    return move(&IBusinessObjectList::moveNext);
}

RESULT ObjectListImpl::movePrevious() {
    return move(&IBusinessObjectList::movePrevious);
}

RESULT ObjectListImpl::onRowSelected(const std::string&, const data::Record& object,
                                     const std::string&) {
    auto* editor = IObjectEditor::cast(editor_.component());
    return editor != nullptr ? editor->setSelectedObject(object) : RESULT_NONE;
}

RESULT ObjectListImpl::onRowChosen(const std::string&, const data::Record& object,
                                   const std::string&) {
    auto* editor = IObjectEditor::cast(editor_.component());
    if (editor == nullptr) return RESULT_OK;
    editor->setSelectedObject(object);
    RunLaterManager::instance().add(this, data::Variant(kMoveOnRequest));
    return RESULT_OK;
}

RESULT ObjectListImpl::onRunLater(const std::list<data::Variant>& items) {
    for (const data::Variant& item : items) {
        int request = 0;
        if (!item.get(request) || request != kMoveOnRequest) continue;
        if (auto* editor = IObjectEditor::cast(editor_.component())) editor->nextEdit();
    }
    return RESULT_OK;
}

}  // namespace kiv::mvc
