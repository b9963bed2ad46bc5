#include "kiv.pxl/projectpaths.h"

#include <filesystem>
#include <system_error>

#include "kiv/base/textutils.h"
#include "kiv/resources/resourcepathguard.h"

namespace kiv::pxl {

namespace fs = std::filesystem;

bool isPlainName(const std::wstring& name) {
    if (name.empty() || name == L".") return false;
    if (name.find_first_of(L"/\\\"") != std::wstring::npos) return false;
    return name.find(L"..") == std::wstring::npos;
}

std::wstring pathInside(const std::wstring& workingLocation, const std::wstring& url) {
    if (workingLocation.empty()) return std::wstring();
    const std::wstring path = workingLocation + L"/" + url;
    if (!staysInsideFolder(url) || !resolvesInsideFolder(workingLocation, path)) {
        return std::wstring();
    }
    return path;
}

bool sameFile(const std::wstring& a, const std::wstring& b) {
    std::error_code error;
    return fs::equivalent(nativePath(a), nativePath(b), error) && !error;
}

bool isInsideOrSame(const std::wstring& folder, const std::wstring& path) {
    std::error_code error;
    const fs::path base = fs::weakly_canonical(nativePath(folder), error);
    if (error) return false;
    const fs::path target = fs::weakly_canonical(nativePath(path), error);
    if (error) return false;
    auto b = base.begin();
    auto t = target.begin();
    for (; b != base.end(); ++b, ++t) {
        if (b->empty()) continue;
        if (t == target.end() || *b != *t) return false;
    }
    return true;
}

}  // namespace kiv::pxl
