/*
 * Builds project, folder and file nodes and derives from a node's ancestors where it belongs, both
 * as a ":lib/" address and on disk. The chain of "name" values is the link between them:
 * nodeFolderPath joins it, and nodeLocation checks the joined path before placing it below the
 * working location. The append functions take the parent's path from the caller and do not check
 * it against the tree.
 */
#include "kiv.designer/project/projectdocument.h"

#include <filesystem>
#include <vector>

#include "kiv.designer/solution/solutionfiles.h"
#include "kiv/base/nativepath.h"
#include "kivcommon/pathguard.h"

namespace kiv::designer {

void initProjectTree(data::Record& document, const std::wstring& name) {
    document.clear();
    document.setKeyword("root");
    data::Record& project = document.push(kProjectKeyword);
    setNodeFields(project, kProjectKeyword, name, kProjectIcon, ProjectNode, std::wstring(),
                  projectFileUrl(name));
    project.setValueByName("version", std::string("1.0.0"));
}

std::wstring projectFileUrl(const std::wstring& name) {
    return L":lib/" + name + L"/" + name + L".kprj";
}

// Climbs until a record has no valid parent, which leaves the top record out, then joins in
// reverse: "main.jm", "ui", "Demo" become "Demo/ui/main.jm". For the top record itself no name is
// gathered and the answer is false. On false, out is not changed.
bool nodeFolderPath(const data::Record& node, std::wstring& out) {
    std::vector<std::wstring> names;
    for (const data::Record* at = &node; at->isValid() && at->const_parent().isValid();
         at = &at->const_parent()) {
        std::wstring name;
        if (!at->getValueByName("name", name)) return false;
        names.push_back(name);
    }
    if (names.empty()) return false;
    out.clear();
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!out.empty()) out += L"/";
        out += *it;
    }
    return true;
}

int nodeTypeOf(const data::Record& node) {
    int type = -1;
    node.getValueByName("nodetype", type);
    return type;
}

// An absent value and an empty one look the same to the caller.
std::wstring nodeText(const data::Record& node, const char* key) {
    std::wstring value;
    node.getValueByName(key, value);
    return value;
}

data::Record& appendFolderNode(data::Record& parent, const std::wstring& parentPath,
                               const std::wstring& name) {
    data::Record& node = parent.push(kFolderKeyword);
    setNodeFields(node, kFolderKeyword, name, kFolderIcon, FolderNode, std::wstring(),
                  L":lib/" + parentPath + L"/" + name);
    return node;
}

data::Record& appendFileNode(data::Record& parent, const std::wstring& parentPath,
                             const std::wstring& name) {
    data::Record& node = parent.push(kFileKeyword);
    setNodeFields(node, kFileKeyword, name, kFileIcon, FileNode, lastSuffix(name),
                  L":lib/" + parentPath + L"/" + name);
    return node;
}

// "a.tar.gz" gives "gz", ".kprj" gives "kprj", and a name ending in a dot gives an empty suffix.
std::wstring lastSuffix(const std::wstring& name) {
    const std::size_t dot = name.rfind(L'.');
    return dot == std::wstring::npos ? std::wstring() : name.substr(dot + 1);
}

// Compares exactly, case included, and expects the suffix without its dot.
bool isSolutionFileSuffix(const std::wstring& suffix) {
    return suffix == L"kprj" || suffix == L"ksln" || suffix == L"ksuo" || suffix == L"kdbg";
}

// The first match wins. An empty name matches a child that has no "name", since nodeText reads
// that as empty.
data::Record& childNamed(data::Record& parent, const std::wstring& name) {
    for (unsigned int i = 0; i < parent.count(); ++i) {
        data::Record& child = parent.at(i);
        if (nodeText(child, "name") == name) return child;
    }
    return data::Record::nil();
}

std::wstring nodeLocation(const std::wstring& workingLocation, const data::Record& node) {
    std::wstring folderPath;
    if (workingLocation.empty() || !nodeFolderPath(node, folderPath)) return {};
    // Every segment one name of its folder: not empty, "." or "..", and without a backslash.
    for (std::size_t start = 0; start <= folderPath.size();) {
        std::size_t end = folderPath.find(L'/', start);
        if (end == std::wstring::npos) end = folderPath.size();
        const std::wstring segment = folderPath.substr(start, end - start);
        if (segment.empty() || segment == L"." || segment == L".." ||
            segment.find(L'\\') != std::wstring::npos) {
            return {};
        }
        start = end + 1;
    }
    const std::wstring projectName = folderPath.substr(0, folderPath.find(L'/'));
    const std::wstring path = workingLocation + L"/" + folderPath;
    // The limit is the project's own folder, not the working location, so a link from one project
    // into a neighbouring one is refused too.
    if (!kivcommon::resolvesInsideFolder(nativePath(workingLocation + L"/" + projectName),
                                         nativePath(path))) {
        return {};
    }
    return path;
}

}  // namespace kiv::designer
