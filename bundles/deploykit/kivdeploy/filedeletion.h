#pragma once
// Deleting a project's file or folder after the user confirmed it: the confirmation seam the
// screen-project designer and the application projects share. Links are unlinked, never
// followed.

#include <functional>
#include <string>

namespace kiv::deploy {

// Asks the user (title, text); true for OK.
using ConfirmDelete = std::function<bool(const std::wstring& title, const std::wstring& text)>;

enum class HiddenEntries { Keep, Remove };

// After "警告" / "是否删除文件<path>?" when `ask`: deletes the file (or link) when it exists;
// true when it is gone, false when refused or the removal failed.
bool confirmDeleteFile(const std::wstring& path, bool ask, const ConfirmDelete& confirm);

// After "警告" / "是否删除文件夹<path>及其包含的子文件夹和文件?" when `ask`: removes the folder's
// entries (subfolders by the same routine, links unlinked) and then the folder; true when the
// folder is gone. With HiddenEntries::Keep entries whose name starts with "." stay, so the
// folder stays too. False for a path that is not a real folder (a link to one included).
bool deleteFolderTree(const std::wstring& path, bool ask, const ConfirmDelete& confirm,
                      HiddenEntries hidden);

}  // namespace kiv::deploy
