#include "kiv.workbench/utf16order.h"

#include <algorithm>

namespace kiv::workbench {

namespace {

// The first UTF-16 unit of a code point and, beyond the basic plane, the second.
unsigned int firstUnit(wchar_t c) {
    const auto point = static_cast<unsigned int>(c);
    return point < 0x10000 ? point : 0xD800 + ((point - 0x10000) >> 10);
}

unsigned int secondUnit(wchar_t c) {
    const auto point = static_cast<unsigned int>(c);
    return point < 0x10000 ? 0 : 0xDC00 + ((point - 0x10000) & 0x3FF);
}

}  // namespace

bool Utf16Less::operator()(const std::wstring& a, const std::wstring& b) const {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (a[i] == b[i]) continue;
        const unsigned int ua = firstUnit(a[i]);
        const unsigned int ub = firstUnit(b[i]);
        if (ua != ub) return ua < ub;
        return secondUnit(a[i]) < secondUnit(b[i]);
    }
    return a.size() < b.size();
}

}  // namespace kiv::workbench
