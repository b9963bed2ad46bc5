/*
 * Maps font names to lists of installed alternatives and picks the application font. Both parts
 * draw on the same family lists, so a change to one list can affect both.
 */
#include "kiv.gui/platform/fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace kiv::gui::platform {

namespace {

// The order is a preference: applicationFont() takes the first family that is installed.
const QStringList& cjkSans() {
    static const QStringList families{"Noto Sans CJK SC", "WenQuanYi Micro Hei",
                                      "WenQuanYi Zen Hei", "Noto Sans CJK TC"};
    return families;
}

// Ends with a sans family as the last resort.
const QStringList& cjkSerif() {
    static const QStringList families{"Noto Serif CJK SC", "AR PL UMing CN", "Noto Sans CJK SC"};
    return families;
}

// Latin sans families first, then the CJK ones for the Chinese texts drawn in the same font.
const QStringList& latinSans() {
    static const QStringList families{"DejaVu Sans", "Liberation Sans", "Noto Sans CJK SC",
                                      "WenQuanYi Micro Hei"};
    return families;
}

const QStringList& monospace() {
    static const QStringList families{"DejaVu Sans Mono", "Liberation Mono"};
    return families;
}

constexpr int kPointSize = 10;

}  // namespace

void installFontSubstitutions() {
    QFont::insertSubstitutions(QString::fromUtf8("微软雅黑"), cjkSans());
    QFont::insertSubstitutions("Microsoft YaHei", cjkSans());
    QFont::insertSubstitutions(QString::fromUtf8("仿宋"), cjkSerif());
    QFont::insertSubstitutions("FangSong", cjkSerif());
    QFont::insertSubstitutions(QString::fromUtf8("宋体"), cjkSerif());
    QFont::insertSubstitutions("Courier New", monospace());
    QFont::insertSubstitutions("Fixedsys", monospace());
    QFont::insertSubstitutions("Arial", latinSans());
    QFont::insertSubstitutions("Verdana", latinSans());
}

std::optional<QFont> applicationFont(const QString& programFolder) {
    const int id = QFontDatabase::addApplicationFont(programFolder + "/fonts/msyh.ttf");
    if (id != -1) {
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        // A loaded file without families does not fall through to the search below.
        if (families.isEmpty()) return std::nullopt;
        return QFont(families.first(), kPointSize, QFont::Normal);
    }
    const QStringList installed = QFontDatabase().families();
    // With only "WenQuanYi Zen Hei" installed, the first two names are passed over and the third
    // is returned at 10 points.
    for (const QString& family : cjkSans()) {
        if (installed.contains(family)) return QFont(family, kPointSize, QFont::Normal);
    }
    // Resolves through the monospace list once installFontSubstitutions() has run.
    return QFont("Courier New", kPointSize);
}

}  // namespace kiv::gui::platform
