#include "kiv.pxl/project/treeoperations.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "kiv.pxl/project/nodeorder.h"
#include "kiv.pxl/projectpaths.h"
#include "kiv/base/textutils.h"
#include "kivdeploy/filedeletion.h"
#include "kx/data/data.h"
#include "kx/file/pxlfile.h"

namespace kiv::pxl {

namespace fs = std::filesystem;

namespace {

const wchar_t* const kNodeKind = L"pxl工程结点";
const wchar_t* const kError = L"错误";

std::wstring treeWideValue(const data::Record& node, const char* key) {
    std::wstring value;
    node.getValueByName(key, value);
    return value;
}

bool exists(const std::wstring& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(nativePath(path), error));
}

bool isHidden(const fs::path& entry) {
    const std::string name = entry.filename().string();
    return !name.empty() && name[0] == '.';
}

// The file's name up to its last dot (the node keyword of an imported screen).
std::string completeBaseName(const fs::path& file) {
    const std::string name = file.filename().string();
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

bool hasScreenSuffix(const fs::path& file) {
    const std::string name = file.filename().string();
    const std::size_t dot = name.rfind('.');
    return dot != std::string::npos && name.substr(dot + 1) == "pxl";
}

}  // namespace

void writeScreenNode(data::Record& node, const std::wstring& url) {
    node.setValueByName("*", std::wstring(kNodeKind));
    node.setValueByName("nodeicon", std::wstring(L":lib/pxl/icon/画面.png"));
    node.setValueByName("nodetype", kScreenNode);
    node.setValueByName("resourcetype", std::wstring(L"pxl"));
    node.setValueByName("resourceurl", url);
}

bool writeNewScreen(const std::wstring& path, const std::wstring& screenTemplate, int width,
                    int height) {
    kx::Data drawing;
    if (screenTemplate.empty() || !drawing.load(screenTemplate)) return false;
    kx::Data size;
    size.setValue("h", static_cast<long long>(height));
    size.setValue("w", static_cast<long long>(width));
    drawing.setValue("page_size", size);
    // Undeclared, the size is a plain block and the page stays off at its default size.
    drawing.get("interface").get("properties").get("page_size").setValue("type", "size");
    return kx::writePxlFile(path, drawing, kx::PXL_TEXT);
}

void writeFolderNode(data::Record& node, const std::wstring& url) {
    node.setValueByName("*", std::wstring(kNodeKind));
    node.setValueByName("nodeicon", std::wstring(L":lib/pxl/icon/画面分类.png"));
    node.setValueByName("nodetype", kFolderNode);
    node.setValueByName("resourceurl", url);
    node.setValueByName("resourcetype", std::wstring());
}

TreeOperations::TreeOperations(data::Record& tree, ProjectDialogs& dialogs, ProjectEditors& editors)
    : tree_(tree), dialogs_(dialogs), editors_(editors) {}

void TreeOperations::takePageSize(const data::Record& projectFile) {
    projectFile.getValueByName("width", pageWidth_);
    projectFile.getValueByName("height", pageHeight_);
}

data::Record& TreeOperations::nodeAt(const std::string& indexPath) {
    if (indexPath.empty()) return data::Record::nil();
    return tree_.atIndexPath(indexPath);
}

bool TreeOperations::save() {
    return save_ ? save_() : false;
}

bool TreeOperations::keywordFree(const data::Record& parent, const std::string& keyword,
                                 const std::wstring& url) const {
    const data::Record& taken = parent.const_at(keyword);
    return !taken.isValid() || treeWideValue(taken, "resourceurl") == url;
}

data::Record* TreeOperations::createScreen(const std::string& extension,
                                           const std::string& indexPath) {
    data::Record& parent = nodeAt(indexPath);
    if (!parent.isValid()) return nullptr;
    std::wstring url;
    if (!parent.getValueByName("resourceurl", url)) return nullptr;
    const std::wstring folder = pathInside(workingLocation_, url);
    if (folder.empty()) return nullptr;
    std::wstring name;
    if (!dialogs_.askNewName(ProjectDialogs::NameKind::File, workingLocation_, folder,
                             L"." + toWString(extension), name)) {
        return nullptr;
    }
    if (!isPlainName(name)) {
        dialogs_.warn(kError, name + L"不是有效的文件名！");
        return nullptr;
    }
    const std::wstring full = folder + L"/" + name;
    const std::string keyword = toString(name.substr(0, name.find(L'.')));
    if (exists(full) || !keywordFree(parent, keyword, url + L"/" + name)) {
        dialogs_.warn(kError, full + L"文件已存在！");
        return nullptr;
    }
    if (!writeNewScreen(full, screenTemplate_, pageWidth_, pageHeight_)) return nullptr;
    data::Record& node = parent.get(keyword);
    writeScreenNode(node, url + L"/" + name);
    sortNodes(parent, false);
    save();
    return &node;
}

data::Record* TreeOperations::createFolder(const std::string& indexPath) {
    data::Record& parent = nodeAt(indexPath);
    if (!parent.isValid()) return nullptr;
    std::wstring url;
    if (!parent.getValueByName("resourceurl", url)) return nullptr;
    const std::wstring folder = pathInside(workingLocation_, url);
    if (folder.empty()) return nullptr;
    std::wstring name;
    if (!dialogs_.askNewName(ProjectDialogs::NameKind::Folder, workingLocation_, folder,
                             std::wstring(), name)) {
        return nullptr;
    }
    if (!isPlainName(name)) {
        dialogs_.warn(kError, name + L"不是有效的文件夹名！");
        return nullptr;
    }
    const std::wstring full = folder + L"/" + name;
    const std::string keyword = toString(name);
    if (exists(full) || !keywordFree(parent, keyword, url + L"/" + name)) {
        dialogs_.warn(kError, full + L"文件夹已存在！");
        return nullptr;
    }
    std::error_code error;
    if (!fs::create_directories(nativePath(full), error) || error) return nullptr;
    data::Record& node = parent.get(keyword);
    writeFolderNode(node, url + L"/" + name);
    sortNodes(parent, false);
    save();
    return &node;
}

bool TreeOperations::closeEditorsBelow(const data::Record& node) {
    for (unsigned int i = 0; i < node.count(); ++i) {
        const data::Record& child = node.const_at(i);
        if (!child.isValid()) continue;
        const int type = nodeTypeOf(child);
        if (type == kFolderNode) {
            if (!closeEditorsBelow(child)) return false;
        } else if (type == kScreenNode) {
            const std::wstring path = workingLocation_ + L"/" + treeWideValue(child, "resourceurl");
            if (!editors_.closeEditor(treeWideValue(child, "resourcetype"), path)) return false;
        }
    }
    return true;
}

bool TreeOperations::removeNode(const std::string& indexPath) {
    data::Record& node = nodeAt(indexPath);
    if (!node.isValid()) return false;
    const int type = nodeTypeOf(node);
    if (type == kFolderNode) {
        if (!closeEditorsBelow(node)) return false;
    } else if (type == kScreenNode) {
        const std::wstring path = workingLocation_ + L"/" + treeWideValue(node, "resourceurl");
        if (!editors_.closeEditor(treeWideValue(node, "resourcetype"), path)) return false;
    } else {
        return false;
    }
    node.removeFromParent();
    save();
    return true;
}

bool TreeOperations::deleteNode(const std::string& indexPath) {
    data::Record& node = nodeAt(indexPath);
    if (!node.isValid()) return false;
    const int type = nodeTypeOf(node);
    if (type != kFolderNode && type != kScreenNode) return false;
    const std::wstring path = pathInside(workingLocation_, treeWideValue(node, "resourceurl"));
    if (path.empty()) return false;
    if (type == kFolderNode) {
        if (!closeEditorsBelow(node) || !deleteFolder(path, true)) return false;
    } else {
        if (!editors_.closeEditor(treeWideValue(node, "resourcetype"), path)) return false;
        if (!deleteFile(path, true)) return false;
    }
    node.removeFromParent();
    save();
    return true;
}

bool TreeOperations::renameNode(const std::string& indexPath) {
    data::Record& node = nodeAt(indexPath);
    if (!node.isValid()) return false;
    const int type = nodeTypeOf(node);
    if (type != kFolderNode && type != kScreenNode) return false;
    const bool screen = type == kScreenNode;
    const std::wstring url = treeWideValue(node, "resourceurl");
    const std::wstring path = pathInside(workingLocation_, url);
    const std::size_t slash = url.rfind(L'/');
    if (path.empty() || slash == std::wstring::npos) return false;
    const std::wstring parentUrl = url.substr(0, slash);
    const std::wstring folder = pathInside(workingLocation_, parentUrl);
    if (folder.empty()) return false;
    std::wstring name;
    const auto kind =
        screen ? ProjectDialogs::NameKind::FileRename : ProjectDialogs::NameKind::FolderRename;
    if (!dialogs_.askNewName(kind, workingLocation_, folder, screen ? L".pxl" : L"", name)) {
        return false;
    }
    const std::wstring suffix = L".pxl";
    if (screen && (name.size() <= suffix.size() ||
                   name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)) {
        name += suffix;
    }
    if (!isPlainName(name)) {
        dialogs_.warn(kError, name + (screen ? L"不是有效的文件名！" : L"不是有效的文件夹名！"));
        return false;
    }
    const std::wstring newUrl = parentUrl + L"/" + name;
    if (newUrl == url) return false;
    const std::wstring target = folder + L"/" + name;
    const std::string keyword = toString(screen ? name.substr(0, name.find(L'.')) : name);
    data::Record& parent = node.parent();
    const data::Record& taken = parent.const_at(keyword);
    if (exists(target) || (taken.isValid() && &taken != &node)) {
        dialogs_.warn(kError, target + (screen ? L"文件已存在！" : L"文件夹已存在！"));
        return false;
    }
    if (screen ? !editors_.closeEditor(treeWideValue(node, "resourcetype"), path)
               : !closeEditorsBelow(node)) {
        return false;
    }
    std::error_code error;
    fs::rename(nativePath(path), nativePath(target), error);
    if (error) {
        dialogs_.warn(kError, path + L"重命名失败！");
        return false;
    }
    node.setKeyword(keyword);
    moveUrls(node, url, newUrl);
    sortNodes(parent, false);
    save();
    return true;
}

void TreeOperations::moveUrls(data::Record& node, const std::wstring& from,
                              const std::wstring& to) {
    std::wstring url;
    if (node.getValueByName("resourceurl", url) &&
        (url == from || url.compare(0, from.size() + 1, from + L"/") == 0)) {
        node.setValueByName("resourceurl", to + url.substr(from.size()));
    }
    for (unsigned int i = 0; i < node.count(); ++i) {
        data::Record& child = node.at(i);
        if (child.isValid()) moveUrls(child, from, to);
    }
}

bool TreeOperations::deleteFile(const std::wstring& path, bool ask) {
    return deploy::confirmDeleteFile(path, ask, confirmer());
}

bool TreeOperations::deleteFolder(const std::wstring& path, bool ask) {
    return deploy::deleteFolderTree(path, ask, confirmer(), deploy::HiddenEntries::Keep);
}

deploy::ConfirmDelete TreeOperations::confirmer() {
    return [this](const std::wstring& title, const std::wstring& text) {
        return dialogs_.confirm(title, text);
    };
}

bool TreeOperations::copyScreen(const std::wstring& source, const std::wstring& target,
                                bool& skipped) {
    skipped = false;
    std::error_code error;
    if (exists(target)) {
        if (sameFile(source, target)) return true;
        if (!dialogs_.confirm(L"提示", target + L"已经存在是否覆盖？")) {
            skipped = true;
            return true;
        }
        if (!fs::remove(nativePath(target), error) || error) return true;  // the node stays
    }
    if (!fs::copy_file(nativePath(source), nativePath(target), error) || error) {
        dialogs_.warn(kError, source + L"文件复制失败！");
        return false;
    }
    return true;
}

data::Record* TreeOperations::importTarget(const std::string& indexPath, std::wstring& url,
                                           std::wstring& folder) {
    data::Record& node = nodeAt(indexPath);
    const int type = nodeTypeOf(node);
    if (!node.isValid() || (type != kProjectFolderNode && type != kFolderNode)) return nullptr;
    if (!node.getValueByName("resourceurl", url)) return nullptr;
    folder = pathInside(workingLocation_, url);
    return folder.empty() ? nullptr : &node;
}

bool TreeOperations::importScreenFiles(const std::string& indexPath) {
    std::wstring url;
    std::wstring folder;
    data::Record* target = importTarget(indexPath, url, folder);
    if (target == nullptr) return false;
    data::Record& node = *target;
    for (const std::wstring& source : dialogs_.chooseScreenFiles(folder)) {
        const fs::path file = nativePath(source);
        const std::wstring name = widePath(file.filename());
        const std::string keyword = completeBaseName(file);
        if (!keywordFree(node, keyword, url + L"/" + name)) {
            dialogs_.warn(kError, name + L"与已有的结点重名！");
            continue;
        }
        bool skipped = false;
        if (!copyScreen(source, folder + L"/" + name, skipped)) return false;
        if (skipped) continue;
        writeScreenNode(node.get(keyword), url + L"/" + name);
        sortNodes(node, false);
    }
    save();
    return true;
}

bool TreeOperations::importFolder(const std::string& indexPath) {
    std::wstring url;
    std::wstring folder;
    data::Record* target = importTarget(indexPath, url, folder);
    if (target == nullptr) return false;
    data::Record& node = *target;
    const std::wstring source = dialogs_.chooseFolder(folder);
    if (source.empty()) return true;
    std::wstring error;
    if (!importFolderTree(url, node, source, error)) {
        dialogs_.warn(L"错误", L"导入文件夹失败：" + error);
        return false;
    }
    sortNodes(node, true);
    save();
    return true;
}

bool TreeOperations::importFolderTree(const std::wstring& parentUrl, data::Record& parent,
                                      const std::wstring& source, std::wstring& error) {
    const fs::path from = nativePath(source);
    const std::wstring name = widePath(from.filename());
    const std::wstring url = parentUrl + L"/" + name;
    const std::wstring target = pathInside(workingLocation_, url);
    if (!isPlainName(name) || target.empty()) {
        error = source;
        return false;
    }
    // A folder copied into itself would never end.
    if (isInsideOrSame(source, target) && !sameFile(source, target)) {
        error = target + L"位于" + source + L"之内";
        return false;
    }
    std::error_code status;
    if (!sameFile(source, target) && !fs::is_directory(nativePath(target), status)) {
        fs::create_directories(nativePath(target), status);
    }
    const std::string keyword = toString(name);
    if (!keywordFree(parent, keyword, url)) {
        error = url;
        return false;
    }
    data::Record& folderNode = parent.get(keyword);
    writeFolderNode(folderNode, url);
    std::vector<fs::path> files;
    std::vector<fs::path> folders;
    for (fs::directory_iterator it(from, status), end; !status && it != end; it.increment(status)) {
        std::error_code kind;
        if (isHidden(it->path()) || it->is_symlink(kind)) continue;
        if (it->is_directory(kind)) {
            folders.push_back(it->path());
        } else if (it->is_regular_file(kind) && hasScreenSuffix(it->path())) {
            files.push_back(it->path());
        }
    }
    for (const fs::path& file : files) {
        const std::wstring fileName = widePath(file.filename());
        bool skipped = false;
        if (!copyScreen(widePath(file), target + L"/" + fileName, skipped)) {
            error = widePath(file);
            return false;
        }
        if (skipped) continue;
        const std::string screenKeyword = completeBaseName(file);
        if (!keywordFree(folderNode, screenKeyword, url + L"/" + fileName)) continue;
        writeScreenNode(folderNode.get(screenKeyword), url + L"/" + fileName);
    }
    for (const fs::path& folder : folders) {
        if (!importFolderTree(url, folderNode, widePath(folder), error)) return false;
    }
    return true;
}

}  // namespace kiv::pxl
