#pragma once
// Files of a symbol library made for a test: pictures of a given size, drawings with or
// without a stored thumbnail, SVG pictures and a PNG whose header announces a huge picture.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <string>

#include "kx/base/base64.h"
#include "kx/data/data.h"
#include "kx/file/pxlfile.h"

namespace pxlttest {

inline QByteArray pngBytes(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(QColor(10, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

inline bool writeBytes(const std::string& path, const QByteArray& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline bool writePng(const std::string& path, int width, int height) {
    return writeBytes(path, pngBytes(width, height));
}

// A drawing in text form; with a non-empty thumbnail it stores those bytes as its preview.
inline bool writeDrawing(const std::string& path, const QByteArray& thumbnail = {}) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    kx::Data tree;
    tree.push("define").setValue("label", "d");
    if (!thumbnail.isEmpty()) {
        std::string encoded;
        kx::Base64Encode(thumbnail.constData(), static_cast<uint32_t>(thumbnail.size()), encoded);
        kx::Data preview;
        preview.setValue("bits", encoded);
        tree.setValue("_thumbnail", preview);
    }
    return kx::writePxlFile(std::filesystem::path(path).wstring(), tree, kx::PXL_TEXT);
}

inline bool writeSvg(const std::string& path, int width, int height) {
    const QString text = QStringLiteral(
                             "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" "
                             "height=\"%2\"><rect width=\"%1\" height=\"%2\" fill=\"red\"/></svg>")
                             .arg(width)
                             .arg(height);
    return writeBytes(path, text.toUtf8());
}

inline uint32_t crc32Of(const char* data, int length) {
    uint32_t crc = 0xFFFFFFFFu;
    for (int i = 0; i < length; ++i) {
        crc ^= static_cast<unsigned char>(data[i]);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A small PNG whose header chunk announces width x height.
inline QByteArray pngAnnouncing(uint32_t width, uint32_t height) {
    QByteArray bytes = pngBytes(1, 1);
    // Signature (8), chunk length (4), "IHDR" (4), then width and height, big-endian.
    auto put = [&bytes](int at, uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
    };
    put(16, width);
    put(20, height);
    put(29, crc32Of(bytes.constData() + 12, 17));
    return bytes;
}

}  // namespace pxlttest
