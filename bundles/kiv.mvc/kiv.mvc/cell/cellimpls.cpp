#include "kiv.mvc/cell/cellimpls.h"

#include "kiv.mvc/plugnames.h"

namespace kiv::mvc {

RESULT ObjectEditorImpl::setEditorInfo(const std::string& info) {
    editorInfo_ = info;
    return RESULT_OK;
}

RESULT ObjectEditorImpl::getEditorInfo(std::string& info) {
    info = editorInfo_;
    return RESULT_OK;
}

RESULT ObjectEditorImpl::setPopupInfo(const std::wstring& info) {
    popupInfo_ = info;
    return RESULT_OK;
}

RESULT ObjectEditorImpl::getPopupInfo(std::wstring& info) {
    info = popupInfo_;
    return RESULT_OK;
}

RESULT ObjectEditorImpl::setPopupStyle(int style) {
    popupStyle_ = style;
    return RESULT_OK;
}

RESULT ObjectEditorImpl::getPopupStyle(int& style) {
    style = popupStyle_;
    return RESULT_OK;
}

RESULT ObjectEditorImpl::setSelectedObject(const data::Record& object) {
    selected_.clear();
    selected_.copyFrom(object);
    return RESULT_OK;
}

namespace {

constexpr const char* kFilterEditorSlot = "_objectEditor";
constexpr const char* kFilterSelectorSlot = "_objectSelector";

}  // namespace

ObjectFilterImpl::ObjectFilterImpl()
    : editor_(kFilterEditorSlot, this), selector_(kFilterSelectorSlot, this) {}

// Its own slots empty before the editors' handler slot and the runtime data go.
ObjectFilterImpl::~ObjectFilterImpl() {
    editor_.unplug();
    selector_.detach();
}

bool ObjectFilterImpl::getPlugs(const std::string& slot, std::vector<IComponent*>& out) {
    if (listsSlot(slot, kFilterEditorSlot)) {
        appendPlug(out, editor_.component());
        return true;
    }
    if (listsSlot(slot, kFilterSelectorSlot)) {
        appendPlug(out, selector_.component());
        return true;
    }
    return EditorBase::getPlugs(slot, out);
}

bool ObjectFilterImpl::installPlugToSlot(const std::string& slot, IComponent* plug) {
    if (plug == nullptr) return false;
    if (namesSlot(slot, kFilterEditorSlot)) {
        return dynamic_cast<IObjectEditor*>(plug) != nullptr && installObjectEditor(plug);
    }
    if (namesSlot(slot, kFilterSelectorSlot)) return installObjectSelector(plug);
    return EditorBase::installPlugToSlot(slot, plug);
}

void ObjectFilterImpl::uninstallPlugFromSlot(const std::string& slot, IComponent* plug) {
    EditorBase::uninstallPlugFromSlot(slot, plug);
    if (slot.empty() ? fitsSlot(plug, IObjectEditor::kInterfaceId) : slot == kFilterEditorSlot) {
        editor_.unplug();
    }
    if (removalReaches(slot, kFilterSelectorSlot)) selector_.detach();
}

RESULT ObjectFilterImpl::setAttributeType(int type) {
    attributeType_ = type;
    return RESULT_OK;
}

RESULT ObjectFilterImpl::setText(const std::wstring& text) {
    text_ = text;
    return RESULT_OK;
}

RESULT ObjectFilterImpl::getText(std::wstring& text) {
    text = text_;
    return RESULT_OK;
}

}  // namespace kiv::mvc
