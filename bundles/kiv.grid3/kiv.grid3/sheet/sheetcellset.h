#pragma once
// GSheetCellSet: the placed cells of a sheet by handle, in handle order. One flat array of
// (handle, cell) entries sorted by handle: new cells take the next handle and go to the end;
// a removed cell leaves a hole that iteration skips, until holes outnumber the cells and the
// array closes up.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

class GSheetCell;

class GSheetCellSet {
public:
    using Ref = std::shared_ptr<GSheetCell>;
    using Entry = std::pair<std::uint64_t, Ref>;

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using pointer = const Entry*;
        using reference = const Entry&;

        const_iterator(const Entry* at, const Entry* end) : at_(at), end_(end) { skipHoles(); }
        reference operator*() const { return *at_; }
        pointer operator->() const { return at_; }
        const_iterator& operator++() {
            ++at_;
            skipHoles();
            return *this;
        }
        bool operator==(const const_iterator& other) const { return at_ == other.at_; }
        bool operator!=(const const_iterator& other) const { return at_ != other.at_; }

    private:
        void skipHoles() {
            while (at_ != end_ && at_->second == nullptr) ++at_;
        }
        const Entry* at_;
        const Entry* end_;
    };

    const_iterator begin() const {
        return const_iterator(entries_.data(), entries_.data() + entries_.size());
    }
    const_iterator end() const {
        const Entry* last = entries_.data() + entries_.size();
        return const_iterator(last, last);
    }
    std::size_t size() const { return live_; }
    bool empty() const { return live_ == 0; }
    void clear() {
        entries_.clear();
        live_ = 0;
    }
    void swap(GSheetCellSet& other) {
        entries_.swap(other.entries_);
        std::swap(live_, other.live_);
    }

    // The cell of the handle, else null.
    GSheetCell* find(std::uint64_t handle) const {
        const Entry* found = entry(handle);
        return found != nullptr ? found->second.get() : nullptr;
    }
    const Ref* findRef(std::uint64_t handle) const {
        const Entry* found = entry(handle);
        return found != nullptr ? &found->second : nullptr;
    }
    // Enters the cell under the handle, in place of any cell there.
    void put(std::uint64_t handle, Ref cell) {
        auto at = lowerBound(handle);
        if (at == entries_.end() || at->first != handle) {
            at = entries_.emplace(at, handle, nullptr);
        }
        if (at->second == nullptr) ++live_;
        at->second = std::move(cell);
    }
    // Takes the cell of the handle out; null when there is none.
    Ref take(std::uint64_t handle) {
        auto at = lowerBound(handle);
        if (at == entries_.end() || at->first != handle || at->second == nullptr) return nullptr;
        Ref taken = std::move(at->second);
        --live_;
        if (live_ * 2 < entries_.size()) {
            entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                          [](const Entry& e) { return e.second == nullptr; }),
                           entries_.end());
        }
        return taken;
    }

private:
    // Where the handle is or would go. Handles are mostly taken one after another, so the
    // entry is first looked for where it would be without gaps below it.
    std::size_t lowerIndex(std::uint64_t handle) const {
        if (entries_.empty() || entries_.back().first < handle) return entries_.size();
        const std::uint64_t first = entries_.front().first;
        if (handle <= first) return 0;
        if (handle - first < entries_.size() && entries_[handle - first].first == handle) {
            return static_cast<std::size_t>(handle - first);
        }
        return static_cast<std::size_t>(
            std::lower_bound(entries_.begin(), entries_.end(), handle,
                             [](const Entry& e, std::uint64_t h) { return e.first < h; }) -
            entries_.begin());
    }
    std::vector<Entry>::iterator lowerBound(std::uint64_t handle) {
        return entries_.begin() + static_cast<std::ptrdiff_t>(lowerIndex(handle));
    }
    const Entry* entry(std::uint64_t handle) const {
        const std::size_t at = lowerIndex(handle);
        return at != entries_.size() && entries_[at].first == handle &&
                       entries_[at].second != nullptr
                   ? &entries_[at]
                   : nullptr;
    }

    std::vector<Entry> entries_;
    std::size_t live_ = 0;
};
