#pragma once
// The folders of the symbol libraries below a working location: the scan into the library
// tree, the regeneration of every "_lib.info", the tree's sort order and the two listings of
// drawing files the browser offers. A folder is a library when it holds "_lib.info".
// Symbolic links are never followed.

#include <QByteArray>
#include <QString>

#include <functional>
#include <string>

#include "kiv/data/record.h"

class QFileInfo;

namespace kiv::pxlt {

// A library the scan found.
struct FoundLibrary {
    std::string id;          // its relative path as narrow text
    std::wstring name;       // the folder's name, title of its page
    std::wstring indexFile;  // working location, "/", relative path, "/_lib.info"
};

// The picture bytes of a PNG or SVG file for its index entry; false leaves the file out.
using PictureThumbnail = std::function<bool(const QString& path, QByteArray& out)>;

// Sub-folders in the byte order of their names as narrow text.
bool compareFolderNames(const QFileInfo& a, const QFileInfo& b);

// Whether an index entry's "name" is a plain file name of its library folder.
bool isPlainEntryName(const std::wstring& name);

class LibraryFolders {
public:
    explicit LibraryFolders(std::wstring location) : location_(std::move(location)) {}

    // Scans one level into node ("lib" and "folder" children); every library found goes to
    // found. False without a working location.
    bool scan(const std::wstring& relative, data::Record& node,
              const std::function<void(const FoundLibrary&)>& found) const;
    // Regenerates the index files of one level; a failed write appends its message to errors.
    bool writeIndexes(const std::wstring& relative, std::wstring& errors,
                      const PictureThumbnail& picture) const;
    // Appends folders and drawing files below the working location; nothing without one.
    void appendFileTree(data::Record& out) const;
    // Appends every drawing file below root (normalised) keyed by its path relative to it.
    static void appendDrawingFiles(const std::wstring& root, data::Record& out);

private:
    QString folderOf(const std::wstring& relative) const;
    void appendFileTreeOf(const QString& folder, data::Record& out) const;

    std::wstring location_;
};

}  // namespace kiv::pxlt
