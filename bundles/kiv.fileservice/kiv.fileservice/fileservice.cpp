#include "kiv.fileservice/fileservice.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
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

// The entries of the folder by name, each typed by the listing (a stat only for a link, which
// is followed, or where the listing gives no type), with no path made an entry; false when the
// folder could not be read to its end.
bool listEntries(const std::string& folder, ByteArray& folders, ByteArray* files) {
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) return false;
    bool read = true;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(listing);
        if (entry == nullptr) {
            read = errno == 0;
            break;
        }
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
        unsigned char type = entry->d_type;
        if (type == DT_LNK || type == DT_UNKNOWN) {
            struct stat status {};
            const bool found = ::fstatat(::dirfd(listing), name, &status, 0) == 0;
            type = !found                    ? DT_UNKNOWN
                   : S_ISDIR(status.st_mode) ? DT_DIR
                   : S_ISREG(status.st_mode) ? DT_REG
                                             : DT_UNKNOWN;
        }
        const auto length = static_cast<unsigned>(std::strlen(name));
        if (type == DT_DIR) {
            folders.writeString(name, length);
        } else if (files != nullptr && type == DT_REG) {
            files->writeString(name, length);
        }
    }
    ::closedir(listing);
    return read;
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
    if (listed) listed = listEntries(canonical, folders, files);
    folders.setPosition(0);
    if (files != nullptr) files->setPosition(0);
    return listed;
}

}  // namespace kiv::fileservice
