#include "kiv.grid/tree/treenodes.h"

#include <algorithm>
#include <unordered_set>

#include "kiv.grid/tree/nodenames.h"
#include "kiv/data/propertyname.h"

namespace kiv::grid {

namespace {

// Equal keywords stand side by side in a record's keyword index.
bool hasRepeatedKeyword(const data::Record& record) {
    const unsigned int count = record.count();
    if (count < 2) return false;
    const std::string* previous = &record.const_sortedAt(0).keyword();
    for (unsigned int i = 1; i < count; ++i) {
        const std::string& keyword = record.const_sortedAt(i).keyword();
        if (keyword == *previous) return true;
        previous = &keyword;
    }
    return false;
}

// Every child's keyword a node name, none repeated: read in the keyword index, in one pass.
bool namesAllAccepted(const data::Record& record) {
    const std::string* previous = nullptr;
    const unsigned int count = record.count();
    for (unsigned int i = 0; i < count; ++i) {
        const std::string& keyword = record.const_sortedAt(i).keyword();
        if (!isNodeName(keyword) ||
            (previous != nullptr && data::samePropertyName(keyword, *previous)))
            return false;
        previous = &keyword;
    }
    return true;
}

}  // namespace

TreeNodes::TreeNodes() : root_(new data::Record()) {}

TreeNodes::~TreeNodes() {
    data::Record::release(root_);
}

data::Record& TreeNodes::find(const std::string& path) {
    return nodeAtPath(*root_, path);
}

std::string TreeNodes::pathOf(const data::Record& node) const {
    std::string path;
    root_->pathTo(node, path);
    return path;
}

// A node without an entry has its parent's handler.
INodeHandler* TreeNodes::handlerOf(const data::Record& node) const {
    for (const data::Record* at = &node; at->isValid() && at != root_; at = &at->const_parent()) {
        auto it = handlers_.find(at);
        if (it != handlers_.end()) return it->second;
    }
    return nullptr;
}

bool TreeNodes::rowOf(data::Record& node, RowHandle& row) {
    row = 0;
    if (rows_ == nullptr) return false;
    if (&node == root_) return true;
    return rows_->rowOf(node, row);
}

bool TreeNodes::acceptsChild(data::Record& parent, const std::string& name) const {
    if (!parent.isValid() || !isNodeName(name) || parent.at(name).isValid()) return false;
    return parent.levelTo(*root_) < kMaxNodeDepth;
}

data::Record& TreeNodes::makeChild(data::Record& parent, int index, const std::string& name,
                                   INodeHandler* handler) {
    INodeHandler* inherited = handlerOf(parent);
    data::Record& child = parent.insert(index, name);
    if (handler != inherited) handlers_[&child] = handler;
    return child;
}

void TreeNodes::forget(const data::Record& node) {
    handlers_.erase(&node);
    for (unsigned int i = 0; i < node.count(); ++i) forget(node.at(i));
}

void TreeNodes::freeNode(data::Record& node) {
    lastParent_ = nullptr;
    forget(node);
    data::Record::release(&node);
}

RESULT TreeNodes::addNode(const std::string& path, INodeHandler* handler) {
    const std::string::size_type dot = path.rfind('.');
    if (dot == std::string::npos)
        return addChild(*root_, path, handler).isValid() ? RESULT_OK : RESULT_NONE;
    if (lastParent_ == nullptr || lastParentPath_.size() != dot ||
        path.compare(0, dot, lastParentPath_) != 0) {
        lastParentPath_.assign(path, 0, dot);
        data::Record& parent = find(lastParentPath_);
        lastParent_ = parent.isValid() ? &parent : nullptr;
        if (lastParent_ == nullptr) return RESULT_NONE;
    }
    return addChild(*lastParent_, path.substr(dot + 1), handler).isValid() ? RESULT_OK
                                                                           : RESULT_NONE;
}

data::Record& TreeNodes::addChild(data::Record& parent, const std::string& name,
                                  INodeHandler* handler) {
    if (!acceptsChild(parent, name)) return data::Record::nil();
    data::Record& child = makeChild(parent, static_cast<int>(parent.count()), name, handler);
    RowHandle row = 0;
    if (rowOf(parent, row)) rows_->appendChild(row);
    return child;
}

void TreeNodes::addChildren(data::Record& parent, const data::Record& source,
                            INodeHandler* handler) {
    if (!parent.isValid()) return;
    addChildrenAt(parent, parent.levelTo(*root_), source, handler, handler != handlerOf(parent));
}

// The children below the first level have the handler through their parent.
void TreeNodes::addChildrenAt(data::Record& parent, int level, const data::Record& source,
                              INodeHandler* handler, bool ownEntry) {
    if (level >= kMaxNodeDepth) return;
    RowHandle row = 0;
    const bool shown = rowOf(parent, row);
    int end = static_cast<int>(parent.count());
    const unsigned int count = source.count();
    if (end == 0 && namesAllAccepted(source)) {
        // No name is refused: the nodes come in one go, indexed like the source's children.
        parent.pushKeywordsOf(source);
        for (unsigned int i = 0; i < count; ++i) {
            data::Record& child = parent.at(i);
            if (ownEntry) handlers_[&child] = handler;
            if (shown) rows_->appendChild(row);
            const data::Record& from = source.at(i);
            if (from.count() > 0) addChildrenAt(child, level + 1, from, handler, false);
        }
        return;
    }
    // A parent that starts empty meets only the source's names: without a repeated one no
    // sibling can hold a name already.
    const bool checkSiblings = end > 0 || hasRepeatedKeyword(source);
    for (unsigned int i = 0; i < count; ++i) {
        const data::Record& from = source.at(i);
        const std::string& name = from.keyword();
        if (!isNodeName(name) || (checkSiblings && parent.at(name).isValid())) continue;
        data::Record& child = parent.insert(end++, name);
        if (ownEntry) handlers_[&child] = handler;
        if (shown) rows_->appendChild(row);
        if (from.count() > 0) addChildrenAt(child, level + 1, from, handler, false);
    }
}

RESULT TreeNodes::insertNode(const std::string& path, const std::string& name,
                             INodeHandler* handler) {
    data::Record& before = find(path);
    if (!before.isValid() || &before == root_) return RESULT_NONE;
    data::Record& parent = before.parent();
    if (!acceptsChild(parent, name)) return RESULT_NONE;
    const int index = before.index();
    makeChild(parent, index, name, handler);
    RowHandle row = 0;
    if (rowOf(parent, row)) rows_->insertChild(row, index);
    return RESULT_OK;
}

RESULT TreeNodes::removeNode(const std::string& path) {
    data::Record& node = find(path);
    if (!node.isValid() || &node == root_) return RESULT_NONE;
    data::Record& parent = node.parent();
    const int index = node.index();
    RowHandle row = 0;
    const bool hasRow = rowOf(parent, row);
    freeNode(node);
    if (hasRow) rows_->removeChild(row, index);
    return RESULT_OK;
}

RESULT TreeNodes::swapNodes(const std::string& path, const std::string& otherPath) {
    data::Record& first = find(path);
    data::Record& second = find(otherPath);
    if (!first.isValid() || !second.isValid() || &first == &second || &first == root_ ||
        &second.parent() != &first.parent()) {
        return RESULT_NONE;
    }
    const int i = first.index();
    const int j = second.index();
    data::Record& low = i < j ? first : second;
    data::Record& high = i < j ? second : first;
    const int lowIndex = low.index();
    const int highIndex = high.index();
    low.move(highIndex);
    high.move(lowIndex);
    RowHandle row = 0;
    if (rowOf(first.parent(), row)) rows_->swapChildren(row, i, j);
    return RESULT_OK;
}

RESULT TreeNodes::setChildren(const std::string& path, const std::vector<std::string>& names,
                              const std::vector<INodeHandler*>& handlers) {
    data::Record& node = find(path);
    if (!node.isValid()) return RESULT_NONE;
    if (names.size() != handlers.size()) return RESULT_OK;
    // One pass over the names: a batch of hundreds of children must not compare every pair.
    std::unordered_set<std::string> seen;
    seen.reserve(names.size());
    for (const std::string& name : names) {
        if (!isNodeName(name) || !seen.insert(name).second) return RESULT_NONE;
    }
    if (!names.empty() && node.levelTo(*root_) >= kMaxNodeDepth) return RESULT_NONE;

    std::vector<data::Record*> old;
    old.reserve(node.count());
    while (node.count() > 0) old.push_back(&node.takeout(node.count() - 1));
    std::reverse(old.begin(), old.end());
    // Sibling names are unique, so each old child is found by its name.
    std::unordered_map<std::string, int> oldByName;
    oldByName.reserve(old.size());
    for (std::size_t k = 0; k < old.size(); ++k)
        oldByName.emplace(old[k]->keyword(), static_cast<int>(k));
    std::vector<int> oldIndices;
    oldIndices.reserve(names.size());
    bool changed = old.size() != names.size();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto found = oldByName.find(names[i]);
        const int from = found != oldByName.end() ? found->second : -1;
        if (from < 0) {
            makeChild(node, static_cast<int>(i), names[i], handlers[i]);
            changed = true;
        } else {
            node.insertWithoutClone(static_cast<int>(i), *old[static_cast<std::size_t>(from)]);
            old[static_cast<std::size_t>(from)] = nullptr;
            changed = changed || from != static_cast<int>(i);
        }
        oldIndices.push_back(from);
    }
    for (data::Record* dropped : old) {
        if (dropped != nullptr) freeNode(*dropped);
    }
    RowHandle row = 0;
    if ((changed || names.empty()) && rowOf(node, row)) rows_->reorderChildren(row, oldIndices);
    return RESULT_OK;
}

