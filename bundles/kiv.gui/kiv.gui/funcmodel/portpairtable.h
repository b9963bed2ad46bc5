#pragma once
// ds::PortPairTable: values under pairs of port records, by their reference blocks (a live
// record has one, shared by every handle on it), in an open-addressed table kept at least twice
// as large as its slots in use. A slot stays in use until clear(), so that the slots after it are
// still found; a value that tests false counts as gone and is dropped when the table grows. The
// room stays after clear().

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "kiv/data/recordref.h"

namespace ds {

template <class V>
class PortPairTable {
public:
    using Key = std::pair<const kiv::data::WeakRef*, const kiv::data::WeakRef*>;

    // Room for `count` more values, so that adding them allocates nothing.
    void reserve(std::size_t count) {
        while (2 * (used_ + count) > slots_.size()) grow();
    }

    // Adds the value under the key, beside any value already there.
    void add(const Key& key, V value) {
        reserve(1);
        std::size_t i = slotOf(key);
        while (slots_[i].used) i = next(i);
        slots_[i].key = key;
        slots_[i].value = std::move(value);
        slots_[i].used = true;
        ++used_;
    }

    // The first value under the key that tests true; null when there is none.
    V* find(const Key& key) {
        if (slots_.empty()) return nullptr;
        for (std::size_t i = slotOf(key); slots_[i].used; i = next(i)) {
            if (slots_[i].key == key && slots_[i].value) return &slots_[i].value;
        }
        return nullptr;
    }

    void clear() {
        for (Slot& slot : slots_) slot = Slot();
        used_ = 0;
    }

private:
    struct Slot {
        Key key{nullptr, nullptr};
        V value{};
        bool used = false;
    };

    std::size_t slotOf(const Key& key) const {
        const auto mix =
            (reinterpret_cast<std::uintptr_t>(key.first) >> 4) * 0x9E3779B97F4A7C15ull ^
            (reinterpret_cast<std::uintptr_t>(key.second) >> 4);
        return std::size_t((mix * 0x9E3779B97F4A7C15ull) >> 32) & (slots_.size() - 1);
    }
    std::size_t next(std::size_t i) const { return (i + 1) & (slots_.size() - 1); }
    void grow() {
        std::vector<Slot> old(slots_.empty() ? 16 : 2 * slots_.size());
        old.swap(slots_);
        used_ = 0;
        for (Slot& slot : old) {
            if (slot.used && slot.value) add(slot.key, std::move(slot.value));
        }
    }

    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

}  // namespace ds
