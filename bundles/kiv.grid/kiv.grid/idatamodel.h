#pragma once
// The data model through which the view grid reads and edits a view's rows. A root is the
// layout grid component the model answered with getRoot. The operation order is fixed.

#include <string>
#include <vector>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::data {
class Record;
class RecordRef;
}  // namespace kiv::data

namespace kiv::grid {

class IDataModel : public BasicComponent {
public:
    KIV_INTERFACE(IDataModel, "kiv.grid.IDataModel")

    virtual IComponent* viewModel() = 0;
    virtual IComponent* resource() = 0;
    virtual IComponent* dbFactory() = 0;
    virtual RESULT getRoot(const std::string& grid, int flags, IComponent*& root) = 0;
    virtual RESULT rowCount(IComponent* root, int& count) = 0;
    virtual RESULT row(IComponent* root, int index, data::RecordRef& row) = 0;
    virtual RESULT childRow(IComponent* root, data::Record& row, int index,
                            data::RecordRef& child) = 0;
    virtual RESULT rowTemplate(IComponent* root, data::Record& row, std::string& name,
                               int& count) = 0;
    virtual RESULT rowTemplateName(IComponent* root, data::Record& row, std::string& name) = 0;
    virtual RESULT childCount(IComponent* root, data::Record& row, int& count) = 0;
    virtual RESULT prepareRender(IComponent* root, data::Record& row, const std::string& cell,
                                 IComponent* render) = 0;
    virtual RESULT isEditable(IComponent* root, data::Record& row, const std::string& cell,
                              bool& editable) = 0;
    virtual RESULT commitEdit(IComponent* root, data::Record& row, const std::string& cell,
                              IComponent* editor, bool& accepted) = 0;
    virtual RESULT prepareEditor(IComponent* root, data::Record& row, const std::string& cell,
                                 IComponent* editor) = 0;
    virtual RESULT isRowBased(IComponent* root, data::Record& row, bool& rowBased) = 0;
    virtual RESULT editorChanged(IComponent* root, data::Record& row, const std::string& cell,
                                 IComponent* editor) = 0;
    virtual RESULT cellAction(IComponent* root, data::Record& row, const std::string& cell) = 0;
    virtual RESULT cellContextMenu(IComponent* root, data::Record& row, const std::string& cell,
                                   const data::Record& extra) = 0;
    virtual RESULT cellSelect(IComponent* root, data::Record& row, const std::string& cell) = 0;
    virtual RESULT cellToolTip(IComponent* root, data::Record& row, const std::string& cell,
                               int reserved, std::wstring& tip) = 0;
    virtual RESULT isModelReady() = 0;
};

}  // namespace kiv::grid
