/*
 * Gives field names small numbers through a hash table and works with sets of those numbers. A
 * name is hashed and probed for in m_slots; on a miss intern appends it to m_names, m_hashes and
 * m_ownerSizes, parallel arrays indexed by the number. In front lies m_columns, filled by keep and
 * read by the inline find, so that a write through a known column needs no hash. A LogFieldSet
 * holds bare numbers, so it has a meaning only with the names object that gave them, and only
 * until that object's clear.
 */
#include "kiv/store/btablelogfields.h"

#include <algorithm>

#include "kiv/store/bfielddefine.h"

namespace kiv {

namespace {

// Field names are short: a multiplicative hash of their characters, inline, finds one in a
// fraction of a general string hash's time.
size_t hashName(const std::wstring& name) {
    uint64_t hash = 0x9E3779B97F4A7C15ULL ^ name.size();
    for (const wchar_t c : name) hash = (hash ^ static_cast<uint32_t>(c)) * 0x100000001B3ULL;
    // Slots are taken from the low bits, which a multiplication never feeds from higher ones, so
    // the high bits are folded down.
    return static_cast<size_t>(hash ^ (hash >> 29));
}

}  // namespace

bool LogFieldSet::containsHigh(uint32_t name) const {
    return std::binary_search(m_high.begin(), m_high.end(), name);
}

// Keeps m_high sorted and free of duplicates: containsHigh searches it by halves and size counts
// its elements.
void LogFieldSet::insertHigh(uint32_t name) {
    auto at = std::lower_bound(m_high.begin(), m_high.end(), name);
    if (at == m_high.end() || *at != name) m_high.insert(at, name);
}

size_t LogFieldSet::size() const {
    return static_cast<size_t>(__builtin_popcountll(m_low)) + m_high.size();
}

std::vector<uint32_t> LogFieldSet::numbers() const {
    std::vector<uint32_t> out;
    out.reserve(size());
    forEach([&out](uint32_t number) {
        out.push_back(number);
        return true;
    });
    return out;
}

uint32_t LogFieldNames::find(const std::wstring& name) const {
    if (m_slots.empty()) return kNone;
    const size_t hash = hashName(name);
    const size_t mask = m_slots.size() - 1;
    // Ends because at least half the slots are free. The mask needs a power of two, which 16 and
    // its doublings are.
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        const uint32_t slot = m_slots[at];
        if (slot == 0) return kNone;
        if (m_hashes[slot - 1] == hash && m_names[slot - 1] == name) return slot - 1;
    }
}

void LogFieldNames::place(uint32_t number) {
    const size_t mask = m_slots.size() - 1;
    size_t at = m_hashes[number] & mask;
    while (m_slots[at] != 0) at = (at + 1) & mask;
    m_slots[at] = number + 1;
}

uint32_t LogFieldNames::intern(const std::wstring& name) {
    const uint32_t found = find(name);
    if (found != kNone) return found;
    const auto number = static_cast<uint32_t>(m_names.size());
    m_names.push_back(name);
    m_hashes.push_back(hashName(name));
    const size_t part = name.find_first_of(L"*@");
    m_partNames = m_partNames || part != std::wstring::npos;
    // For "f@x" the owner's length is 1; for "abc" part is npos and the minimum gives the whole 3.
    m_ownerSizes.push_back(static_cast<uint32_t>(std::min(part, name.size())));
    // At most half the slots in use.
    if (m_names.size() * 2 > m_slots.size()) {
        // The ninth name makes 18 > 16, so the slots grow to 32. They are zeroed, so every number
        // is placed again, the new one included.
        m_slots.assign(std::max<size_t>(16, m_slots.size() * 2), 0);
        for (uint32_t n = 0; n < m_names.size(); ++n) place(n);
    } else {
        place(number);
    }
    return number;
}

uint32_t LogFieldNames::findAndKeep(const std::wstring& name, const FieldHandle& column) {
    const uint32_t number = find(name);
    if (number != kNone) keep(name, column, number);
    return number;
}

uint32_t LogFieldNames::intern(const std::wstring& name, const FieldHandle& column) {
    const uint32_t number = intern(name);
    keep(name, column, number);
    return number;
}

void LogFieldNames::keep(const std::wstring& name, const FieldHandle& column, uint32_t number) {
    // The inline find compares only the name's length, so a part name such as "f*", which resolves
    // to the column of "f", must not be kept here.
    if (column.define == nullptr || column.define->name() != name) return;
    m_columns[slotOf(column)] = ColumnNumber{column.define, column.layout, name.size(), number};
}

bool LogFieldNames::shareCell(uint32_t a, uint32_t b) const {
    const uint32_t size = m_ownerSizes[a];
    return size == m_ownerSizes[b] && m_names[a].compare(0, size, m_names[b], 0, size) == 0;
}

bool LogFieldNames::isOwnedBy(uint32_t number, const std::wstring& owner) const {
    const uint32_t size = m_ownerSizes[number];
    return size == owner.size() && m_names[number].compare(0, size, owner) == 0;
}

void LogFieldNames::clear() {
    // Numbers start again from 0, so a column left here would answer with another name's number.
    std::fill(std::begin(m_columns), std::end(m_columns), ColumnNumber{});
    m_names.clear();
    m_hashes.clear();
    m_ownerSizes.clear();
    m_partNames = false;
    std::fill(m_slots.begin(), m_slots.end(), 0);
}

std::vector<const std::wstring*> LogFieldNames::sorted(const LogFieldSet& set) const {
    std::vector<const std::wstring*> out;
    // The pointers lead into m_names: an intern that adds a name, or a clear, may invalidate them.
    for (uint32_t number : set.numbers()) out.push_back(&m_names[number]);
    std::sort(out.begin(), out.end(),
              [](const std::wstring* a, const std::wstring* b) { return *a < *b; });
    return out;
}

std::set<std::wstring> LogFieldNames::toSet(const LogFieldSet& set) const {
    std::set<std::wstring> out;
    for (uint32_t number : set.numbers()) out.insert(m_names[number]);
    return out;
}

}  // namespace kiv
