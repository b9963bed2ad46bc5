#include "kiv/resources/resourcealiaswildcard.h"

namespace kiv {

bool matchWildcard(const std::wstring& name, const std::wstring& pattern) {
    // Greedy scan that remembers the last '*': on a mismatch the star takes one more
    // character and the rest is tried again. Linear in practice, never exponential.
    std::size_t n = 0;
    std::size_t p = 0;
    std::size_t starAt = std::wstring::npos;
    std::size_t starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == L'*') {
            starAt = p++;
            starName = n;
        } else if (p < pattern.size() && (pattern[p] == L'?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (starAt != std::wstring::npos) {
            p = starAt + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == L'*') ++p;
    return p == pattern.size();
}

}  // namespace kiv
