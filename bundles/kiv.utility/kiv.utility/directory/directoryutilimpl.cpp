/*
 * Carries out file, folder, text and environment requests by turning wide-string paths into Qt
 * strings, calling Qt or the kiv folder helpers, and passing results back through reference
 * arguments. The return value tells whether the request was carried out, and some operations add a
 * flag for what came of it, such as a cancelled dialog. Dialog requests first pass a thread check
 * and then share one rule for the start folder. Reading text goes through a single helper, and the
 * level parser here also serves the folder listings.
 */
#include "kiv.utility/directory/directoryutilimpl.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QSaveFile>
#include <QStandardPaths>
#include <QString>
#include <QTextStream>
#include <QThread>

#include "kiv/capi/kiv_c.h"
#include "kiv/support/folderutils.h"

namespace kiv::utility {

namespace {

QString qtPath(const std::wstring& path) {
    return QString::fromStdWString(path);
}

// Used for failures to open when reading and when writing; "a.txt" gives "打开a.txt文件失败".
std::wstring openFailure(const std::wstring& path) {
    return L"打开" + path + L"文件失败";
}

// QFileDialog needs a widget application, and its own thread.
bool onGuiThread() {
    // The cast yields null both when no application object exists and when it is a console or
    // plain GUI one, so these cases answer false without touching a thread.
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    return application != nullptr && QThread::currentThread() == application->thread();
}

QString dialogStart(const std::wstring& startFolder) {
    if (!startFolder.empty()) return qtPath(startFolder);
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// Adds the files of this folder, then recurses. Hidden entries are not counted because the filters
// do not ask for them, and a symbolic link to a file counts with the size of its target.
unsigned long long sizeBelow(const QString& folder) {
    QDir dir(folder);
    unsigned long long total = 0;
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files, QDir::NoSort)) {
        total += static_cast<unsigned long long>(file.size());
    }
    // Links to folders are not followed, so a link back to an ancestor ends.
    const QStringList folders =
        dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::NoSort);
    for (const QString& name : folders) total += sizeBelow(folder + QDir::separator() + name);
    return total;
}

// On failure the text is left as it was and the error is set; on success the error is left alone,
// so callers should look at ok first.
RESULT readWholeText(const std::wstring& path, std::wstring& text, bool& ok, std::wstring& error) {
    QFile file(qtPath(path));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        error = openFailure(path);
        ok = false;
        return RESULT_NONE;
    }
    // The stream recognises a Unicode byte order mark by itself, and the Text flag above turns
    // "\r\n" into "\n". The whole file is held in memory.
    QTextStream stream(&file);
    text = stream.readAll().toStdWString();
    ok = true;
    return RESULT_OK;
}

}  // namespace

SecurityMark securityMarkOf(const QString& name) {
    static const QString levels[] = {QStringLiteral(u"绝密★"), QStringLiteral(u"机密★"),
                                     QStringLiteral(u"秘密★"), QStringLiteral(u"非密★")};
    for (int i = 0; i < 4; ++i) {
        // Comparing with 0 rejects both "not found" (-1) and a mark that opens the name.
        // "报告(机密★).doc" matches at i = 1 and gives 3 - 1 = 2, while "机密★.doc" counts as unmarked.
        // With several marks the highest level wins, as it is tried first.
        if (name.indexOf(levels[i]) > 0) return SecurityMark{true, 3 - i};
    }
    // Reached when no known level matched: "报告(内部★).doc" ends here as not recognised. Both the
    // ASCII and the full-width parenthesis are accepted.
    if (name.indexOf(QStringLiteral(u"★)")) > 0 || name.indexOf(QStringLiteral(u"★）")) > 0) {
        return SecurityMark{false, 0};
    }
    return SecurityMark{};
}

DirectoryUtilImpl::~DirectoryUtilImpl() {
    runtimeData().release();
}

RESULT DirectoryUtilImpl::documentsFolder(std::wstring& folder) {
    folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdWString();
    return RESULT_OK;
}

RESULT DirectoryUtilImpl::createFolder(const std::wstring& path) {
    // The kiv:: qualifier is needed: an unqualified call would find this method again and recurse
    // without end.
    return kiv::createFolder(path) ? RESULT_OK : RESULT_NONE;
}

RESULT DirectoryUtilImpl::deleteFolder(const std::wstring& path) {
    return kiv::deleteFolder(path, true) ? RESULT_OK : RESULT_NONE;
}

RESULT DirectoryUtilImpl::deleteFile(const std::wstring& path) {
    // Meant for files; a path that cannot be removed as one, such as a missing file, gives
    // RESULT_NONE.
    return QFile::remove(qtPath(path)) ? RESULT_OK : RESULT_NONE;
}

RESULT DirectoryUtilImpl::rename(const std::wstring& oldPath, const std::wstring& newPath) {
    const QString from = qtPath(oldPath);
    const QString to = qtPath(newPath);
    if (QDir::isRelativePath(from) || QDir::isRelativePath(to)) return RESULT_NONE;
    return QDir().rename(from, to) ? RESULT_OK : RESULT_NONE;
}

