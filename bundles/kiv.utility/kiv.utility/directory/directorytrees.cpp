// The directory utility's listings: folders as record trees and as rows of a document table.
// Links to folders are listed as one entry and never descended into.

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "kiv.utility/directory/directoryutilimpl.h"
#include "kiv/base/datetime.h"
#include "kiv/store/btable.h"

namespace kiv::utility {

namespace {

// Without QDir::Hidden in the filter, hidden entries stay out of the record tree. Links are not
// filtered, so a link to a file appears as a "file" node.
constexpr QDir::Filters kListedEntries = QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot;

// Integer division drops the remainder: 1023 bytes give "0 KB" and 1536 give "1 KB". The L in %L1
// groups digits by the default locale, so 2097152 bytes read "2,048 KB" in an English one.
QString treeSizeText(qint64 bytes) {
    return QStringLiteral("%L1 KB").arg(bytes / 1024, 0, 10);
}

// Counts the parts between slashes: "docs" is 1 and "docs/a.txt" is 2. A leading slash would add
// an empty part and so one more level.
int treeDepth(const QString& relativePath) {
    return static_cast<int>(relativePath.split(QLatin1Char('/')).size());
}

// The empty prefix is handled apart so that top-level rows get "a.txt" and not "/a.txt", which
// would also raise their depth by one.
QString rowPath(const QString& prefix, const QString& name) {
    return prefix.isEmpty() ? name : prefix + QLatin1Char('/') + name;
}

// isDir() is also true for a link to a folder, so the link test is what stops a link to an
// ancestor from recursing without end.
bool descends(const QFileInfo& entry) {
    return entry.isDir() && !entry.isSymLink();
}

// Record form: "folder" and "file" nodes below the parent; false when a file name carries a
// mark without a level.
bool walkRecords(const QString& folder, const QString& prefix, data::Record& parent) {
    // A bad mark turns the result false but does not stop the walk, so the tree is filled
    // completely even when the answer is false.
    bool result = true;
    const QFileInfoList entries = QDir(folder).entryInfoList(kListedEntries, QDir::NoSort);
    for (const QFileInfo& entry : entries) {
        // The top call passes an empty prefix, so record paths start with a slash: "/a", then
        // "/a/b.txt". The table form builds its paths with rowPath and has no such slash.
        const QString relative = prefix + QLatin1Char('/') + entry.fileName();
        const bool isFolder = entry.isDir();
        data::Record& node = parent.push(isFolder ? "folder" : "file");
        node.setValueByName("fullpath", relative.toStdWString(), true);
        node.setValueByName("name", entry.fileName().toStdWString(), true);
        node.setValueByName("nodetype", isFolder ? 0 : 1, true);
        // A folder takes the default mark, recognised with level 0, so a folder's name has no
        // influence on the result here.
        const SecurityMark mark = isFolder ? SecurityMark{} : securityMarkOf(entry.fileName());
        // suffix() gives the part after the last dot, "gz" for "a.tar.gz".
        const std::wstring type = isFolder ? std::wstring() : entry.suffix().toStdWString();
        node.setValueByName("类型", type, true);
        // An unrecognised mark is stored as 0, the same as no mark; the false result is what tells
        // the two apart.
        node.setValueByName("文档密级", mark.recognised ? mark.level : 0, true);
        if (!isFolder) {
            node.setValueByName("大小", treeSizeText(entry.size()).toStdWString(), true);
        }
        node.setValueByName("URL", relative.toStdWString(), true);
        node.setValueByName("上传者", 0, true);
        node.setValueByName("上传日期", Date::current(), true);
        if (isFolder) {
            if (descends(entry)) {
                // The recursive call stands left of && so that it still runs once result is false;
                // the other way round, later subfolders would stay empty after the first bad name.
                result = walkRecords(entry.canonicalFilePath(), relative, node) && result;
            }
        } else if (!mark.recognised) {
            result = false;
        }
    }
    return result;
}

// What every row of one listing shares.
struct RowContext {
    // Held by reference: rows go straight into the caller's table, which must outlive the context.
    BTable& table;
    std::wstring uploader;
    // Turns on the two approval columns in appendRow and, in walkRows, the type text of
    // subfolders.
    bool approval = false;
    std::string approvalForm;
    // Chooses what the upload column holds: date and time when true, the date alone when false.
    bool dateTimeStamp = false;
};

// Appends one folder or file row; false when the name carries a mark without a level.
bool appendRow(const RowContext& context, const QFileInfo& entry, const QString& relative,
               bool isFolder, const QString& typeText) {
    BTable& table = context.table;
    // The new row's index addresses all the cell writes below, so nothing else may insert or
    // remove rows before they are done.
    const int row = table.append();
    if (context.approval) {
        table.setValue(row, L"审批单", context.approvalForm);
        table.setValue(row, L"变更类型", 0);
    }
    // Folder names are examined as well, unlike in the record form, so a marked folder shows its
    // level. The callers ignore the returned flag for folders.
    const SecurityMark mark = securityMarkOf(entry.fileName());
    table.setValue(row, L"fullpath", relative.toStdWString());
    // The depth counts the caller's parent path too: folder "docs" under "x/y" becomes "x/y/docs"
    // with depth 3.
    table.setValue(row, L"depth", treeDepth(relative));
    table.setValue(row, L"name", entry.fileName().toStdWString());
    table.setValue(row, L"nodetype", isFolder ? 0 : 1);
    table.setValue(row, L"nodeIcon", isFolder ? L":lib/icon/folder.png" : L":lib/icon/file.png");
    table.setValue(row, L"类型", typeText.toStdWString());
    table.setValue(row, L"文档密级", mark.recognised ? mark.level : 0);
    if (!isFolder) table.setValue(row, L"大小", treeSizeText(entry.size()).toStdWString());
    // The real location on disk with links resolved, while "fullpath" keeps the path inside the
    // listing.
    table.setValue(row, L"newURL", entry.canonicalFilePath().toStdWString());
    table.setValue(row, L"上传者", context.uploader);
    if (context.dateTimeStamp) {
        table.setValue(row, L"上传日期", DateTime::current());
    } else {
        table.setValue(row, L"上传日期", Date::current());
    }
    return mark.recognised;
}

// Table form, pre-order: each subfolder's row and its subtree, then the folder's own files.
bool walkRows(const RowContext& context, const QString& folder, const QString& prefix,
              const QString& excluded) {
    // As in the record form, a bad file name is remembered and the walk goes on, so the rows are
    // complete whatever the result.
    bool result = true;
    const QDir dir(folder);
    const QFileInfoList folders =
        dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo& entry : folders) {
        const QString relative = rowPath(prefix, entry.fileName());
        // In approval listings a subfolder's type is what follows the last dot of its name, so
        // "v1.2" gets "2"; other listings leave it empty.
        appendRow(context, entry, relative, true, context.approval ? entry.suffix() : QString());
        if (descends(entry)) {
            // The exclusion is not handed down: it concerns files lying directly in the start
            // folder.
            result = walkRows(context, entry.canonicalFilePath(), relative, QString()) && result;
        }
    }
    // Links to files are left out here, whereas the record form lists them.
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::NoSort);
    for (const QFileInfo& entry : files) {
        // The excluded path is compared as text with the canonical one, so it has to be absolute,
        // with links resolved and forward slashes.
        if (!excluded.isEmpty() && entry.canonicalFilePath() == excluded) continue;
        const QString relative = rowPath(prefix, entry.fileName());
        if (!appendRow(context, entry, relative, false, entry.suffix())) result = false;
    }
    return result;
}

