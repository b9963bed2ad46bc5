#include "kiv/support/singleinstance.h"

#include <string>
#include <vector>

#include "kiv/support/folderutils.h"
#include "platform/datafolder.h"
#include "platform/filelock.h"

namespace kiv {

namespace {

// The lock file of a name. Bytes that could leave the folder or clash are percent-encoded,
// so every name maps to its own file.
std::string lockFilePath(const std::string& name) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string file;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '_' || c == '-' || (c == '.' && i > 0);
        if (plain) {
            file += static_cast<char>(c);
        } else {
            file += '%';
            file += kHex[c >> 4];
            file += kHex[c & 0x0F];
        }
    }
    return platform::runtimeFolder() + "/" + file + ".lock";
}

// Locks held by this process; released when the library unloads.
class RegisteredNames {
public:
    ~RegisteredNames() {
        for (int handle : handles_) platform::releaseFileLock(handle);
    }
    void add(int handle) { handles_.push_back(handle); }

private:
    std::vector<int> handles_;
};

RegisteredNames& registeredNames() {
    static RegisteredNames names;
    return names;
}

}  // namespace

bool isProcessExist(const char* name) {
    if (name == nullptr || name[0] == '\0') return false;
    int handle = -1;
    switch (platform::tryLockFile(lockFilePath(name), false, handle)) {
        case platform::FileLockResult::Acquired:
            platform::releaseFileLock(handle);
            return false;
        case platform::FileLockResult::Busy:
            return true;
        default:
            return false;
    }
}

bool registerProcess(const char* name) {
    if (name == nullptr || name[0] == '\0') return false;
    createFolder(platform::runtimeFolder());
    int handle = -1;
    if (platform::tryLockFile(lockFilePath(name), true, handle) !=
        platform::FileLockResult::Acquired) {
        return false;
    }
    registeredNames().add(handle);
    return true;
}

}  // namespace kiv
