/*
 * Resolves a storage's folder and its sync file to paths, giving an empty path when one leaves the
 * save folder. storageFolder joins and checks the folder; syncFileOf builds on it and checks
 * again, since the sync file can itself be a link.
 */
#include "kiv.dkmkernel/device/storagefolder.h"

#include <system_error>

#include "kiv.dkmkernel/device/webdatamessages.h"
#include "kiv/base/codepage.h"
#include "kivcommon/pathguard.h"

namespace kiv::dkmkernel::webdata {

namespace fs = std::filesystem;

bool liesBelowSaveFolder(const fs::path& saveFolder, const fs::path& path) {
    std::error_code error;
    const fs::path base = fs::canonical(saveFolder, error);
    if (error) return false;
    std::error_code linkError;
    std::error_code targetError;
    // Resolving a dangling link would keep its own name, which looks as if it lay below the
    // folder.
    if (fs::is_symlink(fs::symlink_status(path, linkError)) &&
        !fs::exists(fs::status(path, targetError))) {
        return false;
    }
    // Accepts a path whose last parts do not exist yet, unlike canonical.
    const fs::path real = fs::weakly_canonical(path, error);
    if (error) return false;
    // With base /s, /s/a passes and /s does not.
    return real != base && kivcommon::isWithinFolder(base, real);
}

fs::path storageFolder(const std::wstring& savePath, const std::string& syncPath) {
    if (savePath.empty() || !isSyncPath(syncPath)) return fs::path();
    const fs::path saveFolder = nativePath(savePath);
    fs::path folder = saveFolder / syncPath;  // the sync path is UTF-8 already
    return liesBelowSaveFolder(saveFolder, folder) ? folder : fs::path();
}

std::wstring syncFileOf(const std::wstring& savePath, const std::string& syncPath) {
    const fs::path folder = storageFolder(savePath, syncPath);
    if (folder.empty()) return std::wstring();
    const fs::path file = folder / "sync";
    return liesBelowSaveFolder(nativePath(savePath), file) ? widePath(file) : std::wstring();
}

}  // namespace kiv::dkmkernel::webdata
