// The project's new UI modules, meta models and folders.

#include <filesystem>
#include <system_error>

#include "kiv.designer/designerpaths.h"
#include "kiv.designer/project/jaskoprojectimpl.h"
#include "kiv.designer/project/projectdocument.h"
#include "kiv.designer/project/projectinteraction.h"
#include "kiv/base/nativepath.h"
#include "kiv/base/sysutils.h"
#include "kiv/module/modulefile.h"

namespace kiv::designer {

namespace {

// A link counts as present even when its target is missing, so a new item never takes the place of
// a dangling link.
bool pathExists(const std::wstring& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(nativePath(path), error));
}

// Any type other than "jm" gets a document with an empty "root" record.
bool writeNewDocument(const std::wstring& type, const std::wstring& path) {
    if (type == L"jm") {
        // A UI module: an empty scene to design on, opened on its UI page; it runs as it is.
        data::Record module("module");
        module.setValueByName("valid", true);
        module.setValueByName("guid", generateGuid());
        data::Record& size =
            module.get("content").get("components").get("scene").get("properties").get("SceneSize");
        size.setValueByName("_width", 400);
        size.setValueByName("_height", 300);
        module.get("extend").setValueByName("view", 1);
        return saveModuleFile(path, module, true);
    }
    return data::Record("root").writeToRecordFile(path);
}

}  // namespace

// The dialog receives the place, the parent's folder path, the extension and the kind as one
// record and answers in another. An accepted dialog that returns no "name" counts as cancelled.
// The name is passed on unchecked, so both callers test it with isSinglePathSegment.
bool JaskoProjectImpl::showNewItemDialog(bool isFile, const std::wstring& folderPath,
                                         const std::wstring& extension, std::wstring& name) {
    std::wstring location;
    if (!workingLocation(location)) return false;
    data::Record in;
    in.setValueByName("worklocation", location);
    in.setValueByName("path", folderPath);
    in.setValueByName("extend", extension);
    in.setValueByName("type", std::string(isFile ? "file" : "folder"));
    data::Record out;
    if (!projectInteraction().runNewItemDialog(this, newItemDialog_,
                                               isFile ? L"新建文件" : L"新建文件夹", in, out)) {
        return false;
    }
    return out.getValueByName("name", name);
}

// Types other than "jm" and "mdf" are ignored, and the result is RESULT_OK even when nothing was
// made; out is filled just when a file was created.
RESULT JaskoProjectImpl::createFile(const std::wstring& type, const std::string& path,
                                    data::Record& out) {
    // Must come before the index path is resolved, since an unread tree has no nodes below the
    // project node to find.
    readTree();
    if (type == L"jm" || type == L"mdf") createDocumentFile(type, path, out);
    return RESULT_OK;
}

bool JaskoProjectImpl::createDocumentFile(const std::wstring& type, const std::string& path,
                                          data::Record& out) {
    data::Record& parent = document_.atIndexPath(path);
    std::wstring folderPath;
    if (!parent.isValid() || !nodeFolderPath(parent, folderPath)) return false;
    std::wstring name;
    if (!showNewItemDialog(true, folderPath, L"." + type, name)) return false;
    std::wstring location;
    if (!isSinglePathSegment(name) || !workingLocation(location)) return false;
    // The node goes in before the file exists because nodeLocation works out the place from the
    // node's ancestors. Each failure after this point has to take it out again, or the tree would
    // show a file that was not written.
    data::Record& node = appendFileNode(parent, folderPath, name);
    // Replaces the suffix taken from the name: "main.v2" made as a "jm" would otherwise have the
    // type "v2", and "main" an empty one.
    node.setValueByName("resourcetype", type);
    const std::wstring file = nodeLocation(location, node);
    if (file.empty() || pathExists(file) || !writeNewDocument(type, file)) {
        node.removeFromParent();
        return false;
    }
    // Copied before the save, because saving sorts the document.
    out.copyFrom(node, true);
    saveProjectFile();
    return true;
}

// Follows the same steps as a new file: resolve the parent, ask for the name, append the node,
// then create on disk or undo. The result also depends on the project file being written.
RESULT JaskoProjectImpl::createFolder(const std::string& path, data::Record& out) {
    readTree();
    data::Record& parent = document_.atIndexPath(path);
    std::wstring folderPath;
    if (!parent.isValid() || !nodeFolderPath(parent, folderPath)) return RESULT_NONE;
    std::wstring name;
    if (!showNewItemDialog(false, folderPath, std::wstring(), name)) return RESULT_NONE;
    std::wstring location;
    if (!isSinglePathSegment(name) || !workingLocation(location)) return RESULT_NONE;
    data::Record& node = appendFolderNode(parent, folderPath, name);
    const std::wstring folder = nodeLocation(location, node);
    std::error_code error;
    // An entry already there is refused, not adopted. create_directories returning false without
    // an error means that it made nothing, and this counts as a failure as well.
    if (folder.empty() || pathExists(folder) ||
        !std::filesystem::create_directories(nativePath(folder), error) || error) {
        node.removeFromParent();
        return RESULT_NONE;
    }
    out.copyFrom(node, true);
    return saveProjectFile() ? RESULT_OK : RESULT_NONE;
}

}  // namespace kiv::designer
