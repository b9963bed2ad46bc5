#pragma once
// Values by guid text in one flat table: the entries in the order their keys came, found
// through open addressing over a power-of-two array of small slots (a part of the key's hash
// and the entry's place), so that an insert touches one slot and the end of the entries
// instead of a heap node and its bucket chain.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kiv::mvc {

// The hash a GuidTable files the key under, for callers that hand it to more than one table.
inline std::size_t guidHashOf(const std::string& key) {
    return std::hash<std::string>()(key);
}

template <typename Value>
class GuidTable {
public:
    std::size_t size() const { return live_; }
    bool empty() const { return live_ == 0; }

    void clear() {
        entries_.clear();
        std::fill(slots_.begin(), slots_.end(), Slot{});
        live_ = 0;
    }

    // Room for `count` keys without growing, and for `appendRoom` more before the entries
    // move (the slots, a few bytes a key, may grow sooner).
    void reserve(std::size_t count, std::size_t appendRoom = 0) {
        entries_.reserve(count + appendRoom);
        if (count * 2 > slots_.size()) rehash(slotCountFor(count));
    }

    // Brings the home slot of the hash into the cache ahead of an insert; not when the insert
    // grows the table, which moves the slots.
    void prefetch(std::size_t hash) const {
        if ((live_ + 1) * 2 <= slots_.size()) __builtin_prefetch(&slots_[hash & mask()], 1);
    }

    Value* find(const std::string& key) {
        if (live_ == 0) return nullptr;
        const std::size_t at = slotOf(key, guidHashOf(key));
        return slots_[at].entry != 0 ? &entries_[slots_[at].entry - 1].value : nullptr;
    }
    const Value* find(const std::string& key) const {
        return const_cast<GuidTable*>(this)->find(key);
    }

    // The key's value, and true when it was made now (a default value, as the last entry).
    std::pair<Value*, bool> tryEmplace(const std::string& key) {
        return tryEmplace(key, guidHashOf(key));
    }
    // The same with the key's guidHashOf.
    std::pair<Value*, bool> tryEmplace(const std::string& key, std::size_t hash) {
        if (slots_.empty()) rehash(slotCountFor(8));
        std::size_t at = slotOf(key, hash);
        if (slots_[at].entry != 0) return {&entries_[slots_[at].entry - 1].value, false};
        if ((live_ + 1) * 2 > slots_.size()) {
            rehash(slotCountFor(live_ + 1));
            at = slotOf(key, hash);
        }
        Entry& entry = entries_.emplace_back();
        entry.key = key;
        entry.hash = hash;
        entry.live = true;
        slots_[at] = Slot{tagOf(hash), static_cast<std::uint32_t>(entries_.size())};
        ++live_;
        return {&entry.value, true};
    }

    // Adds the key with the value unless the key is there; true when added.
    template <typename From>
    bool emplace(const std::string& key, const From& value) {
        return emplace(key, value, guidHashOf(key));
    }
    template <typename From>
    bool emplace(const std::string& key, const From& value, std::size_t hash) {
        auto [slot, made] = tryEmplace(key, hash);
        if (made) *slot = value;
        return made;
    }

    // Takes the key and its value out; false when it was not there.
    bool erase(const std::string& key) {
        if (live_ == 0) return false;
        std::size_t at = slotOf(key, guidHashOf(key));
        if (slots_[at].entry == 0) return false;
        Entry& entry = entries_[slots_[at].entry - 1];
        entry.live = false;
        std::string().swap(entry.key);
        entry.value = Value();
        --live_;
        closeSlot(at);
        // Once most entries are dead the live ones close up.
        if (entries_.size() - live_ > 16 && entries_.size() - live_ > live_) compact();
        return true;
    }

    // The keys and values in the order the keys were added.
    template <typename Visit>
    void forEach(Visit visit) const {
        for (const Entry& entry : entries_) {
            if (entry.live) visit(entry.key, entry.value);
        }
    }

private:
    struct Entry {
        Entry() = default;
        // Growing the entries moves them: a value without a move of its own (a record handle)
        // is copied, which throws nothing.
        Entry(Entry&& other) noexcept
            : key(std::move(other.key)),
              value(std::move(other.value)),
              hash(other.hash),
              live(other.live) {}
        Entry& operator=(Entry&& other) noexcept {
            key = std::move(other.key);
            value = std::move(other.value);
            hash = other.hash;
            live = other.live;
            return *this;
        }

        std::string key;
        Value value;
        std::size_t hash = 0;
        bool live = false;
    };
    struct Slot {
        std::uint32_t tag = 0;    // the hash's high bits (the low ones pick the home slot)
        std::uint32_t entry = 0;  // the entry's place + 1; 0 for a free slot
    };

    static std::uint32_t tagOf(std::size_t hash) {
        return static_cast<std::uint32_t>(static_cast<std::uint64_t>(hash) >> 32);
    }

    static std::size_t slotCountFor(std::size_t count) {
        std::size_t slots = 16;
        while (slots < count * 2) slots *= 2;
        return slots;
    }

    std::size_t mask() const { return slots_.size() - 1; }

    // The key's slot, or the free slot where it would go.
    std::size_t slotOf(const std::string& key, std::size_t hash) const {
        const std::uint32_t tag = tagOf(hash);
        for (std::size_t at = hash & mask();; at = (at + 1) & mask()) {
            const Slot& slot = slots_[at];
            if (slot.entry == 0) return at;
            if (slot.tag == tag && entries_[slot.entry - 1].key == key) return at;
        }
    }

    // Frees the slot and moves the later ones of its run back, so that every key stays
    // reachable from its home slot.
    void closeSlot(std::size_t hole) {
        for (std::size_t next = (hole + 1) & mask(); slots_[next].entry != 0;
             next = (next + 1) & mask()) {
            const std::size_t home = entries_[slots_[next].entry - 1].hash & mask();
            // The slot stays where it is when its home lies after the hole, up to it.
            const bool stays =
                hole <= next ? (home > hole && home <= next) : (home > hole || home <= next);
            if (stays) continue;
            slots_[hole] = slots_[next];
            hole = next;
        }
        slots_[hole] = Slot{};
    }

    void compact() {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (!entries_[i].live) continue;
            if (kept != i) entries_[kept] = std::move(entries_[i]);
            ++kept;
        }
        entries_.resize(kept);
        rehash(slots_.size());
    }

    void rehash(std::size_t slotCount) {
        slots_.assign(slotCount, Slot{});
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (!entries_[i].live) continue;
            std::size_t at = entries_[i].hash & mask();
            while (slots_[at].entry != 0) at = (at + 1) & mask();
            slots_[at] = Slot{tagOf(entries_[i].hash), static_cast<std::uint32_t>(i + 1)};
        }
    }

    std::vector<Entry> entries_;
    std::vector<Slot> slots_;
    std::size_t live_ = 0;
};

}  // namespace kiv::mvc
