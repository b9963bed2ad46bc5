#include "kiv.grid/tree/treenodeviewimpl.h"

#include "kiv.grid/gridids.h"
#include "kiv.grid/iaxis.h"
#include "kiv.grid/idbfactory.h"
#include "kiv.grid/igrid.h"
#include "kiv.grid/igridview.h"
#include "kiv.grid/ilayout.h"
#include "kiv.grid/inodehandler.h"
#include "kiv.grid/irecordtemplate.h"
#include "kiv.grid/irepeataxis.h"
#include "kiv.grid/iviewmodel.h"
#include "kiv.grid/tree/nodenames.h"
#include "kiv.gui/menu/iuidefine.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/procargs.h"
#include "kiv/data/recordref.h"

namespace kiv::grid {

namespace {

// Every row's template, asked for once a row: a copy of a string costs less than of a literal.
const std::string& templateName() {
    static const std::string name(TreeNodeViewImpl::kTemplateId);
    return name;
}

}  // namespace

TreeNodeViewImpl::TreeNodeViewImpl(MetaObject* meta, IComponent* parent)
    : customUiDefine_(kCustomUiDefineSlot, this), handlers_(this, INodeHandler::kInterfaceId) {
    plugs_.namesIgnoringCase()
        .slot(customUiDefine_, gui::IUiDefine::kInterfaceId,
              [this](IComponent* plug) { parts_.mergeCustomDefine(plug); })
        .emptiedByName();
    runtimeData().create(meta, this, parent, true);
    createView();
}

TreeNodeViewImpl::~TreeNodeViewImpl() {
    destroyView();
    customUiDefine_.unplug();
    runtimeData().release();
}

// ---- creation

void TreeNodeViewImpl::createView() {
    parts_.create(this, kTreeRenderName, kTreeNodeRenderClass);
    addCellType(kTreeCellType, "string", kTreeRenderName, L"", data::Record(), L"", L"",
                data::Record());
    IViewModel* model = IViewModel::cast(parts_.viewModel);
    IComponent* made = nullptr;
    if (model == nullptr || model->recordTemplate(kTemplateId, made) != RESULT_OK) return;
    IRecordTemplate* rowTemplate = IRecordTemplate::cast(made);
    if (rowTemplate == nullptr) return;
    recordTemplate_ = made;
    rowTemplate->setField("0", 0, 0, 1, 1, kTreeCellType, "", 0);
    rowTemplate->update();
    IComponent* gridComponent = parts_.createGrid("grid");
    IGrid* grid = IGrid::cast(gridComponent);
    if (grid == nullptr) return;
    grid_ = gridComponent;
    rows_ = std::make_unique<GridTreeRows>(*grid);
    nodes_.setRows(rows_.get());
    grid->setAllowDragHoriSize(false);
    grid->setStretchLastHoriCell(true);
}

// The grid goes with its view model; the nodes go after it, so no row outlives its node.
void TreeNodeViewImpl::destroyView() {
    handlers_.clear();
    nodes_.setRows(nullptr);
    rows_.reset();
    grid_ = nullptr;
    recordTemplate_ = nullptr;
    parts_.release();
    nodes_.clear();
}

// ---- component model

bool TreeNodeViewImpl::isReady() {
    return recordTemplate_ != nullptr && grid_ != nullptr && parts_.gridView != nullptr &&
           parts_.gridView->isReady();
}

IComponent* TreeNodeViewImpl::getPlug(const std::string& name) {
    if (name == "viewModel") return parts_.viewModel;
    if (name == "resource") return parts_.resource;
    if (name == "dbFactory") return parts_.dbFactory;
    if (name == "recordTemplate") return recordTemplate_;
    if (name == "grid") return grid_;
    if (name == "styleTable") return parts_.styleTable;
    if (name == "gridView") return parts_.gridView;
    if (name == "uiDefine") return parts_.uiDefine;
    return nullptr;
}

// ---- the data model

RESULT TreeNodeViewImpl::gridRecord(const std::string&, int, IComponent*& root) {
    root = this;
    return RESULT_OK;
}

RESULT TreeNodeViewImpl::rowCount(IComponent*, int& count) {
    count = static_cast<int>(nodes_.root().count());
    return RESULT_OK;
}

RESULT TreeNodeViewImpl::rowObject(IComponent* root, int index, data::RecordRef& row) {
    return childObject(root, nodes_.root(), index, row);
}

RESULT TreeNodeViewImpl::childObject(IComponent*, data::Record& row, int index,
                                     data::RecordRef& child) {
    if (!row.isValid() || index < 0 || index >= static_cast<int>(row.count())) return RESULT_NONE;
    child = row.at(static_cast<unsigned int>(index));
    return RESULT_OK;
}

data::Record* TreeNodeViewImpl::nodeOf(data::Record& row) {
    if (!row.isValid() || &row == &nodes_.root() || !row.from(nodes_.root())) return nullptr;
    return &row;
}

INodeHandler* TreeNodeViewImpl::handlerOf(data::Record& row, std::string& path) {
    data::Record* node = nodeOf(row);
    if (node == nullptr) return nullptr;
    INodeHandler* handler = nodes_.handlerOf(*node);
    if (handler != nullptr) path = nodes_.pathOf(*node);
    return handler;
}

RESULT TreeNodeViewImpl::objectInfo(IComponent*, data::Record& row, std::string& name, int& count) {
    if (nodeOf(row) == nullptr) return RESULT_NONE;
    name = templateName();
    count = static_cast<int>(row.count());
    return RESULT_OK;
}

RESULT TreeNodeViewImpl::objectTemplate(IComponent*, data::Record& row, std::string& name) {
    if (nodeOf(row) == nullptr) return RESULT_NONE;
    name = templateName();
    return RESULT_OK;
}

// A node the tree holds no children for asks its handler each time.
RESULT TreeNodeViewImpl::childCount(IComponent*, data::Record& row, int& count) {
    data::Record* node = nodeOf(row);
    if (node == nullptr) return RESULT_NONE;
    if (node->count() > 0) {
        count = static_cast<int>(node->count());
        return RESULT_OK;
    }
    count = 0;
    std::string path;
    INodeHandler* handler = handlerOf(row, path);
    return handler != nullptr ? handler->childCount(this, path, count) : RESULT_NONE;
}

RESULT TreeNodeViewImpl::fillRender(IComponent*, data::Record& row, const std::string& cell,
                                    IComponent* render) {
    std::string path;
    INodeHandler* handler = handlerOf(row, path);
    return handler != nullptr ? handler->fillRender(this, path, cell, render) : RESULT_NONE;
}

RESULT TreeNodeViewImpl::canEdit(IComponent*, data::Record& row, const std::string& cell,
                                 bool& editable) {
    std::string path;
    INodeHandler* handler = handlerOf(row, path);
    return handler != nullptr ? handler->canEdit(this, path, cell, editable) : RESULT_NONE;
}

RESULT TreeNodeViewImpl::commitEditor(IComponent*, data::Record& row, const std::string& cell,
                                      IComponent* editor, bool& accepted) {
    std::string path;
    INodeHandler* handler = handlerOf(row, path);
    return handler != nullptr ? handler->commitEditor(this, path, cell, editor, accepted)
                              : RESULT_NONE;
}

RESULT TreeNodeViewImpl::loadEditor(IComponent*, data::Record& row, const std::string& cell,
                                    IComponent* editor) {
    std::string path;
    INodeHandler* handler = handlerOf(row, path);
    return handler != nullptr ? handler->loadEditor(this, path, cell, editor) : RESULT_NONE;
}

RESULT TreeNodeViewImpl::isRowEnabled(IComponent*, data::Record& row, bool& enabled) {
    std::string path;
    INodeHandler* handler = handlerOf(row, path);
    return handler != nullptr ? handler->isRowEnabled(this, path, enabled) : RESULT_NONE;
}

RESULT TreeNodeViewImpl::editorChanged(IComponent*, data::Record& row, const std::string& cell,
                                       IComponent* editor) {
    std::string path;
    INodeHandler* handler = handlerOf(row, path);
    return handler != nullptr ? handler->editorChanged(this, path, cell, editor) : RESULT_NONE;
}

RESULT TreeNodeViewImpl::activateCell(IComponent*, data::Record& row, const std::string& cell) {
    std::string path;
    INodeHandler* handler = handlerOf(row, path);
    return handler != nullptr ? handler->activateCell(this, path, cell, 0) : RESULT_NONE;
}

RESULT TreeNodeViewImpl::cellText(IComponent*, data::Record& row, const std::string& cell,
                                  int reserved, std::wstring& tip) {
    std::string path;
    INodeHandler* handler = handlerOf(row, path);
    return handler != nullptr ? handler->cellText(this, path, cell, reserved, tip) : RESULT_NONE;
}

RESULT TreeNodeViewImpl::cellContextMenu(IComponent* root, data::Record& row,
                                         const std::string& cell, const data::Record& point) {
    int x = 0, y = 0;
    point.getValueByName("x", x);
    point.getValueByName("y", y);
    std::string path;
    INodeHandler* handler = handlerOf(row, path);
    if (handler == nullptr || handler->hasContextMenu(root, row, cell) != RESULT_OK)
        return parts_.popupMenu(x, y, parts_.uiDefine);
    IComponent* fresh = createComponent("kiv.gui.UiDefine", nullptr);
    gui::IUiDefine* define = gui::IUiDefine::cast(fresh);
    RESULT answer = RESULT_NONE;
    if (define != nullptr) {
        if (IComponent* custom = customUiDefine_.component()) define->merge(custom);
        if (handler->assembleMenu(this, path, fresh) == RESULT_OK)
            answer = parts_.popupMenu(x, y, fresh);
    }
    if (fresh != nullptr) fresh->release();
    return answer;
}

void TreeNodeViewImpl::collectSelected(std::vector<std::string>& paths) {
    IViewModel* model = IViewModel::cast(parts_.viewModel);
    if (model == nullptr) return;
    IComponent* grid = grid_;
    std::vector<data::RecordRef> objects;
    model->selectedObjects(grid, objects);
    for (data::RecordRef& object : objects) {
        data::Record* node = nodeOf(object.record());
        if (node != nullptr) paths.push_back(nodes_.pathOf(*node));
    }
}

RESULT TreeNodeViewImpl::currentChanged(IComponent*, data::Record& row, const std::string&) {
    gui::IUiDefine* own = gui::IUiDefine::cast(parts_.uiDefine);
    if (own != nullptr) {
        own->clear();
        if (IComponent* custom = customUiDefine_.component()) own->merge(custom);
    }
    std::string path;
    INodeHandler* handler = handlerOf(row, path);
    if (handler == nullptr) return RESULT_NONE;
    handler->assembleMenu(this, path, parts_.uiDefine);
    std::vector<std::string> selected;
    collectSelected(selected);
    return handler->nodeSelected(this, path, selected);
}

// ---- node edits

void TreeNodeViewImpl::watch(INodeHandler* handler) {
    if (handler != nullptr && !handlers_.has(handler)) handlers_.add(handler);
}

RESULT TreeNodeViewImpl::createWidget(IComponent* parent) {
    gui::IWidget* view = gui::IWidget::cast(parts_.gridView);
    return view != nullptr ? view->create(parent) : RESULT_NONE;
}

RESULT TreeNodeViewImpl::addNode(const std::string& path, INodeHandler* handler) {
    const RESULT added = nodes_.addNode(path, handler);
    if (added == RESULT_OK) watch(handler);
    return added;
}

data::Record& TreeNodeViewImpl::addChildNode(data::Record& parent, const std::string& name,
                                             INodeHandler* handler) {
    data::Record& added = nodes_.addChild(parent, name, handler);
    if (added.isValid()) watch(handler);
    return added;
}

void TreeNodeViewImpl::addChildNodes(data::Record& parent, const data::Record& source,
                                     INodeHandler* handler) {
    const unsigned int before = parent.count();
    nodes_.addChildren(parent, source, handler);
    if (parent.count() > before) watch(handler);
}

RESULT TreeNodeViewImpl::insertNode(const std::string& path, const std::string& name,
                                    INodeHandler* handler) {
    const RESULT inserted = nodes_.insertNode(path, name, handler);
    if (inserted == RESULT_OK) watch(handler);
    return inserted;
}

// A top-level swap tells the grid under the null row, so its rows follow.
RESULT TreeNodeViewImpl::swapNodes(const std::string& path, const std::string& otherPath) {
    return nodes_.swapNodes(path, otherPath);
}

RESULT TreeNodeViewImpl::setChildren(const std::string& path, const std::vector<std::string>& names,
                                     const NodeHandlerList& handlers) {
    const RESULT set = nodes_.setChildren(path, names, handlers);
    if (set == RESULT_OK && names.size() == handlers.size())
        for (INodeHandler* handler : handlers) watch(handler);
    return set;
}

RESULT TreeNodeViewImpl::nodeIndex(const std::string& path, int& index) {
    data::Record& node = nodes_.find(path);
    if (!node.isValid() || &node == &nodes_.root()) return RESULT_NONE;
    index = node.index();
    return RESULT_OK;
}

RESULT TreeNodeViewImpl::childNodeCount(const std::string& path, int& count) {
    data::Record& node = nodes_.find(path);
    if (!node.isValid()) return RESULT_NONE;
    count = static_cast<int>(node.count());
    return RESULT_OK;
}

RESULT TreeNodeViewImpl::moveNode(const std::string& oldPath, const std::string& newPath,
                                  int index) {
    return nodes_.moveNode(oldPath, newPath, index);
}

// ---- rows

// From the top-level row down, each level's rows loaded as they are asked for.
bool TreeNodeViewImpl::rowOfPath(const std::string& path, RowHandle& row) {
    IGrid* grid = IGrid::cast(grid_);
    std::vector<std::string> names;
    if (grid == nullptr || !splitNodePath(path, names) || names.empty() ||
        names.size() > static_cast<std::size_t>(kMaxNodeDepth))
        return false;
    data::Record* node = &nodes_.root();
    row = 0;
    for (const std::string& name : names) {
        node = &node->at(name);
        RowHandle next = 0;
        if (!node->isValid() || grid->childRow(row, node->index(), next) != RESULT_OK) return false;
        row = next;
    }
    return true;
}

RESULT TreeNodeViewImpl::refreshNode(const std::string& path) {
    RowHandle row = 0;
    if (!rowOfPath(path, row)) return RESULT_NONE;
    return IGrid::cast(grid_)->resetRenders(row, "", true, false);
}

RESULT TreeNodeViewImpl::selectNode(const std::string& path, bool exclusive) {
    RowHandle row = 0;
    if (!rowOfPath(path, row)) return RESULT_NONE;
    return IGrid::cast(grid_)->selectRow(row, exclusive);
}

RESULT TreeNodeViewImpl::selectedPaths(std::vector<std::string>& paths) {
    collectSelected(paths);
    return RESULT_OK;
}

// Every row on the way is opened, from the top level down.
RESULT TreeNodeViewImpl::expandPath(const std::string& path) {
    IGrid* grid = IGrid::cast(grid_);
    std::vector<std::string> names;
    if (grid == nullptr || !splitNodePath(path, names) || names.empty()) return RESULT_NONE;
    std::string upTo;
    for (const std::string& name : names) {
        upTo = upTo.empty() ? name : upTo + "." + name;
        RowHandle row = 0;
        if (!rowOfPath(upTo, row)) return RESULT_NONE;
        grid->expandRow(row);
    }
    return RESULT_OK;
}

void TreeNodeViewImpl::saveChildren(data::Record& node, data::Record& into) {
    IGrid* grid = IGrid::cast(grid_);
    for (unsigned int i = 0; i < node.count(); ++i) {
        data::Record& child = node.at(i);
        data::Record& saved = into.push(child.keyword());
        data::RecordRef object;
        object = child;
        if (grid->hasOpenChildren(object) == RESULT_OK) saved.setValueByName("expend", true);
        saveChildren(child, saved);
    }
}

RESULT TreeNodeViewImpl::saveExpansion(data::Record& expansion) {
    if (IGrid::cast(grid_) == nullptr) return RESULT_NONE;
    saveChildren(nodes_.root(), expansion);
    return RESULT_OK;
}

RESULT TreeNodeViewImpl::collapseNode(const std::string& path) {
    RowHandle row = 0;
    if (!rowOfPath(path, row)) return RESULT_NONE;
    return IGrid::cast(grid_)->collapseRow(row);
}

RESULT TreeNodeViewImpl::scrollToNode(const std::string& path) {
    if (expandPath(path) != RESULT_OK) return RESULT_NONE;
    RowHandle row = 0;
    if (!rowOfPath(path, row)) return RESULT_NONE;
    return IGrid::cast(grid_)->scrollToRow(row);
}

RESULT TreeNodeViewImpl::expandAll() {
    IGrid* grid = IGrid::cast(grid_);
    if (grid == nullptr) return RESULT_NONE;
    grid->expandRow(0);
    return grid->redraw(false);
}

RESULT TreeNodeViewImpl::collapseAll() {
    IGrid* grid = IGrid::cast(grid_);
    if (grid == nullptr) return RESULT_NONE;
    grid->collapseRow(0);
    return grid->redraw(false);
}

void TreeNodeViewImpl::setQuiet(bool quiet) {
    nodes_.setRows(quiet ? nullptr : rows_.get());
    IGrid* grid = IGrid::cast(grid_);
    if (quiet || grid == nullptr) return;
    grid->clearRows();
    grid->relayout();
    grid->redraw(true);
}

RESULT TreeNodeViewImpl::clear() {
    nodes_.clear();
    handlers_.clear();
    if (IGrid* grid = IGrid::cast(grid_)) grid->clearRows();
    return RESULT_OK;
}

// ---- forwarded to the view model

RESULT TreeNodeViewImpl::addCellType(const std::string& id, const std::string& dataType,
                                     const std::wstring& renderName,
                                     const std::wstring& formatorName,
                                     const data::Record& formatorSettings,
                                     const std::wstring& editorName,
                                     const std::wstring& validatorName,
                                     const data::Record& validatorSettings) {
    IViewModel* model = IViewModel::cast(parts_.viewModel);
    if (model == nullptr) return RESULT_NONE;
    return model->addCellType(id, dataType, renderName, formatorName, formatorSettings, editorName,
                              validatorName, validatorSettings);
}

RESULT TreeNodeViewImpl::addAnimation(const std::string& name,
                                      const std::vector<std::string>& imageIds, int interval) {
    IViewModel* model = IViewModel::cast(parts_.viewModel);
    return model != nullptr ? model->addAnimation(name, imageIds, interval) : RESULT_NONE;
}

RESULT TreeNodeViewImpl::removeAnimation(const std::string& name) {
    IViewModel* model = IViewModel::cast(parts_.viewModel);
    return model != nullptr ? model->removeAnimation(name) : RESULT_NONE;
}

// A handler going away takes every node it serves, with their subtrees.
void TreeNodeViewImpl::onContainerComponentRelease(IComponentContainer* container,
                                                   IComponent* component) {
    if (container != &handlers_ || component == nullptr) return;
    nodes_.removeHandler(static_cast<INodeHandler*>(component));
}

}  // namespace kiv::grid
