#pragma once
// The data model through which the view grid reads and edits a view's rows. A root is the
// grid record the model answered with gridRecord; callers pass it back first. The operation
// order is fixed.

#include <string>
#include <vector>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::data {
class Record;
class RecordRef;
class Variant;
}  // namespace kiv::data

namespace kiv::grid {

class IDataModel : public BasicComponent {
public:
    KIV_INTERFACE(IDataModel, "kiv.grid.IDataModel")

    virtual IComponent* viewModel() = 0;
    virtual IComponent* resource() = 0;
    virtual IComponent* dbFactory() = 0;
    virtual RESULT gridRecord(const std::string& grid, int flags, IComponent*& root) = 0;
    virtual RESULT rowCount(IComponent* root, int& count) = 0;
    virtual RESULT rowObject(IComponent* root, int index, data::RecordRef& row) = 0;
    virtual RESULT childObject(IComponent* root, data::Record& row, int index,
                               data::RecordRef& child) = 0;
    virtual RESULT objectInfo(IComponent* root, data::Record& row, std::string& name,
                              int& count) = 0;
    virtual RESULT objectTemplate(IComponent* root, data::Record& row, std::string& name) = 0;
    virtual RESULT childCount(IComponent* root, data::Record& row, int& count) = 0;
    virtual RESULT fillRender(IComponent* root, data::Record& row, const std::string& cell,
                              IComponent* render) = 0;
    virtual RESULT canEdit(IComponent* root, data::Record& row, const std::string& cell,
                           bool& editable) = 0;
    virtual RESULT commitEditor(IComponent* root, data::Record& row, const std::string& cell,
                                IComponent* editor, bool& accepted) = 0;
    virtual RESULT loadEditor(IComponent* root, data::Record& row, const std::string& cell,
                              IComponent* editor) = 0;
    virtual RESULT isRowEnabled(IComponent* root, data::Record& row, bool& rowBased) = 0;
    virtual RESULT editorChanged(IComponent* root, data::Record& row, const std::string& cell,
                                 IComponent* editor) = 0;
    virtual RESULT activateCell(IComponent* root, data::Record& row, const std::string& cell) = 0;
    virtual RESULT cellContextMenu(IComponent* root, data::Record& row, const std::string& cell,
                                   const data::Record& extra) = 0;
    virtual RESULT currentChanged(IComponent* root, data::Record& row, const std::string& cell) = 0;
    virtual RESULT cellText(IComponent* root, data::Record& row, const std::string& cell,
                            int reserved, std::wstring& tip) = 0;
    virtual RESULT isModelReady() = 0;
    // In process only: no procedure. The value fillRender gives the cell's render, read in
    // place: the model's own, held until the row or the model changes. Not OK (and null) where
    // filling the render takes more than that value or the value is made for the call; the
    // grid then fills the render with fillRender.
    virtual RESULT cellValue(IComponent*, data::Record&, const std::string&,
                             const data::Variant*& value) {
        value = nullptr;
        return RESULT_NONE;
    }
};

}  // namespace kiv::grid
