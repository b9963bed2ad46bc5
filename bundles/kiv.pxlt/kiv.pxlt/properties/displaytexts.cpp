/*
 * Converts drawing values to text in two forms. The stored form of pens and brushes is a list of
 * fields separated by '#', written and parsed by the grid's value functions; on the way in, style
 * codes are checked here first and unknown ones blanked. The display form is made of labels and
 * coordinate texts, whose numbers all pass through fixedText and so lose their trailing zeros.
 */
#include "kiv.pxlt/properties/displaytexts.h"

#include <charconv>
#include <iterator>
#include <string_view>
#include <vector>

#include "kiv.grid3/value/colortext.h"
#include "kiv.grid3/value/valuetexts.h"

namespace kiv::pxlt {

namespace {

// Texture is kept apart from the other brush styles because Qt's codes jump from 17, the conical
// gradient, to 24.
constexpr int kLastBrushStyle = Qt::TexturePattern;
constexpr int kLastPenStyle = Qt::CustomDashLine;

// The style names the property views' choice lists show, by Qt's codes.
constexpr const wchar_t* kPenStyleNames[] = {L"无",     L"实线",     L"虚线",  L"点线",
                                             L"点划线", L"双点划线", L"自定义"};
// The position is the Qt code, from 0 for no brush to 17 for the conical gradient, so entries must
// not be moved or left out.
constexpr const wchar_t* kBrushStyleNames[] = {
    L"无",     L"实心",  L"密集1",  L"密集2",    L"密集3",    L"密集4",
    L"密集5",  L"密集6", L"密集7",  L"横线",     L"竖线",     L"十字",
    L"反斜线", L"斜线",  L"斜十字", L"线性渐变", L"径向渐变", L"锥形渐变"};

std::wstring styleName(int code, const wchar_t* const* names, int count) {
    if (code >= 0 && code < count) return names[code];
    // Texture's code lies beyond both tables. Any other code without a name is shown as its
    // number.
    if (code == Qt::TexturePattern) return L"纹理";
    return std::to_wstring(code);
}

// Widens byte by byte, which is right for ASCII only; UTF-8 text would be garbled.
std::wstring wide(const std::string& ascii) {
    return std::wstring(ascii.begin(), ascii.end());
}

// Empty fields are kept, so positions stay fixed: "a##b" gives three fields, and an empty text
// gives one empty field.
std::vector<std::string> fieldsOf(const std::string& text) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('#', start);
        fields.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) return fields;
        start = end + 1;
    }
}

std::string joinFields(const std::vector<std::string>& fields) {
    std::string text;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) text.push_back('#');
        text += fields[i];
    }
    return text;
}

// Empties a code field whose number is none of the allowed ones, so that it leaves its
// attribute unchanged.
template <class Allowed>
void dropUnknownCode(std::string& field, Allowed allowed) {
    std::string_view digits(field);
    // std::from_chars does not accept a leading plus, so "+3" is read as 3 by skipping it.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    int code = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code);
    // Text that is no whole number, or one too large for an int, is left as it is for the parser
    // to judge.
    if (error != std::errc() || end != digits.data() + digits.size()) return;
    if (!allowed(code)) field.clear();
}

bool isCapStyle(int code) {
    return code == Qt::FlatCap || code == Qt::SquareCap || code == Qt::RoundCap;
}

// Qt's join codes are separate bit values rather than a run, so a range check would let wrong
// codes through.
bool isJoinStyle(int code) {
    return code == Qt::MiterJoin || code == Qt::BevelJoin || code == Qt::RoundJoin ||
           code == Qt::SvgMiterJoin;
}

}  // namespace

std::uint32_t colorToWord(const QColor& color) {
    return G3::packColor(color);
}

QColor colorFromWord(std::uint32_t word) {
    return G3::unpackColor(word);
}

bool brushToText(const QBrush& brush, std::string& out) {
    return G3::formatBrushText(brush, out);
}

