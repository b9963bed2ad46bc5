/*
 * Keeps cell types by id and fills their maps one entry at a time. A type is added once with its
 * names and empty maps; the setters then go through the shared setEntry template, which is told by
 * member pointer which map to write. A type must therefore be added before anything can be set on
 * it.
 */
#include "kiv.grid/model/celltypetable.h"

namespace kiv::grid {

bool CellTypeTable::add(const std::string& id, const std::string& dataType,
                        const std::wstring& renderName, const std::wstring& formatorName,
                        const std::wstring& editorName, const std::wstring& validatorName) {
    if (types_.count(id) != 0) return false;
    // operator[] creates the entry, and the reference fills it in place.
    RecordCellType& type = types_[id];
    type.id = id;
    type.dataType = dataType;
    type.renderName = renderName;
    type.formatorName = formatorName;
    type.editorName = editorName;
    type.validatorName = validatorName;
    return true;
}

const RecordCellType* CellTypeTable::find(const std::string& id) const {
    auto it = types_.find(id);
    // The pointer leads into the map. Adding further types leaves it valid, clear() does not.
    return it != types_.end() ? &it->second : nullptr;
}

RESULT CellTypeTable::setRenderValue(const std::string& id, const std::string& key,
                                     const std::string& value) {
    // A key set twice keeps the later value, unlike add(), where the first type stays.
    return setEntry(id, &RecordCellType::renderValues, key, value);
}

RESULT CellTypeTable::setEditorValue(const std::string& id, const std::string& key,
                                     const std::string& value) {
    return setEntry(id, &RecordCellType::editorValues, key, value);
}

RESULT CellTypeTable::setOption(const std::string& id, const std::string& key,
                                const std::string& value) {
    return setEntry(id, &RecordCellType::options, key, value);
}

RESULT CellTypeTable::setRenderAttribute(const std::string& id, const std::string& name,
                                         const data::Variant& value) {
    return setEntry(id, &RecordCellType::renderAttributes, name, value);
}

RESULT CellTypeTable::setEditorInitValue(const std::string& id, const std::string& name,
                                         const data::Variant& value) {
    return setEntry(id, &RecordCellType::editorInitValues, name, value);
}

}  // namespace kiv::grid
