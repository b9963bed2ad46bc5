/*
 * Connects the component's plug slots to the view-model core and passes interface calls on to it.
 * Plugging or unplugging a grid view or a style table runs a callback that tells the core, so the
 * setters touch just the slots. Template operations that add, look up or remove go to the core's
 * template store after the core has been asked to cache its db factory. Answers of the core given
 * as a bool or a pointer become RESULT_OK or RESULT_NONE. Timer items reach the core as animation
 * ticks.
 */
#include "kiv.grid/view/viewmodelimpl.h"

#include <memory>

#include "kiv.grid/idatamodel.h"
#include "kiv.grid/igrid.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/metaobject.h"
#include "kiv/data/record.h"

namespace kiv::grid {

namespace {

// A cell type keeps its own copy of the settings it was given.
std::shared_ptr<const data::Record> settingsCopy(const data::Record& settings) {
    // The copy is returned as a pointer to const: copies of the cell type can share it, but none
    // can change it through that pointer. Later changes to the caller's record do not reach it.
    auto copy = std::make_shared<data::Record>();
    copy->copyFrom(settings);
    return copy;
}

}  // namespace

ViewModelImpl::ViewModelImpl(MetaObject* meta, IComponent* parent)
    : gridView_("GridView", this),
      styleTable_("StyleTable", this),
      resource_("Resource", this),
      core_(this) {
    // Each entry ties a slot to its interface id and, where the core has to know, to a callback
    // for plugging and one for unplugging. The resource slot has no callbacks, so the core is not
    // told of it here.
    plugs_
        .slot(
            gridView_, IGridView::kInterfaceId,
            [this](IComponent* view) { core_.setGridView(IGridView::cast(view)); },
            [this](IComponent*) { core_.clearGridView(); })
        .slot(
            styleTable_, IStyleTable::kInterfaceId,
            [this](IComponent* table) {
                core_.templates().setStyleTable(IStyleTable::cast(table));
            },
            [this](IComponent*) { core_.templates().setStyleTable(nullptr); })
        .slot(resource_, gui::IResource::kInterfaceId);
    runtimeData().create(meta, this, parent, true);
}

// The order matters. The timer registered for this object is removed first, then the slots are
// emptied while core_ still exists, because their unplug callbacks use it. The runtime data
// created at the end of the constructor is released last.
ViewModelImpl::~ViewModelImpl() {
    remove_persistent_timer_runlater(this);
    plugs_.unplugAll();
    runtimeData().release();
}

// A style table, a resource or a layout is not asked for; a missing grid view or data model alone
// makes the answer false.
bool ViewModelImpl::isReady() {
    return gridView_.component() != nullptr && core_.dataModel() != nullptr;
}

// Every item is an animation tick; they count only while the grid view shows.
RESULT ViewModelImpl::onRunLater(const std::list<data::Variant>& items) {
    IGridView* view = gridView_.get();
    bool visible = false;
    // A failed isVisible counts as hidden. Ticks that arrive while hidden are dropped, not saved
    // up: three items give three ticks when the view shows and none when it does not, and the
    // result is RESULT_OK both times.
    if (view == nullptr || view->isVisible(visible) != RESULT_OK || !visible) return RESULT_OK;
    for (size_t i = 0; i < items.size(); ++i) core_.tick();
    return RESULT_OK;
}

// Names are compared exactly: "gridView" is answered, while the slot's own name "GridView" gives
// null.
IComponent* ViewModelImpl::getPlug(const std::string& name) {
    if (name == "layout") return layout();
    if (name == "dataModel") return dataModel();
    if (name == "gridView") return gridView();
    return nullptr;
}

RESULT ViewModelImpl::recordTemplateCount(int& count) {
    std::vector<std::string> names;
    core_.templates().recordTemplateNames(names);
    count = static_cast<int>(names.size());
    return RESULT_OK;
}

RESULT ViewModelImpl::setAllowEdit(bool on) {
    core_.setAllowEdit(on);
    return RESULT_OK;
}

RESULT ViewModelImpl::allowEdit(bool& on) {
    on = core_.allowEdit();
    return RESULT_OK;
}

// When install reports failure the slot is emptied, so no earlier view stays plugged after a
// refused one. The result is true in both cases and does not tell whether the view was taken.
bool ViewModelImpl::setGridView(IComponent* view) {
    if (!plugs_.install("GridView", view)) gridView_.unplug();
    return true;
}

bool ViewModelImpl::setStyleTable(IComponent* table) {
    if (!plugs_.install("StyleTable", table)) styleTable_.unplug();
    return true;
}

bool ViewModelImpl::setResource(IComponent* resource) {
    if (!plugs_.install("Resource", resource)) resource_.unplug();
    return true;
}

// A component that is not a data model still reaches the core, as null, so the call replaces the
// model even when it answers RESULT_NONE.
RESULT ViewModelImpl::setDataModel(IComponent* model) {
    IDataModel* typed = IDataModel::cast(model);
    core_.setDataModel(typed);
    return typed != nullptr ? RESULT_OK : RESULT_NONE;
}

RESULT ViewModelImpl::addCellType(const std::string& id, const std::string& dataType,
                                  const std::wstring& renderName, const std::wstring& formatorName,
                                  const data::Record& formatorSettings,
                                  const std::wstring& editorName, const std::wstring& validatorName,
                                  const data::Record& validatorSettings) {
    core_.cacheDbFactory();
    CellType type;
    type.id = id;
    type.dataType = dataType;
    type.renderName = renderName;
    type.formatorName = formatorName;
    type.editorName = editorName;
    type.validatorName = validatorName;
    // The settings arrive as references to the caller's records, so the cell type gets copies that
    // can outlive the call.
    type.formatorSettings = settingsCopy(formatorSettings);
    type.validatorSettings = settingsCopy(validatorSettings);
    core_.templates().addCellType(type);
    return RESULT_OK;
}

RESULT ViewModelImpl::recordTemplate(const std::string& name, IComponent*& component) {
    core_.cacheDbFactory();
    component = core_.templates().recordTemplate(name).component();
    return RESULT_OK;
}

// On RESULT_NONE the caller's pointer is left as it was, so the result has to be checked before
// the pointer is used. recordTemplate, by contrast, has no such answer.
RESULT ViewModelImpl::findRecordTemplate(const std::string& name, IComponent*& component) {
    core_.cacheDbFactory();
    RecordTemplateData* found = core_.templates().findRecordTemplate(name);
    if (found == nullptr) return RESULT_NONE;
    component = found->component();
    return RESULT_OK;
}

RESULT ViewModelImpl::removeRecordTemplate(const std::string& name) {
    core_.cacheDbFactory();
    return core_.templates().removeRecordTemplate(name) ? RESULT_OK : RESULT_NONE;
}

RESULT ViewModelImpl::recordTemplateNames(std::vector<std::string>& names) {
    core_.cacheDbFactory();
    core_.templates().recordTemplateNames(names);
    return RESULT_OK;
}

RESULT ViewModelImpl::clearRecordTemplates() {
    core_.cacheDbFactory();
    core_.templates().clearRecordTemplates();
    return RESULT_OK;
}

RESULT ViewModelImpl::cacheDbFactory() {
    core_.cacheDbFactory();
    return RESULT_OK;
}

RESULT ViewModelImpl::findGrid(const std::string& name, IComponent*& grid) {
    Grid* found = core_.findGrid(name);
    // A grid without a component has nothing to hand out and counts as not found.
    if (found == nullptr || found->component() == nullptr) return RESULT_NONE;
    grid = found->component();
    return RESULT_OK;
}

RESULT ViewModelImpl::resetGrids() {
    core_.resetGrids();
    return RESULT_OK;
}

// Without a focused grid the grid is set to null and the objects are left alone. A focused grid
// with nothing selected still gives RESULT_OK.
RESULT ViewModelImpl::selectedObjects(IComponent*& grid, std::vector<data::RecordRef>& objects) {
    Grid* focused = core_.focusedGrid();
    if (focused == nullptr) {
        grid = nullptr;
        return RESULT_NONE;
    }
    grid = focused->component();
    core_.selectedObjects(objects);
    return RESULT_OK;
}

RESULT ViewModelImpl::addAnimation(const std::string& name,
                                   const std::vector<std::string>& imageIds, int interval) {
    return core_.addAnimation(name, imageIds, interval) ? RESULT_OK : RESULT_NONE;
}

RESULT ViewModelImpl::animationFrame(const std::string& name, IComponent*& image) {
    // Unlike findGrid, this writes the out pointer on failure too, as null.
    image = core_.animationFrame(name);
    return image != nullptr ? RESULT_OK : RESULT_NONE;
}

RESULT ViewModelImpl::removeAnimation(const std::string& name) {
    return core_.removeAnimation(name) ? RESULT_OK : RESULT_NONE;
}

RESULT ViewModelImpl::resizeLayout(int width, int height) {
    return core_.resizeLayout(width, height);
}

RESULT ViewModelImpl::paint(DrawContext& context) {
    return core_.paint(context);
}

}  // namespace kiv::grid
