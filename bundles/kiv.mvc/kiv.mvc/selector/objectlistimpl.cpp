/*
 * Links a list of business objects to an editor: steps and row events become calls that tell the
 * editor which object is current. The plug table serves the editor and filter slots, while the
 * list slot is handled by hand in the plug methods. The operations on the list look it up again
 * through list() on each call and answer RESULT_NONE without one. A chosen row reaches the editor
 * in two stages: the object at once, then the move to the next edit from the run-later queue.
 */
#include "kiv.mvc/selector/objectlistimpl.h"

#include "kiv/base/textutils.h"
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
    : editor_(kSelectorEditorSlot, this), filter_(kSelectorFilterSlot, this) {
    plugs_.slot(editor_, IObjectEditor::kInterfaceId)
        .emptiedByName()
        .slot(filter_, IObjectFilter::kInterfaceId)
        .emptiedByName();
}

ObjectListImpl::~ObjectListImpl() {
    plugs_.unplugAll();
    runtimeData().release();
}

IComponent* ObjectListImpl::getPlug(const std::string& name) {
    if (name != "widget") return nullptr;
    IComponent* view = nullptr;
    getView(view);
    return view;
}

// The plug table answers first for its own slots. The name of the list slot is matched in any
// case, and the entry pushed for it can be null, so callers must test it.
bool ObjectListImpl::getPlugs(const std::string& slot, std::vector<IComponent*>& out) {
    if (plugs_.getPlugs(slot, out)) return true;
    if (!equalsIgnoringCase(slot, kSelectorListSlot)) return false;
    out.push_back(list_.get());
    return true;
}

// The plugged object must itself be of the slot's interface type.
bool ObjectListImpl::installPlugToSlot(const std::string& slot, IComponent* plug) {
    if (slot != kSelectorListSlot) return plugs_.install(slot, plug);
    if (IBusinessObjectList::cast(plug) == nullptr) return false;
    list_.assign(plug);
    return true;
}

void ObjectListImpl::uninstallPlugFromSlot(const std::string& slot, IComponent* plug) {
    plugs_.uninstall(slot, plug);
    // With an empty slot name the list is dropped if the plug is null or offers the list
    // interface, so an editor without that interface leaves the list in place.
    const bool reachesList = slot.empty()
                                 ? plug == nullptr || plug->as(IBusinessObjectList::kInterfaceId)
                                 : slot == kSelectorListSlot;
    if (reachesList) list_.assign(nullptr);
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
    // An invalid value leaves the present filter as it was and still counts as success.
    if (!value.isValueValid()) return RESULT_OK;
    std::wstring text;
    value.get(text);
    // With the attribute "name" and the value "abc" the list gets enablefilter true, attributename
    // "name" and value "abc". setFilterAttribute only stores its text, so a new attribute takes
    // effect with the next value.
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

// The member pointer lets both directions share one body. The editor is told only after a step
// that succeeded and left a valid current object; otherwise it keeps the object it had.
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
    // The number marks the queued item as a move request, which onRunLater checks before it acts.
    RunLaterManager::instance().add(this, data::Variant(kMoveOnRequest));
    return RESULT_OK;
}

RESULT ObjectListImpl::onRunLater(const std::list<data::Variant>& items) {
    for (const data::Variant& item : items) {
        int request = 0;
        if (!item.get(request) || request != kMoveOnRequest) continue;
        // The editor is looked up again because it can be unplugged or replaced between the row
        // event and this call.
        if (auto* editor = IObjectEditor::cast(editor_.component())) editor->nextEdit();
    }
    return RESULT_OK;
}

}  // namespace kiv::mvc
