/*
 * Keeps a menu as a tree of records and turns it into display order on demand. The add and insert
 * methods only write an entry's type, path and placement into its node; nothing is positioned
 * until buildOrdered walks the raw tree through orderLevel. A node may exist without a type when
 * something was added below its path first, and a later addMenu completes it. The removal, merge
 * and ordering walks all use the presence of "type" to tell a described entry from such a bare
 * path node.
 */
#include "kiv.gui/menu/menudefineimpl.h"

#include <list>
#include "kiv.gui/menu/definekinds.h"

namespace kiv::gui {

using data::Record;

namespace {

bool hasType(const Record& node, int& type) {
    return node.getValueByName("type", type);
}

// The anchor is a pointer so that "no anchor" differs from an empty one: null writes method 0
// (append), while any string, even "", writes method 1 (insert) together with "before". orderLevel
// reads the method; replay goes by whether "before" is present.
void writePlacement(Record& node, const std::string* before) {
    node.setValueByName("method", before != nullptr ? 1 : 0);
    if (before != nullptr) node.setValueByName("before", *before);
}

void removeEverywhere(Record& level, const std::string& id) {
    // Runs backwards because a removal shifts the later indexes, which have been visited by then.
    for (int i = static_cast<int>(level.count()) - 1; i >= 0; --i) {
        Record& child = level.at(static_cast<unsigned>(i));
        int type = 0;
        // A node without a type is skipped together with everything below it, so entries under a
        // path whose sub-menu was never added are not removed.
        if (!child.isValid() || !hasType(child, type)) continue;
        if (type == kSubMenuEntry) removeEverywhere(child, id);
        if (child.keyword() == id) level.remove(static_cast<unsigned>(i));
    }
}

// Calls the target's own add and insert methods instead of copying records, so the target applies
// its duplicate rule. Their results are dropped: an entry the target already has stays as the
// target defined it, and the rest of the merge goes on.
void replay(const Record& level, IMenuDefine& target) {
    for (unsigned i = 0; i < level.count(); ++i) {
        const Record& node = level.const_at(i);
        if (!node.isValid()) continue;
        int type = 0;
        std::string path;
        if (hasType(node, type) && node.getValueByName("path", path)) {
            std::string before;
            bool insert = node.getValueByName("before", before);
            std::wstring title;
            if (type == kSubMenuEntry && node.getValueByName("title", title)) {
                insert ? target.insertMenu(path, title, before) : target.addMenu(path, title);
            } else if (type == kActionEntry) {
                insert ? target.insertAction(path, node.keyword(), before)
                       : target.addAction(path, node.keyword());
            } else if (type == kSeparatorEntry) {
                insert ? target.insertSeparator(path, node.keyword(), before)
                       : target.addSeparator(path, node.keyword());
            }
        }
        // Descends even when the node itself was not replayed, so entries below a bare path node
        // still reach the target. The parent is replayed before its children, which gives the
        // target the sub-menu's title first.
        replay(node, target);
    }
}

}  // namespace

IComponent* MenuDefineImpl::getPlug(const std::string& name) {
    return name == "resource" ? resource_ : nullptr;
}

RESULT MenuDefineImpl::setName(const std::string& name) {
    define_.setKeyword(name);
    return RESULT_OK;
}

RESULT MenuDefineImpl::getName(std::string& out) {
    out = define_.keyword();
    return RESULT_OK;
}

RESULT MenuDefineImpl::setResource(IComponent* resource) {
    resource_ = resource;
    return resource != nullptr ? RESULT_OK : RESULT_NONE;
}

RESULT MenuDefineImpl::addSubMenu(const std::string& path, const std::wstring& title,
                                  const std::string* before) {
    // The empty path is the root, which is the menu itself and takes no title.
    if (path.empty()) return RESULT_NONE;
    Record& node = define_.atPath(path, true);
    if (!node.isValid()) return RESULT_NONE;
    int type = 0;
    // The first definition wins: a second addMenu for the same path answers 6 and changes neither
    // title nor placement.
    if (hasType(node, type)) return RESULT(6);
    node.setValueByName("title", title);
    // A sub-menu stores its own full path, whereas addEntry stores the path of the menu that
    // contains the entry. replay hands each back to the matching method unchanged, so the two
    // meanings must not be mixed.
    node.setValueByName("path", path);
    node.setValueByName("type", kSubMenuEntry);
    writePlacement(node, before);
    return RESULT_OK;
}

RESULT MenuDefineImpl::addEntry(const std::string& path, const std::string& id, int type,
                                const std::string* before) {
    // The containing menu need not exist yet: adding action "open" under "file" first creates a
    // bare "file" node, which a later addMenu("file", ...) fills in. Until then buildOrdered
    // reports "file" as unresolved.
    Record& menu = path.empty() ? define_ : define_.atPath(path, true);
    if (!menu.isValid()) return RESULT_NONE;
    Record& node = menu.get(id);
    if (!node.isValid()) return RESULT_NONE;
    int existing = 0;
    if (hasType(node, existing)) return RESULT(6);
    node.setValueByName("path", path);
    node.setValueByName("type", type);
    writePlacement(node, before);
    return RESULT_OK;
}

RESULT MenuDefineImpl::addMenu(const std::string& path, const std::wstring& title) {
    return addSubMenu(path, title, nullptr);
}

RESULT MenuDefineImpl::insertMenu(const std::string& path, const std::wstring& title,
                                  const std::string& before) {
    return addSubMenu(path, title, &before);
}

RESULT MenuDefineImpl::addAction(const std::string& path, const std::string& id) {
    return addEntry(path, id, kActionEntry, nullptr);
}

RESULT MenuDefineImpl::insertAction(const std::string& path, const std::string& id,
                                    const std::string& before) {
    return addEntry(path, id, kActionEntry, &before);
}

RESULT MenuDefineImpl::addSeparator(const std::string& path, const std::string& id) {
    return addEntry(path, id, kSeparatorEntry, nullptr);
}

RESULT MenuDefineImpl::insertSeparator(const std::string& path, const std::string& id,
                                       const std::string& before) {
    return addEntry(path, id, kSeparatorEntry, &before);
}

RESULT MenuDefineImpl::remove(const std::string& id) {
    removeEverywhere(define_, id);
    return RESULT_OK;
}

RESULT MenuDefineImpl::contains(const std::string& path, const std::string& id) {
    // An empty id asks only whether the path exists. Otherwise just the direct children are looked
    // at, and a bare path node counts as present because the type is not checked.
    const Record& node = path.empty() ? define_ : define_.const_atPath(path);
    if (!node.isValid()) return RESULT_NONE;
    if (id.empty()) return RESULT_OK;
    return node.const_at(id).isValid() ? RESULT_OK : RESULT_NONE;
}

// Orders one level by passing over the pending nodes in raw order, then recurses into sub-menus.
// Appended A and B followed by C inserted before B give A, B, then A, C, B. Loops until nothing is
// pending or a pass places nothing.
void MenuDefineImpl::orderLevel(const Record& raw, Record& out) {
    std::list<const Record*> pending;
    for (unsigned i = 0; i < raw.count(); ++i) {
        const Record& child = raw.const_at(i);
        if (child.isValid()) pending.push_back(&child);
    }
    while (!pending.empty()) {
        bool placed = false;
        for (auto it = pending.begin(); it != pending.end();) {
            const Record& node = **it;
            int method = 0;
            // No method means the node was created only as part of a path; it stays pending and
            // ends up in the unresolved list.
            if (!node.getValueByName("method", method)) {
                ++it;
                continue;
            }
            Record* child = nullptr;
            if (method == 0) {
                child = &out.push(node.keyword());
            } else {
                std::string before;
                node.getValueByName("before", before);
                // The anchor is searched among the entries placed so far. If it is not there, the
                // entry goes to the front: C inserted before an absent X, after A and B, gives C,
                // A, B.
                int index = out.indexOf(before);
                child = &out.insert(index >= 0 ? index : 0, node.keyword());
            }
            it = pending.erase(it);
            placed = true;
            int type = 0;
            // Only what a builder needs is carried over: the type, plus title and path for a
            // sub-menu. The placement values have served their purpose here and are left out.
            if (hasType(node, type)) child->setValueByName("type", type);
            if (type == kSubMenuEntry) {
                std::wstring title;
                std::string path;
                if (node.getValueByName("title", title)) child->setValueByName("title", title);
                if (node.getValueByName("path", path)) child->setValueByName("path", path);
                orderLevel(node, *child);
            }
        }
        if (!placed) {
            for (const Record* node : pending) {
                // Copied without children, so entries below an unresolved node appear neither in
                // the output nor in this list.
                unresolved_.push(node->keyword()).copyFromWithoutChild(*node);
            }
            return;
        }
    }
}

RESULT MenuDefineImpl::buildOrdered(Record& out) {
    // Emptied here and not in orderLevel, because that method recurses and gathers the leftovers
    // of all levels into this one list.
    unresolved_.clear();
    out.clear();
    out.setKeyword(define_.keyword());
    orderLevel(define_, out);
    // RESULT_NONE still leaves the entries that could be placed in the output; getUnresolved then
    // tells which nodes were left out.
    return unresolved_.count() == 0 ? RESULT_OK : RESULT_NONE;
}

RESULT MenuDefineImpl::clear() {
    define_.clear();
    return RESULT_OK;
}

RESULT MenuDefineImpl::getUnresolved(Record& out) {
    out.copyFrom(unresolved_, false);
    return RESULT_OK;
}

RESULT MenuDefineImpl::mergeInto(IComponent* target) {
    IMenuDefine* define = IMenuDefine::cast(target);
    // A target that is no menu define is ignored with success. Merging into itself is skipped too,
    // since replay would be adding to the very tree it is iterating.
    if (define == nullptr || define == this) return RESULT_OK;
    replay(define_, *define);
    return RESULT_OK;
}

}  // namespace kiv::gui
