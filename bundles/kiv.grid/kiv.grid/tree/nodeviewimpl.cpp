/*
 * Feeds a grid from the record tree in view_. A record's fields say who answers for it: "fs" is a
 * key into featureSets_ with a fixed label and icon, "node" a key into features_ with a component,
 * and a record with neither belongs to the nearest ancestor that has a component, under a relative
 * path. The grid pulls counts, children, renders and menus, and servingOf picks the component to
 * ask. Changes come the other way: components report them, pending_ collects them, and a later
 * flush has refreshChildren bring records and grid rows into line.
 */
#include "kiv.grid/tree/nodeviewimpl.h"

#include <algorithm>

#include "kiv.grid/gridids.h"
#include "kiv.grid/iaxis.h"
#include "kiv.grid/idbfactory.h"
#include "kiv.grid/igrid.h"
#include "kiv.grid/igridview.h"
#include "kiv.grid/ilayout.h"
#include "kiv.grid/irecordtemplate.h"
#include "kiv.grid/irender.h"
#include "kiv.grid/irepeataxis.h"
#include "kiv.grid/itreeitemrender.h"
#include "kiv.grid/iviewmodel.h"
#include "kiv.grid/tree/nodenames.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/procargs.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/recordref.h"
#include "kiv/tasks/runlater.h"