RESULT TreeNodes::moveNode(const std::string& oldPath, const std::string& newPath, int index) {
    data::Record& node = find(oldPath);
    if (!node.isValid() || &node == root_ || newPath.empty()) return RESULT_NONE;
    std::string oldParentPath, oldName, newParentPath, newName;
    splitLastSegment(oldPath, oldParentPath, oldName);
    splitLastSegment(newPath, newParentPath, newName);
    data::Record& newParent = find(newParentPath);
    if (!newParent.isValid() || !isNodeName(newName)) return RESULT_NONE;
    // The node itself may go into its own place; any other holder of the name refuses the move.
    const data::Record& taken = newParent.at(newName);
    if (taken.isValid() && &taken != &node) return RESULT_NONE;
    if (newParent.from(node) || &newParent == &node) return RESULT_NONE;
    const bool sameParent = &newParent == &node.parent();
    if (!sameParent && newParent.levelTo(*root_) >= kMaxNodeDepth) return RESULT_NONE;

    INodeHandler* handler = handlerOf(node);
    data::Record& oldParent = node.parent();
    const int oldIndex = node.index();
    RowHandle row = 0;
    const bool oldHasRow = rowOf(oldParent, row);
    freeNode(node);
    if (oldHasRow) rows_->removeChild(row, oldIndex);

    const int count = static_cast<int>(newParent.count());
    const int at = index < 0 ? 0 : (index > count ? count : index);
    makeChild(newParent, at, newName, handler);
    if (rowOf(newParent, row)) rows_->insertChild(row, at);
    return RESULT_OK;
}

void TreeNodes::removeServedBy(data::Record& parent, const INodeHandler* parentHandler,
                               const INodeHandler* handler) {
    for (unsigned int i = 0; i < parent.count();) {
        data::Record& child = parent.at(i);
        auto own = handlers_.find(&child);
        const INodeHandler* served = own != handlers_.end() ? own->second : parentHandler;
        if (served != handler) {
            removeServedBy(child, served, handler);
            ++i;
            continue;
        }
        RowHandle row = 0;
        const bool hasRow = rowOf(parent, row);
        freeNode(child);
        if (hasRow) rows_->removeChild(row, static_cast<int>(i));
    }
}

void TreeNodes::removeHandler(const INodeHandler* handler) {
    if (handler != nullptr) removeServedBy(*root_, nullptr, handler);
}

void TreeNodes::clear() {
    lastParent_ = nullptr;
    handlers_.clear();
    root_->clearChildren();
}

}  // namespace kiv::grid
