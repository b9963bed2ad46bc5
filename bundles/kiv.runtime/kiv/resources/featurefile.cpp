#include "kiv/resources/featurefile.h"

#include <atomic>

#include "kiv/resources/resourcepath.h"

namespace kiv {

namespace {

std::atomic<FeatureFileProbe> probeHook{nullptr};

bool isWordChar(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') ||
           c == L'_';
}

// Non-empty segments of word characters separated by `separator`.
bool isSegmented(const std::wstring& text, std::size_t from, wchar_t separator) {
    bool segmentEmpty = true;
    for (std::size_t i = from; i < text.size(); ++i) {
        if (text[i] == separator) {
            if (segmentEmpty) return false;
            segmentEmpty = true;
        } else if (isWordChar(text[i])) {
            segmentEmpty = false;
        } else {
            return false;
        }
    }
    return !segmentEmpty;
}

}  // namespace

bool isValidFeatureFileId(const std::wstring& id) {
    if (id.empty()) return false;
    if (id[0] != L':') return isSegmented(id, 0, L'.');
    const std::size_t slash = id.find(L'/');
    return slash != std::wstring::npos && slash > 1 &&
           isSegmented(id.substr(1, slash - 1), 0, L'.') && isSegmented(id, slash + 1, L'/');
}

bool findFeatureFile(const std::wstring& featureId, const wchar_t* extension, std::wstring& path) {
    if (!isValidFeatureFileId(featureId)) return false;
    const std::wstring name =
        (featureId[0] == L':' ? featureId : L"featuredefines/" + featureId) + extension;
    if (FeatureFileProbe probe = probeHook.load()) probe(name);
    return ResourcePathSet::instance().resolve(name, path, true);
}

void setFeatureFileProbe(FeatureFileProbe probe) {
    probeHook.store(probe);
}

}  // namespace kiv
