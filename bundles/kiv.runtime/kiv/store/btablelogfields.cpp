#include "kiv/store/btablelogfields.h"

#include <algorithm>

namespace kiv {

namespace {

constexpr uint32_t kBits = 64;

}  // namespace

bool LogFieldSet::contains(uint32_t name) const {
    if (name < kBits) return (m_low >> name & 1U) != 0;
    return std::binary_search(m_high.begin(), m_high.end(), name);
}

void LogFieldSet::insert(uint32_t name) {
    if (name < kBits) {
        m_low |= uint64_t{1} << name;
        return;
    }
    auto at = std::lower_bound(m_high.begin(), m_high.end(), name);
    if (at == m_high.end() || *at != name) m_high.insert(at, name);
}

size_t LogFieldSet::size() const {
    return static_cast<size_t>(__builtin_popcountll(m_low)) + m_high.size();
}

std::vector<uint32_t> LogFieldSet::numbers() const {
    std::vector<uint32_t> out;
    out.reserve(size());
    for (uint64_t bits = m_low; bits != 0; bits &= bits - 1) {
        out.push_back(static_cast<uint32_t>(__builtin_ctzll(bits)));
    }
    out.insert(out.end(), m_high.begin(), m_high.end());
    return out;
}

uint32_t LogFieldNames::find(const std::wstring& name) const {
    auto found = m_numbers.find(name);
    return found != m_numbers.end() ? found->second : kNone;
}

uint32_t LogFieldNames::intern(const std::wstring& name) {
    const uint32_t found = find(name);
    if (found != kNone) return found;
    const auto number = static_cast<uint32_t>(m_names.size());
    m_numbers.emplace(name, number);
    m_names.push_back(name);
    return number;
}

void LogFieldNames::clear() {
    m_names.clear();
    m_numbers.clear();
}

std::vector<const std::wstring*> LogFieldNames::sorted(const LogFieldSet& set) const {
    std::vector<const std::wstring*> out;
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
