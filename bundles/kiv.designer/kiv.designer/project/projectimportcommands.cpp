// The project's imports: chosen files, a chosen folder tree and the files of an old project.

#include <filesystem>
#include <system_error>

#include "kiv.designer/project/jaskoprojectimpl.h"
#include "kiv.designer/project/projectdocument.h"
#include "kiv.designer/project/projectimport.h"
#include "kiv.designer/project/projectinteraction.h"
#include "kiv/base/nativepath.h"

namespace kiv::designer {

namespace fs = std::filesystem;

namespace {

void warnCopyFailed(const std::wstring& source) {
    projectInteraction().warn(L"错误", source + L"文件复制失败！");
}

}  // namespace

bool JaskoProjectImpl::importTarget(const std::string& path, ImportTarget& out) {
    data::Record& receiver = document_.atIndexPath(path);
    if (!receiver.isValid() || !nodeFolderPath(receiver, out.folderPath) ||
        !workingLocation(out.location)) {
        return false;
    }
    out.folder = nodeLocation(out.location, receiver);
    out.receiver = &receiver;
    return !out.folder.empty();
}

RESULT JaskoProjectImpl::importFiles(const std::string& path) {
    readTree();
    ImportTarget target;
    if (!importTarget(path, target)) return RESULT_NONE;
    data::Record& receiver = *target.receiver;
    const std::wstring& folderPath = target.folderPath;
    const std::wstring& folder = target.folder;
    const std::vector<std::wstring> chosen = projectInteraction().chooseFiles(
        L"导入文件", folder, L"All Files(*.*);;Module Files (*.jm);; Meta Files(*.xml)");
    if (chosen.empty()) return RESULT_OK;
    for (const std::wstring& source : chosen) {
        const std::wstring name = widePath(nativePath(source).filename());
        if (!copyUnlessPresent(source, folder + L"/" + name)) {
            warnCopyFailed(source);
            saveProjectFile();  // what was imported before stays, on disk and in the file
            return RESULT_NONE;
        }
        appendImportedFile(receiver, folderPath, name);
    }
    saveProjectFile();
    return RESULT_OK;
}

RESULT JaskoProjectImpl::importFolders(const std::string& path) {
    readTree();
    ImportTarget target;
    if (!importTarget(path, target)) return RESULT_NONE;
    data::Record& receiver = *target.receiver;
    const std::wstring& folderPath = target.folderPath;
    const std::wstring& folder = target.folder;
    const std::wstring chosen = projectInteraction().chooseFolder(L"导入文件夹", folder);
    if (chosen.empty()) return RESULT_OK;
    const bool imported =
        importFolderTree(target.location, folderPath, receiver, chosen, &warnCopyFailed);
    saveProjectFile();
    return imported ? RESULT_OK : RESULT_NONE;
}

RESULT JaskoProjectImpl::importOldProject(const std::wstring& path) {
    readTree();
    std::wstring location;
    if (!workingLocation(location)) return RESULT_NONE;
    data::Record& project = document_.at(0u);
    if (!project.isValid() || name_.empty()) return RESULT_NONE;
    const std::wstring source = path.empty() ? location + L"/" + name_ : path;
    const std::wstring target = location + L"/" + name_;
    std::error_code error;
    const fs::path sourcePath = nativePath(source);
    if (!fs::is_directory(fs::symlink_status(sourcePath, error))) return RESULT_NONE;
    FolderEntries entries;
    listFolderEntries(sourcePath, entries);
    for (const fs::path& folder : entries.folders) {
        // The subfolder lands in the project's own folder under its own name.
        if (!importFolderTree(location, name_, project, widePath(folder), &warnCopyFailed)) {
            saveProjectFile();
            return RESULT_NONE;
        }
    }
    for (const fs::path& file : entries.files) {
        const std::wstring fileName = widePath(file.filename());
        if (isSolutionFileSuffix(lastSuffix(fileName))) continue;
        if (!copyUnlessPresent(widePath(file), target + L"/" + fileName)) {
            warnCopyFailed(widePath(file));
            saveProjectFile();
            return RESULT_NONE;
        }
        appendImportedFile(project, name_, fileName);
    }
    saveProjectFile();
    return RESULT_OK;
}

}  // namespace kiv::designer
