/*
 * Starts the runtime and feeds it the search folders and aliases of a configuration record.
 * startProgramRuntime runs the whole path: startRuntime finds the program's folder,
 * loadRuntimeConfig reads the record from there, and applyRuntimeConfig registers its entries. The
 * search folders are registered before the aliases, because an alias may resolve through them.
 */
#include "launcher/runtimeconfig.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include "kiv/base/textutils.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "launcher/platform/privatefile.h"

namespace kiv::launcher {

namespace {

// Joins a relative path to the base and cleans it: "../lib" on "/opt/kiv/bin" becomes
// "/opt/kiv/lib". Absolute paths, resource URLs starting with ':' and empty paths come back
// unchanged, as does any path when the base is empty.
std::wstring fromBase(const std::wstring& path, const std::wstring& base) {
    if (base.empty() || path.empty() || path[0] == L'/' || path[0] == L':') return path;
    const std::wstring joined = base.back() == L'/' ? base + path : base + L'/' + path;
    return QDir::cleanPath(QString::fromStdWString(joined)).toStdWString();
}

bool exists(const std::wstring& path) {
    return QFileInfo::exists(QString::fromStdWString(path));
}

}  // namespace

bool loadRuntimeConfig(const std::wstring& programFolder, data::Record& record) {
    const std::wstring path = programFolder + L"runtime.cfg";
    // Checked before parsing, because the record decides which folders are searched.
    if (!platform::isPrivateFile(toString(path))) return false;
    return record.loadFromRecordFile(path);
}

void applyRuntimeConfig(const data::Record& record, const std::wstring& baseFolder) {
    const data::Record& bundles = record.const_at("bundles");
    if (bundles.isValid()) {
        for (unsigned int i = 0; i < bundles.count(); ++i) {
            const data::Record& entry = bundles.const_at(i);
            std::wstring path;
            std::wstring info;
            if (!entry.getValueByName("path", path)) continue;
            path = fromBase(path, baseFolder);
            if (!exists(path)) continue;
            entry.getValueByName("info", info);
            appendResourcePath(path, info);
        }
    }
    const data::Record& aliases = record.const_at("aliases");
    if (!aliases.isValid()) return;
    const unsigned int count = aliases.countForKeyword("alias");
    for (unsigned int i = 0; i < count; ++i) {
        const data::Record& alias = aliases.const_at("alias", i);
        std::wstring name;
        std::wstring path;
        if (!alias.getValueByName("name", name) || !alias.getValueByName("path", path)) continue;
        std::wstring resolved;
        const std::wstring fromBaseFolder = fromBase(path, baseFolder);
        // A changed path was a relative one, and a file that exists below the base wins. Otherwise
        // the unjoined text goes to the runtime, so a bare name can still match a search folder.
        if (fromBaseFolder != path && exists(fromBaseFolder)) {
            resolved = fromBaseFolder;
        } else if (!getResourceUrl(path, resolved)) {
            continue;
        }
        appendResourceAlias(name, resolved);
    }
}

std::wstring startRuntime(const std::string& name, const std::string& logFile, const char* argv0) {
    const std::string folder = platform::executableFolder();
    // argv0 serves only when the folder is unknown, and must not be null then.
    const std::string programPath = folder.empty() ? std::string(argv0) : folder + name;
    // Appended, as every program's log: a new file at each start would hide the last run's end.
    kiv_runtime_init(programPath.c_str(), name.c_str(), 1, logFile.c_str(), 1);
    appendJaskResourceAlias(L"lib", L"kproject");
    return toWString(folder);
}

void startProgramRuntime(const std::string& name, const char* argv0) {
    const std::wstring folder = startRuntime(name, name + ".log", argv0);
    data::Record config;
    loadRuntimeConfig(folder, config);
    applyRuntimeConfig(config, folder);
}

}  // namespace kiv::launcher
