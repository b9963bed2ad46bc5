#pragma once
// Scene files and pictures of the scene tests, written into one temporary folder that the
// resource alias "scenetest" names.

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <string>

#include "kiv/resources/resourcepath.h"

namespace scenetest {

inline QTemporaryDir& folder() {
    static QTemporaryDir dir;
    static const bool registered =
        kiv::appendResourceAlias(L"scenetest", dir.path().toStdWString());
    (void)registered;
    return dir;
}

// Writes the record text as the file and answers its resource URL.
inline std::wstring writeScene(const std::string& name, const std::string& text) {
    QFile file(folder().filePath(QString::fromStdString(name)));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(text.data(), static_cast<qint64>(text.size()));
    return L":scenetest/" + QString::fromStdString(name).toStdWString();
}

// A picture of one colour, saved as PNG; answers its resource URL.
inline std::wstring writePicture(const std::string& name, const QColor& color, int width = 4,
                                 int height = 4) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    image.save(folder().filePath(QString::fromStdString(name)), "PNG");
    return L":scenetest/" + QString::fromStdString(name).toStdWString();
}

}  // namespace scenetest
