#include "kiv.gui/designer/designdrag.h"

#include "kiv/base/bytearray.h"
#include "kiv/data/record.h"

namespace kiv::gui::designdrag {

QByteArray encode(const std::string& componentClass, const std::string& objectName,
                  const QSize& size, const data::Record& data) {
    data::Record design;
    design.setKeyword(kRecordKeyword);
    design.setValueByName("component", componentClass)
        .setValueByName("object_name", objectName)
        .setValueByName("width", size.width())
        .setValueByName("height", size.height())
        .setValueByName("data", data);
    return encodeRecord(design);
}

QByteArray encodeRecord(const data::Record& design) {
    ByteArray bytes(0, 512);
    if (!design.write(bytes)) return QByteArray();
    return QByteArray(reinterpret_cast<const char*>(bytes.getBuffer()),
                      static_cast<int>(bytes.getLength()));
}

bool decode(const QByteArray& bytes, data::Record& out) {
    if (bytes.isEmpty()) return false;
    ByteArray in;
    if (!in.create(reinterpret_cast<const unsigned char*>(bytes.constData()),
                   static_cast<unsigned>(bytes.size()))) {
        return false;
    }
    return out.read(in) && out.keyword() == kRecordKeyword;
}

QImage translucent(const QImage& picture, int alpha) {
    QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(argb.scanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            row[x] = qRgba(qRed(row[x]), qGreen(row[x]), qBlue(row[x]), alpha);
        }
    }
    return argb;
}

}  // namespace kiv::gui::designdrag
