/*
 * Shows the objects of the active editor's design as a tree and keeps the tree in step with it.
 * Editor notices choose the current design and rebuild at once, while signals from the designs
 * only queue items that onRunLater works off. A rebuild copies the design's keywords into tree_
 * and gives each top-level object a handler that refers into this copy, so the handlers have to go
 * before the copy does. When the same design is rebuilt, its open and selected nodes are saved
 * first, adjusted for renames and restored at the end.
 */
#include "kiv.designer/views/uitreeviewimpl.h"

#include <algorithm>

#include "kiv.designer/iuitreenodehandler.h"
#include "kiv.designer/views/editordesign.h"
#include "kiv.designer/views/uitreenodehandlerimpl.h"
#include "kiv.grid/igrid.h"
#include "kiv.grid/itreenodeview.h"
#include "kiv.gui/container/ifocus.h"
#include "kiv.gui/design/idesignwidgets.h"
#include "kiv.gui/signals.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv/base/textutils.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/data/recordref.h"
#include "kiv/data/variant.h"

namespace kiv::designer {

namespace {

constexpr const char* kEditorKey = "~ZDkiv.workbench.feature.Editor";
// onRunLater tells its items apart by type alone: an int asks for a rebuild, a string is a path to
// select.
constexpr int kRebuildItem = 0;
constexpr int kDockArea = 3;

struct TreeSignal {
    const gui::SignalDef& signal;
    const char* procedure;
};

// onEditorCreate connects every pair. The procedures are given by name, so renaming one of these
// methods means changing its string here too.
const TreeSignal kTreeSignals[] = {
    {gui::kDesignerAddedSignal, "onEditorAdd"},
    {gui::kDesignerRemovedSignal, "onEditorRemoved"},
    {gui::kDesignerRenamedSignal, "onEditorRenamed"},
    {gui::kDesignerSelectedSignal, "onEditorSelected"},
    {gui::kDesignerViewSignal, "onEditorViewSwitch"},
};

// The keywords of `from`'s subtree as children of `to`: all the tree shows of an object.
void copyKeywords(const data::Record& from, data::Record& to) {
    // The keyword of `from` itself is not copied, so the caller has to push it first, as rebuild
    // does. Values are left behind.
    for (unsigned i = 0; i < from.count(); ++i) {
        const data::Record& child = from.const_at(i);
        copyKeywords(child, to.push(child.keyword()));
    }
}

// The top-level objects of a design record, in order: the UI view's record holds them at its
// top; the module definition (the other pages) under content.components, where the UI view's
// scene, which holds the placed widgets, stands for the definition's own scene.
template <typename Visit>
void forEachObject(const data::Record& design, Visit&& visit) {
    // The record's own keyword tells the two forms apart: only a module definition is called
    // "module".
    if (design.keyword() != "module") {
        for (unsigned i = 0; i < design.count(); ++i) {
            const data::Record& object = design.const_at(i);
            visit(object.keyword(), object);
        }
        return;
    }
    const data::Record& scene = design.const_at(std::string("scene"));
    const data::Record& components =
        design.const_at(std::string("content")).const_at(std::string("components"));
    for (unsigned i = 0; i < components.count(); ++i) {
        const data::Record& part = components.const_at(i);
        // Only the record is exchanged: the object keeps its place and its keyword "scene".
        // Without a valid scene from the UI view, the definition's own is shown.
        const bool designed = part.keyword() == "scene" && scene.isValid();
        visit(part.keyword(), designed ? scene : part);
    }
}

// The paths of the open nodes of a saved expansion whose parents are open too, parents first.
void collectExpanded(const data::Record& level, const std::string& prefix,
                     std::vector<std::string>& out) {
    for (unsigned i = 0; i < level.count(); ++i) {
        const data::Record& node = level.const_at(i);
        bool open = false;
        // A closed node drops its whole subtree. With "form" open, "form.list" closed and
        // "form.list.row" open, only "form" is collected.
        if (!node.getValueByName("expend", open) || !open) continue;
        const std::string path = prefix.empty() ? node.keyword() : prefix + "." + node.keyword();
        out.push_back(path);
        collectExpanded(node, path, out);
    }
}

// The path after an object at `from` moved to `to`: the object itself and the nodes below it.
std::string movedPath(const std::string& path, const std::string& from, const std::string& to) {
    // An empty `from` would match every path as a prefix, so it is ruled out first. Moving
    // "form.a" to "form.b" turns "form.a" into "form.b" and "form.a.x" into "form.b.x".
    if (from.empty() || path.compare(0, from.size(), from) != 0) return path;
    if (path.size() == from.size()) return to;
    // A matching prefix is not enough: with "form.a" moved, "form.ab" is a different object and
    // keeps its path.
    if (path[from.size()] != '.') return path;
    return to + path.substr(from.size());
}

}  // namespace

UITreeViewImpl::UITreeViewImpl(MetaObject* meta, IComponent* parent)
    : applicationSlot_(kApplicationSlot, this) {
    plugs_.slot(applicationSlot_, "kiv.workbench.IApplication").heldOnly();
    runtimeData().create(meta, this, parent, true);
    // Made with a null parent, so the destructor has to release it, unlike the focus unit, which
    // is a child of this view.
    treeNodeView_.____attach(createComponent(std::string("kiv.grid.TreeNodeView"), nullptr));
    // Connected from construction on, so editors are followed even before createView has made the
    // widget.
    connectNotify(EventId("kiv.workbench.notify.editor.create", kEditorKey), this, "onEditorCreate",
                  false);
    connectNotify(EventId("kiv.workbench.notify.editor.activate", kEditorKey), this,
                  "onEditorActivate", false);
    connectNotify(EventId("kiv.workbench.notify.editor.destroy", kEditorKey), this,
                  "onEditorDestroy", false);
}

UITreeViewImpl::~UITreeViewImpl() {
    // The handlers go first, while the tree node view that uses them is still there.
    releaseHandlers();
    applicationSlot_.unplug();
    treeNodeView_.release();
    runtimeData().release();
    focusUnit_.____detach(false);
}

RESULT UITreeViewImpl::title(std::wstring& out) {
    out = kTitle;
    return RESULT_OK;
}

RESULT UITreeViewImpl::dockArea(int& out) {
    out = kDockArea;
    return RESULT_OK;
}

RESULT UITreeViewImpl::isMoveable(bool& out) {
    out = true;
    return RESULT_OK;
}

RESULT UITreeViewImpl::createView() {
    auto* tree = grid::ITreeNodeView::cast(treeNodeView());
    // The widget has to be created before the grid view and the grid are asked for.
    if (tree != nullptr) tree->createWidget(nullptr);
    IComponent* gridView = tree != nullptr ? tree->gridView() : nullptr;
    // A second call reuses the focus unit and only gives it the new grid view.
    if (!focusUnit_.isValid()) {
        focusUnit_.____attach(createComponent(std::string("kiv.gui.FocusUnit"), this));
    }
    if (auto* unit = gui::IFocusUnit::cast(focusUnit())) {
        unit->setWidget(gridView);
        unit->addWidget(gridView);
        unit->setEventHandler(handle());
    }
    if (auto* grid = grid::IGrid::cast(tree != nullptr ? tree->grid() : nullptr)) {
        grid->setSupportResize(true);
        grid->setAlternateColors(kAlternateRowColor, 0, true);
    }
    return RESULT_OK;
}

RESULT UITreeViewImpl::show(bool) {
    auto* tree = grid::ITreeNodeView::cast(treeNodeView());
    if (auto* widget = gui::IWidget::cast(tree != nullptr ? tree->gridView() : nullptr)) {
        widget->setVisible(true);
    }
    shown_ = true;
    return RESULT_OK;
}

RESULT UITreeViewImpl::hide() {
    auto* tree = grid::ITreeNodeView::cast(treeNodeView());
    auto* widget = gui::IWidget::cast(tree != nullptr ? tree->gridView() : nullptr);
    return widget != nullptr ? widget->setVisible(false) : RESULT_NONE;
}

// A handler that has gone gives a null entry, so the result keeps the size and order of handlers_.
std::vector<IComponent*> UITreeViewImpl::nodeHandlers() const {
    std::vector<IComponent*> out;
    for (const ComponentWeakHandle& handler : handlers_) out.push_back(handler.get());
    return out;
}

// Each editor's design is connected when it is created, not when it is shown. Signals therefore
// arrive from hidden designs too, which is why the rename and selection methods compare the sender
// with current_.
RESULT UITreeViewImpl::onEditorCreate(const Feature& editor) {
    IComponent* design = designWidgetOfEditor(editor);
    if (design == nullptr) return RESULT_OK;
    for (const TreeSignal& each : kTreeSignals) {
        connectSignal(design, EventId(each.signal.id, each.signal.key), this, each.procedure,
                      false);
    }
    return RESULT_OK;
}

RESULT UITreeViewImpl::onEditorActivate(const Feature& editor) {
    IComponent* design = designWidgetOfEditor(editor);
    // Activating the design already shown changes nothing, which spares a rebuild and leaves the
    // user's tree alone.
    if (design == nullptr || design == current_.get()) return RESULT_OK;
    current_.assign(design);
    rebuild();
    return RESULT_OK;
}

RESULT UITreeViewImpl::onEditorDestroy(const Feature& editor) {
    IComponent* design = designWidgetOfEditor(editor);
    // A shown design that went before its editor's notice leaves the tree too.
    const bool shownGone = current_.get() == nullptr && tree_.count() > 0;
    // The notice of an editor whose design is not shown is ignored, unless the shown design has
    // already gone and its objects are still in tree_.
    if (!shownGone && (design == nullptr || design != current_.get())) return RESULT_OK;
    // Reset before the rebuild, which then finds no design and just empties the tree.
    current_.reset();
    rebuild();
    return RESULT_OK;
}

// Adding ten objects in one turn queues ten items but leads to one rebuild, as onRunLater only
// notes that one is wanted.
void UITreeViewImpl::queueRebuild() {
    const data::Variant item(kRebuildItem);
    add_runlater(this, &item);
}

RESULT UITreeViewImpl::onEditorAdd(IComponent*, const std::string&) {
    queueRebuild();
    return RESULT_OK;
}

RESULT UITreeViewImpl::onEditorRemoved(IComponent*, const std::string&) {
    queueRebuild();
    return RESULT_OK;
}

RESULT UITreeViewImpl::onEditorRenamed(IComponent* design, const std::string& oldPath,
                                       const std::string& newPath) {
    // The tree still shows the old paths until the rebuild, so the pair is kept to translate them
    // then. Renames in another design would not fit these paths and are not kept.
    if (design != nullptr && design == current_.get()) renames_.emplace_back(oldPath, newPath);
    queueRebuild();
    return RESULT_OK;
}

RESULT UITreeViewImpl::onEditorViewSwitch(DesignViewType) {
    queueRebuild();
    return RESULT_OK;
}

RESULT UITreeViewImpl::onEditorSelected(IComponent* design, const std::string& path) {
    // Another design's selection names a node of a tree not shown.
    if (design == nullptr || design != current_.get()) return RESULT_OK;
    const data::Variant item(path);
    add_runlater(this, &item);
    return RESULT_OK;
}

RESULT UITreeViewImpl::onRunLater(const std::list<data::Variant>& items) {
    bool rebuildMarked = false;
    bool selectMarked = false;
    std::string select;
    // Rebuild requests merge into one and the last path wins: for the items 0, "form" and
    // "form.ok" the tree is rebuilt once and "form.ok" is selected.
    for (const data::Variant& item : items) {
        if (item.type() == type::TYPE_INT32) {
            rebuildMarked = true;
        } else if (item.type() == type::TYPE_STR && item.get(select)) {
            selectMarked = true;
        }
    }
    // The rebuild goes first, because the path to select may belong to an object that only now
    // becomes a node.
    if (rebuildMarked) rebuild();
    auto* tree = grid::ITreeNodeView::cast(treeNodeView());
    if (selectMarked && tree != nullptr) tree->selectNode(select, true);
    return RESULT_OK;
}

void UITreeViewImpl::releaseHandlers() {
    for (ComponentWeakHandle& handler : handlers_) {
        // The handles are weak and do not keep a handler alive, so the handlers created in rebuild
        // are released explicitly; one that has gone already is skipped.
        if (IComponent* alive = handler.get()) alive->release();
    }
    handlers_.clear();
}

void UITreeViewImpl::refreshTree() {
    auto* tree = grid::ITreeNodeView::cast(treeNodeView());
    if (auto* grid = grid::IGrid::cast(tree != nullptr ? tree->grid() : nullptr)) {
        grid->redraw(true);
    }
}

// Has to run before the tree is cleared, as the state is read from the tree itself. The paths it
// returns are those valid after the rebuild.
UITreeViewImpl::ShownState UITreeViewImpl::shownState() {
    ShownState state;
    auto* tree = grid::ITreeNodeView::cast(treeNodeView());
    if (tree == nullptr) return state;
    data::Record expansion;
    if (tree->saveExpansion(expansion) == RESULT_OK) {
        collectExpanded(expansion, std::string(), state.expanded);
    }
    tree->selectedPaths(state.selected);
    // Renames are applied in the order they came in, so chains work out: with "a" to "b" and then
    // "b" to "c", the path "a" ends as "c".
    for (const auto& [from, to] : renames_) {
        for (std::string& path : state.expanded) path = movedPath(path, from, to);
        for (std::string& path : state.selected) path = movedPath(path, from, to);
    }
    return state;
}

void UITreeViewImpl::restoreShownState(const ShownState& state) {
    auto* tree = grid::ITreeNodeView::cast(treeNodeView());
    if (tree == nullptr) return;
    // Parents stand before their children in this list, so each node is opened after the one above
    // it.
    for (const std::string& path : state.expanded) tree->expandPath(path);
    // The design has these objects selected already.
    std::vector<UiTreeNodeHandlerImpl*> held;
    for (const ComponentWeakHandle& handler : handlers_) {
        // holdSelections is not part of the handler interface, hence the cast to the
        // implementation. The handlers are remembered so that the same ones are let go at the end.
        if (auto* impl = dynamic_cast<UiTreeNodeHandlerImpl*>(handler.get())) {
            impl->holdSelections(true);
            held.push_back(impl);
        }
    }
    // Selecting a node opens the nodes above it: one under a closed node stays unselected.
    const auto shown = [&state](const std::string& path) {
        // "form.ok" counts as shown if "form" is among the open paths; a path without a dot is a
        // top-level node and always counts.
        const std::size_t dot = path.rfind('.');
        return dot == std::string::npos || std::find(state.expanded.begin(), state.expanded.end(),
                                                     path.substr(0, dot)) != state.expanded.end();
    };
    // Stays true until a node has really been selected, so a path that is hidden or no longer
    // exists does not use up the first place.
    bool first = true;
    for (const std::string& path : state.selected) {
        if (shown(path) && tree->selectNode(path, first) == RESULT_OK) first = false;
    }
    for (UiTreeNodeHandlerImpl* impl : held) impl->holdSelections(false);
}

void UITreeViewImpl::rebuild() {
    ++rebuilds_;
    auto* tree = grid::ITreeNodeView::cast(treeNodeView());
    // The same design rebuilt keeps what the user opened and selected.
    ShownState kept;
    // built_ is the design the tree was made from. After a switch to another design it differs
    // from current_, and the state stays empty, since the old paths mean nothing there.
    if (current_.get() != nullptr && built_.get() == current_.get()) kept = shownState();
    // Already applied to the saved paths, or belonging to a design no longer shown; left in place
    // they would be applied again at the next rebuild.
    renames_.clear();
    built_.assign(current_.get());
    // The order matters: the nodes go before the handlers that serve them, and the handlers before
    // tree_, whose records they refer to.
    if (tree != nullptr) tree->clear();
    releaseHandlers();
    tree_.clear();
    auto* design = gui::IDesignWidget::cast(current_.get());
    if (design == nullptr) {
        refreshTree();
        return;
    }
    data::RecordRef objects;
    if (design->designRecord(objects) != RESULT_OK || objects.isEmpty()) return;
    forEachObject(objects.record(), [&](const std::string& keyword, const data::Record& object) {
        // The keyword is pushed twice, as a holder and as the object within it. The handler's root
        // is the holder, so a path like "form.ok", which starts with the object's keyword, can be
        // looked up from there.
        data::Record& holder = tree_.push(keyword);
        copyKeywords(object, holder.push(keyword));
        IComponent* component =
            createComponent(std::string("kiv.designer.UiTreeNodeHandler"), nullptr);
        auto* handler = IUiTreeNodeHandler::cast(component);
        if (handler == nullptr) {
            // A component without the handler interface is released at once, and the loop goes on
            // with the next object.
            if (component != nullptr) component->release();
            return;
        }
        // The tree has to be set first, because setDesign registers the nodes in it.
        handler->setTreeView(treeNodeView());
        handler->setDesign(current_.get(), data::RecordRef(holder));
        if (tree != nullptr) tree->addNode(keyword, handler);
        // Only a weak handle is kept; releaseHandlers gives the component back at the next rebuild
        // or in the destructor.
        handlers_.emplace_back(component);
    });
    refreshTree();
    restoreShownState(kept);
}

// Ready only with an application plugged in and a tree node view that is ready itself.
bool UITreeViewImpl::isReady() {
    IComponent* tree = treeNodeView();
    return application() != nullptr && tree != nullptr && tree->isReady();
}

IComponent* UITreeViewImpl::getPlug(const std::string& name) {
    if (name == "focusUnit") return focusUnit();
    if (name == "application") return application();
    if (name == "treeNodeView") return treeNodeView();
    return nullptr;
}

bool UITreeViewImpl::getPlugs(const std::string& name, std::vector<IComponent*>& out) {
    return plugs_.getPlugs(name, out);
}

bool UITreeViewImpl::installPlugToSlot(const std::string& name, IComponent* plug) {
    return plugs_.install(name, plug);
}

void UITreeViewImpl::uninstallPlugFromSlot(const std::string& name, IComponent* plug) {
    plugs_.uninstall(name, plug);
}

}  // namespace kiv::designer
