#pragma once
// The record data model: grids, their layout and their rows defined by one record; cell types
// say which render and editor show a template field and which values of the row's field
// record feed them. The operation order is fixed.

#include <string>

#include "kiv.grid/idatamodel.h"

namespace kiv::data {
class Record;
class RecordRef;
class Variant;
}  // namespace kiv::data

namespace kiv::grid {

class IRecordDataModel : public IDataModel {
public:
    KIV_INTERFACE(IRecordDataModel, "kiv.grid.IRecordDataModel")

    // A handle on the definition record, filled in place by the caller.
    virtual RESULT definition(data::RecordRef& definition) = 0;
    // A known id keeps its first definition, here and in the view model.
    virtual RESULT addCellType(const std::string& id, const std::string& dataType,
                               const std::wstring& renderName, const std::wstring& formatorName,
                               const data::Record& formatorSettings, const std::wstring& editorName,
                               const std::wstring& validatorName,
                               const data::Record& validatorSettings) = 0;
    // The setters answer 0 for an unknown cell type id and replace an entry of the same key.
    virtual RESULT setRenderValueMap(const std::string& id, const std::string& fieldValue,
                                     const std::string& renderValue) = 0;
    virtual RESULT setRenderAttribute(const std::string& id, const data::Variant& value,
                                      const std::string& name) = 0;
    virtual RESULT setEditorValueMap(const std::string& id, const std::string& fieldValue,
                                     const std::string& editorValue) = 0;
    virtual RESULT setEditorInitValue(const std::string& id, const data::Variant& value,
                                      const std::string& name) = 0;
    virtual RESULT setCellTypeOption(const std::string& id, const std::string& key,
                                     const std::string& text) = 0;
    // The layout and its grids from the definition's "layout"; 3 when it had entries.
    virtual RESULT build() = 0;
};

}  // namespace kiv::grid
