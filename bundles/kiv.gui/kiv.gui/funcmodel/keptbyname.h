#pragma once
// ds::KeptByName: what a reload keeps of the parts it replaces, under each part's name, for
// the part of that name the reload makes again. Values are added and asked for in name order
// (as the model holds its parts), so the next one is asked first, then a name is bisected; added
// out of order, they are searched through. A value taken or emptied tests false and keeps its
// name, so the names still bisect. `T` tests true while it is there to take (a pointer, or a
// type with an explicit operator bool).

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace ds {

template <class T>
class KeptByName {
public:
    // Room for one more, so that the next add() allocates nothing.
    void makeRoom() {
        if (entries_.size() == entries_.capacity())
            entries_.reserve(entries_.empty() ? 1 : 2 * entries_.size());
    }
    void reserve(std::size_t count) { entries_.reserve(entries_.size() + count); }
    std::size_t capacity() const { return entries_.capacity(); }

    void add(std::string name, T value) {
        makeRoom();
        if (!entries_.empty() && !(entries_.back().first < name)) inNameOrder_ = false;
        entries_.emplace_back(std::move(name), std::move(value));
    }

    // The value of that name that is still there; null when none is.
    T* find(const std::string& name) {
        while (next_ < entries_.size() && !entries_[next_].second) ++next_;
        if (next_ < entries_.size() && entries_[next_].first == name)
            return &entries_[next_].second;
        if (inNameOrder_) {
            const auto named = std::lower_bound(
                entries_.begin(), entries_.end(), name,
                [](const auto& entry, const std::string& wanted) { return entry.first < wanted; });
            if (named != entries_.end() && named->first == name && named->second)
                return &named->second;
            return nullptr;
        }
        for (auto& entry : entries_) {
            if (entry.first == name && entry.second) return &entry.second;
        }
        return nullptr;
    }

    // The value of that name, taken out; an empty one when none is there.
    T take(const std::string& name) {
        T* kept = find(name);
        return kept != nullptr ? std::move(*kept) : T();
    }

    bool empty() const { return entries_.empty(); }

    // Drops every value; the room stays.
    void clear() {
        entries_.clear();
        next_ = 0;
        inNameOrder_ = true;
    }

private:
    std::vector<std::pair<std::string, T>> entries_;
    // Values before this one are all taken.
    std::size_t next_ = 0;
    bool inNameOrder_ = true;
};

}  // namespace ds
