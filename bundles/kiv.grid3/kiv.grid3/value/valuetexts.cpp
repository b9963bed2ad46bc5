/*
 * Reads and writes pens and brushes as "#"-separated numbers. Reading splits the text into views
 * on the stack, checks the count of parts before touching the pen or brush, then sets each
 * property whose part is a number. Writing collects the numbers in a NumberParts buffer and
 * assigns them to the text at once. A custom dash list is appended after that, since its length is
 * open.
 */
#include "kiv.grid3/value/valuetexts.h"

#include <QConicalGradient>
#include <QImage>
#include <QLinearGradient>
#include <QRadialGradient>
#include <charconv>
#include <cstdint>
#include <string_view>

#include "kiv.grid3/value/colortext.h"

namespace {

constexpr std::size_t kBrushParts = 2;
constexpr std::size_t kPenParts = 5;
constexpr std::size_t kDashedPenParts = 6;
constexpr int kCustomDashStyle = 6;
// More than a pen's six parts, so a text of seven or eight is split and then refused by its count.
constexpr std::size_t kMaxTextParts = 8;

// The parts of a text at a separator, empty ones kept; false when there are more than `max`.
bool splitParts(std::string_view text, char separator, std::string_view* parts, std::size_t max,
                std::size_t& count) {
    // One pass over the characters: the texts are short, a search call per part costs more.
    count = 0;
    const char* start = text.data();
    const char* const end = start + text.size();
    // The end of the text closes a part just as a separator does: "7#" gives "7" and an empty
    // part, and an empty text gives one empty part.
    for (const char* at = start;; ++at) {
        if (at != end && *at != separator) continue;
        if (count == max) return false;
        parts[count++] = std::string_view(start, static_cast<std::size_t>(at - start));
        if (at == end) return true;
        start = at + 1;
    }
}

template <class Number>
bool readNumber(std::string_view part, Number& out) {
    // std::from_chars accepts no leading plus sign, so one is dropped first.
    if (!part.empty() && part.front() == '+') part.remove_prefix(1);
    if (part.empty()) return false;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), out);
    // The number has to fill the whole part, so "12x" is refused, as is a value too large for the
    // type.
    return error == std::errc() && end == part.data() + part.size();
}

// Packed colours need the full unsigned range: opaque black is 4278190080, beyond a 32-bit int.
bool readUnsigned(std::string_view part, std::uint32_t& out) {
    if (!part.empty() && part.front() == '-') return false;
    return readNumber(part, out);
}

// Six significant digits: 2.5 gives "2.5" and 1234567 gives "1.23457e+06". The longest such text
// has 13 characters, well within the buffer.
void appendNumber(std::string& text, double value) {
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    text.append(buffer, static_cast<std::size_t>(result.ptr - buffer));
}

// The numbers of a brush or pen, "#"-separated, written on the stack and handed to the text in
// one assignment. Room for five numbers of any size.
class NumberParts {
public:
    NumberParts& operator<<(long long value) {
        separate();
        at_ = std::to_chars(at_, buffer_ + sizeof buffer_, value).ptr;
        return *this;
    }
    NumberParts& operator<<(double value) {
        separate();
        at_ =
            std::to_chars(at_, buffer_ + sizeof buffer_, value, std::chars_format::general, 6).ptr;
        return *this;
    }
    void assignTo(std::string& text) const {
        text.assign(buffer_, static_cast<std::size_t>(at_ - buffer_));
    }

private:
    // Puts "#" before each number but the first, which is known by at_ still standing at the start
    // of the buffer.
    void separate() {
        if (at_ != buffer_) *at_++ = '#';
    }
    // Five integers of 20 characters and four separators take 104 characters.
    char buffer_[128];
    // Points into the object's own buffer, so a copied NumberParts would go on writing into the
    // first one's.
    char* at_ = buffer_;
};

}  // namespace

