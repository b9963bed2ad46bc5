#include "kiv.gui/platform/text.h"

#include <cstdint>

namespace kiv::gui::platform {

QString fromNarrow(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

std::string toNarrow(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Text of the basic plane outside the surrogate range is copied unit by unit; anything else
// (and a leading byte-order mark, which Qt's conversion drops) goes through Qt.
QString fromWide(const std::wstring& text) {
    const int size = static_cast<int>(text.size());
    if (size > 0 && text.front() == 0xFEFF) return QString::fromStdWString(text);
    QString out(size, Qt::Uninitialized);
    QChar* units = out.data();
    for (int i = 0; i < size; ++i) {
        const auto code = static_cast<std::uint32_t>(text[i]);
        if (code > 0xFFFF || (code >= 0xD800 && code < 0xE000)) {
            return QString::fromStdWString(text);
        }
        units[i] = QChar(static_cast<ushort>(code));
    }
    return out;
}

std::wstring toWide(const QString& text) {
    return text.toStdWString();
}

}  // namespace kiv::gui::platform
