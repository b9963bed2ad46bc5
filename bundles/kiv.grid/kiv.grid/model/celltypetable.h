#pragma once
// The cell types a data model keeps by id (the view model keeps the rest of each): the first
// type of an id stays, its maps are set by id.

#include <map>
#include <string>

#include "kiv/base/result.h"
#include "kiv/data/variant.h"

namespace kiv::grid {

// What a data model keeps of a cell type.
struct RecordCellType {
    std::string id;
    std::string dataType;
    std::wstring renderName;
    std::wstring formatorName;
    std::wstring editorName;
    std::wstring validatorName;
    std::map<std::string, data::Variant> renderAttributes;
    std::map<std::string, std::string> renderValues;
    std::map<std::string, data::Variant> editorInitValues;
    std::map<std::string, std::string> editorValues;
    std::map<std::string, std::string> options;
};

class CellTypeTable {
public:
    // False for an id already taken; nothing changes then.
    bool add(const std::string& id, const std::string& dataType, const std::wstring& renderName,
             const std::wstring& formatorName, const std::wstring& editorName,
             const std::wstring& validatorName);
    const RecordCellType* find(const std::string& id) const;
    // Each answers 3, or 0 for an unknown id.
    RESULT setRenderValue(const std::string& id, const std::string& key, const std::string& value);
    RESULT setEditorValue(const std::string& id, const std::string& key, const std::string& value);
    RESULT setOption(const std::string& id, const std::string& key, const std::string& value);
    RESULT setRenderAttribute(const std::string& id, const std::string& name,
                              const data::Variant& value);
    RESULT setEditorInitValue(const std::string& id, const std::string& name,
                              const data::Variant& value);
    void clear() { types_.clear(); }

private:
    template <class Value>
    RESULT setEntry(const std::string& id, std::map<std::string, Value> RecordCellType::*entries,
                    const std::string& key, const Value& value) {
        auto type = types_.find(id);
        if (type == types_.end()) return RESULT_NONE;
        (type->second.*entries)[key] = value;
        return RESULT_OK;
    }

    std::map<std::string, RecordCellType> types_;
};

}  // namespace kiv::grid
