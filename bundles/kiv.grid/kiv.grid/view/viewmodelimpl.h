/*
 * Puts the interface of the view model in front of a core held by value, with the short forwards
 * written inline and the longer ones in the source file. Callers come in through IViewModel, by
 * name or in process, and most calls end in the core. The slots hold what is plugged in, and the
 * core learns of a grid view or style table through the callbacks the constructor registers. The
 * core therefore has to be alive whenever a slot is emptied.
 */
#pragma once
// ViewModelImpl ("kiv.grid.ViewModel"): the component around the view-model core. Its owner
// is the core; it plugs a grid view, a style table and a resource, none of them owned, and
// keeps a data model it does not own either.

#include <list>
#include <string>
#include <vector>

#include "kiv.grid/engine/viewmodelcore.h"
#include "kiv.grid/griddefaults.h"
#include "kiv.grid/igridview.h"
#include "kiv.grid/istyletable.h"
#include "kiv.grid/iviewmodel.h"
#include "kiv.gui/menu/iresource.h"
#include "kiv/component/plugslots.h"
#include "kiv/kit/accessors.h"
#include "kiv/kit/plugtable.h"

namespace kiv {
class MetaObject;
}

namespace kiv::grid {

// The base templates wrap IViewModel in layers, and this class overrides what is particular to the
// view model. The plug table plugs_ and runtimeData() are inherited from those layers, which is
// why neither is declared here.
class ViewModelImpl : public kit::PlugsByTable<GridDefaults<kit::PropertiesByName<IViewModel>>> {
public:
    ViewModelImpl(MetaObject* meta, IComponent* parent);
    ~ViewModelImpl() override;

    // Direct access for code in the same process. The reference is good for as long as this
    // component lives.
    ViewModelCore& core() { return core_; }

    // kiv::IComponent
    uint64_t owner() const override { return reinterpret_cast<uint64_t>(&core_); }
    bool isReady() override;
    // Runs for queued items; the number of items matters, their contents are not read.
    RESULT onRunLater(const std::list<data::Variant>& items) override;
    // Its parts by name; the slots are not answered.
    IComponent* getPlug(const std::string& name) override;

    // kiv::grid::IViewModel
    RESULT recordTemplateCount(int& count) override;
    RESULT gridCount(int&) override { return RESULT_OK; }
    RESULT setAllowEdit(bool on) override;
    RESULT allowEdit(bool& on) override;
    RESULT setFocusGroupName(const std::string&) override { return RESULT_OK; }
    RESULT focusGroupName(std::string&) override { return RESULT_OK; }
    IComponent* layout() override { return core_.layout(); }
    IDataModel* dataModel() override { return core_.dataModel(); }
    IComponent* gridView() override { return gridView_.component(); }
    IComponent* boldedStyle() override { return nullptr; }
    IComponent* resource() override { return nullptr; }
    // The three setters go through the plug table by slot name, so the registered callbacks are
    // what informs the core.
    bool setGridView(IComponent* view) override;
    bool setStyleTable(IComponent* table) override;
    bool setResource(IComponent* resource) override;
    // The comma expression unplugs first and then yields true, whatever unplug itself returns.
    // Clearing the grid view or the style table also runs its unplug callback, which clears it in
    // the core.
    bool clearGridView() override { return gridView_.unplug(), true; }
    bool clearStyleTable() override { return styleTable_.unplug(), true; }
    bool clearResource() override { return resource_.unplug(), true; }
    RESULT setDataModel(IComponent* model) override;
    RESULT addCellType(const std::string& id, const std::string& dataType,
                       const std::wstring& renderName, const std::wstring& formatorName,
                       const data::Record& formatorSettings, const std::wstring& editorName,
                       const std::wstring& validatorName,
                       const data::Record& validatorSettings) override;
    // The reserved operations succeed without touching the core. They are registered by name like
    // the others, so each needs its override here.
    RESULT reservedViewModelOperation1() override { return RESULT_OK; }
    RESULT setLayout(const std::string& classId) override { return core_.setLayout(classId); }
    RESULT recordTemplate(const std::string& name, IComponent*& component) override;
    RESULT findRecordTemplate(const std::string& name, IComponent*& component) override;
    RESULT removeRecordTemplate(const std::string& name) override;
    RESULT recordTemplateNames(std::vector<std::string>& names) override;
    RESULT clearRecordTemplates() override;
    RESULT cacheDbFactory() override;
    RESULT findGrid(const std::string& name, IComponent*& grid) override;
    RESULT reservedViewModelOperation2() override { return RESULT_OK; }
    RESULT resetGrids() override;
    RESULT reservedViewModelOperation3() override { return RESULT_OK; }
    RESULT commitEdit() override { return core_.commitEdit(nullptr); }
    RESULT cancelEdit() override { return core_.cancelEdit(nullptr); }
    RESULT selectedObjects(IComponent*& grid, std::vector<data::RecordRef>& objects) override;
    RESULT addAnimation(const std::string& name, const std::vector<std::string>& imageIds,
                        int interval) override;
    RESULT animationFrame(const std::string& name, IComponent*& image) override;
    RESULT removeAnimation(const std::string& name) override;
    RESULT reservedViewModelOperation4() override { return RESULT_OK; }
    RESULT reservedViewModelOperation5() override { return RESULT_OK; }
    RESULT reservedViewModelOperation6() override { return RESULT_OK; }
    RESULT reservedViewModelOperation7() override { return RESULT_OK; }
    RESULT reservedViewModelOperation8() override { return RESULT_OK; }
    RESULT reservedViewModelOperation9() override { return RESULT_OK; }
    RESULT resizeLayout(int width, int height) override;
    RESULT paint(DrawContext& context) override;
    RESULT reservedViewModelOperation10() override { return RESULT_OK; }

private:
    // Members are built in the order written and destroyed in reverse, so the slots exist before
    // core_ is given this object, and core_ is gone before they are. A slot still filled at that
    // point would have a callback into a destroyed core, hence the unplugAll in the destructor
    // body.
    PlugSlotS<IGridView> gridView_;
    PlugSlotS<IStyleTable> styleTable_;
    PlugSlotS<gui::IResource> resource_;
    // owner() hands out the address of this member as an integer. Being held by value, the core
    // keeps that address for the component's whole life.
    ViewModelCore core_;
};

}  // namespace kiv::grid
