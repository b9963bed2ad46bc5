/*
 * Shows a record, or the data of a bound data view, through the grid of a GridWidget. Loads and
 * node edits change the local record source first, then mark the grid's data as changed and queue
 * a run-later code; onRunLater turns the collected codes into one layout or reload pass, followed
 * by the cursor work. Many methods branch on isBound, since a bound grid takes its data from the
 * data view and the local source is then left alone for cursor moves and node edits. Methods that
 * need the grid or the source check for null first.
 */
#include "kiv.grid3/view/recordviewimpl.h"

#include <algorithm>
#include <set>
#include <utility>

#include "kiv.grid3/data/recorddatasource.h"
#include "kiv.grid3/signals.h"
#include "kiv.gui/signals.h"
#include "kiv.gui/widget/conversions.h"
#include "kiv/base/textutils.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/variant.h"

namespace kiv::grid3 {

RecordViewImpl::RecordViewImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
}

RecordViewImpl::~RecordViewImpl() {
    // The widget was given a pointer to this view in createWidget; it is cleared here so that the
    // widget does not keep pointing at a destroyed view.
    if (G3::GridWidget* ui = binder().ui()) {
        ui->grid().releaseOwner();
        ui->setOwnerView(nullptr);
    }
}

G3::RecordDataSource* RecordViewImpl::source() const {
    GGrid* g = grid();
    return g != nullptr ? g->localRecords() : nullptr;
}

RESULT RecordViewImpl::createWidget(IComponent* parent) {
    const RESULT made = GridBaseOps<IRecordView>::createWidget(parent);
    if (G3::GridWidget* ui = binder().ui()) {
        // The base call comes first because it may be what makes the widget; an owner that is
        // already this view is not set again.
        if (ui->ownerView() != this) ui->setOwnerView(this);
    }
    return made;
}

RESULT RecordViewImpl::onRunLater(const std::list<data::Variant>& items) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_OK;
    // The set drops repeated codes, and items that are not 32-bit integers are ignored. A burst of
    // 4, 4 and 6 thus gives one relayout, one step of reloadPasses_ and then one cursor sync.
    std::set<int> codes;
    for (const data::Variant& item : items) {
        if (item.type() == type::TYPE_INT32) codes.insert(item.toInt32());
    }
    // Only the widest refresh asked for runs: FullRefresh or Reload, else Reflatten, else Rebuild.
    // With codes 2 and 4 together, the full pass makes the separate relayout needless.
    if (codes.count(FullRefresh) || codes.count(Reload)) {
        ++reloadPasses_;
        g->resetAndRefresh();
        g->reloadNow();
    } else if (codes.count(Reflatten)) {
        ++reloadPasses_;
        g->relayout(true);
    } else if (codes.count(Rebuild)) {
        ++reloadPasses_;
        g->reloadNow();
    }
    // The cursor is followed after the refresh above, so that it is looked up in the new rows.
    if (codes.count(FollowCursor)) g->syncCurrentRowNow();
    if (codes.count(Tooltip)) g->view.selection.showToolTip();
    if (codes.count(AfterSelect)) {
        // Both stay empty when there is no local source; the signal is sent all the same.
        std::string key;
        std::wstring field;
        if (G3::RecordDataSource* local = source()) {
            local->getCursor(key);
            field = local->cursorField();
        }
        gui::sendSignal(this, kAfterSelectSignal, key, field);
    }
    return RESULT_OK;
}

RESULT RecordViewImpl::setBindDefine(const data::Record& define) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    // A running edit is cancelled before the definitions it was started under are replaced.
    g->onEditorCancel(false);
    bindDefine_.copyFrom(define);
    // The data is marked as changed only if the local source reports that it took meta definitions
    // from the record; the grid gets the define in either case.
    if (G3::RecordDataSource* local = source();
        local != nullptr && local->loadMetaDefines(define)) {
        g->noteDataChanged();
    }
    g->setBindDefine(define);
    queue(Reflatten);
    return RESULT_OK;
}

RESULT RecordViewImpl::scrollToField(const std::string&) {
    return repaint();
}
RESULT RecordViewImpl::scrollToCell(const std::string&, const std::string&) {
    if (GGrid* g = grid()) g->syncCurrentRowNow();
    return RESULT_OK;
}
RESULT RecordViewImpl::relayout(bool) {
    if (GGrid* g = grid()) g->relayout(true);
    return RESULT_OK;
}

void RecordViewImpl::followCursor() {
    GGrid* g = grid();
    if (g == nullptr) return;
    // A grid without a component syncs at once. Otherwise the sync is queued, so that several
    // cursor moves in a burst cost one sync and it runs after a reload queued in the same burst.
    if (g->component() == nullptr) {
        g->syncCurrentRowNow();
    } else {
        queue(FollowCursor);
    }
}

bool RecordViewImpl::isBound() const {
    GGrid* g = grid();
    return g != nullptr && g->isBound();
}

