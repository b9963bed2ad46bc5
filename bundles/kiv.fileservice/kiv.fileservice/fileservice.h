#pragma once
// "kiv.fileservice.FileService": lists the sub-folders and files of a folder. Its two
// procedures are published to peers only when the configuration section "kiv.fileservice" sets
// "publish"; a peer may then list only folders inside the section's "roots" (children with a
// "path" each), compared after both are made canonical.

#include <string>
#include <vector>

#include "kiv.fileservice/interfaces.h"

namespace kiv::fileservice {

class FileServiceImpl : public IFileService {
public:
    static constexpr const char* kSettings = "kiv.fileservice";

    FileServiceImpl(MetaObject* meta, IComponent* parent);
    ~FileServiceImpl() override;

    RESULT requestSubFolders(const std::string& tag, const std::wstring& folder,
                             std::string& tagOut, std::wstring& folderOut,
                             ByteArray& folders) override;
    RESULT requestSubFilesAndFolders(const std::string& tag, const std::wstring& folder,
                                     std::string& tagOut, std::wstring& folderOut,
                                     ByteArray& folders, ByteArray& files) override;

private:
    // Writes the names (files only when `files` is given); false when the folder cannot be
    // listed or a peer asks for a folder outside the roots.
    bool list(const std::wstring& folder, ByteArray& folders, ByteArray* files) const;
    bool insideRoots(const std::string& canonical) const;

    std::vector<std::string> roots_;  // canonical
};

}  // namespace kiv::fileservice