bool textToBrush(const std::string& text, QBrush& brush) {
    std::vector<std::string> fields = fieldsOf(text);
    if (fields.size() != 2) return false;
    // Codes 18 to 23 fall in the gap before texture: a style of "20" is blanked, "17" and "24"
    // stay.
    dropUnknownCode(fields[1], [](int code) {
        return (code >= 0 && code <= Qt::ConicalGradientPattern) || code == kLastBrushStyle;
    });
    return G3::parseBrushText(joinFields(fields), brush);
}

bool penToText(const QPen& pen, std::string& out) {
    return G3::formatPenText(pen, out);
}

bool textToPen(const std::string& text, QPen& pen) {
    std::vector<std::string> fields = fieldsOf(text);
    // The count is checked before the fields are indexed. Cap, join and line style sit at
    // positions 2, 3 and 4; a sixth field is optional and passed on unchecked.
    if (fields.size() != 5 && fields.size() != 6) return false;
    dropUnknownCode(fields[2], isCapStyle);
    dropUnknownCode(fields[3], isJoinStyle);
    dropUnknownCode(fields[4], [](int code) { return code >= 0 && code <= kLastPenStyle; });
    return G3::parsePenText(joinFields(fields), pen);
}

// "2.50" becomes "2.5" and "3.00" becomes "3"; "100" has no point and keeps its zeros.
std::string trimFraction(const std::string& text) {
    const std::size_t point = text.rfind('.');
    if (point == std::string::npos) return text;
    std::size_t last = text.size() - 1;
    while (last > point && text[last] == '0') --last;
    return last == point ? text.substr(0, point) : text.substr(0, last + 1);
}

std::string fixedText(double value, int precision) {
    // The largest double has 309 digits before the point, so with sign and point there is room for
    // 89 decimals; beyond the buffer the result is an empty text. std::to_chars ignores the
    // locale, so the separator is the '.' that trimFraction looks for.
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
    if (result.ec != std::errc()) return std::string();
    return trimFraction(std::string(buffer, result.ptr));
}

std::wstring colorLabel(const QColor& color) {
    return wide(G3::formatColorText(color));
}

std::wstring penLabel(const QPen& pen) {
    // Without a line, width and colour mean nothing and are left out.
    if (pen.style() == Qt::NoPen) return kPenStyleNames[0];
    return styleName(pen.style(), kPenStyleNames, static_cast<int>(std::size(kPenStyleNames))) +
           L" " + wide(fixedText(pen.widthF(), 2)) + L" " + colorLabel(pen.color());
}

std::wstring brushLabel(const QBrush& brush) {
    if (brush.style() == Qt::NoBrush) return kBrushStyleNames[0];
    return styleName(brush.style(), kBrushStyleNames,
                     static_cast<int>(std::size(kBrushStyleNames))) +
           L" " + colorLabel(brush.color());
}

std::wstring fontLabel(const QFont& font) {
    std::wstring label = font.family().toStdWString();
    // Qt gives a pixel size of -1 for a font sized in points, so the unit shown is the one the
    // font was set with; 9.0 points read "9pt".
    if (font.pixelSize() > 0) {
        label += L" " + std::to_wstring(font.pixelSize()) + L"px";
    } else if (font.pointSizeF() > 0) {
        label += L" " + wide(fixedText(font.pointSizeF(), 1)) + L"pt";
    }
    if (font.bold()) label += L" 加粗";
    if (font.italic()) label += L" 斜体";
    if (font.underline()) label += L" 下划线";
    if (font.strikeOut()) label += L" 中划线";
    return label;
}

std::string pointText(const QPointF& point, int precision) {
    return "(x:" + fixedText(point.x(), precision) + " ,y:" + fixedText(point.y(), precision) + ")";
}

std::string sizeText(const QSizeF& size, int precision) {
    return "(w:" + fixedText(size.width(), precision) +
           ", h:" + fixedText(size.height(), precision) + ")";
}

// A rectangle at the origin, 10 wide and 2.5 high, reads "(x:0 ,y:0, w:10, h:2.5)" with two
// decimals.
std::string rectText(const QRectF& rect, int precision) {
    return "(x:" + fixedText(rect.left(), precision) + " ,y:" + fixedText(rect.top(), precision) +
           ", w:" + fixedText(rect.width(), precision) +
           ", h:" + fixedText(rect.height(), precision) + ")";
}

}  // namespace kiv::pxlt
