/*
 * Turns calls on the grid component into work on the GGrid behind its widget, either at once or
 * through run-later codes. Scrolling, relayout, reloadTree, updateTree, rebuild and clear act
 * directly; reload, refresh, level changes and a new bind define go through queue or runOrQueue
 * and are finished by onRunLater. Without a grid, scrolling, relayout, reloadTree and onRunLater
 * do nothing and still answer RESULT_OK, while the other methods that need one answer RESULT_NONE.
 */
#include "kiv.grid3/view/gridimpl.h"

#include <set>

#include "kiv/base/textutils.h"
#include "kiv/data/variant.h"

namespace kiv::grid3 {

GridImpl::GridImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
}

GridImpl::~GridImpl() {
    // A widget that is still there loses its owner view, so it keeps no pointer to the destroyed
    // component.
    if (G3::GridWidget* ui = binder().ui()) {
        ui->grid().releaseOwner();
        ui->setOwnerView(nullptr);
    }
}

RESULT GridImpl::onRunLater(const std::list<data::Variant>& items) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_OK;
    // The set folds repeated codes into one; items of another type than int32 are ignored.
    std::set<int> codes;
    for (const data::Variant& item : items) {
        if (item.type() == type::TYPE_INT32) codes.insert(item.toInt32());
    }
    // The array order is the priority, and the break lets only the first code present run. With 4
    // and 1 queued, Reload is met first, so passes_ gets 1 and Recompute is dropped.
    for (int code : {Rebuild, Reload, Recompute, Relayout}) {
        if (codes.count(code) == 0) continue;
        passes_.push_back(code);
        if (code == Rebuild) {
            g->reloadNow();
        } else if (code == Reload) {
            // With an owner component the rebuild lands in a later pass, which records its own
            // code; without one it runs here.
            runOrQueue(Rebuild);
        } else {
            g->relayout(code == Recompute);
        }
        break;
    }
    // These two stand outside the loop, so they run besides whichever reload-type code was chosen.
    if (codes.count(CurrentRow)) g->syncCurrentRowNow();
    if (codes.count(Tooltip)) g->view.selection.showToolTip();
    return RESULT_OK;
}

void GridImpl::runOrQueue(int code) {
    GGrid* g = grid();
    if (g == nullptr) return;
    if (g->component() != nullptr) {
        queue(code);
    } else if (code == Rebuild) {
        // Only Rebuild and CurrentRow have an immediate form; any other code passed without an
        // owner component is lost.
        g->reloadNow();
    } else if (code == CurrentRow) {
        g->syncCurrentRowNow();
    }
}

RESULT GridImpl::createWidget(IComponent* parent) {
    const RESULT made = GridBaseOps<IGrid>::createWidget(parent);
    if (G3::GridWidget* ui = binder().ui()) {
        if (ui->ownerView() != this) ui->setOwnerView(this);
    }
    return made;
}

RESULT GridImpl::setBindDefine(const data::Record& define) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    // Fields and sorting from the previous define are dropped before the new one is set; the
    // layout follows in the queued pass.
    g->fieldList.clear();
    g->sortField.clear();
    g->sortFlag = false;
    bindDefine_.copyFrom(define);
    g->setBindDefine(define);
    queue(Recompute);
    return RESULT_OK;
}

GLine* GridImpl::lineOf(const std::string& key) const {
    GGrid* g = grid();
    if (g == nullptr || key.empty()) return nullptr;
    // Locked lines are searched first, so they win if a key is in both sections.
    if (GLine* line = g->layout.lines.locked.lineForKey(key)) return line;
    return g->layout.lines.scrolling.lineForKey(key);
}

RESULT GridImpl::scrollToField(const std::string& key) {
    GLine* line = lineOf(key);
    // A line that was found implies a grid, so grid() needs no further check; the refresh runs
    // only when the layout call returns true.
    if (line != nullptr && grid()->layout.ensureLineVisible(line, false)) {
        grid()->refresh(0, false);
    }
    return RESULT_OK;
}

RESULT GridImpl::scrollToCell(const std::string& field, const std::string& key) {
    GLine* line = lineOf(key);
    if (line != nullptr && grid()->layout.ensureCellVisible(line, toWString(field))) {
        grid()->refresh(0, false);
    }
    return RESULT_OK;
}

RESULT GridImpl::relayout(bool) {
    if (GGrid* g = grid()) {
        g->layout.relayout();
        g->refresh(0, true);
        g->update();
    }
    return RESULT_OK;
}

RESULT GridImpl::changeLevel(int level, bool expand) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    // dataTree() gives a const reference, and the cast lets the shown tree be changed in place.
    BTree& tree = const_cast<BTree&>(g->dataTree());
    if (tree.isValid()) {
        if (expand) {
            tree.expand(level);
        } else {
            tree.unexpand(level);
        }
    }
    queue(Recompute);
    return RESULT_OK;
}
RESULT GridImpl::expandToLevel(int level) {
    return changeLevel(level, true);
}
RESULT GridImpl::collapseToLevel(int level) {
    return changeLevel(level, false);
}

RESULT GridImpl::reloadTree() {
    if (GGrid* g = grid()) {
        g->layout.reload();
        g->refresh(0, true);
        g->update();
    }
    return RESULT_OK;
}

RESULT GridImpl::refresh() {
    if (grid() == nullptr) return RESULT_NONE;
    runOrQueue(CurrentRow);
    return RESULT_OK;
}

RESULT GridImpl::updateTree() {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    g->updateTree();
    g->update();
    return RESULT_OK;
}

RESULT GridImpl::reload() {
    if (grid() == nullptr) return RESULT_NONE;
    runOrQueue(Rebuild);
    return RESULT_OK;
}

RESULT GridImpl::rebuild() {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    g->resetAndRefresh();
    return RESULT_OK;
}

RESULT GridImpl::clear() {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    g->clear();
    return RESULT_OK;
}

RESULT GridImpl::autoHeader(bool& out) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    out = g->autoHeader;
    return RESULT_OK;
}

RESULT GridImpl::setAutoHeader(bool on) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    g->autoHeader = on;
    // Switching off leaves the field list as it is.
    if (on) g->ensureFieldList(true);
    return RESULT_OK;
}

RESULT GridImpl::applyLayout(const data::Record& layout) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    g->applyDefine(layout);
    return RESULT_OK;
}

RESULT GridImpl::exportData(const data::Record& options, data::Record& out) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    // Earlier contents of out are gone even if the export then fails, but stay when there is no
    // grid.
    out.clear();
    return g->layout.exportLayout(options, out) ? RESULT_OK : RESULT_NONE;
}

}  // namespace kiv::grid3
