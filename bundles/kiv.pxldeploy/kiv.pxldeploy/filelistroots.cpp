/*
 * Builds the list of permitted root folders and checks one entry at a time against it. The roots
 * are plain strings, so a caller can compute them once for a whole list. With no roots at all, no
 * entry is accepted.
 */
#include "kiv.pxldeploy/filelistroots.h"

#include "kiv.pxldeploy/deployids.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepathguard.h"
#include "kx/base/resource.h"

namespace kiv::pxldeploy {

std::vector<std::wstring> deployRoots(const data::Record& fileList) {
    std::vector<std::wstring> roots;
    for (const wchar_t* alias : {L":lib", L":sys"}) {
        std::wstring folder;
        if (kx::getResourceUrl(alias, folder) && !folder.empty()) roots.push_back(folder);
    }
    std::wstring project;
    if (fileList.getValueByName(kProjectRootKey, project) && !project.empty() &&
        project.front() == L'/') {
        roots.push_back(project);
    }
    return roots;
}

bool resolveListedFile(const std::wstring& url, const std::vector<std::wstring>& roots,
                       std::wstring& path) {
    path.clear();
    std::wstring resolved;
    if (!url.empty() && url.front() == L':') {
        if (!kx::getResourceUrl(url, resolved)) return false;
    } else if (!url.empty() && url.front() == L'/') {
        resolved = url;
    }
    // Stops a relative entry such as "lib/a.pxl", for which `resolved` stayed empty, and an alias
    // that did not lead to an absolute path.
    if (resolved.empty() || resolved.front() != L'/') return false;
    for (const std::wstring& root : roots) {
        if (resolvesInsideFolder(root, resolved)) {
            path = resolved;
            return true;
        }
    }
    return false;
}

}  // namespace kiv::pxldeploy
