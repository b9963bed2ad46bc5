/*
 * Creates, finds and removes style entries by name and hands out their components rather than the
 * entries. An entry can be left without its component, so lookups test styleComponent() for null:
 * findStyle treats such a name as absent, while createStyle and defaultStyle make a new entry.
 * Creating a style does not move changes_.
 */
#include "kiv.grid/style/styletableimpl.h"

namespace kiv::grid {

StyleTableImpl::StyleTableImpl() : default_(std::make_unique<StyleEntry>()) {}

StyleTableImpl::~StyleTableImpl() {
    // Entries go while the table is still whole, before its base classes are torn down.
    named_.clear();
    default_.reset();
}

IComponent* StyleTableImpl::getPlug(const std::string& name) {
    return name == "defaultStyle" ? defaultStyle() : nullptr;
}

IComponent* StyleTableImpl::defaultStyle() {
    // A default style component released from outside: a fresh default entry.
    if (default_->styleComponent() == nullptr) default_ = std::make_unique<StyleEntry>();
    return default_->styleComponent();
}

RESULT StyleTableImpl::createStyle(const std::string& name, IComponent*& style) {
    auto found = named_.find(name);
    // A name with a live component gives back that same component and keeps its settings.
    if (found != named_.end() && found->second->styleComponent() != nullptr) {
        style = found->second->styleComponent();
        return RESULT_OK;
    }
    // A style component released from outside leaves its entry behind: made anew.
    auto entry = std::make_unique<StyleEntry>();
    // Tested before the map is touched, so a failed creation leaves the table as it was.
    if (entry->styleComponent() == nullptr) return RESULT_NONE;
    entry->name = name;
    style = entry->styleComponent();
    // Also destroys an entry left without a component under this name.
    named_[name] = std::move(entry);
    return RESULT_OK;
}

RESULT StyleTableImpl::findStyle(const std::string& name, IComponent*& style) {
    if (name.empty()) {
        style = defaultStyle();
        return style != nullptr ? RESULT_OK : RESULT_NONE;
    }
    auto found = named_.find(name);
    if (found == named_.end() || found->second->styleComponent() == nullptr) return RESULT_NONE;
    style = found->second->styleComponent();
    return RESULT_OK;
}

RESULT StyleTableImpl::removeStyle(const std::string& name) {
    auto found = named_.find(name);
    if (found == named_.end()) return RESULT_NONE;
    named_.erase(found);
    ++changes_;
    return RESULT_OK;
}

RESULT StyleTableImpl::clear() {
    // The default entry stays, and the count advances even if no style was held.
    named_.clear();
    ++changes_;
    return RESULT_OK;
}

RESULT StyleTableImpl::changeCount(unsigned int& count) {
    count = changes_;
    return RESULT_OK;
}

}  // namespace kiv::grid
