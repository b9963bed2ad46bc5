/*
 * Answers hit tests and keeps the selection of one view, handing the real work to the model's
 * block and to the active editor. The selected set lives in the editor, so most selection calls do
 * nothing without one. Ids are resolved to entities first and then go through
 * setSelectionByObject, which also informs the view handler and the IDE adapter. An editor can be
 * activated only once its name is in the editor table, so addEditorSupport or resetEditorTable has
 * to come before setEditor.
 */
#include "kx/view/viewselection.h"

#include "kx/edit/editordefine.h"
#include "kx/edit/ieditor.h"
#include "kx/entity/entity.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/view/ideadapter.h"
#include "kx/view/uiview.h"

namespace kx {

// ---- hit tests

bool ViewSelection::hintTest(const QPointF& world, IEntityFilter* filter, double tolerance) {
    if (!view_.isValid()) return false;
    const double scale = view_.scale();
    // Zero or a negative tolerance selects the grip box size, converted to world units: a box of 6
    // at scale 2 gives 3. A zero scale counts as 1 to avoid the division.
    if (tolerance <= 0) tolerance = view_.gripBoxSize() / (scale != 0 ? scale : 1);
    return view_.model().block().hintTest(view_, world, tolerance, filter, 0);
}

DbEntity* ViewSelection::hintTestForEvent(const QPointF& world, int kind,
                                          std::vector<EntityMouseEvent>& events) {
    events.clear();
    if (!view_.isValid()) return nullptr;
    const double scale = view_.scale();
    const double tolerance = 1 / (scale != 0 ? scale : 1);
    return view_.model().block().hintTestForEvent(view_, world, tolerance, events, 0,
                                                  static_cast<unsigned>(kind));
}

// ---- selection

void ViewSelection::select(DbEntity* entity) {
    pressedEntity_ = entity;
}

bool ViewSelection::selectByPolygon(const QPolygonF& polygon, bool crossing,
                                    std::vector<DbEntity*>& out) {
    if (!view_.isValid()) return false;
    return view_.model().block().select(view_, polygon, crossing, &out, false);
}

bool ViewSelection::setSelection(const std::vector<std::string>& ids) {
    if (!view_.isValid()) return false;
    std::vector<DbObjectReader> list;
    BlockRef& block = view_.model().block();
    for (const std::string& id : ids) {
        DbObject* object = block.find(id);
        // The cast gives null both for a null object and for one that is no entity, so such ids
        // are skipped. A list left empty is still passed on.
        if (dynamic_cast<DbEntity*>(object)) list.emplace_back(object);
    }
    return setSelectionByObject(list);
}

bool ViewSelection::setSelectionByObject(const std::vector<DbObjectReader>& objects) {
    if (!view_.isValid()) return false;
    // The editor is optional here: without one the handler and the adapter are still told, and the
    // call succeeds.
    if (editor_) editor_->setSelection(objects);
    if (IViewHandler* handler = view_.viewHandler()) handler->onRedraw();
    if (IIdeAdapter* adapter = view_.ideAdapter()) {
        adapter->selectionChanged(&view_, objects);
        view_.queue(6);
    }
    return true;
}

bool ViewSelection::appendToSelection(DbEntity* entity) {
    return view_.isValid() && editor_ && editor_->appendToSelection(entity);
}

void ViewSelection::clearSelection() {
    if (view_.isValid() && editor_) editor_->clearSelection();
}

void ViewSelection::getSelection(std::vector<DbObjectReader>& out, bool sorted) {
    if (view_.isValid() && editor_) editor_->getSelection(out, sorted);
}

DbEntity* ViewSelection::entityUnderGrip() const {
    // Nonzero features imply an editor, because editorFeatures returns 0 without one.
    return editorFeatures() != 0 ? editor_->entityUnderGrip() : nullptr;
}

bool ViewSelection::setAnchorBaseEntity(BlockRef* block, DbSet* set) {
    if (!view_.isValid()) return false;
    // Compared before the members are overwritten, so the result tells whether the pair changed.
    const bool differs = block != anchorBaseBlock_ || set != anchorBaseSet_;
    anchorBaseBlock_ = block;
    anchorBaseSet_ = set;
    return differs;
}

bool ViewSelection::showAnchorSlot(BlockRef* block, DbSet* set) const {
    return block == anchorBaseBlock_ && set == anchorBaseSet_;
}

// ---- editors

bool ViewSelection::addEditorSupport(const std::string& name) {
    if (!view_.isValid() || name.empty() || editorTable_.const_at(name).isValid()) return false;
    if (!editorRegistry().find(name)) return false;
    Data& node = editorTable_.push(name);
    // The node must exist before it can be filled in. On failure it is taken out again, since
    // setEditor accepts a name by its mere presence in the table.
    if (!describeEditor(name, node)) {
        editorTable_.remove(node);
        return false;
    }
    return true;
}

void ViewSelection::resetEditorTable() {
    if (!view_.isValid()) return;
    editorTable_.clearChildren();
    describeEditor("DefaultEditor", editorTable_.push("DefaultEditor"));
    // Keeps a running DefaultEditor, as setEditor returns early when the name is already active.
    setEditor("DefaultEditor");
}

bool ViewSelection::setEditor(const std::string& name) {
    if (!view_.isValid() || name.empty() || !editorTable_.const_at(name).isValid()) return false;
    if (editor_ && editor_->name() == name) return true;
    std::vector<DbObjectReader> list;
    if (editor_) {
        // Read out before endEditor deletes the editor that holds the selection.
        editor_->getSelection(list, false);
        endEditor();
    }
    editor_ = createEditor(name, view_);
    IIdeAdapter* adapter = view_.ideAdapter();
    if (adapter && editor_) {
        editor_->setSelection(list);
        list.clear();
        // The adapter is told what the new editor reports, which may differ from the list offered
        // to it.
        editor_->getSelection(list, false);
        adapter->selectionChanged(&view_, list);
        adapter->actionStatusChanged(&view_, VA_EDITOR);
    }
    return true;
}

void ViewSelection::endEditor() {
    delete editor_;
    editor_ = nullptr;
}

unsigned ViewSelection::editorFeatures() const {
    return editor_ ? static_cast<unsigned>(editor_->features()) : 0u;
}

}  // namespace kx
