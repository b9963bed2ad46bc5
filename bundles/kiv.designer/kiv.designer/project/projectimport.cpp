/*
 * Copies a folder from disk into the project and mirrors it as nodes, descending one folder per
 * call. Each level lists its entries, finds or appends its folder node, copies the files with
 * their nodes and then recurses with that node as the receiver. Files already present and nodes
 * already named are kept, so a repeated import fills in what is missing. The document is changed
 * but not saved here.
 */
#include "kiv.designer/project/projectimport.h"

#include <filesystem>
#include <set>
#include <system_error>
#include <vector>

#include "kiv.designer/project/projectdocument.h"
#include "kiv/base/nativepath.h"
#include "kiv/log/log.h"
#include "kivcommon/pathguard.h"

namespace kiv::designer {

namespace fs = std::filesystem;

namespace {

// Applies to files and folders alike, so a folder such as ".git" is left out with all its
// contents.
bool isHiddenEntry(const fs::path& entry) {
    const std::string name = entry.filename().string();
    return !name.empty() && name[0] == '.';
}

}  // namespace

// Links are logged and skipped, which keeps the import from following them out of the folder or
// round in a circle. An entry whose status cannot be read fits no branch and is dropped. An error
// while stepping ends the loop with false, and out keeps what was gathered until then.
bool listFolderEntries(const fs::path& folder, FolderEntries& out) {
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path& entry = it->path();
        if (isHiddenEntry(entry)) continue;
        std::error_code kind;
        const fs::file_status status = it->symlink_status(kind);
        if (fs::is_symlink(status)) {
            logWriteRecord(L"designer", L"导入时跳过链接 " + widePath(entry), 3);
        } else if (fs::is_directory(status)) {
            out.folders.push_back(entry);
        } else if (fs::is_regular_file(status)) {
            out.files.push_back(entry);
        }
    }
    return !error;
}

namespace {

// The names of the node's children.
std::set<std::wstring> childNameSet(const data::Record& node) {
    std::set<std::wstring> names;
    for (unsigned int i = 0; i < node.count(); ++i)
        names.insert(nodeText(node.const_at(i), "name"));
    return names;
}

// Reuses a node just when it is a folder; a file node of the same name gets a folder node beside
// it.
data::Record& folderNodeFor(data::Record& receiver, const std::wstring& receiverPath,
                            const std::wstring& name) {
    data::Record& existing = childNamed(receiver, name);
    if (existing.isValid() && nodeTypeOf(existing) == 0) return existing;
    return appendFolderNode(receiver, receiverPath, name);
}

}  // namespace

// A child of any type with this name prevents a second node.
void appendImportedFile(data::Record& receiver, const std::wstring& receiverPath,
                        const std::wstring& name) {
    if (!childNamed(receiver, name).isValid()) appendFileNode(receiver, receiverPath, name);
}

bool importFolderTree(const std::wstring& workingLocation, const std::wstring& receiverPath,
                      data::Record& receiver, const std::wstring& source,
                      const CopyFailed& copyFailed) {
    const fs::path sourcePath = nativePath(source);
    std::wstring name = widePath(sourcePath.filename());
    // For "/a/icons/" the filename is empty and the parent path is "/a/icons", which gives
    // "icons".
    if (name.empty()) name = widePath(sourcePath.parent_path().filename());  // a trailing "/"
    const std::wstring folderPath = receiverPath + L"/" + name;
    const std::wstring target = workingLocation + L"/" + folderPath;
    std::error_code error;
    const fs::path realSource = fs::weakly_canonical(sourcePath, error);
    // weakly_canonical accepts a path whose last parts do not exist yet, as is usual for the
    // target.
    const fs::path realTarget = fs::weakly_canonical(nativePath(target), error);
    // True when the folder already lies at its place: importing "/w/Demo/icons" into "Demo" below
    // "/w" gives that same path as target. Then no folder is created and the work is mainly adding
    // nodes.
    const bool inPlace = !error && realSource == realTarget;
    // A target inside the source would be imported again and again.
    if (!inPlace && kivcommon::isWithinFolder(realSource, realTarget)) return false;
    FolderEntries entries;
    listFolderEntries(sourcePath, entries);
    if (!inPlace) fs::create_directories(nativePath(target), error);
    data::Record& node = folderNodeFor(receiver, receiverPath, name);
    // Gathered once, so that each file needs a set lookup instead of a scan over the children.
    std::set<std::wstring> names = childNameSet(node);
    const FolderAt from(sourcePath);
    // Comes after create_directories, so that the target has been made by then.
    const FolderAt into(nativePath(target));
    for (const fs::path& file : entries.files) {
        const std::wstring fileName = widePath(file.filename());
        if (isSolutionFileSuffix(lastSuffix(fileName))) continue;
        if (!copyUnlessPresentAt(from, file.filename().native(), into,
                                 nativePath(fileName).native())) {
            if (copyFailed) copyFailed(widePath(file));
            // The first failed copy ends the whole import, as each level passes the false upwards.
            // Files and nodes added before it stay.
            return false;
        }
        // The node follows the copy, so a file that failed to copy gets none; insert reports false
        // for a name the folder already has.
        if (names.insert(fileName).second) appendFileNode(node, folderPath, fileName);
    }
    for (const fs::path& folder : entries.folders) {
        if (!importFolderTree(workingLocation, folderPath, node, widePath(folder), copyFailed)) {
            return false;
        }
    }
    return true;
}

}  // namespace kiv::designer
