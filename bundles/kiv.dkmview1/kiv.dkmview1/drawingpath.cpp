/*
 * Turns a drawing URL into the path to load and decides whether the file may be loaded. The
 * graphics library is asked to resolve the URL first, then the host's resource lookup; the
 * resulting file is reduced to its canonical path and compared with the configured folders. True
 * does not promise that the file exists.
 */
#include "kiv.dkmview1/drawingpath.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <vector>

#include "kiv/host/resourcepath.h"
#include "kx/base/resource.h"

namespace kiv::dkmview1 {

namespace {

// Empty when nothing is there; a name still beginning with ':' was resolved by nobody.
QString canonical(const std::wstring& path) {
    if (path.empty() || path[0] == L':') return QString();
    return QFileInfo(QString::fromStdWString(path)).canonicalFilePath();
}

bool inside(const QString& file, const std::wstring& folder) {
    if (folder.empty()) return false;
    // Both sides are canonical, so links and ".." are resolved before comparing.
    const QString root = QFileInfo(QString::fromStdWString(folder)).canonicalFilePath();
    if (root.isEmpty()) return false;
    // The closing slash stops sibling matches: root /data/pxl accepts /data/pxl/a but not
    // /data/pxl2/a.
    return file.startsWith(root.endsWith('/') ? root : root + '/');
}

// True when the existing file lies below one of the configured folders.
bool insideRoots(const QString& file) {
    std::wstring alias;
    // A path the graphics library can express by an alias counts as inside; the alias text itself
    // is not used.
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
        // The library resolves this URL itself, so it gets the original; resolved serves only the
        // check.
        path = url;
    } else {
        // Preset so that the URL itself is checked if the lookup leaves resolved unchanged.
        resolved = url;
        getResourceUrl(url, resolved, true);
        path = resolved;
    }
    const QString file = canonical(resolved);
    if (file.isEmpty()) return true;  // nothing there: the load fails
    if (insideRoots(file)) return true;
    refusal = "画面文件不在资源目录内: " + file.toStdString();
    return false;
}

}  // namespace kiv::dkmview1
