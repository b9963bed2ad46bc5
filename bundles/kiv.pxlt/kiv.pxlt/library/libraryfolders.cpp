#include "kiv.pxlt/library/libraryfolders.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include "kiv/base/bytearray.h"
#include "kiv/base/textutils.h"
#include "kx/file/pxlfile.h"

namespace kiv::pxlt {

namespace {

constexpr const char* kIndexName = "/_lib.info";

void setNode(data::Record& node, const std::wstring& name, int type, const std::wstring& path,
             const wchar_t* icon) {
    node.setValueByName("name", name);
    node.setValueByName("nodetype", type);
    node.setValueByName("path", path);
    node.setValueByName("icon", icon);
}

// An index entry; without icon bytes it has no "icon".
void appendIndexEntry(data::Record& index, const char* kind, const char* icon, size_t iconSize,
                      const std::wstring& name, const std::wstring& label) {
    data::Record& entry = index.push(kind);
    if (icon != nullptr) {
        ByteArray bytes;
        bytes.create(reinterpret_cast<const unsigned char*>(icon), static_cast<unsigned>(iconSize));
        entry.setValueByName("icon", bytes);
    }
    entry.setValueByName("name", name);
    entry.setValueByName("label", label);
}

QDir::Filters listingFilters(QDir::Filters kinds) {
    return kinds | QDir::NoDotAndDotDot;
}

}  // namespace

bool compareFolderNames(const QFileInfo& a, const QFileInfo& b) {
    return toString(a.fileName().toStdWString()) < toString(b.fileName().toStdWString());
}

bool isPlainEntryName(const std::wstring& name) {
    return !name.empty() && name != L"." && name != L".." &&
           name.find_first_of(L"/\\") == std::wstring::npos;
}

QString LibraryFolders::folderOf(const std::wstring& relative) const {
    const QString root = QString::fromStdWString(location_);
    return relative.empty() ? root : root + QLatin1Char('/') + QString::fromStdWString(relative);
}

bool LibraryFolders::scan(const std::wstring& relative, data::Record& node,
                          const std::function<void(const FoundLibrary&)>& found) const {
    if (location_.empty()) {
        return false;
    }
    QFileInfoList folders =
        QDir(folderOf(relative))
            .entryInfoList(listingFilters(QDir::Dirs | QDir::NoSymLinks), QDir::NoSort);
    std::sort(folders.begin(), folders.end(), compareFolderNames);
    for (const QFileInfo& folder : folders) {
        // The whole folder name: "pumps.v2" is a library of its own.
        const std::wstring name = folder.fileName().toStdWString();
        const std::wstring path = relative.empty() ? name : relative + L"/" + name;
        const std::wstring indexFile = location_ + L"/" + path + L"/_lib.info";
        if (QFileInfo::exists(QString::fromStdWString(indexFile))) {
            data::Record& lib = node.push("lib");
            lib.setValueByName("id", toString(path));
            setNode(lib, name, 1, path, L":lib/pxlt/icon/library.png");
            found(FoundLibrary{toString(path), name, indexFile});
        } else {
            data::Record& group = node.push("folder");
            setNode(group, name, 0, path, L":lib/pxlt/icon/libfolder.png");
            scan(path, group, found);
        }
    }
    return true;
}

bool LibraryFolders::writeIndexes(const std::wstring& relative, std::wstring& errors,
                                  const PictureThumbnail& picture) const {
    if (location_.empty()) {
        return false;
    }
    const QString folder = folderOf(relative);
    const QDir dir(folder);
    if (!relative.empty()) {
        const QStringList filters{QStringLiteral("*.pxl"), QStringLiteral("*.png"),
                                  QStringLiteral("*.svg")};
        const QFileInfoList files = dir.entryInfoList(
            filters, listingFilters(QDir::Files | QDir::NoSymLinks), QDir::NoSort);
        if (!files.isEmpty()) {
            data::Record index("lib");
            for (const QFileInfo& file : files) {
                const QString path = folder + QLatin1Char('/') + file.fileName();
                const std::wstring name = file.fileName().toStdWString();
                const std::wstring label = file.completeBaseName().toStdWString();
                const QString suffix = file.suffix();
                if (suffix == QLatin1String("pxl")) {
                    std::string stored;
                    const bool hasIcon = kx::readThumbnail(path.toStdWString(), stored);
                    appendIndexEntry(index, "pxl", hasIcon ? stored.data() : nullptr, stored.size(),
                                     name, label);
                } else if (suffix == QLatin1String("png") || suffix == QLatin1String("svg")) {
                    QByteArray thumbnail;
                    if (picture && picture(path, thumbnail)) {
                        appendIndexEntry(index, "image", thumbnail.constData(),
                                         static_cast<size_t>(thumbnail.size()), name, label);
                    }
                }
            }
            if (!index.writeToRecordFile((folder + QLatin1String(kIndexName)).toStdWString())) {
                errors += L"save lib.info in " + folder.toStdWString() + L" error";
                return false;
            }
            return true;
        }
    }
    bool ok = true;
    const QFileInfoList folders =
        dir.entryInfoList(listingFilters(QDir::Dirs | QDir::NoSymLinks), QDir::NoSort);
    for (const QFileInfo& sub : folders) {
        const std::wstring name = sub.fileName().toStdWString();
        if (!writeIndexes(relative.empty() ? name : relative + L"/" + name, errors, picture)) {
            ok = false;
        }
    }
    return ok;
}

void LibraryFolders::appendFileTree(data::Record& out) const {
    if (!location_.empty()) {
        appendFileTreeOf(QString::fromStdWString(location_), out);
    }
}

void LibraryFolders::appendFileTreeOf(const QString& folder, data::Record& out) const {
    const QFileInfoList entries = QDir(folder).entryInfoList(
        listingFilters(QDir::Dirs | QDir::Files | QDir::NoSymLinks), QDir::NoSort);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir()) {
            data::Record& child = out.push(toString(entry.completeBaseName().toStdWString()));
            child.setValueByName("*", L"文件夹");
            child.setValueByName("nodetype", 0);
            child.setValueByName("icon", L":lib/pxlt/icon/libfolder.png");
            appendFileTreeOf(entry.absoluteFilePath(), child);
        } else if (entry.suffix() == QLatin1String("pxl")) {
            data::Record& child = out.push(toString(entry.completeBaseName().toStdWString()));
            child.setValueByName("*", L"文件");
            child.setValueByName("nodetype", 1);
            child.setValueByName("icon", L":lib/pxlt/icon/file.png");
            child.setValueByName("checked", false);
        }
    }
}

void LibraryFolders::appendDrawingFiles(const std::wstring& root, data::Record& out) {
    const QString clean = QDir::cleanPath(QDir(QString::fromStdWString(root)).absolutePath());
    const int prefix = clean.endsWith(QLatin1Char('/')) ? clean.size() : clean.size() + 1;
    const std::function<void(const QString&)> walk = [&](const QString& folder) {
        const QFileInfoList entries = QDir(folder).entryInfoList(
            listingFilters(QDir::Dirs | QDir::Files | QDir::NoSymLinks), QDir::NoSort);
        for (const QFileInfo& entry : entries) {
            if (entry.isDir()) {
                walk(entry.absoluteFilePath());
            } else if (entry.suffix() == QLatin1String("pxl")) {
                const QString path = entry.absoluteFilePath();
                const int cut = std::min(prefix, path.size());
                data::Record& child = out.push(toString(path.mid(cut).toStdWString()));
                child.setValueByName("root", root);
            }
        }
    };
    walk(clean);
}

}  // namespace kiv::pxlt
