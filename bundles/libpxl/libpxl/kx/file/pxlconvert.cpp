/*
 * Converts a folder tree of drawings to one storage form and reports progress as messages to the
 * system event handler. convertPxlFiles checks the parameters and resolves both roots, then
 * FolderConverter walks the source recursively, creating each target folder before filling it.
 * Drawings already in the wanted form and files of other kinds are copied byte for byte; the
 * remaining drawings are read into a tree and written anew. A failing file or subfolder is
 * reported and the walk goes on, so only a failure at the top ends the run early.
 */
#include "kx/file/pxlconvert.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <sys/stat.h>

#include "kx/base/appinfo.h"
#include "kx/base/encoding.h"
#include "kx/base/folder.h"
#include "kx/base/log.h"
#include "kx/base/runmode.h"
#include "kx/base/systemevent.h"
#include "kx/data/data.h"
#include "kx/file/pxlfile.h"

namespace kx {

const char* const convertPxlCommandName = "convert_pxl";

namespace {

// Without a handler the message is dropped and the conversion carries on. A null url gives a
// message with no "url" value.
void send(const char* event, const std::string* url) {
    SystemEventHandler* handler = appInfo().eventHandler;
    if (!handler) return;
    Data message(event);
    if (url) message.setValue("url", *url);
    handler->onEvent(convertPxlCommandName, message);
}

void send(const char* event, const QString& path) {
    const std::string url = toString(path.toStdWString());
    send(event, &url);
}

// Differs from the QString overload of send in the encoding: the path goes out as UTF-8 instead of
// through toString. The folder errors use this one, the per-file messages the other.
void sendUtf8(const char* event, const QString& path) {
    const std::string url = path.toUtf8().toStdString();
    send(event, &url);
}

void logRefusal(int line, const wchar_t* text) {
    logWrite(L"Command", logOrigin(__FILE__, line) + text, 3, true);
}

// Uses lstat, which looks at the link itself, so a link whose destination is gone still counts. A
// path that does not exist gives false.
bool isSymLink(const QString& path) {
    struct stat st {};
    const std::string native = nativePath(path.toStdWString());
    return ::lstat(native.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Compares text only, so both paths must already be in canonical form. The slash added to the
// prefix keeps siblings apart: "/a/bc" is not within "/a/b", while "/a/b/c" is.
bool isWithin(const QString& path, const QString& folder) {
    if (path == folder) return true;
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    return path.startsWith(prefix);
}

// The absolute form of a path that may not exist yet: its deepest existing folder resolved,
// the rest appended. Empty when nothing of it can be resolved.
QString canonicalTarget(const QString& path) {
    QString rest;
    QString head = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    for (;;) {
        const QString canonical = QFileInfo(head).canonicalFilePath();
        if (!canonical.isEmpty()) {
            if (rest.isEmpty()) return canonical;
            return canonical.endsWith(QLatin1Char('/')) ? canonical + rest
                                                        : canonical + QLatin1Char('/') + rest;
        }
        // Moves the last name from head to rest and tries again. For "/data/out/new" with only
        // "/data" present, rest grows from "new" to "out/new", and the result is "/data/out/new"
        // with any link in "/data" resolved.
        const int cut = head.lastIndexOf(QLatin1Char('/'));
        if (cut < 0) return QString();
        const QString name = head.mid(cut + 1);
        rest = rest.isEmpty() ? name : name + QLatin1Char('/') + rest;
        head = cut == 0 ? QStringLiteral("/") : head.left(cut);
        // After cleanPath only the root leaves an empty name; without this stop the loop would
        // repeat on "/" forever.
        if (name.isEmpty()) return QString();
    }
}

class FolderConverter {
public:
    FolderConverter(const QString& sourceRoot, int format)
        : sourceRoot_(sourceRoot), format_(format) {}

    bool convertFolder(const QString& source, const QString& target) {
        const QFileInfo sourceInfo(source);
        if (!sourceInfo.isDir() || isSymLink(source)) {
            sendUtf8("open_folder_error", source);
            return false;
        }
        // The listing is taken before the target folder is created. QDir::System brings in links
        // whose destination is missing, so they are reported like other links.
        const QFileInfoList entries = QDir(source).entryInfoList(
            QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name | QDir::IgnoreCase);
        // A target folder inside the source would be walked again while it is written.
        if (isWithin(target, sourceRoot_) || isSymLink(target) ||
            !createFolder(target.toStdWString())) {
            sendUtf8("create_folder_error", target);
            return false;
        }
        for (const QFileInfo& entry : entries) {
            const QString name = entry.fileName();
            const QString from = source + QLatin1Char('/') + name;
            const QString to = target + QLatin1Char('/') + name;
            // Tested before isDir and isFile, since both of those follow a link to its
            // destination.
            if (entry.isSymLink()) {
                send("copy_error", from);
            } else if (entry.isDir()) {
                if (!name.isEmpty() && name != QLatin1String(".") && name != QLatin1String(".."))
                    convertFolder(from, to);
            } else if (entry.isFile()) {
                convertFile(entry.suffix(), from, to);
            }
        }
        // Failures further down do not change this result; the caller learns of them only through
        // the messages.
        return true;
    }

private:
    void convertFile(const QString& suffix, const QString& from, const QString& to) {
        // The match is case-sensitive: "a.pxl" is converted, whereas "a.PXL" is copied as an
        // ordinary file.
        const bool drawing = suffix == QLatin1String("pxl") || suffix == QLatin1String("ksui");
        // Writing through a link would land outside the target tree.
        const bool blocked = isSymLink(to);
        if (!drawing) {
            send(!blocked && copyFile(from.toStdWString(), to.toStdWString()) ? "success"
                                                                              : "copy_error",
                 from);
            return;
        }
        Data tree;
        const PxlFormat found = readPxlFile(from.toStdWString(), tree);
        if (found == PXL_NONE) {
            // Neither form could be read, so nothing is written to the target for this drawing.
            send("read_error", from);
        } else if (found == format_) {
            send(!blocked && copyFile(from.toStdWString(), to.toStdWString()) ? "success"
                                                                              : "write_error",
                 from);
        } else {
            const bool written =
                !blocked && writePxlFile(to.toStdWString(), tree, static_cast<PxlFormat>(format_));
            // A rewritten drawing is reported by its target path, while copies and read errors
            // name the source path.
            send(written ? "success" : "write_error", to);
        }
    }

    QString sourceRoot_;
    int format_;
};

}  // namespace

bool convertPxlFiles(const Data& params) {
    if (runMode()) {
        logRefusal(__LINE__, L"convert_pxl is not available in run mode");
        return false;
    }
    std::string source;
    std::string target;
    long long format = 0;
    if (!params.getValue("source", source) || !params.getValue("target", target) ||
        !params.getValue("format", format)) {
        send("param_error", nullptr);
        return false;
    }
    const QString givenSource = QString::fromStdWString(toWString(source));
    const QString sourceRoot =
        givenSource.isEmpty() ? QString() : QFileInfo(givenSource).canonicalFilePath();
    // The canonical path is empty when the source does not exist, so this covers a missing folder
    // as well as a plain file.
    if (sourceRoot.isEmpty() || !QFileInfo(sourceRoot).isDir()) {
        sendUtf8("open_folder_error", givenSource);
        return false;
    }
    const QString givenTarget = QString::fromStdWString(toWString(target));
    const QString targetRoot = givenTarget.isEmpty() ? QString() : canonicalTarget(givenTarget);
    // Checked on resolved paths, so a target that reaches the source through a link is refused
    // too. An empty targetRoot, from an empty or unresolvable target, also ends here.
    if (targetRoot.isEmpty() || isWithin(targetRoot, sourceRoot)) {
        logRefusal(__LINE__, L"convert_pxl: the target folder lies inside the source folder");
        send("param_error", nullptr);
        return false;
    }
    FolderConverter converter(sourceRoot, static_cast<int>(format));
    // On failure the converter has already sent its folder error, and no "end" follows.
    if (!converter.convertFolder(sourceRoot, targetRoot)) return false;
    send("end", nullptr);
    return true;
}

}  // namespace kx
