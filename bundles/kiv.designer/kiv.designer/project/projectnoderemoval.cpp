// Deleting project nodes with their files and folders, and removing them from the project only.
// The place on disk always comes from the node's folder path below the working location, never
// from its stored "resourceurl".

#include <filesystem>
#include <system_error>

#include "kiv.designer/project/jaskoprojectimpl.h"
#include "kiv.designer/project/projectdocument.h"
#include "kiv.designer/project/projectinteraction.h"
#include "kiv/base/nativepath.h"
#include "kivdeploy/filedeletion.h"

namespace kiv::designer {

namespace {

RESULT failRemoval(bool& done, std::wstring& message, const wchar_t* text) {
    done = false;
    message = text;
    return RESULT_NONE;
}

RESULT succeedRemoval(bool& done, std::wstring& message) {
    done = true;
    message.clear();
    return RESULT_OK;
}

deploy::ConfirmDelete askUser() {
    return [](const std::wstring& title, const std::wstring& text) {
        return projectInteraction().confirm(title, text);
    };
}

}  // namespace

RESULT JaskoProjectImpl::deleteFile(const std::string& path, bool& done, std::wstring& message) {
    readTree();
    constexpr const wchar_t* kFailed = L"删除文件失败。";
    std::wstring location;
    data::Record& node = document_.atIndexPath(path);
    if (!workingLocation(location) || !node.isValid()) return failRemoval(done, message, kFailed);
    if (nodeTypeOf(node) != 1) return failRemoval(done, message, L"不是一个文件结点。");
    if (!closeFileEditor(node)) return failRemoval(done, message, kFailed);
    const std::wstring file = nodeLocation(location, node);
    std::error_code error;
    if (file.empty() ||
        !std::filesystem::exists(std::filesystem::symlink_status(nativePath(file), error)) ||
        !deploy::confirmDeleteFile(file, true, askUser())) {
        return failRemoval(done, message, kFailed);
    }
    node.removeFromParent();
    saveProjectFile();
    return succeedRemoval(done, message);
}

RESULT JaskoProjectImpl::deleteFolder(const std::string& path, bool& done, std::wstring& message) {
    readTree();
    constexpr const wchar_t* kFailed = L"删除文件夹失败。";
    std::wstring location;
    data::Record& node = document_.atIndexPath(path);
    if (!workingLocation(location) || !node.isValid() || nodeTypeOf(node) != 0 ||
        !closeEditorsUnder(node)) {
        return failRemoval(done, message, kFailed);
    }
    const std::wstring folder = nodeLocation(location, node);
    if (folder.empty() ||
        !deploy::deleteFolderTree(folder, true, askUser(), deploy::HiddenEntries::Remove)) {
        return failRemoval(done, message, kFailed);
    }
    node.removeFromParent();
    saveProjectFile();
    return succeedRemoval(done, message);
}

RESULT JaskoProjectImpl::removeFile(const std::string& path, bool& done, std::wstring& message) {
    readTree();
    constexpr const wchar_t* kFailed = L"移除文件失败。";
    std::wstring location;
    if (!workingLocation(location)) return failRemoval(done, message, kFailed);
    data::Record& node = document_.atIndexPath(path);
    if (!node.isValid()) {
        saveProjectFile();
        return succeedRemoval(done, message);
    }
    if (nodeTypeOf(node) != 1) return failRemoval(done, message, L"不是一个文件结点。");
    if (!closeFileEditor(node)) return failRemoval(done, message, kFailed);
    node.removeFromParent();
    saveProjectFile();
    return succeedRemoval(done, message);
}

RESULT JaskoProjectImpl::removeFolder(const std::string& path, bool& done, std::wstring& message) {
    readTree();
    constexpr const wchar_t* kFailed = L"移除文件夹失败。";
    std::wstring location;
    data::Record& node = document_.atIndexPath(path);
    if (!workingLocation(location) || !node.isValid() || nodeTypeOf(node) != 0 ||
        !closeEditorsUnder(node)) {
        return failRemoval(done, message, kFailed);
    }
    node.removeFromParent();
    saveProjectFile();
    return succeedRemoval(done, message);
}

}  // namespace kiv::designer
