#include "libpxlent/dialogs/aliastextdocument.h"

#include <QFile>
#include <QImage>
#include <QUrl>

#include "kx/base/resource.h"

namespace kx {

namespace {

// Something non-null: the text layer falls back to reading the file itself when a resource
// answer is empty.
QVariant placeholderFor(int type) {
    if (type == QTextDocument::ImageResource) {
        QImage blank(1, 1, QImage::Format_ARGB32);
        blank.fill(Qt::transparent);
        return blank;
    }
    return QByteArray(" ");
}

}  // namespace

AliasTextDocument::AliasTextDocument(QObject* parent) : QTextDocument(parent) {}

QString AliasTextDocument::imageReference(const QString& filePath) {
    std::wstring alias;
    if (filePath.isEmpty() || !getPathAlias(filePath.toStdWString(), alias)) return QString();
    const QString url = QString::fromStdWString(alias);
    return resolveAliasUrl(url).isEmpty() ? QString() : url;
}

QString AliasTextDocument::resolveAliasUrl(const QString& name) {
    // ":alias/rest" only; ":/..." is an embedded resource and handled by the caller.
    if (name.size() < 3 || name[0] != QLatin1Char(':') || name[1] == QLatin1Char('/') ||
        name[1] == QLatin1Char('\\'))
        return QString();
    const int slash = name.indexOf(QRegExp(QStringLiteral("[/\\\\]")), 1);
    if (slash < 0 || slash + 1 >= name.size()) return QString();
    std::wstring path;
    if (!getResourceUrl(name.toStdWString(), path)) return QString();
    return QString::fromStdWString(path);
}

QVariant AliasTextDocument::loadResource(int type, const QUrl& name) {
    // ":alias/..." parses as an (invalid) relative URL whose path keeps the whole text.
    QString text;
    if (name.scheme() == QLatin1String("qrc"))
        text = QStringLiteral(":") + name.path(QUrl::FullyDecoded);
    else if (name.scheme().isEmpty() && name.host().isEmpty())
        text = name.path(QUrl::FullyDecoded);
    QString file;
    if (text.startsWith(QLatin1String(":/")))
        file = text;
    else
        file = resolveAliasUrl(text);
    if (!file.isEmpty()) {
        QFile in(file);
        if (in.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = in.readAll();
            if (type == QTextDocument::ImageResource) {
                QImage image;
                if (image.loadFromData(bytes)) return image;
            } else {
                return bytes;
            }
        }
    }
    return placeholderFor(type);
}

}  // namespace kx
