#pragma once
// Paths to the nodes found under them, for the path look-up's second and later asks: a path's
// text, its node and its id lie together in one pool, and open addressing runs over slots that
// carry the hash and where the entry lies, so that a hit reads one slot and one run of the pool.
// The first node added under a path keeps it.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

#include "kiv/data/record.h"

namespace kiv::tmk2::projectnode {

class FoundPathTable {
public:
    struct Hit {
        data::Record* record;
        std::string_view id;
    };

    bool find(std::wstring_view path, Hit& out) const {
        if (slots_.empty()) return false;
        const Slot& slot = slots_[slotOf(path, std::hash<std::wstring_view>{}(path))];
        if (slot.entry == 0) return false;
        const unsigned char* entry = pool_.data() + entryOffset(slot);
        Head head;
        std::memcpy(&head, entry, sizeof head);
        out.record = head.record;
        out.id = std::string_view(
            reinterpret_cast<const char*>(entry + sizeof head) + path.size() * sizeof(wchar_t),
            head.idLength);
        return true;
    }
    void add(std::wstring_view path, data::Record* record, std::string_view id) {
        if ((count_ + 1) * 2 > slots_.size()) grow();
        const std::size_t hash = std::hash<std::wstring_view>{}(path);
        Slot& slot = slots_[slotOf(path, hash)];
        if (slot.entry != 0) return;
        const std::size_t at = pool_.size();
        const Head head{record, static_cast<std::uint32_t>(id.size())};
        const std::size_t keyBytes = path.size() * sizeof(wchar_t);
        pool_.resize(at + roundedUp(sizeof head + keyBytes + id.size()));
        std::memcpy(pool_.data() + at, &head, sizeof head);
        std::memcpy(pool_.data() + at + sizeof head, path.data(), keyBytes);
        std::memcpy(pool_.data() + at + sizeof head + keyBytes, id.data(), id.size());
        slot = Slot{hash, static_cast<std::uint32_t>(at / kAlign + 1),
                    static_cast<std::uint32_t>(path.size())};
        ++count_;
    }
    std::size_t size() const { return count_; }
    void clear() {
        pool_.clear();
        slots_.clear();
        count_ = 0;
    }

private:
    static constexpr std::size_t kAlign = 8;
    // An entry's start in the pool: its node and its id's length, then the path's characters
    // (as many as its slot says) and the id's.
    struct Head {
        data::Record* record;
        std::uint32_t idLength;
    };
    // `entry`: the entry's place in the pool in steps of kAlign, plus one; 0 for a free slot.
    struct Slot {
        std::size_t hash;
        std::uint32_t entry;
        std::uint32_t length;
    };

    static std::size_t roundedUp(std::size_t bytes) {
        return (bytes + kAlign - 1) / kAlign * kAlign;
    }
    static std::size_t entryOffset(const Slot& slot) { return (slot.entry - 1) * kAlign; }

    // The slot of the path, or the free one where it would go.
    std::size_t slotOf(std::wstring_view path, std::size_t hash) const {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            const Slot& slot = slots_[at];
            if (slot.entry == 0) return at;
            if (slot.hash == hash && slot.length == path.size() &&
                std::memcmp(pool_.data() + entryOffset(slot) + sizeof(Head), path.data(),
                            path.size() * sizeof(wchar_t)) == 0) {
                return at;
            }
        }
    }
    void grow() {
        std::vector<Slot> old(std::max<std::size_t>(64, slots_.size() * 2));
        old.swap(slots_);
        const std::size_t mask = slots_.size() - 1;
        for (const Slot& slot : old) {
            if (slot.entry == 0) continue;
            std::size_t at = slot.hash & mask;
            while (slots_[at].entry != 0) at = (at + 1) & mask;
            slots_[at] = slot;
        }
    }

    std::vector<unsigned char> pool_;
    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

}  // namespace kiv::tmk2::projectnode
