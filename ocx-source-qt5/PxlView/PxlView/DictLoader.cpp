/*
 * Finds the project a drawing belongs to by walking up its folders, then registers the
 * dictionaries listed in that project's "project.data" with the engine. A process-wide set of
 * folder names, guarded by its own mutex, keeps a second drawing of the same project from
 * registering them again.
 */
#include "PxlView/DictLoader.h"

#include <QFileInfo>
#include <QStringList>
#include <filesystem>
#include <mutex>
#include <set>

#include "PxlView/pxllog.h"
#include "kivcommon/pathguard.h"
#include "kx/base/encoding.h"
#include "kx/base/resource.h"
#include "kx/data/data.h"
#include "kx/source/datasourcemanager.h"

namespace pxlview5 {

namespace {

constexpr const char* kDictUnit = "DictLoader";

struct LoadedFolders {
    std::mutex lock;
    std::set<QString> folders;
};

// Allocated once and never freed, so the set and its mutex stay usable even while other statics
// are being destroyed.
LoadedFolders& loadedFolders() {
    static LoadedFolders* instance = new LoadedFolders;
    return *instance;
}

QString resolvedPath(const QString& path) {
    std::wstring out;
    if (!kx::getResourceUrl(path.toStdWString(), out)) return path;
    return QString::fromStdWString(out);
}

std::filesystem::path native(const QString& path) {
    return std::filesystem::path(path.toUtf8().toStdString());
}

// Registers one "dict" child's dictionary when its file lies inside the project folder.
void registerDictionary(const QString& folder, const kx::Data& entry) {
    // An entry that has no file, does not load or has no name is skipped without a log line, and
    // the remaining entries are still handled.
    std::string file;
    if (!entry.getValue("file", file)) return;
    const QString dictionary = folder + QString::fromStdWString(kx::toWString(file));
    // This comes before the load, so a file name that climbs out with ".." is refused before its
    // content is read.
    if (!kivcommon::resolvesInsideFolder(native(folder), native(dictionary))) {
        logLine(kDictUnit, __LINE__, QStringLiteral("outside the project folder: ") + dictionary,
                L"DataSource");
        return;
    }
    kx::Data tree;
    if (!tree.load(dictionary.toStdWString())) return;
    std::string name;
    if (!tree.getValue("name", name)) return;
    if (!kx::registerDataSource(name, tree)) {
        logLine(kDictUnit, __LINE__, QStringLiteral("失败：加载数据定义 ") + dictionary,
                L"DataSource");
    }
}

}  // namespace

QString findProjectFolder(const QString& path) {
    QString text = resolvedPath(path);
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList parts = text.split(QLatin1Char('/'));
    const int n = parts.size();
    if (n <= 3) return QString();
    // The last part is the drawing's own name, so the walk starts one before it. "D:/a/b/c.x" has
    // four parts: k = 2 tries "D:/a/b/", then "D:/a/", then "D:/".
    for (int k = n - 2; k >= 0; --k) {
        QString folder;
        for (int i = 0; i <= k; ++i) folder += parts[i] + QLatin1Char('/');
        if (QFileInfo::exists(folder + QStringLiteral("project.data"))) return folder;
    }
    return QString();
}

bool loadProjectDictionary(const QString& path) {
    const QString folder = findProjectFolder(path);
    if (folder.isEmpty()) return false;
    {
        LoadedFolders& loaded = loadedFolders();
        std::lock_guard<std::mutex> hold(loaded.lock);
        // The folder is marked before its file is read, so a "project.data" that fails to load is
        // not tried again in this process. The lock ends with this block and is not held during
        // file access.
        if (!loaded.folders.insert(folder).second) return false;
    }
    kx::Data project;
    if (!project.load((folder + QStringLiteral("project.data")).toStdWString())) return false;
    const kx::Data& dict = project.const_at("dict");
    for (int i = 0; i < dict.count(); ++i) registerDictionary(folder, dict.const_at(i));
    return true;
}

}  // namespace pxlview5
