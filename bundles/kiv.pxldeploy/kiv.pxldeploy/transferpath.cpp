/*
 * Checks a path in one pass, cutting it at each '/' and testing the segment before the cut.
 */
#include "kiv.pxldeploy/transferpath.h"

namespace kiv::pxldeploy {

namespace {

constexpr std::size_t kMaxTransferPath = 4096;

bool isPlainSegment(const std::wstring& segment) {
    return !segment.empty() && segment != L"." && segment != L"..";
}

}  // namespace

bool isTransferPath(const std::wstring& path) {
    if (path.empty() || path.size() > kMaxTransferPath || path.front() == L'/') return false;
    std::size_t start = 0;
    // Runs one step past the end to test the last segment too: "a/.." fails at i = 4, "a/" at i =
    // 2.
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i < path.size()) {
            const wchar_t c = path[i];
            if (c == L'\\' || c < 0x20 || c == 0x7f) return false;
            if (c != L'/') continue;
        }
        if (!isPlainSegment(path.substr(start, i - start))) return false;
        start = i + 1;
    }
    return true;
}

}  // namespace kiv::pxldeploy
