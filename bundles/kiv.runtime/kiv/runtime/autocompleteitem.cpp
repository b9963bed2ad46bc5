#include "kiv/runtime/autocompletecatalogue.h"

namespace kiv {

AutoCompleteItem::AutoCompleteItem(std::string name, uint32_t flags, AutoCompleteItem* parent)
    : name_(std::move(name)), flags_(flags), parent_(parent) {}

AutoCompleteItem& AutoCompleteItem::nil() {
    static AutoCompleteItem item("", kDefaultFlags, nullptr);
    return item;
}

void AutoCompleteItem::setFlags(uint32_t flags) {
    if (!isNil()) flags_ = flags;
}

void AutoCompleteItem::setInfo(const std::string& key, const std::string& ps) {
    if (isNil()) return;
    key_ = key;
    ps_ = ps;
}

std::string AutoCompleteItem::fullName() const {
    std::string full = name_;
    for (const AutoCompleteItem* up = parent_; up != nullptr && !up->name_.empty();
         up = up->parent_) {
        full = up->name_ + "." + full;
    }
    return full;
}

AutoCompleteItem& AutoCompleteItem::child(const std::string& name) {
    auto it = children_.find(name);
    return it == children_.end() ? nil() : *it->second;
}

AutoCompleteItem& AutoCompleteItem::obtainChild(const std::string& name) {
    if (isNil()) return *this;
    std::unique_ptr<AutoCompleteItem>& slot = children_[name];
    if (!slot) slot = std::make_unique<AutoCompleteItem>(name, kDefaultFlags, this);
    return *slot;
}

AutoCompleteItem& AutoCompleteItem::obtainPath(const std::string& dotted) {
    if (isNil()) return *this;
    AutoCompleteItem* current = this;
    std::size_t start = 0;
    std::size_t dot = dotted.find('.', 1);  // a '.' at position 0 belongs to the first segment
    while (dot != std::string::npos) {
        current = &current->obtainChild(dotted.substr(start, dot - start));
        start = dot + 1;
        dot = dotted.find('.', start);
    }
    if (start == dotted.size()) return *current;
    return current->obtainChild(dotted.substr(start));
}

AutoCompleteItem& AutoCompleteItem::findPath(const std::string& dotted) {
    if (dotted.empty() || dotted.back() == '.') return nil();
    AutoCompleteItem* current = this;
    std::size_t start = 0;
    std::size_t dot = dotted.find('.', 1);
    while (dot != std::string::npos && !current->isNil()) {
        current = &current->child(dotted.substr(start, dot - start));
        start = dot + 1;
        dot = dotted.find('.', start);
    }
    return current->child(dotted.substr(start));
}

}  // namespace kiv
