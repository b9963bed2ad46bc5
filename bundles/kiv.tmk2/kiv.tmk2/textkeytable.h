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
        const std::uint32_t slot = slots_[slotOf(key, std::hash<Key>{}(key))];
        return slot == 0 ? nullptr : &entries_[slot - 1].value;
    }
    Value* find(Key key) { return const_cast<Value*>(std::as_const(*this).find(key)); }
    void add(Key key, const Value& value) {
        if ((entries_.size() + 1) * 2 > slots_.size()) grow();
        const std::size_t hash = std::hash<Key>{}(key);
        const std::size_t at = slotOf(key, hash);
        if (slots_[at] != 0) return;
        entries_.push_back(Entry{hash, static_cast<std::uint32_t>(pool_.size()),
                                 static_cast<std::uint32_t>(key.size()), value});
        pool_.append(key);
        slots_[at] = static_cast<std::uint32_t>(entries_.size());
    }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    void clear() {
        pool_.clear();
        entries_.clear();
        slots_.clear();
    }

private:
    struct Entry {
        std::size_t hash;
        std::uint32_t offset;
        std::uint32_t length;
        Value value;
    };
    // The slot of the key: its entry's number plus one, or 0 where it would go. The slots are
    // small, so that the probing stays in a few cache lines of a short array.
    std::size_t slotOf(Key key, std::size_t hash) const {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            const std::uint32_t slot = slots_[at];
            if (slot == 0) return at;
            const Entry& entry = entries_[slot - 1];
            if (entry.hash == hash && Key(pool_).substr(entry.offset, entry.length) == key) {
                return at;
            }
        }
    }
    void grow() {
        slots_.assign(std::max<std::size_t>(64, slots_.size() * 2), 0);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            std::size_t at = entries_[i].hash & mask;
            while (slots_[at] != 0) at = (at + 1) & mask;
            slots_[at] = static_cast<std::uint32_t>(i + 1);
        }
    }

    std::basic_string<Char> pool_;
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> slots_;
};

}  // namespace kiv::tmk2::projectnode
