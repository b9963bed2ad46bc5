#pragma once
// What the tree operations ask of the user and of the workbench's editors. The project answers
// them through the GUI bundle's dialogs and the workbench; tests script them.

#include <string>
#include <vector>

namespace kiv::pxl {

class ProjectDialogs {
public:
    // What the name is for: a new file or folder, a file or folder renamed, a new project (a
    // folder).
    enum class NameKind { File, Folder, FileRename, FolderRename, Project };

    virtual ~ProjectDialogs() = default;
    // The new file name (with its extension) or folder name; false when cancelled.
    virtual bool askNewName(NameKind kind, const std::wstring& workingLocation,
                            const std::wstring& folder, const std::wstring& extension,
                            std::wstring& name) = 0;
    // True only for an explicit yes; a closed question is a no.
    virtual bool confirm(const std::wstring& title, const std::wstring& text) = 0;
    virtual void warn(const std::wstring& title, const std::wstring& text) = 0;
    // Screen files to import (empty: cancelled).
    virtual std::vector<std::wstring> chooseScreenFiles(const std::wstring& folder) = 0;
    // A folder to import (empty: cancelled).
    virtual std::wstring chooseFolder(const std::wstring& folder) = 0;
    // A project folder to open (empty: cancelled).
    virtual std::wstring chooseProjectFolder(const std::wstring& folder) {
        return chooseFolder(folder);
    }
};

class ProjectEditors {
public:
    virtual ~ProjectEditors() = default;
    // Closes the open editor of the document with the save question: true when none was open or
    // it closed, false when it stayed open.
    virtual bool closeEditor(const std::wstring& type, const std::wstring& path) = 0;
    // Opens the document in the editor registered for its type; true when it opened.
    virtual bool openDocument(const std::wstring& type, const std::wstring& path,
                              const std::wstring& title) = 0;
};

}  // namespace kiv::pxl
