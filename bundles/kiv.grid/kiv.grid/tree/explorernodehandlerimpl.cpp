/*
 * Translates between paths in the whole tree and paths within one part's branch. Questions from
 * the tree pass through partFor, which cuts off the branch name and finds the part; requests from
 * the part pass through fullPath, which puts the name back, and go to the view with this object as
 * the node handler. attach supplies the name, part and view that both directions need, so it comes
 * before any other use.
 */
#include "kiv.grid/tree/explorernodehandlerimpl.h"

#include "kiv.grid/itreenodeview.h"

namespace kiv::grid {

// With the name "docs", an empty path gives "docs", and both "a.b" and ".a.b" give "docs.a.b".
// Accepting the leading dot lets a part send back the paths it received from partPath.
std::string ExplorerNodeHandlerImpl::fullPath(const std::string& name,
                                              const std::string& partPath) {
    if (partPath.empty()) return name;
    return partPath[0] == '.' ? name + partPath : name + "." + partPath;
}

// The reverse of fullPath. With the name "docs", "docs" gives an empty path and "docs.a" gives
// ".a", with the dot kept. "docs2.a" is refused because the name must end at a dot. On false, out
// is left as it was.
bool ExplorerNodeHandlerImpl::partPath(const std::string& name, const std::string& path,
                                       std::string& out) {
    if (path == name) {
        out.clear();
        return true;
    }
    // The length test comes first, so the character after the name can be read. It also refuses
    // "docs.", whose 5 characters are not more than 4 + 1.
    if (path.size() <= name.size() + 1 || path.compare(0, name.size(), name) != 0 ||
        path[name.size()] != '.')
        return false;
    out = path.substr(name.size());
    return true;
}

IComponent* ExplorerNodeHandlerImpl::getPlug(const std::string& plug) {
    if (plug == "treeNodeView") return treeNodeView();
    if (plug == "explorerPart") return explorerPart();
    return nullptr;
}

ITreeNodeView* ExplorerNodeHandlerImpl::view() {
    return ITreeNodeView::cast(view_.get());
}

IExplorerPart* ExplorerNodeHandlerImpl::part() {
    return IExplorerPart::cast(part_.get());
}

// Null means either that there is no part to ask or that the path lies outside the branch; callers
// answer RESULT_NONE for both. partPathOut counts only when a part is returned.
IExplorerPart* ExplorerNodeHandlerImpl::partFor(const std::string& path, std::string& partPathOut) {
    IExplorerPart* served = part();
    return served != nullptr && partPath(name_, path, partPathOut) ? served : nullptr;
}

// ---- the node handler side

RESULT ExplorerNodeHandlerImpl::hasContextMenu(IComponent* root, data::Record& node,
                                               const std::string& field) {
    // The node arrives as a record, not as a path, so the part gets it unconverted and no branch
    // check is made.
    IExplorerPart* served = part();
    return served != nullptr ? served->hasContextMenu(root, node, field) : RESULT_NONE;
}

RESULT ExplorerNodeHandlerImpl::fillRender(IComponent*, const std::string& path,
                                           const std::string& field, IComponent* render) {
    // The same steps serve the path-based calls below: convert the path, ask the part, pass its
    // answer back. The unnamed component argument is not handed on.
    std::string local;
    IExplorerPart* served = partFor(path, local);
    return served != nullptr ? served->fillRender(local, field, render) : RESULT_NONE;
}

RESULT ExplorerNodeHandlerImpl::canEdit(IComponent*, const std::string& path,
                                        const std::string& field, bool& editable) {
    std::string local;
    IExplorerPart* served = partFor(path, local);
    // When no part serves the path, editable keeps the caller's value.
    return served != nullptr ? served->canEdit(local, field, editable) : RESULT_NONE;
}

RESULT ExplorerNodeHandlerImpl::commitEditor(IComponent*, const std::string& path,
                                             const std::string& field, IComponent* editor,
                                             bool& ok) {
    std::string local;
    IExplorerPart* served = partFor(path, local);
    return served != nullptr ? served->commitEditor(local, field, editor, ok) : RESULT_NONE;
}

RESULT ExplorerNodeHandlerImpl::loadEditor(IComponent*, const std::string& path,
                                           const std::string& field, IComponent* editor) {
    std::string local;
    IExplorerPart* served = partFor(path, local);
    return served != nullptr ? served->loadEditor(local, field, editor) : RESULT_NONE;
}

RESULT ExplorerNodeHandlerImpl::isRowEnabled(IComponent*, const std::string& path, bool& enabled) {
    std::string local;
    IExplorerPart* served = partFor(path, local);
    return served != nullptr ? served->isRowEnabled(local, enabled) : RESULT_NONE;
}

RESULT ExplorerNodeHandlerImpl::childCount(IComponent*, const std::string& path, int& count) {
    std::string local;
    IExplorerPart* served = partFor(path, local);
    // For the branch's top node the part is asked with an empty path, so it has to answer that as
    // the count of its first level.
    return served != nullptr ? served->childCount(local, count) : RESULT_NONE;
}

RESULT ExplorerNodeHandlerImpl::editorChanged(IComponent*, const std::string& path,
                                              const std::string& field, IComponent* editor) {
    std::string local;
    IExplorerPart* served = partFor(path, local);
    return served != nullptr ? served->editorChanged(local, field, editor) : RESULT_NONE;
}

RESULT ExplorerNodeHandlerImpl::activateCell(IComponent*, const std::string& path,
                                             const std::string& field, int index) {
    std::string local;
    IExplorerPart* served = partFor(path, local);
    return served != nullptr ? served->activateCell(local, field, index) : RESULT_NONE;
}

// Selected nodes outside the part's branch are left out of the list it gets.
RESULT ExplorerNodeHandlerImpl::nodeSelected(IComponent*, const std::string& path,
                                             const std::vector<std::string>& selected) {
    std::string local;
    IExplorerPart* served = partFor(path, local);
    if (served == nullptr) return RESULT_NONE;
    std::vector<std::string> parts;
    // With the name "docs", a selection of "docs.a", "other.b" and "docs" reaches the part as ".a"
    // and an empty path, in the same order.
    for (const std::string& each : selected) {
        std::string converted;
        if (partPath(name_, each, converted)) parts.push_back(converted);
    }
    return served->nodeSelected(local, parts);
}

RESULT ExplorerNodeHandlerImpl::cellText(IComponent*, const std::string& path,
                                         const std::string& field, int reserved,
                                         std::wstring& text) {
    std::string local;
    IExplorerPart* served = partFor(path, local);
    // The reserved number goes through unchanged.
    return served != nullptr ? served->cellText(local, field, reserved, text) : RESULT_NONE;
}

RESULT ExplorerNodeHandlerImpl::assembleMenu(IComponent*, const std::string& path,
                                             IComponent* define) {
    std::string local;
    IExplorerPart* served = partFor(path, local);
    return served != nullptr ? served->assembleMenu(local, define) : RESULT_NONE;
}

// ---- the part's side

RESULT ExplorerNodeHandlerImpl::attach(const std::string& name, IComponent* partComponent,
                                       IComponent* treeNodeView) {
    // Set first, because the calls below may lead back here with paths that need the name.
    name_ = name;
    part_.assign(partComponent);
    view_.assign(treeNodeView);
    // The part knows its handler before its top node enters the tree.
    if (IExplorerPart* served = part()) served->setNodeHandler(this);
    ITreeNodeView* nodes = view();
    // The answer tells only whether the node was added. A component without the part interface
    // still gets its node, but questions about it answer RESULT_NONE.
    return nodes != nullptr ? nodes->addNode(name_, this) : RESULT_NONE;
}

RESULT ExplorerNodeHandlerImpl::addNode(const std::string& path) {
    ITreeNodeView* nodes = view();
    // The new node gets this object as its handler, so later questions about it come back to the
    // same part.
    return nodes != nullptr ? nodes->addNode(fullPath(name_, path), this) : RESULT_NONE;
}

RESULT ExplorerNodeHandlerImpl::insertNode(const std::string& path, const std::string& childName) {
    ITreeNodeView* nodes = view();
    // Only the parent path is converted; childName goes on as it is.
    return nodes != nullptr ? nodes->insertNode(fullPath(name_, path), childName, this)
                            : RESULT_NONE;
}

RESULT ExplorerNodeHandlerImpl::removeNode(const std::string& path) {
    ITreeNodeView* nodes = view();
    // An empty path means the branch's own top node, here and in the other calls that use
    // fullPath.
    return nodes != nullptr ? nodes->removeNode(fullPath(name_, path)) : RESULT_NONE;
}

RESULT ExplorerNodeHandlerImpl::swapNodes(const std::string& path, const std::string& otherPath) {
    ITreeNodeView* nodes = view();
    // Both paths get the same branch name, so a part can only swap nodes within its own branch.
    return nodes != nullptr ? nodes->swapNodes(fullPath(name_, path), fullPath(name_, otherPath))
                            : RESULT_NONE;
}

RESULT ExplorerNodeHandlerImpl::expandPath(const std::string& path) {
    ITreeNodeView* nodes = view();
    return nodes != nullptr ? nodes->expandPath(fullPath(name_, path)) : RESULT_NONE;
}

RESULT ExplorerNodeHandlerImpl::collapseNode(const std::string& path) {
    ITreeNodeView* nodes = view();
    return nodes != nullptr ? nodes->collapseNode(fullPath(name_, path)) : RESULT_NONE;
}

RESULT ExplorerNodeHandlerImpl::setChildren(const std::string& path,
                                            const std::vector<std::string>& childNames) {
    ITreeNodeView* nodes = view();
    if (nodes == nullptr) return RESULT_NONE;
    // The view takes one handler per child: three names give three pointers to this object.
    const std::vector<INodeHandler*> handlers(childNames.size(), this);
    return nodes->setChildren(fullPath(name_, path), childNames, handlers);
}

RESULT ExplorerNodeHandlerImpl::clearTree() {
    ITreeNodeView* nodes = view();
    // Sets an empty child list on the top node, which itself is not removed, so the part can fill
    // its branch again.
    return nodes != nullptr ? nodes->setChildren(name_, {}, {}) : RESULT_NONE;
}

RESULT ExplorerNodeHandlerImpl::refreshNode(const std::string& path) {
    ITreeNodeView* nodes = view();
    return nodes != nullptr ? nodes->refreshNode(fullPath(name_, path)) : RESULT_NONE;
}

}  // namespace kiv::grid
