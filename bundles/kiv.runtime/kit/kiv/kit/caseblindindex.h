#pragma once
// Properties found by name without regard to ASCII case: an open-addressed table of the names
// folded to small letters, hashed and compared eight bytes at a time. A name's bytes are
// hashed with the bit that tells a capital from a small letter set, and compared against the
// folded name with that bit set only where the folded name has a small letter: one OR a word,
// no fold of the name looked up.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kiv::kit {

struct PropertyEntry;

class CaseBlindIndex {
public:
    // Adds the name; false, keeping the first entry, when a name equal without regard to case
    // is there already.
    bool add(const std::string& name, const PropertyEntry* entry);
    // The entry of the name compared without regard to ASCII case over its whole length, or
    // null.
    const PropertyEntry* find(const std::string& name) const;
    std::size_t size() const { return count_; }

private:
    struct Slot {
        std::uint64_t hash = 0;
        const PropertyEntry* entry = nullptr;  // null: the slot is free
        // The name folded, then as many bytes of 0x20 under its small letters and 0 elsewhere.
        std::string foldedAndLetters;
    };
    std::size_t firstPlace(std::uint64_t hash) const;
    // The slot holding the name, else the free one where it goes.
    std::size_t placeOf(const std::string& name, std::uint64_t hash) const;
    void grow();

    std::vector<Slot> slots_;  // a power of two of them, at most half in use
    std::size_t count_ = 0;
    unsigned shift_ = 64;  // 64 less the power of two of the slots
};

}  // namespace kiv::kit
