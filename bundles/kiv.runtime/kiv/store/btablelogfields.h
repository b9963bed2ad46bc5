#pragma once
// The field names a change log records: each name kept once, an entry's changed fields as a set
// of small numbers.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "kivcommon/api.h"

namespace kiv {

// A set of name numbers: the first 64 as bits, any further ones in a sorted list.
class KIV_API LogFieldSet {
public:
    bool contains(uint32_t name) const;
    void insert(uint32_t name);
    bool empty() const { return m_low == 0 && m_high.empty(); }
    size_t size() const;
    // The numbers in ascending order.
    std::vector<uint32_t> numbers() const;
    // Calls f(number) for the numbers in ascending order while f answers true; false when f
    // stopped the walk.
    template <class F>
    bool forEach(F&& f) const {
        for (uint64_t bits = m_low; bits != 0; bits &= bits - 1) {
            if (!f(static_cast<uint32_t>(__builtin_ctzll(bits)))) return false;
        }
        for (uint32_t number : m_high) {
            if (!f(number)) return false;
        }
        return true;
    }

private:
    uint64_t m_low = 0;
    std::vector<uint32_t> m_high;
};

// Numbers the names a log has seen, in the order it first saw them; a number stays with its name
// until clear.
class KIV_API LogFieldNames {
public:
    static constexpr uint32_t kNone = UINT32_MAX;

    // kNone for a name never numbered.
    uint32_t find(const std::wstring& name) const;
    uint32_t intern(const std::wstring& name);
    const std::wstring& name(uint32_t number) const { return m_names[number]; }
    void clear();

    // The names of the set in ascending order of the names.
    std::vector<const std::wstring*> sorted(const LogFieldSet& set) const;
    std::set<std::wstring> toSet(const LogFieldSet& set) const;

private:
    void place(uint32_t number);

    std::vector<std::wstring> m_names;
    std::vector<size_t> m_hashes;
    // Open addressing over the numbers plus one (0 free), at most half full.
    std::vector<uint32_t> m_slots;
};

}  // namespace kiv
