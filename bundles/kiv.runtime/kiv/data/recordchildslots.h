/*
 * Keeps a growable array of raw pointers, reached through data_, which points either at the two
 * slots of inline_ or at one heap block. Growth goes through reserve, which moves the pointers to
 * a larger block; removal leaves the capacity as it is. Only the array's memory is managed here:
 * erasing an entry or destroying the list leaves the records themselves alive.
 */
#pragma once
// The ordered child pointers of a record: the first two live inside the list itself, so a
// record with one or two children takes no heap block for them.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

namespace kiv::data {

class Record;

class RecordChildSlots {
public:
    using value_type = Record*;
    using iterator = Record**;
    using const_iterator = Record* const*;

    RecordChildSlots() = default;
    RecordChildSlots(const RecordChildSlots&) = delete;
    RecordChildSlots& operator=(const RecordChildSlots&) = delete;
    ~RecordChildSlots() {
        if (data_ != inline_) ::operator delete(data_);
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::size_t capacity() const { return capacity_; }
    Record** data() { return data_; }
    Record* const* data() const { return data_; }
    Record*& operator[](std::size_t i) { return data_[i]; }
    Record* operator[](std::size_t i) const { return data_[i]; }
    // The list must not be empty: size_ - 1 would wrap round.
    Record* back() const { return data_[size_ - 1]; }
    iterator begin() { return data_; }
    iterator end() { return data_ + size_; }
    const_iterator begin() const { return data_; }
    const_iterator end() const { return data_ + size_; }

    void reserve(std::size_t n) {
        if (n <= capacity_) return;
        // Allocated before any member changes, so a throw leaves the list as it was.
        Record** grown = static_cast<Record**>(::operator new(n * sizeof(Record*)));
        if (size_ > 0) std::memcpy(grown, data_, size_ * sizeof(Record*));
        if (data_ != inline_) ::operator delete(data_);
        data_ = grown;
        capacity_ = static_cast<std::uint32_t>(n);
    }
    void push_back(Record* r) {
        // Capacity starts at 2 and never falls to zero, so doubling always makes room: 2, 4, 8.
        if (size_ == capacity_) reserve(capacity_ * 2);
        data_[size_++] = r;
    }
    void insert(iterator at, Record* r) {
        // Taken as an offset first, because reserve may move the array and leave `at` dangling.
        const std::size_t p = static_cast<std::size_t>(at - data_);
        if (size_ == capacity_) reserve(capacity_ * 2);
        std::memmove(data_ + p + 1, data_ + p, (size_ - p) * sizeof(Record*));
        data_[p] = r;
        ++size_;
    }
    void erase(iterator at) {
        // `at` must be an entry, not end(). With four entries and p = 1, the two after it move
        // down one slot.
        const std::size_t p = static_cast<std::size_t>(at - data_);
        std::memmove(data_ + p, data_ + p + 1, (size_ - p - 1) * sizeof(Record*));
        --size_;
    }
    // Exchanges the contents, inline or not.
    void swap(RecordChildSlots& other) {
        RecordChildSlots* sides[2] = {this, &other};
        Record* inlined[2][kInline];
        Record** heap[2];
        std::uint32_t sizes[2], capacities[2];
        for (int s = 0; s < 2; ++s) {
            // Null marks an inline side. Its data_ points into its own object, so a plain exchange
            // of pointers would leave each list reading the other's slots.
            heap[s] = sides[s]->data_ == sides[s]->inline_ ? nullptr : sides[s]->data_;
            std::copy(sides[s]->inline_, sides[s]->inline_ + kInline, inlined[s]);
            sizes[s] = sides[s]->size_;
            capacities[s] = sides[s]->capacity_;
        }
        // Both sides are saved by now, so overwriting the first loses nothing the second needs.
        for (int s = 0; s < 2; ++s) {
            RecordChildSlots& to = *sides[s];
            const int from = 1 - s;
            std::copy(inlined[from], inlined[from] + kInline, to.inline_);
            to.data_ = heap[from] != nullptr ? heap[from] : to.inline_;
            to.size_ = sizes[from];
            to.capacity_ = capacities[from];
        }
    }

private:
    static constexpr std::size_t kInline = 2;

    Record* inline_[kInline] = {};
    Record** data_ = inline_;
    // 32 bits: a record counts its children in an unsigned int.
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = kInline;
};

}  // namespace kiv::data
