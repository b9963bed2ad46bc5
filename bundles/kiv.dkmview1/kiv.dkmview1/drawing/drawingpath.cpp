#include "kiv.dkmview1/drawing/drawingpath.h"

#include <QFileInfo>
#include <QString>
#include <vector>

#include "kiv/resources/resourcepath.h"
#include "kiv/resources/resourcepathguard.h"
#include "kx/base/resource.h"

namespace kiv::dkmview1 {

namespace {

// Empty when nothing is there; a name still beginning with ':' was resolved by nobody.
QString canonical(const std::wstring& path) {
    if (path.empty() || path[0] == L':') return QString();
    return QFileInfo(QString::fromStdWString(path)).canonicalFilePath();
}

// A folder that is not there holds nothing.
bool inside(const QString& file, const std::wstring& folder) {
    return resourceExists(folder) && resolvesInsideFolder(folder, file.toStdWString());
}

// True when the existing file lies below one of the configured folders.
bool insideRoots(const QString& file) {
    std::wstring alias;
    if (kx::getPathAlias(file.toStdWString(), alias)) return true;
    ResourcePathSet& paths = ResourcePathSet::instance();
    if (inside(file, paths.baseFolder())) return true;
    for (const std::wstring& folder : paths.searchFolders()) {
        if (inside(file, folder)) return true;
    }
    const ResourceAliasTable& aliases = paths.aliases();
    for (const std::wstring& name : aliases.aliasNames()) {
        ResourceAlias found;
        if (aliases.findAlias(name, found) &&
            (inside(file, found.folder) || inside(file, found.jaskFolder))) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool drawingLoadPath(const std::wstring& url, std::wstring& path, std::string& refusal) {
    std::wstring resolved;
    if (kx::getResourceUrl(url, resolved)) {
        path = url;
    } else {
        resolved = url;
        getResourceUrl(url, resolved, true);
        path = resolved;
    }
    const QString file = canonical(resolved);
    if (file.isEmpty()) return true;  // nothing there: the load fails
    if (insideRoots(file)) {
        // The graphics library reads drawings by alias URL only: a file path below one of its
        // aliases is loaded by that alias's URL.
        std::wstring aliasUrl;
        if (path != url || url.empty() || url[0] != L':') {
            if (kx::getPathAlias(file.toStdWString(), aliasUrl) ||
                kx::getPathAlias(resolved, aliasUrl)) {
                path = aliasUrl;
            }
        }
        return true;
    }
    refusal = "画面文件不在资源目录内: " + file.toStdString();
    return false;
}

}  // namespace kiv::dkmview1
