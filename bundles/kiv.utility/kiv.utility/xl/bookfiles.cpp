// The book's files: `Book::load` through the two readers, `Book::save` through the writer into
// a temporary file beside the target, renamed over it.

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryFile>

#include <cstdio>

#include "kiv.utility/xl/book.h"
#include "kiv.utility/xl/bookreaders.h"
#include "kiv.utility/xl/bookwriter.h"

namespace kiv::utility::xl {

bool Book::load(const std::wstring& path, bool biff) {
    error_.clear();
    sheets_.clear();
    const std::string native = QFile::encodeName(QString::fromStdWString(path)).toStdString();
    const bool ok = biff ? readBiffBook(*this, native) : readOpenXmlBook(*this, native);
    if (!ok) sheets_.clear();
    return ok;
}

bool Book::save(const std::wstring& path) {
    error_.clear();
    const QString target = QString::fromStdWString(path);
    // A free name beside the target; the writer creates the file itself (with the umask's
    // permissions) and it is renamed over the target at the end.
    QString temporary;
    {
        QTemporaryFile probe(QFileInfo(target).absolutePath() + QStringLiteral("/.xl-XXXXXX"));
        if (!probe.open()) {
            error_ = "the folder cannot take the file";
            return false;
        }
        temporary = probe.fileName();
    }
    const bool written =
        BookWriter(*this).write(QFile::encodeName(temporary).toStdString(), error_);
    if (!written || !QFile::exists(temporary)) {
        QFile::remove(temporary);
        return false;
    }
    // rename(2) replaces the target in one step.
    if (std::rename(QFile::encodeName(temporary).constData(),
                    QFile::encodeName(target).constData()) != 0) {
        QFile::remove(temporary);
        error_ = "the file cannot be renamed into place";
        return false;
    }
    return true;
}

}  // namespace kiv::utility::xl