// The start folder's own row, then its content below it.
RESULT listFolderWithRow(const RowContext& context, const std::wstring& folder,
                         const std::wstring& parentPath, bool clearFirst) {
    const QFileInfo start(QString::fromStdWString(folder));
    // Checked before the table is cleared, so a missing folder leaves the caller's rows as they
    // were.
    if (!start.exists() || !start.isDir()) return RESULT_NONE;
    if (clearFirst) context.table.clear();
    const QString relative = rowPath(QString::fromStdWString(parentPath), start.fileName());
    appendRow(context, start, relative, true, QString());
    // RESULT_NONE can therefore also mean that the rows are all there but a file name has a mark
    // without a level.
    return walkRows(context, start.filePath(), relative, QString()) ? RESULT_OK : RESULT_NONE;
}

// Adds to the rows already present and ignores the mark's flag: a file whose mark has no level
// still gets its row, with level 0, and RESULT_OK.
RESULT addSingleFile(const RowContext& context, const std::wstring& file,
                     const std::wstring& parentPath) {
    const QFileInfo entry(QString::fromStdWString(file));
    if (!entry.exists()) return RESULT_NONE;
    appendRow(context, entry, rowPath(QString::fromStdWString(parentPath), entry.fileName()), false,
              entry.suffix());
    return RESULT_OK;
}

}  // namespace

