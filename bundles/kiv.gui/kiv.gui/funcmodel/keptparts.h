#pragma once
// ds::KeptParts: the inner components a reload takes out of the model whole, by name, so that
// a part of the same name and class whose port sections nobody changed is entered again as it
// is instead of being made anew; those the reload does not take are deleted when it ends.
// `P` is the part's class (it answers name()).

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ds {

template <class P>
class KeptParts {
public:
    // Room for `count` more parts.
    void reserve(std::size_t count) { parts_.reserve(parts_.size() + count); }

    // Takes the part over. Parts are added in name order (as the model holds them); another
    // order is searched through. When the name cannot be copied or the room grown, the part
    // stays the caller's and the table is as it was.
    void add(P* part) {
        std::string name = part->name();
        if (parts_.size() == parts_.capacity()) parts_.reserve(2 * parts_.size() + 16);
        if (!parts_.empty() && !(parts_.back().first < name)) inNameOrder_ = false;
        parts_.emplace_back(std::move(name), std::unique_ptr<P>(part));
    }

    // The kept part of that name, taken out; null when there is none.
    std::unique_ptr<P> take(const std::string& name) {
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

    bool empty() const { return parts_.empty(); }

    void clear() {
        parts_.clear();
        next_ = 0;
        inNameOrder_ = true;
    }

private:
    std::vector<std::pair<std::string, std::unique_ptr<P>>> parts_;
    // Parts before this one are all taken.
    std::size_t next_ = 0;
    bool inNameOrder_ = true;
};

}  // namespace ds
