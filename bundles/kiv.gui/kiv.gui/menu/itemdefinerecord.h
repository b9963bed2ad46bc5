#pragma once
// ItemDefineRecord: the flat item list the tool-bar and status-bar defines share. Items are
// children keyed by id; an item that already has a "type" is defined and stays as it is.

#include <string>

#include "kiv/base/result.h"
#include "kiv/data/record.h"

namespace kiv::gui {

class ItemDefineRecord {
public:
    data::Record& define() { return define_; }
    const data::Record& define() const { return define_; }

    // The item node for a new definition, or null when `id` is already defined (*defined set
    // to true) or gives no node.
    data::Record* newItem(const std::string& id, bool& defined);
    // 3 when written, 6 when already defined, 0 without a node: the adding operations' result.
    static RESULT resultOf(const data::Record* item, bool defined) {
        return item != nullptr ? RESULT_OK : (defined ? RESULT(6) : RESULT_NONE);
    }

    // Writes a new item ("method" first when `withMethod`): 3, 6 when defined, 0 without a node.
    // "action" is written only when not empty.
    RESULT addItem(const std::string& id, int type, const std::string* before,
                   const std::wstring* title, const std::string* icon, const std::string* action,
                   bool withMethod);
    RESULT removeItem(const std::string& id);
    RESULT hasItem(const std::string& id) const;
    // Items with "before" are inserted before that placed sibling, else at the front; the others
    // are appended. Each placed item carries a copy of the item's values.
    RESULT orderedItems(data::Record& out);
    RESULT clear();
    RESULT getUnresolved(data::Record& out) const;

private:
    data::Record define_;
    data::Record unresolved_;
};

}  // namespace kiv::gui
