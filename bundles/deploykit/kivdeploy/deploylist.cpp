/*
 * Turns folders on disk into the entries of a deploy list, and works out a default target folder.
 * The project variant records the parent of the project folder, then hands over to the general
 * folder routine, which appends one entry for each path the directory walk returns. Sources are
 * built from the folder as given, targets from the prefix. The tool folder lookup is independent
 * of the lists and only reads configuration.
 */
#include "kivdeploy/deploylist.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "kiv/base/nativepath.h"
#include "kiv/data/record.h"
#include "kiv/runtime/configsection.h"

namespace kiv::deploy {

namespace fs = std::filesystem;

namespace {

// The regular files below the folder, as paths relative to it; links are not followed.
std::vector<fs::path> filesBelow(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    // An error from opening or advancing the walk ends it, and the paths gathered so far are
    // returned; a missing folder gives an empty list.
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        // A separate error code keeps one unreadable entry from ending the walk; that entry is
        // just skipped.
        std::error_code kind;
        const fs::file_status status = it->symlink_status(kind);
        if (kind || !fs::is_regular_file(status)) continue;
        files.push_back(it->path().lexically_relative(folder));
    }
    // Directory iteration has no defined order, so sorting makes the list repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

int addFolderToDeployList(data::Record& fileList, const std::wstring& folder,
                          const std::wstring& targetPrefix, bool drawings) {
    const fs::path root = nativePath(folder).lexically_normal();
    data::Record& deployFiles = fileList.get("deployFiles");
    int added = 0;
    for (const fs::path& relative : filesBelow(root)) {
        const std::wstring source = widePath(root / relative);
        data::Record& entry = deployFiles.push(std::string());
        entry.setValueByName("file", source);
        entry.setValueByName("path", targetPrefix + widePath(relative.generic_string()));
        // The comparison is case-sensitive: "a.PXL" is still deployed but not listed as a drawing.
        if (drawings && relative.extension() == ".pxl") {
            fileList.get("externalPxlFileList").push(std::string()).setValueByName("url", source);
        }
        ++added;
    }
    return added;
}

int projectDeployList(data::Record& fileList, const std::wstring& projectFolder,
                      const std::wstring& projectName) {
    const fs::path folder = nativePath(projectFolder).lexically_normal();
    fileList.get("externalPxlFileList");
    fileList.get("deployFiles");
    fileList.setValueByName("projectRoot", widePath(folder.parent_path()));
    // With folder "/work/Demo" and name "Demo", "ui/main.pxl" gets the path "Demo/ui/main.pxl",
    // and the project root is "/work".
    return addFolderToDeployList(fileList, widePath(folder), projectName + L"/", true);
}

std::wstring deployToolFolder(const std::wstring& dataFolder) {
    if (dataFolder.empty()) return std::wstring();
    // The tool's own configuration: application "pxldeployer", section "kiv.pxldeploy".
    const fs::path dataRoot = nativePath(dataFolder).parent_path();
    data::Record section;
    std::wstring target;
    if (readConfigurationSection(dataRoot.native(), "pxldeployer", "kiv.pxldeploy", section)) {
        section.getValueByName("target", target);
    }
    // An unreadable section and an empty target both end here: "/data/app" gives
    // "/data/pxldeployer/deploy".
    return target.empty() ? widePath(dataRoot / "pxldeployer" / "deploy") : target;
}

}  // namespace kiv::deploy
