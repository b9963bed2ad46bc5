#pragma once
// What the tree actions do to the project tree and the project folder: new screens and folders,
// import of screen files and folder trees, removing nodes from the project and deleting them
// with their files, renaming them. Every node path is checked to stay inside the working location.

#include <functional>
#include <string>

#include "kiv.pxl/project/projectdialogs.h"
#include "kiv/data/record.h"
#include "kivdeploy/filedeletion.h"

namespace kiv::pxl {

class TreeOperations {
public:
    TreeOperations(data::Record& tree, ProjectDialogs& dialogs, ProjectEditors& editors);

    void setWorkingLocation(const std::wstring& folder) { workingLocation_ = folder; }
    // Takes "width" and "height" of a project file's record, each only when present.
    void takePageSize(const data::Record& projectFile);
    // The drawing template new screens are made from (a resolved path).
    void setScreenTemplate(const std::wstring& path) { screenTemplate_ = path; }
    // Saves the project after a change of the tree.
    void setSave(std::function<bool()> save) { save_ = std::move(save); }

    // The node at the index path, or the nil record.
    data::Record& nodeAt(const std::string& indexPath);

    // A new screen file from the template below the node; the new node or null.
    data::Record* createScreen(const std::string& extension, const std::string& indexPath);
    // A new folder below the node; the new node or null.
    data::Record* createFolder(const std::string& indexPath);
    // Takes a folder (its editors closed) or screen (its editor closed) out of the project; the
    // files stay.
    bool removeNode(const std::string& indexPath);
    // Deletes a folder or screen node with its files, after asking.
    bool deleteNode(const std::string& indexPath);
    // Renames a folder (its editors closed) or screen (its editor closed) and its file under a
    // name the user gives; the urls below a folder follow.
    bool renameNode(const std::string& indexPath);
    bool importScreenFiles(const std::string& indexPath);
    bool importFolder(const std::string& indexPath);

    // Closes the screen editors below the node; false when one stayed open.
    bool closeEditorsBelow(const data::Record& node);
    // Deletes the file after asking when `ask`; true when it is gone.
    bool deleteFile(const std::wstring& path, bool ask);
    // Deletes the folder and its entries (links removed, never followed) after asking when
    // `ask`; false when anything, hidden entries included, kept it.
    bool deleteFolder(const std::wstring& path, bool ask);

private:
    deploy::ConfirmDelete confirmer();
    // The folder node (100 or 101) at the index path with its url and folder, or null.
    data::Record* importTarget(const std::string& indexPath, std::wstring& url,
                               std::wstring& folder);
    bool importFolderTree(const std::wstring& parentUrl, data::Record& parent,
                          const std::wstring& source, std::wstring& error);
    // Copies the screen file S to T (asking before an overwrite); false to stop the import,
    // `skipped` when the user refused the overwrite.
    bool copyScreen(const std::wstring& source, const std::wstring& target, bool& skipped);
    // The node keyword is free under the parent, or taken by a node of that url.
    bool keywordFree(const data::Record& parent, const std::string& keyword,
                     const std::wstring& url) const;
    bool save();
    // Points the urls of the node and of every node below it that start with `from` at `to`.
    void moveUrls(data::Record& node, const std::wstring& from, const std::wstring& to);

    data::Record& tree_;
    ProjectDialogs& dialogs_;
    ProjectEditors& editors_;
    std::wstring workingLocation_;
    std::wstring screenTemplate_;
    int pageWidth_ = 1920;
    int pageHeight_ = 1080;
    std::function<bool()> save_;
};

// The values of a new screen and folder node.
void writeScreenNode(data::Record& node, const std::wstring& url);
void writeFolderNode(data::Record& node, const std::wstring& url);

// Writes a new screen file at `path` from the screen template with the page size, declared as a
// size so that the drawing reads it back as its page; false when the template cannot be read or
// the file cannot be written.
bool writeNewScreen(const std::wstring& path, const std::wstring& screenTemplate, int width,
                    int height);

}  // namespace kiv::pxl
