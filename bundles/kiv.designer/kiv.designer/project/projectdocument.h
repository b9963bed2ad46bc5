#pragma once
// The document of an application project (".kprj"): the top record "root" with the project
// node, folder and file nodes below it, their fields, folder paths and places on disk.

#include <string>

#include "kiv/data/record.h"

namespace kiv::designer {

constexpr const char* kProjectKeyword = "Project";
constexpr const char* kFolderKeyword = "Folder";
constexpr const char* kFileKeyword = "File";
constexpr const wchar_t* kProjectIcon = L":lib/atelix/icon/kprj.png";
constexpr const wchar_t* kFolderIcon = L":lib/atelix/icon/folder.png";
constexpr const wchar_t* kFileIcon = L":lib/atelix/icon/file.png";

// Clears the document and gives it the project node of `name` with "version" "1.0.0".
void initProjectTree(data::Record& document, const std::wstring& name);
// ":lib/" + name + "/" + name + ".kprj".
std::wstring projectFileUrl(const std::wstring& name);
// The "name" values from the project node down to the node, joined by "/"; false when a node
// on the way has none (the top record takes no part).
bool nodeFolderPath(const data::Record& node, std::wstring& out);
// "nodetype", -1 when absent.
int nodeTypeOf(const data::Record& node);
std::wstring nodeText(const data::Record& node, const char* key);
// Appends a folder or file node named `name` below `parent`, whose folder path is
// `parentPath`; a file node takes the name's last suffix as its resource type.
data::Record& appendFolderNode(data::Record& parent, const std::wstring& parentPath,
                               const std::wstring& name);
data::Record& appendFileNode(data::Record& parent, const std::wstring& parentPath,
                             const std::wstring& name);
// The text after the last dot of the name, empty when it has none.
std::wstring lastSuffix(const std::wstring& name);
// The project's own files, which folder imports skip: "kprj", "ksln", "ksuo", "kdbg".
bool isSolutionFileSuffix(const std::wstring& suffix);
// The child of `parent` named `name`, or the nil record.
data::Record& childNamed(data::Record& parent, const std::wstring& name);
// The place of the node on disk: the working location joined with its folder path, only when
// that stays inside the project folder (links followed); empty otherwise.
std::wstring nodeLocation(const std::wstring& workingLocation, const data::Record& node);

}  // namespace kiv::designer