RESULT DirectoryUtilImpl::copyFile(const std::wstring& source, const std::wstring& target,
                                   bool& copied) {
    // Set first so that the early returns below all report false.
    copied = false;
    QFile input(qtPath(source));
    if (QFileInfo(input).isDir() || !input.open(QIODevice::ReadOnly)) return RESULT_NONE;
    QSaveFile output(qtPath(target));
    if (!output.open(QIODevice::WriteOnly)) return RESULT_NONE;
    char buffer[64 * 1024];
    for (;;) {
        // Copies in blocks, so memory use does not grow with the file: 150 KB go as 64, 64 and 22
        // KB, and then a count of 0 ends the loop.
        const qint64 count = input.read(buffer, sizeof buffer);
        if (count < 0) return RESULT_NONE;  // the temporary file goes with `output`
        if (count == 0) break;
        if (output.write(buffer, count) != count) return RESULT_NONE;
    }
    // The target changes at this point and not before; a return above drops the temporary file.
    if (!output.commit()) return RESULT_NONE;
    // Done after the commit because the target is a newly created file by then. The copy counts as
    // made whatever this call answers.
    QFile::setPermissions(qtPath(target), input.permissions());
    copied = true;
    return RESULT_OK;
}

RESULT DirectoryUtilImpl::copyFolder(const std::wstring& source, const std::wstring& target,
                                     bool& copied) {
    copied = kiv::copyFolder(source, target, true);
    return copied ? RESULT_OK : RESULT_NONE;
}

RESULT DirectoryUtilImpl::readFile(const std::wstring& path, std::wstring& text, bool& ok,
                                   std::wstring& error) {
    // Both read operations use the same helper, so they treat line ends and encoding alike.
    return readWholeText(path, text, ok, error);
}

RESULT DirectoryUtilImpl::readTextFile(const std::wstring& path, std::wstring& text, bool& ok,
                                       std::wstring& error) {
    return readWholeText(path, text, ok, error);
}

RESULT DirectoryUtilImpl::writeTextFile(const std::wstring& path, const std::wstring& text,
                                        bool& ok, std::wstring& error) {
    QFile file(qtPath(path));
    // Truncate empties an existing file as soon as it opens, so the old content is gone before the
    // new text is written, unlike in copyFile.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate)) {
        error = openFailure(path);
        ok = false;
        return RESULT_NONE;
    }
    // Declared after the file so that it is destroyed first, while its device still exists.
    QTextStream stream(&file);
    stream << QString::fromStdWString(text);
    stream.flush();
    ok = true;
    return RESULT_OK;
}

RESULT DirectoryUtilImpl::folderExists(const std::wstring& path, bool& exists) {
    // QDir takes an empty path as the current directory, whereas exists() below answers false for
    // one. A path to a file is false here and true there.
    exists = QDir(qtPath(path)).exists();
    return RESULT_OK;
}

RESULT DirectoryUtilImpl::exists(const std::wstring& path, bool& exists) {
    exists = QFileInfo(qtPath(path)).exists();
    return RESULT_OK;
}

RESULT DirectoryUtilImpl::folderSize(const std::wstring& path, unsigned long long& bytes) {
    const QFileInfo info(qtPath(path));
    // A missing path or a plain file gives 0 with RESULT_OK, so 0 does not prove that an empty
    // folder is there.
    bytes = info.isDir() ? sizeBelow(info.filePath()) : 0;
    return RESULT_OK;
}

RESULT DirectoryUtilImpl::fileSize(const std::wstring& path, long long& bytes) {
    const QFileInfo info(qtPath(path));
    // Unlike folderSize, a missing path is a failure here and leaves bytes unchanged.
    if (!info.exists()) return RESULT_NONE;
    bytes = info.size();
    return RESULT_OK;
}

