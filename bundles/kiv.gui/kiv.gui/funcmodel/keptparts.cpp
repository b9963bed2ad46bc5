#include "kiv.gui/funcmodel/keptparts.h"

#include <algorithm>

namespace ds {

void KeptParts::add(std::unique_ptr<Component> part) {
    std::string name = part->name();
    if (!parts_.empty() && !(parts_.back().first < name)) inNameOrder_ = false;
    parts_.emplace_back(std::move(name), std::move(part));
}

std::unique_ptr<Component> KeptParts::take(const std::string& name) {
    while (next_ < parts_.size() && parts_[next_].second == nullptr) ++next_;
    // A module lists its parts in name order: the next one is asked first.
    if (next_ < parts_.size() && parts_[next_].first == name)
        return std::move(parts_[next_].second);
    if (inNameOrder_) {
        const auto named = std::lower_bound(
            parts_.begin(), parts_.end(), name,
            [](const auto& kept, const std::string& wanted) { return kept.first < wanted; });
        if (named != parts_.end() && named->first == name) return std::move(named->second);
        return nullptr;
    }
    for (auto& kept : parts_) {
        if (kept.first == name && kept.second != nullptr) return std::move(kept.second);
    }
    return nullptr;
}

void KeptParts::clear() {
    parts_.clear();
    next_ = 0;
    inNameOrder_ = true;
}

}  // namespace ds