RESULT RecordViewImpl::setCursor(const std::string& key, bool) {
    // A bound view moves the cursor of the data view, which owns it; a view that is plugged but
    // not bound still uses the local source.
    if (mvc3::IDataView* view = dataView_.view(); view != nullptr && isBound()) {
        view->selectObject(key, std::wstring());
    } else if (G3::RecordDataSource* local = source()) {
        local->setCursor(key, std::wstring());
    }
    followCursor();
    return RESULT_OK;
}
RESULT RecordViewImpl::setCurrentKey(const std::string& key) {
    G3::RecordDataSource* local = source();
    // Unlike setCursor, this uses the silent setter and never moves the data view's cursor. When
    // bound, the grid just follows the cursor as it stands.
    if (local != nullptr && !isBound()) local->setCursorSilently(key, std::wstring());
    followCursor();
    return RESULT_OK;
}
RESULT RecordViewImpl::clearRecord() {
    return setRecord(data::Record::nil(), false);
}

RESULT RecordViewImpl::changeFolding(const std::string& key, bool expand) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    BTree node = g->dataNode(key);
    // An unknown key or a node that refuses the change answers RESULT_NONE, and no relayout is
    // queued.
    if (!node.isValid() || !(expand ? node.expand() : node.unexpand())) return RESULT_NONE;
    queue(Reflatten);
    return RESULT_OK;
}
RESULT RecordViewImpl::changeLevel(int level, bool expand) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    // Every level counts: the folded nodes' children are made first.
    if (G3::RecordDataSource* local = source(); local != nullptr && !isBound()) {
        local->makeAllNodes();
    }
    // The grid hands out its tree as const, but the folding state has to change in the shown tree
    // itself, not in a copy.
    BTree& tree = const_cast<BTree&>(g->dataTree());
    if (!tree.isValid()) return RESULT_NONE;
    if (expand)
        tree.expand(level);
    else
        tree.unexpand(level);
    queue(Reflatten);
    return RESULT_OK;
}
RESULT RecordViewImpl::expandNode(const std::string& key) {
    return changeFolding(key, true);
}
RESULT RecordViewImpl::collapseNode(const std::string& key) {
    return changeFolding(key, false);
}
RESULT RecordViewImpl::expandToLevel(int level) {
    return changeLevel(level, true);
}
RESULT RecordViewImpl::collapseToLevel(int level) {
    return changeLevel(level, false);
}

RESULT RecordViewImpl::reloadTree() {
    if (GGrid* g = grid()) g->reloadNow();
    return RESULT_OK;
}
RESULT RecordViewImpl::refresh() {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    g->resetAndRefresh();
    return RESULT_OK;
}
RESULT RecordViewImpl::updateTree() {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    g->updateTree();
    g->update();
    return RESULT_OK;
}
RESULT RecordViewImpl::reload() {
    if (grid() == nullptr) return RESULT_NONE;
    // Queued, unlike reloadTree and refresh, which act at once. The regen, valid and invalid
    // notices all end here, so three of them in one burst cost a single full pass.
    queue(FullRefresh);
    return RESULT_OK;
}
RESULT RecordViewImpl::onDataViewCursorChange(const std::string&) {
    if (grid() == nullptr) return RESULT_NONE;
    followCursor();
    return RESULT_OK;
}

RESULT RecordViewImpl::rebuild() {
    if (grid() == nullptr) return RESULT_NONE;
    followCursor();
    return RESULT_OK;
}
RESULT RecordViewImpl::clear() {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    g->clear();
    // The selection is dropped along with the rows it referred to, before the new layout is made.
    g->view.selection.clearSelection();
    g->relayout(true);
    return RESULT_OK;
}

RESULT RecordViewImpl::fieldTooltip(bool& out) {
    GGrid* g = grid();
    // Without a grid, out keeps the caller's value although the answer is still RESULT_OK.
    if (g != nullptr) out = g->fieldTooltipFlag;
    return RESULT_OK;
}
RESULT RecordViewImpl::setFieldTooltip(bool on) {
    if (GGrid* g = grid()) g->fieldTooltipFlag = on;
    return RESULT_OK;
}
RESULT RecordViewImpl::importLevel(int& out) {
    out = importLevel_;
    return RESULT_OK;
}
RESULT RecordViewImpl::setImportLevel(int level) {
    // Zero is stored as -1, the initial value, so importLevel answers -1 after setImportLevel(0);
    // other levels are kept as given.
    importLevel_ = level == 0 ? -1 : level;
    return RESULT_OK;
}

