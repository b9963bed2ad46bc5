#pragma once
// The entries of a change log by object id: items in blocks that never move, found through one
// open-addressing array of item numbers, each with bits of its id's hash so that a probe passes
// over other ids without reading their items. An item keeps its id in place (LogEntryId). The
// blocks go to a shelf when the index lets them go (LogItemShelf), for the next index; only the
// items before the used count are read, and an item is assigned whole as it is handed out, so
// neither a clear nor the shelf resets them.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kiv/store/btablelogentryid.h"
#include "kiv/store/logitemshelf.h"

namespace kiv {

template <class T>
class LogEntryIndex {
public:
    struct Item {
        LogEntryId first;
        T second{};
        size_t hash = 0;
        uint32_t number = 0;
        bool live = false;
    };

    LogEntryIndex() = default;
    ~LogEntryIndex() { shelveFrom(0); }
    LogEntryIndex(const LogEntryIndex&) = delete;
    LogEntryIndex& operator=(const LogEntryIndex&) = delete;

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    Item* find(const std::string& id) { return at(slotOf(id, hashOf(id))); }
    const Item* find(const std::string& id) const { return at(slotOf(id, hashOf(id))); }

    // The item of the id, made with `value` when there is none; true when made.
    std::pair<Item*, bool> tryEmplace(const std::string& id, const T& value) {
        const size_t hash = hashOf(id);
        if (Item* found = at(slotOf(id, hash))) return {found, false};
        return {insertNew(id, hash, value), true};
    }

    // The item of the id, made with a default value when there is none.
    T& operator[](const std::string& id) { return tryEmplace(id, T{}).first->second; }

    // The item's address is not reused until the next insert.
    void erase(Item* item) {
        size_t slot = tagOf(item->hash) & mask();
        const uint32_t number = item->number + 1;
        while (m_slots[slot].number != number) slot = (slot + 1) & mask();
        m_slots[slot].number = kGone;
        ++m_gone;
        item->live = false;
        item->first.clear();
        item->second = T{};
        m_free.push_back(number - 1);
        --m_size;
    }

    // Keeps the first block for the next entries.
    void clear() {
        shelveFrom(1);
        m_used = 0;
        m_size = 0;
        m_gone = 0;
        m_free.clear();
        std::fill(m_slots.begin(), m_slots.end(), Slot{});
    }

    void swap(LogEntryIndex& other) noexcept {
        m_blocks.swap(other.m_blocks);
        m_slots.swap(other.m_slots);
        m_free.swap(other.m_free);
        std::swap(m_used, other.m_used);
        std::swap(m_size, other.m_size);
        std::swap(m_gone, other.m_gone);
    }

    // Calls f(item) for every live item, in no particular order.
    template <class F>
    void forEach(F&& f) {
        for (uint32_t i = 0; i < m_used; ++i) {
            Item& item = itemAt(i);
            if (item.live) f(item);
        }
    }
    template <class F>
    void forEach(F&& f) const {
        for (uint32_t i = 0; i < m_used; ++i) {
            const Item& item = itemAt(i);
            if (item.live) f(item);
        }
    }

private:
    // An item's number plus one (kEmpty free, kGone erased) and the low half of its id's hash.
    struct Slot {
        uint32_t number = 0;
        uint32_t tag = 0;
    };
    static constexpr uint32_t kEmpty = 0;
    static constexpr uint32_t kGone = UINT32_MAX;
    static constexpr uint32_t kBlockItems = 1024;
    using Shelf = LogItemShelf<Item, kBlockItems>;

