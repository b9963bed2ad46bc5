#pragma once
// "kiv.utility.DirectoryUtil": files, folders, text files, the file dialogs, the program folder,
// environment values, the security level written into file names, and listings of folders as
// record trees and table rows. Paths are wide strings handed to Qt as they are.

#include <string>

#include "kiv.utility/interfaces.h"

class QFileInfo;
class QString;

namespace kiv::utility {

// The security level written into a file name: "绝密★" 3, "机密★" 2, "秘密★" 1, "非密★" 0, tried
// in that order and counted only after the first character; a "★)" or "★）" without one of
// them is not recognised. A name without any mark is level 0.
struct SecurityMark {
    bool recognised = true;
    int level = 0;
};
SecurityMark securityMarkOf(const QString& name);

class DirectoryUtilImpl : public IDirectoryUtil {
public:
    ~DirectoryUtilImpl() override;

    RESULT documentsFolder(std::wstring& folder) override;
    RESULT createFolder(const std::wstring& path) override;
    RESULT deleteFolder(const std::wstring& path) override;
    RESULT deleteFile(const std::wstring& path) override;
    // Absolute paths only: the current directory changes at every bundle load.
    RESULT rename(const std::wstring& oldPath, const std::wstring& newPath) override;
    // Copies into a temporary file beside the target and renames it over, so a failed copy
    // leaves the old target.
    RESULT copyFile(const std::wstring& source, const std::wstring& target, bool& copied) override;
    RESULT copyFolder(const std::wstring& source, const std::wstring& target,
                      bool& copied) override;
    RESULT readFile(const std::wstring& path, std::wstring& text, bool& ok,
                    std::wstring& error) override;
    RESULT readTextFile(const std::wstring& path, std::wstring& text, bool& ok,
                        std::wstring& error) override;
    RESULT writeTextFile(const std::wstring& path, const std::wstring& text, bool& ok,
                         std::wstring& error) override;
    RESULT folderExists(const std::wstring& path, bool& exists) override;
    RESULT exists(const std::wstring& path, bool& exists) override;
    // Links to folders are not followed.
    RESULT folderSize(const std::wstring& path, unsigned long long& bytes) override;
    RESULT fileSize(const std::wstring& path, long long& bytes) override;
    RESULT parentFolder(const std::wstring& folder, std::wstring& parent) override;
    RESULT fileName(const std::wstring& path, std::wstring& name) override;
    RESULT folderOfFile(const std::wstring& path, std::wstring& folder) override;
    RESULT suffix(const std::wstring& path, std::wstring& suffix) override;
    RESULT securityLevel(const std::wstring& fileName, int& level) override;
    // The dialogs answer 0 off the GUI thread and without a widget application.
    RESULT getExistingDirectory(const std::wstring& caption, const std::wstring& startFolder,
                                bool& chosen, std::wstring& folder) override;
    RESULT getSaveFileName(const std::wstring& caption, const std::wstring& startFolder,
                           const std::wstring& filter, bool& chosen, std::wstring& path) override;
    RESULT getOpenFileName(const std::wstring& caption, const std::wstring& startFolder,
                           const std::wstring& filter, std::wstring& path) override;
    RESULT getOpenFileNames(const std::wstring& caption, const std::wstring& startFolder,
                            const std::wstring& filter, bool& chosen, data::Record& files) override;
    RESULT toNativeSeparators(const std::wstring& path, std::wstring& result) override;
    RESULT separator(std::wstring& separator) override;
    RESULT loadFolderOfFile(const std::wstring& file, bool flag, data::Record& tree) override;
    RESULT loadFolder(const std::wstring& folder, data::Record& tree) override;
    RESULT loadFolderOfFileToTable(const std::wstring& uploader, const std::wstring& file,
                                   bool includeFile, BTable& table,
                                   const std::string& approvalForm) override;
    RESULT loadApprovalFolderToTable(const std::wstring& uploader, const std::wstring& folder,
                                     const std::wstring& parentPath, BTable& table,
                                     const std::string& approvalForm) override;
    RESULT addApprovalFileToTable(const std::wstring& uploader, const std::wstring& file,
                                  const std::wstring& parentPath, BTable& table,
                                  const std::string& approvalForm) override;
    RESULT addFileToTable(const std::wstring& uploader, const std::wstring& file,
                          const std::wstring& parentPath, BTable& table) override;
    RESULT loadFolderToTable(const std::wstring& uploader, const std::wstring& folder,
                             const std::wstring& parentPath, BTable& table) override;
    RESULT addFolderToTable(const std::wstring& uploader, const std::wstring& folder,
                            const std::wstring& parentPath, BTable& table,
                            bool clearFirst) override;
    // Removes the rows of the path itself and of the paths below it ("a" and "a/...").
    RESULT removeFromTable(const std::wstring& ignored, const std::wstring& pathPrefix,
                           BTable& table) override;
    RESULT programFolder(std::wstring& folder) override;
    RESULT environmentValue(const std::wstring& name, std::wstring& value) override;
};

}  // namespace kiv::utility