namespace kiv::grid {

namespace {

// The value queueChange hands to the run-later manager and onRunLater looks for among the items it
// gets back.
constexpr int kFlushRequest = 1;
// The change kinds kept in pending_. The flush handles the three alike, by refreshing the parent
// of the changed path, and skips an entry with another value.
constexpr int kOpAdded = 0;
constexpr int kOpRemoved = 1;
constexpr int kOpRenamed = 3;

// The path up to the last "."; empty without one or when it is the first character.
std::string parentPathOf(const std::string& path) {
    // "a.b.c" gives "a.b"; "a" and ".a" both give an empty path, which stands for the component's
    // own node.
    const std::string::size_type dot = path.rfind('.');
    return dot == std::string::npos || dot == 0 ? std::string() : path.substr(0, dot);
}

}  // namespace

// The runtime data is set up before createView, which hands this object to parts_ and registers a
// cell type. A define plugged into the custom slot is merged at once, and again by
// mergeCustomDefine each time a menu is rebuilt.
NodeViewImpl::NodeViewImpl(MetaObject* meta, IComponent* parent)
    : customUiDefine_(kCustomUiDefineSlot, this), components_(this) {
    plugs_.namesIgnoringCase()
        .slot(customUiDefine_, gui::IUiDefine::kInterfaceId,
              [this](IComponent* plug) { parts_.mergeCustomDefine(plug); })
        .emptiedByName();
    runtimeData().create(meta, this, parent, true);
    createView();
}

// Takes things down in the reverse order of the constructor: the view first, then the plug, and
// the runtime data last.
NodeViewImpl::~NodeViewImpl() {
    destroyView();
    customUiDefine_.unplug();
    runtimeData().release();
}

// ---- creation

void NodeViewImpl::createView() {
    // parts_ comes first because addCellType passes the type on to parts_.viewModel, and the
    // template below is made by that same model.
    parts_.create(this, kTreeRenderName, kTreeItemRenderClass);
    if (addCellType(kTreeCellType, "string", kTreeRenderName, L"", data::Record(), L"", L"",
                    data::Record()) == RESULT_OK) {
        // These pairs tie the keys addPlain stores to the values of the render: a plain node's
        // "label" is set as the render's "text" and its "icon" as "iconId".
        setRenderValueMap(kTreeCellType, "label", "text");
        setRenderValueMap(kTreeCellType, "icon", "iconId");
    }
    IViewModel* model = IViewModel::cast(parts_.viewModel);
    IComponent* made = nullptr;
    // Without a model or a template the method stops before a grid is made, and grid_ stays unset.
    if (model == nullptr || model->recordTemplate(kTemplateId, made) != RESULT_OK) return;
    if (IRecordTemplate* rowTemplate = IRecordTemplate::cast(made)) {
        rowTemplate->setField("node", 0, 0, 1, 1, kTreeCellType, "", 0);
        rowTemplate->update();
        templateReady_ = true;
        // Matches the field set on the template just above. fillRender needs this entry to find
        // the cell type of a plain node; createWidget builds the map again from the model.
        cellMap_[kTemplateId]["node"] = kTreeCellType;
    }
    // The grid is made under view_'s keyword, the name gridRecord accepts when it is asked for the
    // root.
    grid_ = parts_.createGrid(view_.keyword());
}

// The grid goes with its view model first: its rows still ask this model while they go.
void NodeViewImpl::destroyView() {
    components_.clear();
    grid_ = nullptr;
    parts_.release();
    // Records go after the parts, and the maps their ids point into go after the records, so an id
    // read from a row while the grid is going can still be found.
    view_.clearChildren();
    toolbar_.clearChildren();
    features_.clear();
    featureSets_.clear();
}

// ---- component model

IComponent* NodeViewImpl::getPlug(const std::string& name) {
    if (name == "viewModel") return parts_.viewModel;
    if (name == "resource") return parts_.resource;
    if (name == "dbFactory") return parts_.dbFactory;
    if (name == "grid") return grid_;
    if (name == "styleTable") return parts_.styleTable;
    if (name == "gridView") return parts_.gridView;
    if (name == "uiDefine") return parts_.uiDefine;
    return nullptr;
}

bool NodeViewImpl::installPlugToSlot(const std::string& name, IComponent* plug) {
    return plugs_.put(name, plug);
}

RESULT NodeViewImpl::onRunLater(const std::list<data::Variant>& items) {
    // One request among the items is enough and several still cause one flush, since a flush works
    // through all that is pending.
    const bool flush = std::any_of(items.begin(), items.end(), [](const data::Variant& item) {
        int value = 0;
        return item.get(value) && value == kFlushRequest;
    });
    if (flush) flushNodeChanges();
    return RESULT_OK;
}

RESULT NodeViewImpl::createWidget(IComponent* parent) {
    if (gui::IWidget* view = gui::IWidget::cast(parts_.gridView)) view->create(parent);
    IViewModel* model = IViewModel::cast(parts_.viewModel);
    if (model == nullptr) return RESULT_OK;
    // Built anew from the model's templates, so templates that joined the model after construction
    // are included. fillRender draws a plain node's cell only when its template and field are
    // found here.
    cellMap_.clear();
    std::vector<std::string> names;
    model->recordTemplateNames(names);
    for (const std::string& name : names) {
        IComponent* found = nullptr;
        IRecordTemplate* rowTemplate = nullptr;
        if (model->findRecordTemplate(name, found) != RESULT_OK ||
            (rowTemplate = IRecordTemplate::cast(found)) == nullptr)
            continue;
        int count = 0;
        rowTemplate->fieldCount(count);
        for (int i = 0; i < count; ++i) {
            std::string field, cellType, style;
            int column = 0, row = 0, columnSpan = 0, rowSpan = 0, required = 0;
            // A field without a cell type is left out, and emplace keeps the first type when a
            // template names a field twice.
            if (rowTemplate->fieldAt(i, field, column, row, columnSpan, rowSpan, cellType, style,
                                     required) == RESULT_OK &&
                !cellType.empty())
                cellMap_[name].emplace(field, cellType);
        }
    }
    return RESULT_OK;
}

// ---- what serves a row

IComponent* NodeViewImpl::componentOf(const data::Record& row) const {
    // The "node" field holds an id and not a pointer, so an id already dropped from features_
    // leads to null instead of a dangling component.
    std::uint64_t id = 0;
    if (!row.getValueByName("node", id)) return nullptr;
    auto it = features_.find(id);
    return it != features_.end() ? it->second->component() : nullptr;
}

NodeViewImpl::Serving NodeViewImpl::servingOf(data::Record& row) const {
    Serving serving;
    // A row with its own component is served under an empty relative path. Callers compare
    // serving.record with the row to tell this case from a row further down.
    if (IComponent* own = componentOf(row)) {
        serving.record = &row;
        serving.component = own;
        return serving;
    }
    // Climbs until an ancestor has a component, putting each keyword passed in front. For row c
    // under b under a served node a, the path grows from "c" to "b.c" and a's component is
    // returned with "b.c". Reaching view_ or an invalid parent leaves the serving empty.
    std::string relative = row.keyword();
    for (data::Record* up = &row.parent(); up->isValid() && up != &view_; up = &up->parent()) {
        if (IComponent* served = componentOf(*up)) {
            serving.record = up;
            serving.component = served;
            serving.relativePath = relative;
            return serving;
        }
        relative = up->keyword() + "." + relative;
    }
    return serving;
}

data::Record& NodeViewImpl::recordAt(const std::string& path) {
    return nodeAtPath(view_, path);
}

bool NodeViewImpl::locate(IComponent* component, const std::string& relativePath,
                          data::Record*& node, RowHandle& row) {
    IGrid* grid = IGrid::cast(grid_);
    std::string key;
    if (grid == nullptr || component == nullptr || !components_.getKeyword(component, key))
        return false;
    // A component registered as "a.b" that reports "c" is looked up as "a.b.c"; an empty relative
    // path means its own node.
    const std::string path = relativePath.empty() ? key : key + "." + relativePath;
    std::vector<std::string> names;
    if (!splitNodePath(path, names) || names.empty()) return false;
    // Records and grid rows are walked in step from the root, which is view_ on one side and row 0
    // on the other. When a step fails, node and row are left part of the way down, so they count
    // only after true.
    node = &view_;
    row = 0;
    for (const std::string& name : names) {
        node = &node->at(name);
        RowHandle next = 0;
        if (!node->isValid() || grid->childRow(row, node->index(), next) != RESULT_OK) return false;
        row = next;
    }
    return true;
}

// ---- rows

RESULT NodeViewImpl::gridRecord(const std::string& grid, int, IComponent*& root) {
    // The root handed out is this component. The top-level records are served by rowCount and
    // rowObject, those below them by childCount and childObject.
    if (grid != view_.keyword() && grid != toolbar_.keyword()) return RESULT_NONE;
    root = this;
    return RESULT_OK;
}

RESULT NodeViewImpl::rowCount(IComponent*, int& count) {
    count = static_cast<int>(view_.count());
    return RESULT_OK;
}

RESULT NodeViewImpl::rowObject(IComponent*, int index, data::RecordRef& row) {
    // The range is tested while index is still signed; a negative value cast to unsigned would
    // become a huge index.
    if (index < 0 || index >= static_cast<int>(view_.count())) return RESULT_NONE;
    row = view_.at(static_cast<unsigned int>(index));
    return RESULT_OK;
}

// Names that break the rule or repeat a sibling are dropped, the repeats with a log line.
bool NodeViewImpl::loadChildren(data::Record& row, const Serving& serving) {
    std::string relative = serving.relativePath;
    std::vector<std::string> names;
    // False means the procedure failed. An empty list is a success that adds no records.
    if (callProcedure(serving.component, "getChildren", relative, names) != RESULT_OK) return false;
    for (const std::string& name : names) {
        if (!isNodeName(name)) continue;
        if (row.at(name).isValid()) {
            kiv_debuglog_write("NodeView: duplicate child %s dropped", name.c_str());
            continue;
        }
        // The new record gets a template but neither "node" nor "fs", which is what makes
        // servingOf climb to the component that listed it.
        row.push(name).setValueByName("t_id", std::string(kTemplateId));
    }
    return true;
}

RESULT NodeViewImpl::childObject(IComponent*, data::Record& row, int index,
                                 data::RecordRef& child) {
    if (!row.isValid() || index < 0) return RESULT_NONE;
    // Child records are made on demand. If the count was answered as 5 while no records exist,
    // asking for child 3 loads the whole list in one call. Where records are already there,
    // loadChildren adds the names that are missing.
    if (index >= static_cast<int>(row.count())) {
        const Serving serving = servingOf(row);
        if (serving.component == nullptr || !loadChildren(row, serving)) return RESULT_NONE;
        // Fewer records than the count promised may result, because names can be dropped while
        // loading, so the range is tested again.
        if (index >= static_cast<int>(row.count())) return RESULT_NONE;
    }
    child = row.at(static_cast<unsigned int>(index));
    return RESULT_OK;
}

RESULT NodeViewImpl::objectTemplate(IComponent*, data::Record& row, std::string& name) {
    // The answer is RESULT_OK even without a "t_id"; name is then left as the caller passed it.
    row.getValueByName("t_id", name);
    return RESULT_OK;
}

RESULT NodeViewImpl::objectInfo(IComponent* root, data::Record& row, std::string& name,
                                int& count) {
    if (!row.isValid() || !row.getValueByName("t_id", name)) return RESULT_NONE;
    // The result of childCount is not passed on: a row with a template but no serving component
    // still succeeds, with the number of its records as count.
    childCount(root, row, count);
    return RESULT_OK;
}

// A cached count of 0 asks again.
RESULT NodeViewImpl::childCount(IComponent*, data::Record& row, int& count) {
    if (!row.isValid()) return RESULT_NONE;
    int cached = 0;
    std::uint64_t set = 0;
    // A plain node has no component to ask, so its records are the count.
    if (row.getValueByName("fs", set)) {
        count = static_cast<int>(row.count());
        return RESULT_OK;
    }
    // A count above 0 is taken from "c" without calling the component. nodeAdded, nodeRemoved and
    // refreshChildren must therefore keep "c" in step with the children.
    if (row.getValueByName("c", cached) && cached > 0) {
        count = cached;
        return RESULT_OK;
    }
    const Serving serving = servingOf(row);
    if (serving.component == nullptr) {
        count = static_cast<int>(row.count());
        return RESULT_NONE;
    }
    std::string relative = serving.relativePath;
    int asked = 0;
    const RESULT answered = callProcedure(serving.component, "getCount", relative, asked);
    // For the component's own row the count is taken even when the call fails, which gives 0 if
    // nothing was written. For a row further down a failed call leaves count and "c" alone and
    // answers RESULT_NONE.
    if (serving.record == &row || answered == RESULT_OK) {
        count = asked;
        row.setValueByName("c", asked);
    }
    return serving.record == &row || answered == RESULT_OK ? RESULT_OK : RESULT_NONE;
}

RESULT NodeViewImpl::fillRender(IComponent*, data::Record& row, const std::string& cell,
                                IComponent* render) {
    std::uint64_t setId = 0;
    // A plain node is drawn from its stored values in four look-ups: the id gives the set, the
    // cell gives the values, template and cell give the cell type, and the type's map says which
    // render value takes which property.
    if (row.getValueByName("fs", setId)) {
        auto set = featureSets_.find(setId);
        if (set == featureSets_.end()) return RESULT_NONE;
        auto feature = set->second.find(cell);
        std::string templateId;
        row.getValueByName("t_id", templateId);
        auto fields = cellMap_.find(templateId);
        IRender* target = IRender::cast(render);
        if (feature == set->second.end() || fields == cellMap_.end() || target == nullptr)
            return RESULT_NONE;
        auto typeId = fields->second.find(cell);
        if (typeId == fields->second.end()) return RESULT_NONE;
        const RecordCellType* type = cellTypes_.find(typeId->second);
        if (type == nullptr) return RESULT_NONE;
        for (const auto& [property, renderValue] : type->renderValues) {
            auto value = feature->second.find(property);
            // A property the node has no value for is passed over, so the render keeps what it had
            // there. A value the render refuses ends the loop with RESULT_NONE.
            if (value == feature->second.end()) continue;
            if (target->setValue(renderValue, value->second) != RESULT_OK) return RESULT_NONE;
        }
        return RESULT_OK;
    }
    const Serving serving = servingOf(row);
    if (serving.component == nullptr) return RESULT_NONE;
    // The component's own row needs a tree item render. The results of the two calls are not
    // looked at, so a component that does not answer gives an empty label or icon.
    if (serving.record == &row) {
        ITreeItemRender* item = ITreeItemRender::cast(render);
        if (item == nullptr) return RESULT_NONE;
        std::wstring label;
        std::string icon;
        callProcedure(serving.component, "getLabel", label);
        callProcedure(serving.component, "getIconId", icon);
        item->setText(label);
        item->setImageId(icon);
        return RESULT_OK;
    }
    std::string relative = serving.relativePath;
    std::string field = cell;
    IComponent* target = render;
    // Further down the component fills the render itself, told by relative path and field which
    // cell it is. Its answer is not passed on.
    callProcedure(serving.component, "requestRenderData", relative, field, target);
    return RESULT_OK;
}

// ---- menus

void NodeViewImpl::mergeCustomDefine() {
    // Callers clear the define first and merge before onAssemble, so a component assembles on top
    // of the custom entries.
    gui::IUiDefine* own = gui::IUiDefine::cast(parts_.uiDefine);
    if (own == nullptr) return;
    if (IComponent* custom = customUiDefine_.component()) own->merge(custom);
}

RESULT NodeViewImpl::popupAt(const data::Record& point) {
    // A coordinate missing from the record counts as 0.
    int x = 0, y = 0;
    point.getValueByName("x", x);
    point.getValueByName("y", y);
    return parts_.popupMenu(x, y, parts_.uiDefine);
}

RESULT NodeViewImpl::cellContextMenu(IComponent*, data::Record& row, const std::string& cell,
                                     const data::Record& point) {
    gui::IUiDefine* own = gui::IUiDefine::cast(parts_.uiDefine);
    if (own == nullptr || !row.isValid()) return RESULT_NONE;
    // The one define is shared by all rows, so what the previous row put into it has to go before
    // this row's entries are added.
    own->clear();
    std::uint64_t setId = 0;
    if (row.getValueByName("fs", setId)) {
        auto set = featureSets_.find(setId);
        // A plain node gets a menu only on a cell it holds values for. Nodes made by addPlain hold
        // values for "node" alone.
        if (set == featureSets_.end() || set->second.count(cell) == 0) return RESULT_NONE;
        mergeCustomDefine();
        return popupAt(point);
    }
    const Serving serving = servingOf(row);
    if (serving.component == nullptr) return RESULT_NONE;
    mergeCustomDefine();
    IComponent* define = parts_.uiDefine;
    std::string relative = serving.relativePath;
    std::string field = cell;
    callProcedure(serving.component, "onAssemble", define, relative, field);
    return popupAt(point);
}

RESULT NodeViewImpl::currentChanged(IComponent*, data::Record& row, const std::string& cell) {
    gui::IUiDefine* own = gui::IUiDefine::cast(parts_.uiDefine);
    if (own == nullptr || !row.isValid()) return RESULT_NONE;
    own->clear();
    std::uint64_t setId = 0;
    if (row.getValueByName("fs", setId)) {
        auto set = featureSets_.find(setId);
        if (set != featureSets_.end() && set->second.count(cell) != 0) {
            mergeCustomDefine();
            own->update();
        }
        return RESULT_OK;
    }
    const Serving serving = servingOf(row);
    // A row nobody serves is still a valid selection, hence RESULT_OK where cellContextMenu
    // answers RESULT_NONE.
    if (serving.component == nullptr) return RESULT_OK;
    mergeCustomDefine();
    IComponent* define = parts_.uiDefine;
    std::string relative = serving.relativePath;
    std::string field = cell;
    callProcedure(serving.component, "onAssemble", define, relative, field);
    own->update();
    // onAction runs after the define is assembled and updated, and its result becomes the result
    // of the selection change.
    return callProcedure(serving.component, "onAction", relative, field);
}

// ---- adding nodes

RESULT NodeViewImpl::addPlain(const std::string& path, const std::string& name,
                              const std::wstring& label, const std::string& icon,
                              const std::string& before) {
    // Everything is checked before anything changes: the parent must exist, the name must be one
    // valid segment not used by a sibling, and the parent's level must lie below kMaxNodeDepth.
    data::Record& parent = recordAt(path);
    if (!parent.isValid() || !isNodeName(name) || parent.at(name).isValid() ||
        parent.levelTo(view_) >= kMaxNodeDepth)
        return RESULT_NONE;
    // An empty or unknown before appends the node; otherwise it takes the index of that sibling,
    // which moves back by one.
    const data::Record& next = parent.at(before);
    data::Record& node =
        next.isValid() && !before.empty() ? parent.insert(next.index(), name) : parent.push(name);
    // Plain and served nodes draw ids from the same counter, and the two fields "fs" and "node"
    // tell which map an id belongs to.
    const std::uint64_t id = nextId_++;
    NodeFeatureSet& set = featureSets_[id];
    set["node"].emplace("label", data::Variant(label));
    set["node"].emplace("icon", data::Variant(icon));
    node.setValueByName("fs", id).setValueByName("t_id", std::string(kTemplateId));
    return RESULT_OK;
}

RESULT NodeViewImpl::addNode(const std::string& path, const std::string& name,
                             const std::wstring& label, const std::string& icon) {
    return addPlain(path, name, label, icon, std::string());
}

RESULT NodeViewImpl::insertNode(const std::string& path, const std::string& name,
                                const std::wstring& label, const std::string& icon,
                                const std::string& before) {
    return addPlain(path, name, label, icon, before);
}

RESULT NodeViewImpl::addServed(const std::string& path, const std::string& name,
                               const Feature& node, const std::string& before) {
    IComponent* component = node.component();
    data::Record& parent = recordAt(path);
    if (component == nullptr || !parent.isValid() || !isNodeName(name) ||
        parent.at(name).isValid() || parent.levelTo(view_) >= kMaxNodeDepth)
        return RESULT_NONE;
    // The key is the full tree path, for example "a.b" for name "b" under "a". locate later turns
    // a component back into its record through it.
    std::string key = path.empty() ? name : path + "." + name;
    // Registered before a record is made, so a refusal leaves the tree as it was.
    if (!components_.add(key, component)) return RESULT_NONE;
    const data::Record& next = parent.at(before);
    data::Record& record =
        next.isValid() && !before.empty() ? parent.insert(next.index(), name) : parent.push(name);
    const std::uint64_t id = nextId_++;
    auto& bound = features_[id];
    // The map owns a copy of the feature, so the caller's node need not outlive this call.
    // forgetIds drops the copy with the record.
    bound = std::make_unique<Feature>(node);
    // The argument array starts with the count slot, followed by a pointer to each argument; here
    // that is one, the key.
    void* args[] = {ProcArgs::countSlot(1), &key};
    bound->kpc("setPath", args);
    record.setValueByName("node", id)
        .setValueByName("sc", 0)
        .setValueByName("t_id", std::string(kTemplateId));
    // Done last, when the record carries its id and the key is registered, so a component that
    // calls back at this point can be located.
    component->installPlugToSlot("NodeView", this);
    return RESULT_OK;
}

RESULT NodeViewImpl::addHandlerNode(const std::string& path, const std::string& name,
                                    const Feature& node) {
    return addServed(path, name, node, std::string());
}

RESULT NodeViewImpl::insertHandlerNode(const std::string& path, const std::string& name,
                                       const Feature& node, const std::string& before) {
    return addServed(path, name, node, before);
}

// ---- reports

RESULT NodeViewImpl::resetNodeRenders(const Feature& node, const std::string& relativePath,
                                      const std::string& field, bool notify) {
    data::Record* record = nullptr;
    RowHandle row = 0;
    if (!locate(node.component(), relativePath, record, row)) return RESULT_NONE;
    // The cast needs no test here: locate returns true only after the same cast gave a grid.
    return IGrid::cast(grid_)->resetRenders(row, field, notify, false);
}

void NodeViewImpl::queueChange(IComponent* component, const std::string& relativePath, int op) {
    std::string key;
    if (!components_.getKeyword(component, key)) return;
    // Kept under the component's path; the flush finds the component by it again.
    data::Record& entry = pending_.get(key);
    // An empty relative path is stored under the keyword "." and turned back into "" by the flush.
    // A second change to the same path replaces the first one's op.
    data::Record& change = entry.get(relativePath.empty() ? std::string(".") : relativePath);
    change.setValueByName("op", op);
    // The refresh is put off, so a run of reports can be answered by one flush and the component
    // is not asked for its children in the middle of a report.
    RunLaterManager::instance().add(this, data::Variant(kFlushRequest));
}

RESULT NodeViewImpl::nodeAdded(const Feature& node, const std::string& relativePath) {
    data::Record* parent = nullptr;
    RowHandle row = 0;
    // The parent is located because the new node has no record yet. The record is made by the
    // flush; until then just the cached count moves.
    if (locate(node.component(), parentPathOf(relativePath), parent, row)) {
        int cached = 0;
        if (parent->getValueByName("c", cached)) parent->setValueByName("c", cached + 1);
        queueChange(node.component(), relativePath, kOpAdded);
    }
    return RESULT_OK;
}

RESULT NodeViewImpl::nodeRemoved(const Feature& node, const std::string& relativePath) {
    data::Record* target = nullptr;
    RowHandle row = 0;
    // Unlike an added node, the removed one must still have its record here. The last test passes
    // over a node whose parent is a root record, with no parent of its own.
    if (locate(node.component(), relativePath, target, row) && target->parent().isValid() &&
        target->parent().parent().isValid()) {
        data::Record& parent = target->parent();
        int cached = 0;
        if (parent.getValueByName("c", cached)) parent.setValueByName("c", cached - 1);
        queueChange(node.component(), relativePath, kOpRemoved);
    }
    return RESULT_OK;
}

RESULT NodeViewImpl::nodePathChanged(const Feature& node, const std::string& oldPath,
                                     const std::string& newPath) {
    data::Record* target = nullptr;
    RowHandle row = 0;
    if (newPath.empty() || !locate(node.component(), oldPath, target, row)) return RESULT_NONE;
    std::string newParent, newName;
    // The last segment of newPath alone is used for the rename: the node keeps its parent and its
    // index.
    splitLastSegment(newPath, newParent, newName);
    data::Record& parent = target->parent();
    // A sibling may not hold the new name already; the node itself may, so a rename to the same
    // name goes through.
    if (!isNodeName(newName) || (parent.at(newName).isValid() && &parent.at(newName) != target))
        return RESULT_NONE;
    const std::string oldName = target->keyword();
    const int index = target->index();
    // The record is taken out and put back as the same object, without a clone, so its subtree,
    // its fields and its grid row stay valid under the new keyword.
    data::Record& taken = parent.takeout(static_cast<unsigned int>(index));
    taken.setKeyword(newName);
    parent.insertWithoutClone(index, taken);
    kiv_debuglog_write("NodeView修改path: %s -> %s", oldName.c_str(), newName.c_str());
    IGrid* grid = IGrid::cast(grid_);
    if (IViewModel* model = IViewModel::cast(parts_.viewModel)) model->commitEdit();
    grid->resetRenders(row, "", false, false);
    queueChange(node.component(), newPath, kOpRenamed);
    return RESULT_OK;
}

void NodeViewImpl::flushNodeChanges() {
    std::vector<std::pair<IComponent*, std::vector<std::string>>> lists;
    for (unsigned int i = 0; i < pending_.count(); ++i) {
        const data::Record& entry = pending_.at(i);
        // A component that left since its change was queued is no longer found under the key, and
        // its entry is skipped.
        IComponent* component = components_.at(entry.keyword());
        if (component == nullptr) continue;
        std::vector<std::string> paths;
        for (unsigned int k = 0; k < entry.count(); ++k) {
            const data::Record& change = entry.at(k);
            int op = -1;
            if (!change.getValueByName("op", op) ||
                (op != kOpAdded && op != kOpRemoved && op != kOpRenamed))
                continue;
            const std::string relative = change.keyword() == "." ? "" : change.keyword();
            const std::string parent = parentPathOf(relative);
            // Each parent is listed once: changes at "a.x" and "a.y" both lead to "a", and its
            // children are asked for one time.
            if (std::find(paths.begin(), paths.end(), parent) == paths.end())
                paths.push_back(parent);
        }
        if (!paths.empty()) lists.emplace_back(component, paths);
    }
    // Emptied before the components are called, so a change one of them reports while it lists its
    // children is kept for the next flush and not wiped here.
    pending_.clearChildren();
    for (auto& [component, paths] : lists) {
        Feature bound(feature::kNode, component);
        refreshChildren(bound, paths);
    }
    if (!lists.empty())
        if (IGrid* grid = IGrid::cast(grid_)) grid->redraw(false);
}

RESULT NodeViewImpl::refreshChildren(const Feature& node,
                                     const std::vector<std::string>& relativePaths) {
    IComponent* component = node.component();
    IGrid* grid = IGrid::cast(grid_);
    std::string key;
    if (grid == nullptr || component == nullptr || !components_.getKeyword(component, key))
        return RESULT_NONE;
    for (const std::string& path : relativePaths) {
        data::Record* target = nullptr;
        RowHandle row = 0;
        // A path may be gone by now, for instance when refreshing an earlier one dropped its node;
        // the others are still handled.
        if (!locate(component, path, target, row)) continue;
        std::string relative = path;
        std::vector<std::string> names;
        if (callProcedure(component, "getChildren", relative, names) != RESULT_OK) continue;
        // Children are detached first and put back in the new order. Until then old holds the sole
        // hold on them, so each must be either inserted again or released below.
        std::vector<data::Record*> old;
        while (target->count() > 0) old.push_back(&target->takeout(0u));
        std::vector<int> oldIndices;
        for (const std::string& name : names) {
            // target contains just the names already placed, so this test drops a name the
            // component lists twice.
            if (!isNodeName(name) || target->at(name).isValid()) continue;
            int from = -1;
            for (std::size_t k = 0; k < old.size(); ++k) {
                if (old[k] != nullptr && old[k]->keyword() == name) {
                    from = static_cast<int>(k);
                    break;
                }
            }
            if (from >= 0) {
                target->insertWithoutClone(static_cast<int>(target->count()),
                                           *old[static_cast<std::size_t>(from)]);
                old[static_cast<std::size_t>(from)] = nullptr;
            } else {
                target->push(name).setValueByName("t_id", std::string(kTemplateId));
            }
            // Each entry gives the old index of the child now at that place, or -1 for a new one.
            // With old children a, b, c and the answer c, x, a, the list is 2, -1, 0 and b is left
            // over.
            oldIndices.push_back(from);
        }
        for (data::Record* dropped : old) {
            if (dropped == nullptr) continue;
            // The ids are stored in the records alone, so the map entries have to go before the
            // record is released.
            forgetIds(*dropped);
            data::Record::release(dropped);
        }
        // Replaces the count that nodeAdded and nodeRemoved moved by one at a time with the number
        // of children really there.
        target->setValueByName("c", static_cast<int>(target->count()));
        grid->reorderChildren(row, oldIndices);
    }
    return RESULT_OK;
}

// ---- cell types

RESULT NodeViewImpl::addCellType(const std::string& id, const std::string& dataType,
                                 const std::wstring& renderName, const std::wstring& formatorName,
                                 const data::Record& formatorSettings,
                                 const std::wstring& editorName, const std::wstring& validatorName,
                                 const data::Record& validatorSettings) {
    // When cellTypes_ does not take the type, the model is not told either, and the caller still
    // gets RESULT_OK.
    if (!cellTypes_.add(id, dataType, renderName, formatorName, editorName, validatorName))
        return RESULT_OK;
    if (IViewModel* model = IViewModel::cast(parts_.viewModel))
        model->addCellType(id, dataType, renderName, formatorName, formatorSettings, editorName,
                           validatorName, validatorSettings);
    return RESULT_OK;
}

RESULT NodeViewImpl::setRenderValueMap(const std::string& id, const std::string& property,
                                       const std::string& renderValue) {
    return cellTypes_.setRenderValue(id, property, renderValue);
}

// Render attributes and editor init values are not kept.
RESULT NodeViewImpl::setRenderAttribute(const std::string& id, const data::Variant&,
                                        const std::string&) {
    // The answer just tells whether the cell type is known.
    return cellTypes_.find(id) != nullptr ? RESULT_OK : RESULT_NONE;
}

RESULT NodeViewImpl::setEditorValueMap(const std::string& id, const std::string& property,
                                       const std::string& editorValue) {
    return cellTypes_.setEditorValue(id, property, editorValue);
}

RESULT NodeViewImpl::setEditorInitValue(const std::string& id, const data::Variant&,
                                        const std::string&) {
    return cellTypes_.find(id) != nullptr ? RESULT_OK : RESULT_NONE;
}

RESULT NodeViewImpl::setCellTypeOption(const std::string& id, const std::string& key,
                                       const std::string& text) {
    return cellTypes_.setOption(id, key, text);
}

// ---- a node component going away

void NodeViewImpl::forgetIds(const data::Record& node) {
    // Works through the whole subtree, since plain and served nodes may lie below the record.
    // Erasing a "node" id also drops the feature copy held for it.
    std::uint64_t id = 0;
    if (node.getValueByName("node", id)) features_.erase(id);
    if (node.getValueByName("fs", id)) featureSets_.erase(id);
    for (unsigned int i = 0; i < node.count(); ++i) forgetIds(node.at(i));
}

// Every record the component serves goes, with its subtree.
void NodeViewImpl::removeServedBy(data::Record& parent, IComponent* component) {
    // i moves on only past a child that stays. After a removal the next sibling has slid into the
    // same index and must be looked at too.
    for (unsigned int i = 0; i < parent.count();) {
        data::Record& child = parent.at(i);
        if (componentOf(child) != component) {
            removeServedBy(child, component);
            ++i;
            continue;
        }
        RowHandle row = 0;
        IGrid* grid = IGrid::cast(grid_);
        data::RecordRef object;
        object = parent;
        // The parent's row is looked up before the child is released. view_ has no row object of
        // its own and stands for row 0.
        const bool hasRow =
            grid != nullptr && (&parent == &view_ || grid->rowOf(object, row) == RESULT_OK);
        forgetIds(child);
        data::Record::release(&child);
        // i is still the child's index among the grid's rows, which have yet to lose it; a parent
        // without a row needs no grid update.
        if (hasRow) grid->removeChild(&parent == &view_ ? 0 : row, static_cast<int>(i));
    }
}

void NodeViewImpl::onContainerComponentRelease(IComponentContainer* container,
                                               IComponent* component) {
    // Releases from other containers are ignored. For components_ the search starts at the root,
    // because a component's records may lie at any depth.
    if (container != &components_ || component == nullptr) return;
    removeServedBy(view_, component);
}

}  // namespace kiv::grid
