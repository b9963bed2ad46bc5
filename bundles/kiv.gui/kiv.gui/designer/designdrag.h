#pragma once
// The form designer's drag format: MIME type "kiv.gui.DesignView/x-drag" carrying the binary
// form of one "ui-design" record (a palette item's component class, object name, design size and
// data record, or the design layer's dragged nodes), and the translucent drag picture.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <string>

namespace kiv::data {
class Record;
}

namespace kiv::gui::designdrag {

inline constexpr const char* kMimeType = "kiv.gui.DesignView/x-drag";
inline constexpr const char* kRecordKeyword = "ui-design";
constexpr int kPictureAlpha = 220;
constexpr int kNodePictureAlpha = 200;

QByteArray encode(const std::string& componentClass, const std::string& objectName,
                  const QSize& size, const data::Record& data);
// The binary form of any "ui-design" record.
QByteArray encodeRecord(const data::Record& design);
// False for bytes that are no "ui-design" record.
bool decode(const QByteArray& bytes, data::Record& out);
// A 32-bit copy of the picture with every pixel at the alpha given.
QImage translucent(const QImage& picture, int alpha = kPictureAlpha);

}  // namespace kiv::gui::designdrag
