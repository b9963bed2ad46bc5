/*
 * Keeps a flat list of items and derives their display order from it on request. Adding only
 * writes values, among them the name of the sibling an item should stand before; nothing is moved
 * until orderedItems builds a second record. An id belongs to its first definition until
 * removeItem or clear frees it.
 */
#include "kiv.gui/menu/itemdefinerecord.h"

#include <list>

namespace kiv::gui {

using data::Record;

Record* ItemDefineRecord::newItem(const std::string& id, bool& defined) {
    defined = false;
    Record& item = define_.get(id);
    if (!item.isValid()) return nullptr;
    int type = 0;
    // A node without a "type" counts as new, so "type" has to be written for every item: it marks
    // the id as taken.
    if (item.getValueByName("type", type)) {
        defined = true;
        return nullptr;
    }
    return &item;
}

RESULT ItemDefineRecord::addItem(const std::string& id, int type, const std::string* before,
                                 const std::wstring* title, const std::string* icon,
                                 const std::string* action, bool withMethod) {
    bool defined = false;
    Record* item = newItem(id, defined);
    if (item == nullptr) return resultOf(item, defined);
    // 1 marks an insert, 0 an append.
    if (withMethod) item->setValueByName("method", before != nullptr ? 1 : 0);
    item->setValueByName("type", type);
    if (title != nullptr) item->setValueByName("title", *title);
    if (icon != nullptr) item->setValueByName("icon", *icon);
    if (before != nullptr) item->setValueByName("before", *before);
    if (action != nullptr && !action->empty()) item->setValueByName("action", *action);
    return RESULT_OK;
}

RESULT ItemDefineRecord::removeItem(const std::string& id) {
    Record& item = define_.at(id);
    if (!item.isValid()) return RESULT_NONE;
    return define_.remove(item) ? RESULT_OK : RESULT_NONE;
}

RESULT ItemDefineRecord::hasItem(const std::string& id) const {
    return define_.const_at(id).isValid() ? RESULT_OK : RESULT_NONE;
}

RESULT ItemDefineRecord::orderedItems(Record& out) {
    std::list<const Record*> pending;
    for (unsigned i = 0; i < define_.count(); ++i) {
        const Record& item = define_.const_at(i);
        if (item.isValid()) pending.push_back(&item);
    }
    // The pending pointers lead into define_, so out must be a different record.
    out.clear();
    unresolved_.clear();
    out.setKeyword(define_.keyword());
    while (!pending.empty()) {
        bool placed = false;
        for (auto it = pending.begin(); it != pending.end();) {
            const Record& item = **it;
            std::string before;
            Record* child = nullptr;
            if (item.getValueByName("before", before)) {
                // A sibling that is not placed yet, or does not exist, sends the item to the
                // front. With save, open, cut (before open) and quit (before zoom), out becomes
                // save, open; then save, cut, open; then quit, save, cut, open.
                int index = out.indexOf(before);
                child = &out.insert(index >= 0 ? index : 0, item.keyword());
            } else {
                child = &out.push(item.keyword());
            }
            // An item that gives no node stays in the list for the next pass.
            if (!child->isValid()) {
                ++it;
                continue;
            }
            child->copyFromWithoutChild(item, true);
            placed = true;
            it = pending.erase(it);
        }
        // After a pass that placed nothing the loop would never end, so the rest is set aside and
        // the answer is 0.
        if (!placed) {
            for (const Record* item : pending)
                unresolved_.push(item->keyword()).copyFromWithoutChild(*item);
            break;
        }
    }
    return unresolved_.count() == 0 ? RESULT_OK : RESULT_NONE;
}

RESULT ItemDefineRecord::clear() {
    define_.clear();
    unresolved_.clear();
    return RESULT_OK;
}

RESULT ItemDefineRecord::getUnresolved(Record& out) const {
    out.copyFromWithoutChild(unresolved_, false);
    return RESULT_OK;
}

}  // namespace kiv::gui