RESULT DirectoryUtilImpl::parentFolder(const std::wstring& folder, std::wstring& parent) {
    // Emptied first, so a failed call never leaves an old value behind.
    parent.clear();
    if (!QFileInfo(qtPath(folder)).isDir()) return RESULT_NONE;
    QDir dir(qtPath(folder));
    if (!dir.exists() || !dir.cdUp()) return RESULT_NONE;
    // Links are resolved after the step up: with "/link" pointing to "/data", the parent of
    // "/link/x" is "/data".
    QString path = dir.canonicalPath();
    // The root keeps its separator: the parent of "/a" is "/".
    if (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
    parent = path.toStdWString();
    return RESULT_OK;
}

RESULT DirectoryUtilImpl::fileName(const std::wstring& path, std::wstring& name) {
    // Works on the text alone, so the path need not exist: "/a/b.txt" gives "b.txt" and "/a/b/"
    // gives an empty name.
    name = QFileInfo(qtPath(path)).fileName().toStdWString();
    return RESULT_OK;
}

RESULT DirectoryUtilImpl::folderOfFile(const std::wstring& path, std::wstring& folder) {
    const QFileInfo info(qtPath(path));
    if (!info.exists()) return RESULT_NONE;
    // Absolute but with links kept, in contrast to parentFolder.
    folder = info.dir().absolutePath().toStdWString();
    return RESULT_OK;
}

RESULT DirectoryUtilImpl::suffix(const std::wstring& path, std::wstring& suffix) {
    // Takes all that follows the first dot of the name, "tar.gz" for "a.tar.gz", where the
    // listings store just "gz".
    suffix = QFileInfo(qtPath(path)).completeSuffix().toStdWString();
    return RESULT_OK;
}

RESULT DirectoryUtilImpl::securityLevel(const std::wstring& fileName, int& level) {
    // The text is searched as given, so in a full path a folder's mark counts too. Pass the bare
    // name to get the level of the file itself.
    const SecurityMark mark = securityMarkOf(qtPath(fileName));
    level = mark.recognised ? mark.level : 0;
    return RESULT_OK;
}

RESULT DirectoryUtilImpl::getExistingDirectory(const std::wstring& caption,
                                               const std::wstring& startFolder, bool& chosen,
                                               std::wstring& folder) {
    if (!onGuiThread()) return RESULT_NONE;
    const QString path = QFileDialog::getExistingDirectory(
        nullptr, qtPath(caption), dialogStart(startFolder),
        QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    // Cancelling gives an empty path: the call still answers RESULT_OK, chosen is false and folder
    // keeps its old value.
    chosen = !path.isEmpty();
    if (chosen) folder = path.toStdWString();
    return RESULT_OK;
}

RESULT DirectoryUtilImpl::getSaveFileName(const std::wstring& caption,
                                          const std::wstring& startFolder,
                                          const std::wstring& filter, bool& chosen,
                                          std::wstring& path) {
    if (!onGuiThread()) return RESULT_NONE;
    const QString name = QFileDialog::getSaveFileName(nullptr, qtPath(caption),
                                                      dialogStart(startFolder), qtPath(filter));
    chosen = !name.isEmpty();
    if (chosen) path = name.toStdWString();
    return RESULT_OK;
}

RESULT DirectoryUtilImpl::getOpenFileName(const std::wstring& caption,
                                          const std::wstring& startFolder,
                                          const std::wstring& filter, std::wstring& path) {
    if (!onGuiThread()) return RESULT_NONE;
    const QString name =
        QFileDialog::getOpenFileName(nullptr, qtPath(caption), dialogStart(startFolder),
                                     qtPath(filter), nullptr, QFileDialog::DontResolveSymlinks);
    // There is no chosen flag here, so a cancelled dialog and a call off the GUI thread both
    // answer RESULT_NONE.
    if (name.isEmpty()) return RESULT_NONE;
    path = name.toStdWString();
    return RESULT_OK;
}

RESULT DirectoryUtilImpl::getOpenFileNames(const std::wstring& caption,
                                           const std::wstring& startFolder,
                                           const std::wstring& filter, bool& chosen,
                                           data::Record& files) {
    if (!onGuiThread()) return RESULT_NONE;
    const QStringList names =
        QFileDialog::getOpenFileNames(nullptr, qtPath(caption), dialogStart(startFolder),
                                      qtPath(filter), nullptr, QFileDialog::DontResolveSymlinks);
    // Cleared after the dialog, so cancelling leaves an empty "files" record, while a call refused
    // by the thread check leaves the record untouched.
    files.clear();
    files.setKeyword("files");
    for (const QString& name : names) {
        files.push("file").setValueByName("name", name.toStdWString(), true);
    }
    chosen = !names.isEmpty();
    return RESULT_OK;
}

RESULT DirectoryUtilImpl::toNativeSeparators(const std::wstring& path, std::wstring& result) {
    result = QDir::toNativeSeparators(qtPath(path)).toStdWString();
    return RESULT_OK;
}

RESULT DirectoryUtilImpl::separator(std::wstring& separator) {
    separator = std::wstring(1, static_cast<wchar_t>(QDir::separator().unicode()));
    return RESULT_OK;
}

RESULT DirectoryUtilImpl::programFolder(std::wstring& folder) {
    const wchar_t* recorded = kiv_runtime_exepath_get();
    folder = recorded != nullptr ? recorded : L"";
    // Callers can append a name directly: "/opt/app" becomes "/opt/app/". A null or empty recorded
    // path gives "/".
    if (folder.empty() || folder.back() != L'/') folder += L'/';
    return RESULT_OK;
}

RESULT DirectoryUtilImpl::environmentValue(const std::wstring& name, std::wstring& value) {
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString key = qtPath(name);
    // Tested apart from reading the value, so a variable set to an empty text answers RESULT_OK
    // and a missing one RESULT_NONE.
    if (!environment.contains(key)) return RESULT_NONE;
    value = environment.value(key).toStdWString();
    return RESULT_OK;
}

}  // namespace kiv::utility
