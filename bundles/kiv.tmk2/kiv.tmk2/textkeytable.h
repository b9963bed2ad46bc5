#pragma once
// Texts to values in flat arrays: the keys' characters one after the other in one pool, and open
// addressing over their hashes, so that a look-up touches a few neighbouring places whatever
// order the keys were added in and copies no text. The first value added under a key keeps it.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kiv::tmk2::projectnode {

template <class Char, class Value>
class TextKeyTable {
public:
    using Key = std::basic_string_view<Char>;

    const Value* find(Key key) const {
        if (slots_.empty()) return nullptr;
        const Slot& slot = slots_[slotOf(key, std::hash<Key>{}(key))];
        return slot.offset == kEmpty ? nullptr : &slot.value;
    }
    void add(Key key, const Value& value) {
        if ((count_ + 1) * 2 > slots_.size()) grow();
        const std::size_t hash = std::hash<Key>{}(key);
        Slot& slot = slots_[slotOf(key, hash)];
        if (slot.offset != kEmpty) return;
        slot = Slot{hash, static_cast<std::uint32_t>(pool_.size()),
                    static_cast<std::uint32_t>(key.size()), value};
        pool_.append(key);
        ++count_;
    }
    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }
    void clear() {
        pool_.clear();
        slots_.clear();
        count_ = 0;
    }

private:
    static constexpr std::uint32_t kEmpty = UINT32_MAX;
    // An entry in place, so that a look-up reads its slot and the key's text only.
    struct Slot {
        std::size_t hash = 0;
        std::uint32_t offset = kEmpty;
        std::uint32_t length = 0;
        Value value{};
    };
    // The slot holding the key, or the empty one where it would go.
    std::size_t slotOf(Key key, std::size_t hash) const {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            const Slot& slot = slots_[at];
            if (slot.offset == kEmpty) return at;
            if (slot.hash == hash && Key(pool_).substr(slot.offset, slot.length) == key) {
                return at;
            }
        }
    }
    void grow() {
        std::vector<Slot> old(std::max<std::size_t>(64, slots_.size() * 2));
        old.swap(slots_);
        const std::size_t mask = slots_.size() - 1;
        for (Slot& entry : old) {
            if (entry.offset == kEmpty) continue;
            std::size_t at = entry.hash & mask;
            while (slots_[at].offset != kEmpty) at = (at + 1) & mask;
            slots_[at] = std::move(entry);
        }
    }

    std::basic_string<Char> pool_;
    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

}  // namespace kiv::tmk2::projectnode
