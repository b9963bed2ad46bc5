#pragma once
// Fonts: the Windows font names used by the system's texts and definitions stand for Debian's
// fonts, and the application font comes from the program's font file or from Debian's CJK fonts.

#include <QFont>
#include <QString>
#include <optional>

namespace kiv::gui::platform {

// "微软雅黑" and "仿宋" to the Noto CJK (or WenQuanYi) families, "Courier New" and "Fixedsys"
// to DejaVu Sans Mono, "Arial" and "Verdana" (the gauges' paint fonts) to DejaVu or Liberation
// Sans with the CJK families behind for Chinese texts. Needs the Qt application.
void installFontSubstitutions();

// The application font at 10 points, normal weight: the first family of the font file
// "<programFolder>/fonts/msyh.ttf" when it loads; when the file is missing, the CJK family that
// stands for "微软雅黑", or "Courier New" when no CJK font is installed. Empty when the file
// loads but names no family (the font stays as it is).
std::optional<QFont> applicationFont(const QString& programFolder);

}  // namespace kiv::gui::platform