RESULT DirectoryUtilImpl::loadFolderOfFile(const std::wstring& file, bool /*flag*/,
                                           data::Record& tree) {
    const QFileInfo info(QString::fromStdWString(file));
    if (!info.exists() || !info.isFile()) return RESULT_NONE;
    // Lists the folder that holds the file, the file included. Nodes are pushed below whatever the
    // tree already contains, since nothing clears it.
    return walkRecords(info.dir().absolutePath(), QString(), tree) ? RESULT_OK : RESULT_NONE;
}

RESULT DirectoryUtilImpl::loadFolder(const std::wstring& folder, data::Record& tree) {
    const QFileInfo info(QString::fromStdWString(folder));
    if (!info.exists() || !info.isDir()) return RESULT_NONE;
    // The folder itself gets no node; its entries hang directly below the tree's root.
    return walkRecords(info.filePath(), QString(), tree) ? RESULT_OK : RESULT_NONE;
}

RESULT DirectoryUtilImpl::loadFolderOfFileToTable(const std::wstring& uploader,
                                                  const std::wstring& file, bool includeFile,
                                                  BTable& table, const std::string& approvalForm) {
    const QFileInfo info(QString::fromStdWString(file));
    if (!info.exists()) return RESULT_NONE;
    table.clear();
    const RowContext context{table, uploader, true, approvalForm, false};
    const QString excluded = includeFile ? QString() : QString::fromStdWString(file);
    // The folder gets no row of its own and the prefix is empty, so its files appear as "a.txt"
    // with depth 1.
    return walkRows(context, info.dir().absolutePath(), QString(), excluded) ? RESULT_OK
                                                                             : RESULT_NONE;
}

RESULT DirectoryUtilImpl::loadApprovalFolderToTable(const std::wstring& uploader,
                                                    const std::wstring& folder,
                                                    const std::wstring& parentPath, BTable& table,
                                                    const std::string& approvalForm) {
    // Approval listings stamp the date without the time, while the plain folder listings below
    // stamp both.
    return listFolderWithRow(RowContext{table, uploader, true, approvalForm, false}, folder,
                             parentPath, true);
}

RESULT DirectoryUtilImpl::addApprovalFileToTable(const std::wstring& uploader,
                                                 const std::wstring& file,
                                                 const std::wstring& parentPath, BTable& table,
                                                 const std::string& approvalForm) {
    return addSingleFile(RowContext{table, uploader, true, approvalForm, false}, file, parentPath);
}

RESULT DirectoryUtilImpl::addFileToTable(const std::wstring& uploader, const std::wstring& file,
                                         const std::wstring& parentPath, BTable& table) {
    return addSingleFile(RowContext{table, uploader, false, std::string(), false}, file,
                         parentPath);
}

RESULT DirectoryUtilImpl::loadFolderToTable(const std::wstring& uploader,
                                            const std::wstring& folder,
                                            const std::wstring& parentPath, BTable& table) {
    return listFolderWithRow(RowContext{table, uploader, false, std::string(), true}, folder,
                             parentPath, true);
}

RESULT DirectoryUtilImpl::addFolderToTable(const std::wstring& uploader, const std::wstring& folder,
                                           const std::wstring& parentPath, BTable& table,
                                           bool clearFirst) {
    // With clearFirst true this does the same as loadFolderToTable; with false it appends, so
    // several folders can share one table.
    return listFolderWithRow(RowContext{table, uploader, false, std::string(), true}, folder,
                             parentPath, clearFirst);
}

RESULT DirectoryUtilImpl::removeFromTable(const std::wstring& /*ignored*/,
                                          const std::wstring& pathPrefix, BTable& table) {
    // The added slash keeps siblings apart: prefix "a" takes "a" and "a/b" but leaves "ab/c".
    const std::wstring below = pathPrefix + L"/";
    // Removing a row shifts the indexes after it, so ids are gathered first and each is turned
    // back into its current index just before removal.
    std::vector<std::string> ids;
    for (int row = 0; row < table.count(); ++row) {
        std::wstring path;
        const bool hasPath = table.getValue(row, L"fullpath", path);
        const bool inside =
            hasPath && (path == pathPrefix || path.compare(0, below.size(), below) == 0);
        // An empty prefix selects all rows, including those without a path.
        if (pathPrefix.empty() || inside) ids.push_back(table.objectId(row));
    }
    for (const std::string& id : ids) table.remove(table.objectIndex(id), true);
    return RESULT_OK;
}

}  // namespace kiv::utility
