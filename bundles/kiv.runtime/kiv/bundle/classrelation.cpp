#include "kiv/bundle/classrelation.h"

namespace kiv {

namespace {

constexpr const char* kRootId = "kiv.IComponent";

}  // namespace

ClassRelationTable& ClassRelationTable::instance() {
    static ClassRelationTable* table = new ClassRelationTable();
    return *table;
}

ClassRelationTable::Entry& ClassRelationTable::obtain(const std::string& id) {
    std::unique_ptr<Entry>& slot = entries_[id];
    if (!slot) {
        slot = std::make_unique<Entry>();
        slot->id = id;
    }
    return *slot;
}

bool ClassRelationTable::isAncestorOrSelf(const Entry* ancestor, const Entry* entry) {
    for (const Entry* walk = entry; walk != nullptr; walk = walk->parent) {
        if (walk == ancestor) return true;
    }
    return false;
}

void ClassRelationTable::insert(const std::string& parent, const std::string& child) {
    std::lock_guard<std::mutex> hold(mutex_);
    auto found = entries_.find(child);
    if (found != entries_.end() && found->second->parent != nullptr) return;
    Entry& childEntry = obtain(child);
    if (parent.empty()) return;
    // A parent that already descends from the child would close a cycle.
    auto parentFound = entries_.find(parent);
    if (parentFound != entries_.end() && isAncestorOrSelf(&childEntry, parentFound->second.get())) {
        return;
    }
    childEntry.parent = &obtain(parent);
}

bool ClassRelationTable::check(const std::string& base, const std::string& cls) const {
    if (base == cls || base.empty() || base == kRootId) return true;
    if (cls.empty()) return false;
    std::lock_guard<std::mutex> hold(mutex_);
    auto found = entries_.find(cls);
    if (found == entries_.end()) return false;
    for (const Entry* walk = found->second->parent; walk != nullptr; walk = walk->parent) {
        if (walk->id == base) return true;
    }
    return false;
}

bool ClassRelationTable::contains(const std::string& id) const {
    if (id.empty()) return false;
    std::lock_guard<std::mutex> hold(mutex_);
    return entries_.count(id) != 0;
}

}  // namespace kiv

void kiv_class_relation_register(const char* parent, const char* child) {
    if (child == nullptr) return;
    kiv::ClassRelationTable::instance().insert(parent != nullptr ? parent : "", child);
}

int kiv_class_relation_check(const char* base, const char* cls) {
    if (cls == nullptr) return 0;
    return kiv::ClassRelationTable::instance().check(base != nullptr ? base : "", cls) ? 1 : 0;
}
