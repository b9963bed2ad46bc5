#pragma once
// Copying a folder tree into a project: the folders and files of the source become folder and
// file nodes below the receiving node and are copied to its place in the working location.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "kiv.designer/filecopy.h"
#include "kiv/data/record.h"

namespace kiv::designer {

// Told the source file that could not be copied.
using CopyFailed = std::function<void(const std::wstring& source)>;

// Imports the folder `source` below `receiver` (folder path `receiverPath`) into
// `workingLocation`/`receiverPath`/<source's name>. Files whose suffix is a solution file's, hidden
// entries and links (logged) are skipped; a name already below a node gets no second node; an
// existing target is not copied again. False after a copy failed (reported) or when the target
// would lie inside the source.
bool importFolderTree(const std::wstring& workingLocation, const std::wstring& receiverPath,
                      data::Record& receiver, const std::wstring& source,
                      const CopyFailed& copyFailed);

struct FolderEntries {
    std::vector<std::filesystem::path> files;
    std::vector<std::filesystem::path> folders;
};

// The folder's files and subfolders in directory order, hidden entries and links left out
// (links logged); false when the folder could not be read.
bool listFolderEntries(const std::filesystem::path& folder, FolderEntries& out);

// Appends the file node `name` below `receiver` unless one of that name is there.
void appendImportedFile(data::Record& receiver, const std::wstring& receiverPath,
                        const std::wstring& name);

}  // namespace kiv::designer
