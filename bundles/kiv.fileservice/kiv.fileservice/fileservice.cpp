#include "kiv.fileservice/fileservice.h"

#include <filesystem>
#include <system_error>

#include "kiv/base/codepage.h"
#include "kiv/component/icomponent.h"
#include "kiv/data/record.h"
#include "kiv/rmi/rmiservicetable.h"
#include "kiv/runtime/config.h"
#include "kiv/tasks/task.h"

namespace kiv::fileservice {

namespace {

namespace fs = std::filesystem;

// The canonical path of an existing folder, or an empty text.
std::string canonicalFolder(const std::wstring& folder) {
    std::string path;
    unicodeToUtf8(folder, path);
    if (path.empty()) return std::string();
    std::error_code error;
    const fs::path canonical = fs::canonical(path, error);
    if (error || !fs::is_directory(canonical, error)) return std::string();
    return canonical.string();
}

}  // namespace

FileServiceImpl::FileServiceImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, nullptr, true);
    if (!readConfigFlag(kSettings, "publish")) return;
    data::Record settings;
    readConfig(kSettings, settings);
    const data::Record& roots = settings.const_at("roots");
    for (unsigned int i = 0; i < roots.count(); ++i) {
        std::wstring root;
        if (!roots.const_at(i).getValueByName("path", root)) continue;
        const std::string canonical = canonicalFolder(root);
        if (!canonical.empty()) roots_.push_back(canonical);
    }
    registerSharedServiceToRMI("kiv.fileservice.requestSubFolders", this, "requestSubFolders");
    registerSharedServiceToRMI("kiv.fileservice.requestSubFilesAndFolders", this,
                               "requestSubFilesAndFolders");
}

FileServiceImpl::~FileServiceImpl() {
    unregisterServiceFromRMI(this);
    runtimeData().release();
}

RESULT FileServiceImpl::requestSubFolders(const std::string& tag, const std::wstring& folder,
                                          std::string& tagOut, std::wstring& folderOut,
                                          ByteArray& folders) {
    const bool listed = list(folder, folders, nullptr);
    tagOut = tag;
    folderOut = folder;
    return listed ? RESULT_OK : RESULT_NONE;
}

RESULT FileServiceImpl::requestSubFilesAndFolders(const std::string& tag,
                                                  const std::wstring& folder, std::string& tagOut,
                                                  std::wstring& folderOut, ByteArray& folders,
                                                  ByteArray& files) {
    const bool listed = list(folder, folders, &files);
    tagOut = tag;
    folderOut = folder;
    return listed ? RESULT_OK : RESULT_NONE;
}

bool FileServiceImpl::insideRoots(const std::string& canonical) const {
    for (const std::string& root : roots_) {
        if (canonical == root ||
            (canonical.size() > root.size() && canonical.compare(0, root.size(), root) == 0 &&
             (root.back() == '/' || canonical[root.size()] == '/'))) {
            return true;
        }
    }
    return false;
}

bool FileServiceImpl::list(const std::wstring& folder, ByteArray& folders, ByteArray* files) const {
    const std::string canonical = canonicalFolder(folder);
    bool listed = !canonical.empty() && (!isServingRemoteCall() || insideRoots(canonical));
    if (listed) {
        std::error_code error;
        fs::directory_iterator entries(canonical, error);
        for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
            const std::string name = entries->path().filename().string();
            // The type the listing gave (a stat only for a link, which is followed).
            std::error_code statusError;
            if (entries->is_directory(statusError)) {
                folders.writeString(name);
            } else if (files != nullptr && entries->is_regular_file(statusError)) {
                files->writeString(name);
            }
        }
        listed = !error;
    }
    folders.setPosition(0);
    if (files != nullptr) files->setPosition(0);
    return listed;
}

}  // namespace kiv::fileservice