namespace G3 {

void setBrushStyleNumber(QBrush& brush, int style) {
    // Saved first, because the gradient cases replace the whole brush and its colour with it.
    const QColor colour = brush.color();
    switch (style) {
        case Qt::LinearGradientPattern:
            brush = QBrush(QLinearGradient());
            break;
        case Qt::RadialGradientPattern:
            brush = QBrush(QRadialGradient());
            break;
        case Qt::ConicalGradientPattern:
            brush = QBrush(QConicalGradient());
            break;
        case Qt::TexturePattern: {
            // A texture brush needs an image, so one pixel of the brush's colour serves as the
            // texture.
            QImage texture(1, 1, QImage::Format_ARGB32);
            texture.fill(colour);
            brush.setTextureImage(texture);
            break;
        }
        default:
            brush.setStyle(static_cast<Qt::BrushStyle>(style));
            break;
    }
    brush.setColor(colour);
}

void setEvenDashPattern(QPen& pen, QVector<qreal> pattern) {
    // Three entries 4,2,3 become 4,2,3,1. An empty pattern counts as even and stays empty.
    if (pattern.size() % 2 == 1) pattern.push_back(1);
    pen.setDashPattern(pattern);
}

bool parseBrushText(const std::string& text, QBrush& brush) {
    std::string_view parts[kBrushParts];
    std::size_t count = 0;
    if (!splitParts(text, '#', parts, kBrushParts, count) || count != kBrushParts) return false;
    std::uint32_t packed = 0;
    // "4278190335#1" is 0xFF0000FF, opaque red, with the solid style 1. The colour goes before the
    // style, since setBrushStyleNumber carries the brush's colour over.
    if (readUnsigned(parts[0], packed)) brush.setColor(unpackColor(packed));
    int style = 0;
    if (readNumber(parts[1], style)) setBrushStyleNumber(brush, style);
    return true;
}

bool formatBrushText(const QBrush& brush, std::string& text) {
    NumberParts parts;
    // The casts choose between the two operators: an unsigned or enum value would convert equally
    // well to long long and double, which does not compile.
    parts << static_cast<long long>(packColor(brush.color()))
          << static_cast<long long>(brush.style());
    parts.assignTo(text);
    return true;
}

bool parsePenText(const std::string& text, QPen& pen) {
    std::string_view parts[kMaxTextParts];
    std::size_t count = 0;
    if (!splitParts(text, '#', parts, kMaxTextParts, count) || count < kPenParts ||
        count > kDashedPenParts) {
        return false;
    }
    std::uint32_t packed = 0;
    if (readUnsigned(parts[0], packed)) pen.setColor(unpackColor(packed));
    double width = 0;
    if (readNumber(parts[1], width)) pen.setWidthF(width);
    int number = 0;
    if (readNumber(parts[2], number)) pen.setCapStyle(static_cast<Qt::PenCapStyle>(number));
    if (readNumber(parts[3], number)) pen.setJoinStyle(static_cast<Qt::PenJoinStyle>(number));
    int style = 0;
    if (readNumber(parts[4], style)) pen.setStyle(static_cast<Qt::PenStyle>(style));
    // For other styles a sixth part is ignored, since setDashPattern would turn the pen into a
    // custom dash. The pattern follows setStyle, which clears the pattern when it changes the
    // style.
    if (style == kCustomDashStyle && count == kDashedPenParts) {
        QVector<qreal> pattern;
        std::string_view rest = parts[5];
        for (;;) {
            const std::size_t end = rest.find(',');
            int entry = 0;
            // On the last entry end is npos and substr takes the whole rest. "3,x" stops at "x"
            // with one entry, which setEvenDashPattern makes 3,1.
            if (!readNumber(rest.substr(0, end), entry)) break;
            pattern.push_back(entry);
            if (end == std::string_view::npos) break;
            rest.remove_prefix(end + 1);
        }
        setEvenDashPattern(pen, pattern);
    }
    return true;
}

bool formatPenText(const QPen& pen, std::string& text) {
    NumberParts parts;
    parts << static_cast<long long>(packColor(pen.color())) << pen.widthF()
          << static_cast<long long>(pen.capStyle()) << static_cast<long long>(pen.joinStyle())
          << static_cast<long long>(pen.style());
    parts.assignTo(text);
    // Asked only of a custom dash: QPen makes up and keeps the pattern of any other style.
    const QVector<qreal> pattern =
        pen.style() == Qt::CustomDashLine ? pen.dashPattern() : QVector<qreal>();
    if (!pattern.isEmpty()) {
        // The dash list is the sixth part: entries 4 and 2 end the text with "#6#4,2".
        text.push_back('#');
        for (int i = 0; i < pattern.size(); ++i) {
            if (i > 0) text.push_back(',');
            appendNumber(text, pattern[i]);
        }
    }
    return true;
}

}  // namespace G3
