#include "mvctest/listextends.h"

#include <algorithm>

namespace kiv::mvctest {

namespace {

std::string guidOfObject(const data::Record& object) {
    std::string guid;
    object.getValueByName("____guid", guid);
    return guid;
}

}  // namespace

RESULT RecordingListExtend::saveObject(const std::string& operation, data::Record& object,
                                       std::wstring& error) {
    ++saves_;
    if (saves_ == refuseSaveAt_) {
        error = L"拒绝保存";
        journal_.add("refuse " + operation + " " + guidOfObject(object));
        return RESULT_NONE;
    }
    journal_.add("save " + operation + " " + guidOfObject(object));
    return RESULT_OK;
}

RESULT RecordingListExtend::onActionFinished(const std::string& action, const data::Record&,
                                             const std::wstring&) {
    journal_.add("finished " + action);
    return RESULT_OK;
}

RESULT RecordingListExtend::validateChange(const data::Record&, const std::string& path,
                                           const data::Variant&, std::wstring& error) {
    journal_.add("validate " + path);
    if (!refuseChanges_) return RESULT_OK;
    error = L"不可修改";
    return RESULT_NONE;
}

RESULT RecordingListExtend::queryEditable(const data::Record&, const std::string& cell,
                                          bool& editable) {
    journal_.add("editable " + cell);
    if (editableAnswer_ >= 0) editable = editableAnswer_ == 1;
    return RESULT_OK;
}

RESULT RecordingListExtend::approveEdit(const data::Record&, const std::string& cell,
                                        const data::Variant& value, bool& accepted) {
    journal_.add("approve " + cell + " " + valueText(value));
    if (refuseEdits_) accepted = false;
    return RESULT_OK;
}

RESULT RecordFileListExtend::loadObjects(data::Record& node) {
    data::Record stored;
    if (path_.empty() || !stored.loadFromRecordFile(path_)) return RESULT_NONE;
    node.clearChildren();
    for (unsigned int i = 0; i < stored.count(); ++i) node.push(stored.at(i));
    return RESULT_OK;
}

RESULT RecordFileListExtend::saveObject(const std::string& operation, data::Record& object,
                                        std::wstring& error) {
    data::Record stored;
    if (path_.empty() || !stored.loadFromRecordFile(path_)) {
        error = L"读取失败";
        return RESULT_NONE;
    }
    const std::string guid = guidOfObject(object);
    int found = -1;
    for (unsigned int i = 0; i < stored.count(); ++i) {
        if (guidOfObject(stored.at(i)) == guid) found = static_cast<int>(i);
    }
    if (operation == "new") {
        stored.push(object);
    } else if (found >= 0 && operation == "delete") {
        stored.remove(static_cast<unsigned int>(found));
    } else if (found >= 0 && operation == "modify") {
        stored.at(static_cast<unsigned int>(found)).copyFrom(object, true);
    } else {
        error = L"没有对象";
        return RESULT_NONE;
    }
    return stored.writeToRecordFile(path_) ? RESULT_OK : RESULT_NONE;
}

RESULT IdRegisteringView::registerById(const std::string& id, IComponent* component) {
    if (component == nullptr || std::find(ids_.begin(), ids_.end(), id) != ids_.end()) {
        journal_.add("refuse " + id);
        return RESULT_NONE;
    }
    ids_.push_back(id);
    journal_.add("register " + id);
    return RESULT_OK;
}

RESULT RecordingGridView::refreshRow(const data::Record& row, int index) {
    journal_.add("row " + guidOfObject(row) + " " + std::to_string(index));
    return RESULT_OK;
}

RESULT RecordingGridView::selectRow(const data::Record& object) {
    journal_.add("select " + guidOfObject(object));
    return RESULT_OK;
}

RESULT SelectionListener::onObjectNodeSelect(const std::string& id, const std::string& className,
                                             data::RecordRef object) {
    journal_.add("select " + id + " " + className + " " + guidOfObject(object.record()));
    return RESULT_OK;
}

}  // namespace kiv::mvctest
