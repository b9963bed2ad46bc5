/*
 * Builds the tree of templates by a depth-first walk over canonical paths. scanTemplateFolder
 * resolves and marks the root, then scanChildren and scanFolder call each other, one level of
 * folders per round. Two paths run side by side: the canonical one is used to read the disk, the
 * ":template" one to name the nodes. The set of visited folders is shared by the whole walk and
 * ends link cycles.
 */
#include "kiv.designer/tools/templatescan.h"

#include <dirent.h>
#include <sys/stat.h>

#include <string>
#include <system_error>
#include <unordered_set>
#include <vector>

#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "platform/openfolder.h"

namespace kiv::designer {

namespace {

struct ScanEntry {
    std::string name;  // the file name as stored
    bool folder;       // a folder, or a link to one
    bool link;
};

// Whether a link in `folder` leads to a folder.
bool linksToFolder(const std::string& folder, const char* name) {
    // stat follows the link, so the mode is that of its target; a dangling link fails here and
    // counts as no folder.
    struct stat info {};
    return ::stat((folder + "/" + name).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The entries of a folder from one read of it, without a status call a plain entry.
std::vector<ScanEntry> listTemplateEntries(const std::string& folder) {
    std::vector<ScanEntry> entries;
    platform::listEntries(folder, [&](const char* name, unsigned char type) {
        const bool link = type == DT_LNK;
        const bool folderEntry = link ? linksToFolder(folder, name) : type == DT_DIR;
        entries.push_back(ScanEntry{name, folderEntry, link});
    });
    return entries;
}

class TemplateScan {
public:
    // The root must already be canonical, since link targets are compared with it as plain text.
    explicit TemplateScan(const std::filesystem::path& root) : root_(root.native()) {}

    // Scans the sub-folders of a folder whose canonical path is `canonical`.
    void scanChildren(const std::vector<ScanEntry>& entries, const std::string& canonical,
                      const std::wstring& url, data::Record& parent) {
        for (const ScanEntry& entry : entries) {
            if (!entry.folder) continue;
            std::string path;
            if (!canonicalChild(entry, canonical, path)) continue;
            scanFolder(entry, path, url, parent);
        }
    }

    bool enter(const std::string& canonical) { return visited_.insert(canonical).second; }

private:
    void scanFolder(const ScanEntry& folder, const std::string& canonical,
                    const std::wstring& parentUrl, data::Record& parent) {
        const std::wstring name = toWString(folder.name);
        const std::wstring url = parentUrl + L"/" + name;
        // This one listing serves the .jm test, the .pdf test and the descent. The names looked
        // for come from the entry, not from a link's target: a link "b" to a folder "a" is a
        // template only if it holds "b.jm".
        const std::vector<ScanEntry> entries = listTemplateEntries(canonical);
        if (holdsFile(entries, folder.name + ".jm")) {
            data::Record& node = parent.push("template");
            // A folder "door" directly below the root gives ":template/door/door.jm".
            node.setValueByName("全路径名称", url + L"/" + name + L".jm");
            node.setValueByName("名称", name);
            node.setValueByName("图标", std::wstring(L":lib/icon/file.png"));
            node.setValueByName("节点类型", int32_t{1});
            node.setValueByName("类型", std::wstring(L"jm"));
            std::wstring document;
            // The document is set only when the .pdf is in the listing and its resource URL
            // resolves as well.
            if (holdsFile(entries, folder.name + ".pdf") &&
                getResourceUrl(url + L"/" + name + L".pdf", document, true)) {
                node.setValueByName("模版说明", document);
            }
            return;
        }
        // A folder without any template below it still gets its node. The recursion adds to this
        // node, not to the parent.
        data::Record& node = parent.push("folder");
        node.setValueByName("全路径名称", url);
        node.setValueByName("名称", name);
        node.setValueByName("图标", std::wstring(L":lib/icon/folder.png"));
        node.setValueByName("节点类型", int32_t{0});
        scanChildren(entries, canonical, url, node);
    }

    // The canonical path of a sub-folder, false when it was entered before or a link leads
    // outside the scanned folder.
    bool canonicalChild(const ScanEntry& entry, const std::string& parent, std::string& out) {
        if (entry.link) {
            std::error_code failure;
            const std::filesystem::path target =
                std::filesystem::canonical(parent + "/" + entry.name, failure);
            if (failure) return false;
            out = target.native();
            // The slash is part of the comparison so that a sibling with the same prefix fails:
            // for the root "/a/tpl" the first 7 characters must be "/a/tpl/", which "/a/tplx" does
            // not match. A link to the root itself passes here but is refused by enter.
            if (out != root_ && out.compare(0, root_.size() + 1, root_ + "/") != 0) return false;
        } else {
            // The parent is canonical and the entry is no link, so the joined path is canonical
            // without asking the file system.
            out = parent + "/" + entry.name;
        }
        // When several ways lead to one folder, the first one walked gets the node.
        return enter(out);
    }

    static bool holdsFile(const std::vector<ScanEntry>& entries, const std::string& name) {
        for (const ScanEntry& entry : entries) {
            if (!entry.folder && entry.name == name) return true;
        }
        return false;
    }

    std::string root_;
    std::unordered_set<std::string> visited_;
};

}  // namespace

void scanTemplateFolder(const std::filesystem::path& folder, data::Record& out) {
    std::error_code failure;
    if (!std::filesystem::is_directory(folder, failure)) return;
    const std::filesystem::path root = std::filesystem::canonical(folder, failure);
    if (failure) return;
    TemplateScan scan(root);
    // Marked before the walk, so that a link back to the root is not scanned as a child.
    scan.enter(root.native());
    const std::vector<ScanEntry> entries = listTemplateEntries(root.native());
    scan.scanChildren(entries, root.native(), L":template", out);
}

}  // namespace kiv::designer