// The common path of every record load; setData fills the source and answers whether it took the
// data. The order matters: the edit is cancelled while its data still exists, and the change is
// noted and the relayout queued only after success. A refused load answers RESULT_NONE but has
// already cancelled the edit and counted in dataLoads.
template <class SetData>
RESULT RecordViewImpl::load(const SetData& setData) {
    G3::GridWidget* ui = binder().ui();
    G3::RecordDataSource* local = source();
    if (ui == nullptr || local == nullptr) return RESULT_NONE;
    ++ui->dataLoads;
    ui->grid().onEditorCancel(false);
    if (!setData(*local)) return RESULT_NONE;
    ui->grid().noteDataChanged();
    followCursor();
    queue(Reflatten);
    return RESULT_OK;
}

RESULT RecordViewImpl::setRecord(const data::Record& record, bool includeRoot) {
    return load([&](G3::RecordDataSource& local) { return local.setData(record, includeRoot); });
}

RESULT RecordViewImpl::setRecord(data::Record&& record, bool includeRoot) {
    return load(
        [&](G3::RecordDataSource& local) { return local.setData(std::move(record), includeRoot); });
}

RESULT RecordViewImpl::setRecordFolded(const data::Record& record, bool includeRoot, int levels) {
    return load([&](G3::RecordDataSource& local) {
        return local.setDataFolded(record, includeRoot, levels);
    });
}

RESULT RecordViewImpl::setRecordOnDemand(const data::Record& record, bool includeRoot, int levels,
                                         IComponent* reader) {
    return load([&](G3::RecordDataSource& local) {
        G3::RecordDataSource::FoldedReader read;
        if (reader != nullptr) {
            // The reader is captured as a plain pointer, so it must stay alive for as long as the
            // source may call this function. Without a reader, an empty function is passed on.
            read = [reader](const std::string& key) {
                std::string path = key;
                callProcedure(reader, "readFoldedNode", path);
            };
        }
        return local.setDataOnDemand(record, includeRoot, levels, std::move(read));
    });
}

RESULT RecordViewImpl::insertNode(const std::string& parentKey, int position,
                                  const data::Record& record) {
    G3::RecordDataSource* local = source();
    // Nodes can be inserted only into local data; the checks run before insertRecord, so a bound
    // view is refused without touching the source.
    if (binder().ui() == nullptr || local == nullptr || isBound() ||
        !local->insertRecord(parentKey, position, record)) {
        return RESULT_NONE;
    }
    showShiftedNodes(parentKey, static_cast<unsigned>(position), 1);
    return RESULT_OK;
}

RESULT RecordViewImpl::removeNode(const std::string& key) {
    G3::RecordDataSource* local = source();
    if (binder().ui() == nullptr || local == nullptr || isBound()) return RESULT_NONE;
    // Below a node not read yet the record shown has it gone already.
    if (local->isUnread(G3::RecordDataSource::parentKeyOf(key))) return RESULT_OK;
    BTree node;
    local->nodeAt(key, node);
    // The index is taken before removal, since the node is needed to find it and the renumbering
    // below depends on it. A key that names no node gives -1 and is refused.
    const int position = node.isValid() ? node.index() : -1;
    if (position < 0 || !local->removeRecord(key)) return RESULT_NONE;
    showShiftedNodes(G3::RecordDataSource::parentKeyOf(key), static_cast<unsigned>(position), -1);
    return RESULT_OK;
}

void RecordViewImpl::showShiftedNodes(const std::string& parentKey, unsigned position, int delta) {
    GGrid& g = binder().ui()->grid();
    g.onEditorCancel(false);
    // Selected ids contain positions, so those affected by the change below parentKey are
    // rewritten; the delta is 1 after an insertion and -1 after a removal. This must follow the
    // change to the source, and the rows are laid out later by the queued pass.
    g.view.selection.renameIds([&](std::string& id) {
        return G3::RecordDataSource::shiftKey(id, parentKey, position, delta);
    });
    g.noteDataChanged();
    queue(Reflatten);
}

// Bound: the nil record (the data lives in the data view).
RESULT RecordViewImpl::record(data::RecordRef& out) {
    G3::RecordDataSource* local = source();
    if (local == nullptr) return RESULT_NONE;
    if (isBound()) {
        out = data::Record::nil();
        return RESULT_OK;
    }
    // Nodes still unread are fetched first and pending changes committed next, so that the record
    // handed out is complete and current.
    local->readAll();
    if (local->isModified()) local->commitData();
    out = local->record();
    return RESULT_OK;
}

RESULT RecordViewImpl::tree(BTree& out) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    // A bound tree is brought up to date with the data view before it is handed out.
    if (g->isBound()) g->updateTree();
    out = g->wholeDataTree();
    return RESULT_OK;
}

RESULT RecordViewImpl::selectedNode(BTree& out) {
    std::vector<std::string> keys;
    if (selectedKeys(keys) != RESULT_OK || keys.empty()) return RESULT_NONE;
    GGrid* g = grid();
    // Only the first selected key counts; out is left alone when it names no valid node.
    const BTree node = g->dataNode(keys.front());
    if (!node.isValid()) return RESULT_NONE;
    out = node;
    return RESULT_OK;
}

}  // namespace kiv::grid3
