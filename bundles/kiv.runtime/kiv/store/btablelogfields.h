#pragma once
// The field names a change log records: each name kept once, an entry's changed fields as a set
// of small numbers.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "kiv/store/fieldhandle.h"
#include "kivcommon/api.h"

namespace kiv {

// A set of name numbers: the first 64 as bits, any further ones in a sorted list.
class KIV_API LogFieldSet {
public:
    bool contains(uint32_t name) const {
        return name < kBits ? (m_low >> name & 1U) != 0 : containsHigh(name);
    }
    void insert(uint32_t name) {
        if (name < kBits) {
            m_low |= uint64_t{1} << name;
        } else {
            insertHigh(name);
        }
    }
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
    static constexpr uint32_t kBits = 64;
    bool containsHigh(uint32_t name) const;
    void insertHigh(uint32_t name);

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
    // As find and intern for a name written through `column`, the column a table's store
    // resolved it to for this write: a column numbered before is mostly found again without the
    // name's look-up.
    uint32_t find(const std::wstring& name, const FieldHandle& column) {
        const ColumnNumber& kept = m_columns[slotOf(column)];
        if (kept.define == column.define && kept.layout == column.layout &&
            kept.nameSize == name.size() && column.define != nullptr) {
            return kept.number;
        }
        return findAndKeep(name, column);
    }
    uint32_t intern(const std::wstring& name, const FieldHandle& column);
    const std::wstring& name(uint32_t number) const { return m_names[number]; }
    // Whether a part name of a dynamic field ("f*", "f@", "f@x") was numbered since the clear.
    bool hasPartNames() const { return m_partNames; }
    // Whether the two names are one cell's: a dynamic field's own name and its part names.
    bool shareCell(uint32_t a, uint32_t b) const;
    // Whether the name numbered `number` is `owner` or one of its part names.
    bool isOwnedBy(uint32_t number, const std::wstring& owner) const;
    void clear();

    // The names of the set in ascending order of the names.
    std::vector<const std::wstring*> sorted(const LogFieldSet& set) const;
    std::set<std::wstring> toSet(const LogFieldSet& set) const;

private:
    // The number a column's name was given, kept by the column's define and layout. A part name
    // of a dynamic field resolves to its owner, whose name is shorter: the name's length tells
    // the owner's own name from them.
    struct ColumnNumber {
        const BFieldDefine* define = nullptr;
        uint64_t layout = 0;
        size_t nameSize = 0;
        uint32_t number = kNone;
    };
    static constexpr unsigned kColumnBits = 6;
    static constexpr size_t kColumnSlots = size_t{1} << kColumnBits;
    static size_t slotOf(const FieldHandle& column) {
        const uint64_t address = reinterpret_cast<uintptr_t>(column.define);
        return static_cast<size_t>((address * 0x9E3779B97F4A7C15ULL) >> (64 - kColumnBits));
    }

    uint32_t findAndKeep(const std::wstring& name, const FieldHandle& column);
    // Keeps the number of the name when it is the column's own.
    void keep(const std::wstring& name, const FieldHandle& column, uint32_t number);
    void place(uint32_t number);

    std::vector<std::wstring> m_names;
    std::vector<size_t> m_hashes;
    // The length of each name's owner: up to its first "*" or "@", else the whole name.
    std::vector<uint32_t> m_ownerSizes;
    bool m_partNames = false;
    // Open addressing over the numbers plus one (0 free), at most half full.
    std::vector<uint32_t> m_slots;
    // Direct-mapped by the define's address; a collision only costs the look-up by name.
    ColumnNumber m_columns[kColumnSlots];
};

}  // namespace kiv
