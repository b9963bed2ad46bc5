#pragma once
// Which class or interface id derives from which; every id derives from "kiv.IComponent".

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "kiv/capi/kiv_c.h"
#include "kivcommon/api.h"

namespace kiv {

// The process-wide table of class relations. An id's parent is set once (the first relation
// that gives it one wins); entries are never removed. A relation that would close a cycle is
// refused, so every walk up the parents ends.
class KIV_API ClassRelationTable {
public:
    static ClassRelationTable& instance();

    // Enters the relation parent -> child (an empty parent enters the child as a root).
    void insert(const std::string& parent, const std::string& child);
    // True when `cls` counts as `base`: equal ids, an empty base, the base "kiv.IComponent",
    // or `base` among the ancestors of `cls`.
    bool check(const std::string& base, const std::string& cls) const;
    // The id has an entry; false for an empty id.
    bool contains(const std::string& id) const;

    ClassRelationTable(const ClassRelationTable&) = delete;
    ClassRelationTable& operator=(const ClassRelationTable&) = delete;

private:
    struct Entry {
        std::string id;
        const Entry* parent = nullptr;
    };

    ClassRelationTable() = default;
    Entry& obtain(const std::string& id);
    static bool isAncestorOrSelf(const Entry* ancestor, const Entry* entry);

    mutable std::mutex mutex_;
    std::map<std::string, std::unique_ptr<Entry>> entries_;
};

}  // namespace kiv
