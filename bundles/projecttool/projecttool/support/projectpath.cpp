/*
 * Joins a relative text to a base folder purely as text: both sides get forward slashes, the paths
 * are cleaned, and the result is kept only if it is still the base or lies under it.
 */
#include "projecttool/support/projectpath.h"

#include <QDir>

namespace kiv::projecttool {

QString projectPath(const QString& base, const QString& relative) {
    if (base.isEmpty()) return {};
    QString root = base;
    root.replace(QLatin1Char('\\'), QLatin1Char('/'));
    root = QDir::cleanPath(root);
    QString tail = relative;
    tail.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (tail.startsWith(QLatin1Char('/'))) return {};
    const QString joined = QDir::cleanPath(tail.isEmpty() ? root : root + QLatin1Char('/') + tail);
    if (joined == root) return joined;
    // The added slash keeps siblings out: base "/a/b" with "../bc" cleans to "/a/bc", which starts
    // with "/a/b" but not with "/a/b/". The root "/" already ends in one.
    const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    return joined.startsWith(prefix) ? joined : QString();
}

std::wstring projectPath(const std::wstring& base, const std::wstring& relative) {
    return projectPath(QString::fromStdWString(base), QString::fromStdWString(relative))
        .toStdWString();
}

bool isSingleName(const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.isNull()) return false;
    }
    return true;
}

bool isSingleName(const std::wstring& name) {
    return isSingleName(QString::fromStdWString(name));
}

}  // namespace kiv::projecttool
