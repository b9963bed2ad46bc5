#pragma once
// The view model: rows read from a data model, drawn with a style table on a grid view.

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

class IViewModel : public BasicComponent {
public:
    KIV_INTERFACE(IViewModel, "kiv.grid.IViewModel")

    virtual RESULT setDataModel(IComponent* model) = 0;
    virtual RESULT setGridView(IComponent* gridView) = 0;
    // The style table slot: install keeps a style table, uninstall empties the slot whatever
    // it is given.
    virtual bool installStyleTable(IComponent* styleTable) = 0;
    virtual bool uninstallStyleTable(IComponent* styleTable) = 0;
    virtual IComponent* styleTable() = 0;
    virtual RESULT defineEntity(const std::string& name, const std::string& type,
                                const std::wstring& renderName, const std::wstring& renderFormator,
                                const data::Record& renderAttributes,
                                const std::wstring& editorName, const std::wstring& validator,
                                const data::Record& editorAttributes) = 0;
    virtual RESULT createLayout(const std::string& classId) = 0;
    virtual RESULT findItem(const std::string& name, IComponent*& item) = 0;
    virtual RESULT refresh() = 0;
    // The focused grid and the row objects of its selection; 0 without a focused grid.
    virtual RESULT selectedObjects(IComponent*& grid, std::vector<data::RecordRef>& objects) = 0;
};

}  // namespace kiv::grid
