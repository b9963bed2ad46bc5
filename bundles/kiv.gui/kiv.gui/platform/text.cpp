#include "kiv.gui/platform/text.h"

namespace kiv::gui::platform {

QString fromNarrow(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

std::string toNarrow(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QString fromWide(const std::wstring& text) {
    return QString::fromStdWString(text);
}

std::wstring toWide(const QString& text) {
    return text.toStdWString();
}

}  // namespace kiv::gui::platform
