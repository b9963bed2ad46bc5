#pragma once
// The view model: one grid view, one data model, a style table and a resource around the
// view-model core (root layout, grids, focus, the current edit, animations) and the record
// templates with their cell types. The operation order is fixed.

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

class IDataModel;
struct DrawContext;

class IViewModel : public BasicComponent {
public:
    KIV_INTERFACE(IViewModel, "kiv.grid.IViewModel")

    virtual RESULT recordTemplateCount(int& count) = 0;
    // Keeps no count: the value is left as it is.
    virtual RESULT gridCount(int& count) = 0;
    virtual RESULT setAllowEdit(bool on) = 0;
    virtual RESULT allowEdit(bool& on) = 0;
    // Keep nothing.
    virtual RESULT setFocusGroupName(const std::string& name) = 0;
    virtual RESULT focusGroupName(std::string& name) = 0;
    virtual IComponent* layout() = 0;
    virtual IDataModel* dataModel() = 0;
    virtual IComponent* gridView() = 0;
    virtual IComponent* boldedStyle() = 0;
    virtual IComponent* resource() = 0;
    // The "GridView", "StyleTable" and "Resource" slots; a component of another kind leaves
    // the slot empty.
    virtual bool setGridView(IComponent* gridView) = 0;
    virtual bool setStyleTable(IComponent* styleTable) = 0;
    virtual bool setResource(IComponent* resource) = 0;
    virtual bool clearGridView() = 0;
    virtual bool clearStyleTable() = 0;
    virtual bool clearResource() = 0;
    // Not owned; 0 for a component that is no data model.
    virtual RESULT setDataModel(IComponent* model) = 0;
    // A later type of the same id replaces the earlier one.
    virtual RESULT addCellType(const std::string& id, const std::string& dataType,
                               const std::wstring& renderName, const std::wstring& formatorName,
                               const data::Record& formatorSettings, const std::wstring& editorName,
                               const std::wstring& validatorName,
                               const data::Record& validatorSettings) = 0;
    virtual RESULT reservedViewModelOperation1() = 0;
    // Only "kiv.grid.VLayout", "kiv.grid.FixedLayout" and "kiv.grid.HLayout" are made.
    virtual RESULT setLayout(const std::string& classId) = 0;
    virtual RESULT recordTemplate(const std::string& name, IComponent*& component) = 0;
    virtual RESULT findRecordTemplate(const std::string& name, IComponent*& component) = 0;
    virtual RESULT removeRecordTemplate(const std::string& name) = 0;
    virtual RESULT recordTemplateNames(std::vector<std::string>& names) = 0;
    virtual RESULT clearRecordTemplates() = 0;
    virtual RESULT cacheDbFactory() = 0;
    virtual RESULT findGrid(const std::string& name, IComponent*& grid) = 0;
    virtual RESULT reservedViewModelOperation2() = 0;
    virtual RESULT resetGrids() = 0;
    virtual RESULT reservedViewModelOperation3() = 0;
    virtual RESULT commitEdit() = 0;
    virtual RESULT cancelEdit() = 0;
    // The focused grid's component and the row objects of its selection.
    virtual RESULT selectedObjects(IComponent*& grid, std::vector<data::RecordRef>& objects) = 0;
    virtual RESULT addAnimation(const std::string& name, const std::vector<std::string>& imageIds,
                                int interval) = 0;
    virtual RESULT animationFrame(const std::string& name, IComponent*& image) = 0;
    virtual RESULT removeAnimation(const std::string& name) = 0;
    virtual RESULT reservedViewModelOperation4() = 0;
    virtual RESULT reservedViewModelOperation5() = 0;
    virtual RESULT reservedViewModelOperation6() = 0;
    virtual RESULT reservedViewModelOperation7() = 0;
    virtual RESULT reservedViewModelOperation8() = 0;
    virtual RESULT reservedViewModelOperation9() = 0;
    virtual RESULT resizeLayout(int width, int height) = 0;
    // In process only.
    virtual RESULT paint(DrawContext& context) = 0;
    virtual RESULT reservedViewModelOperation10() = 0;
};

}  // namespace kiv::grid
