/*
 * Checks a name's text before the resource lookup sees it, so absolute or climbing names never
 * reach getResourceUrl.
 */
#include "kiv.grid3/resourcenames.h"

#include "kiv/resources/resourcepath.h"

namespace G3 {

namespace {

bool climbsOrIsAbsolute(const std::wstring& name) {
    // front() needs a non-empty name, which the caller tests first.
    if (name.front() == L'/' || name.front() == L'\\') return true;
    if (name.size() > 1 && name[1] == L':') return true;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find_first_of(L"/\\", start);
        if (end == std::wstring::npos) end = name.size();
        // Compares whole segments: "a/../b" is caught, "a..b" passes.
        if (name.compare(start, end - start, L"..") == 0) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

bool resolveResourceName(const std::wstring& name, bool aliasOnly, std::wstring& path) {
    if (name.empty() || climbsOrIsAbsolute(name)) return false;
    if (aliasOnly && name.front() != L':') return false;
    return kiv::getResourceUrl(name, path, true);
}

}  // namespace G3