    // Ids are short texts, mostly GUIDs of 36 characters: eight bytes a step, each mixed in by a
    // multiplication, then the bits spread so that both the slot's low bits and the tag's high
    // ones depend on every byte.
    static size_t hashOf(std::string_view id) {
        const char* at = id.data();
        size_t left = id.size();
        uint64_t hash = 0x9E3779B97F4A7C15ULL ^ left;
        for (; left >= 8; at += 8, left -= 8) {
            uint64_t word = 0;
            std::memcpy(&word, at, 8);
            hash = (hash ^ word) * 0xFF51AFD7ED558CCDULL;
            hash ^= hash >> 32;
        }
        if (left != 0) {
            uint64_t word = 0;
            std::memcpy(&word, at, left);
            hash = (hash ^ word) * 0xFF51AFD7ED558CCDULL;
        }
        hash ^= hash >> 33;
        hash *= 0xC4CEB9FE1A85EC53ULL;
        hash ^= hash >> 33;
        return static_cast<size_t>(hash);
    }
    // The hash's low half: the bits the slot's index is taken from, and above them those a probe
    // tells other ids by. A rehash places each slot again from its tag alone.
    static uint32_t tagOf(size_t hash) { return static_cast<uint32_t>(hash); }
    size_t mask() const { return m_slots.size() - 1; }
    Item& itemAt(uint32_t number) { return m_blocks[number / kBlockItems][number % kBlockItems]; }
    const Item& itemAt(uint32_t number) const {
        return m_blocks[number / kBlockItems][number % kBlockItems];
    }

    // The slot holding the id, or -1.
    ptrdiff_t slotOf(const std::string& id, size_t hash) const {
        if (m_slots.empty()) return -1;
        const uint32_t tag = tagOf(hash);
        for (size_t slot = tag & mask();; slot = (slot + 1) & mask()) {
            const Slot& at = m_slots[slot];
            if (at.number == kEmpty) return -1;
            if (at.number == kGone || at.tag != tag) continue;
            const Item& item = itemAt(at.number - 1);
            if (item.hash == hash && item.first == id) return static_cast<ptrdiff_t>(slot);
        }
    }

    Item* at(ptrdiff_t slot) {
        return slot < 0 ? nullptr : &itemAt(m_slots[static_cast<size_t>(slot)].number - 1);
    }
    const Item* at(ptrdiff_t slot) const {
        return slot < 0 ? nullptr : &itemAt(m_slots[static_cast<size_t>(slot)].number - 1);
    }

    Item* insertNew(const std::string& id, size_t hash, const T& value) {
        // At most three quarters of the slots in use, removed ones counted.
        if ((m_size + m_gone + 1) * 4 > m_slots.size() * 3) {
            rehash(m_size + 1 > m_slots.size() / 2 ? std::max<size_t>(m_slots.size() * 2, 16)
                                                   : m_slots.size());
        }
        uint32_t number = 0;
        if (!m_free.empty()) {
            number = m_free.back();
            m_free.pop_back();
        } else {
            if (m_used / kBlockItems == m_blocks.size())
                m_blocks.push_back(Shelf::instance().take());
            number = m_used++;
        }
        Item& item = itemAt(number);
        item.first.assign(id);
        item.second = value;
        item.hash = hash;
        item.number = number;
        item.live = true;
        place(hash, number + 1);
        ++m_size;
        return &item;
    }

    void place(size_t hash, uint32_t number) {
        size_t slot = tagOf(hash) & mask();
        while (m_slots[slot].number != kEmpty && m_slots[slot].number != kGone) {
            slot = (slot + 1) & mask();
        }
        if (m_slots[slot].number == kGone) --m_gone;
        m_slots[slot] = Slot{number, tagOf(hash)};
    }

    // Gives the blocks from `first` on to the shelf.
    void shelveFrom(size_t first) {
        for (size_t b = first; b < m_blocks.size(); ++b)
            Shelf::instance().keep(std::move(m_blocks[b]));
        if (m_blocks.size() > first) m_blocks.resize(first);
    }

    void rehash(size_t slotCount) {
        std::vector<Slot> old(slotCount);
        old.swap(m_slots);
        m_gone = 0;
        for (const Slot& slot : old) {
            if (slot.number != kEmpty && slot.number != kGone) place(slot.tag, slot.number);
        }
    }

    std::vector<std::unique_ptr<Item[]>> m_blocks;
    std::vector<Slot> m_slots;
    std::vector<uint32_t> m_free;
    uint32_t m_used = 0;
    size_t m_size = 0;
    size_t m_gone = 0;
};

}  // namespace kiv
