/*
 * Pure string work on file names and folders; the disk is not consulted, so a proposed copy may
 * already exist.
 */
#include "kiv.pxlt/support/documentnames.h"

namespace kiv::pxlt {

std::wstring labelOfFileName(const std::wstring& name) {
    const std::size_t dot = name.rfind(L'.');
    return dot == std::wstring::npos ? name : name.substr(0, dot);
}

bool isPlainFileName(const std::wstring& name) {
    return !name.empty() && name.find_first_of(L"/\\\"") == std::wstring::npos &&
           name.find(L"..") == std::wstring::npos;
}

std::wstring joinFolder(const std::wstring& folder, const std::wstring& name) {
    // An empty folder falls through and yields "/name".
    if (!folder.empty() && (folder.back() == L'/' || folder.back() == L'\\')) return folder + name;
    return folder + L"/" + name;
}

std::wstring copyProposal(const std::wstring& folder, const std::wstring& name) {
    const std::size_t at = name.find(L".pxl");
    if (name.size() <= 3 || at == std::wstring::npos || at == 0) return std::wstring();
    // Text after the first ".pxl" is dropped: "d" and "a.pxl.bak" give "d/a_副本.pxl".
    return joinFolder(folder, name.substr(0, at) + L"_副本.pxl");
}

}  // namespace kiv::pxlt
