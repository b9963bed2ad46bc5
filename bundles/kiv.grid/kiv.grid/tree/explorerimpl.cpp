/*
 * Fills one tree node view from two sources: labelled paths, all served by one path handler, and
 * parts, each served by a handler of its own. entries_ remembers each part's name and handler, so
 * that its branch can be taken down when the container reports the part's release. nodes() and
 * paths() cast the stored components on each use, and the operations test the result for null.
 */
#include "kiv.grid/tree/explorerimpl.h"

#include "kiv.grid/gridids.h"
#include "kiv.grid/igrid.h"
#include "kiv.grid/ipathnodehandler.h"
#include "kiv.grid/itreenodeview.h"
#include "kiv/component/componentinfo.h"

namespace kiv::grid {

ExplorerImpl::ExplorerImpl(MetaObject* meta, IComponent* parent) : parts_(this) {
    // Comes first because the view is created with this object as its parent.
    runtimeData().create(meta, this, parent, true);
    treeNodeView_ = createComponent(kTreeNodeViewClass, this);
    // Without a view there is no path handler either, and isReady stays false.
    if (treeNodeView_ == nullptr) return;
    pathHandler_ = createComponent(kPathNodeHandlerClass, nullptr);
    if (IPathNodeHandler* handler = paths()) handler->setView(treeNodeView_);
}

ExplorerImpl::~ExplorerImpl() {
    // The path handler lets go of the view before the view is released.
    if (IPathNodeHandler* handler = paths()) handler->setView(nullptr);
    parts_.clear();
    entries_.clear();
    // The members are nulled before the releases, so a call coming back meanwhile finds no view
    // and no handler here. The view goes first, while the path handler still exists.
    IComponent* view = treeNodeView_;
    IComponent* handler = pathHandler_;
    treeNodeView_ = nullptr;
    pathHandler_ = nullptr;
    if (view != nullptr) view->release();
    if (handler != nullptr) handler->release();
    runtimeData().release();
}

ITreeNodeView* ExplorerImpl::nodes() {
    return ITreeNodeView::cast(treeNodeView_);
}

IPathNodeHandler* ExplorerImpl::paths() {
    return IPathNodeHandler::cast(pathHandler_);
}

bool ExplorerImpl::isReady() {
    return treeNodeView_ != nullptr && treeNodeView_->isReady();
}

IComponent* ExplorerImpl::getPlug(const std::string& name) {
    return name == "treeNodeView" ? treeNodeView_ : nullptr;
}

RESULT ExplorerImpl::addPath(const std::string& path, const std::wstring& label,
                             const std::string& iconId) {
    ITreeNodeView* view = nodes();
    IPathNodeHandler* handler = paths();
    // The label is recorded before the node is added, so the handler already knows the path when
    // the view asks about it.
    if (view == nullptr || handler == nullptr || handler->addPath(path, label, iconId) != RESULT_OK)
        return RESULT_NONE;
    if (view->addNode(path, handler) == RESULT_OK) return RESULT_OK;
    // Undoes the first step, so no label stays behind without a node.
    handler->removePath(path);
    return RESULT_NONE;
}

// The position is ignored.
RESULT ExplorerImpl::addPathAt(int, const std::string& path, const std::wstring& label,
                               const std::string& iconId) {
    return addPath(path, label, iconId);
}

RESULT ExplorerImpl::remove(const std::string& name) {
    ITreeNodeView* view = nodes();
    if (view == nullptr) return RESULT_OK;
    // Only names given to addPart are found here; a plain path skips this block. The part itself
    // is not released.
    if (IComponent* part = parts_.at(name)) {
        parts_.remove(part);
        entries_.erase(part);
    }
    if (view->removeNode(name) == RESULT_OK)
        if (IPathNodeHandler* handler = paths()) handler->removePath(name);
    return RESULT_OK;
}

RESULT ExplorerImpl::addPart(const std::string& name, IComponent* part) {
    ITreeNodeView* view = nodes();
    if (view == nullptr || part == nullptr || !parts_.add(name, part)) return RESULT_NONE;
    IComponent* made = createComponent(kExplorerNodeHandlerClass, this);
    auto* handler = IExplorerNodeHandler::cast(made);
    if (handler == nullptr) {
        // The component may exist and still lack the needed interface; it is released, and the
        // part is taken out again.
        if (made != nullptr) made->release();
        parts_.remove(part);
        return RESULT_NONE;
    }
    PartEntry& entry = entries_[part];
    entry.name = name;
    entry.handler.assign(made);
    // The entry is filled in before this call, which reaches into the part and the view.
    handler->attach(name, part, treeNodeView_);
    // A part that already has a parent keeps it.
    if (part->parent() == nullptr) part->setParent(this);
    return RESULT_OK;
}

RESULT ExplorerImpl::selectPath(const std::string& path, bool exclusive) {
    ITreeNodeView* view = nodes();
    return view != nullptr ? view->selectNode(path, exclusive) : RESULT_NONE;
}

RESULT ExplorerImpl::redraw() {
    ITreeNodeView* view = nodes();
    IGrid* grid = view != nullptr ? IGrid::cast(view->grid()) : nullptr;
    return grid != nullptr ? grid->redraw(false) : RESULT_NONE;
}

void ExplorerImpl::onContainerComponentRelease(IComponentContainer* container,
                                               IComponent* component) {
    ITreeNodeView* view = nodes();
    auto entry = entries_.find(component);
    // The part going away serves only as a map key; nothing is called on it.
    if (view == nullptr || container != &parts_ || entry == entries_.end()) return;
    // Copied because erasing the entry destroys its name. The handler pointer is taken out for the
    // same reason.
    const std::string name = entry->second.name;
    IComponent* handler = entry->second.handler.get();
    entries_.erase(entry);
    view->removeNode(name);
    // Released only after removeNode, since the branch's nodes were added with this handler.
    if (handler != nullptr) handler->release();
}

}  // namespace kiv::grid
