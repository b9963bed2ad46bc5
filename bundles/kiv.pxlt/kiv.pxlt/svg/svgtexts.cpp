/*
 * Takes the text elements out of an SVG so that they can become text entities, while QSvgRenderer
 * paints the rest. SvgTextSplit replaces each visible text by an empty group with a unique id and
 * notes its style and position. loadSvgForImport() gives the changed document to the renderer, or
 * the original file with no texts where splitting is not possible. renderSvgForImport() first
 * paints the picture, then asks the renderer for the transform at each marker and adds the text
 * there.
 */
#include "kiv.pxlt/svg/svgtexts.h"

#include <QByteArray>
#include <QFile>
#include <QPainter>
#include <QPen>
#include <QRegularExpression>
#include <QStringList>
#include <QSvgRenderer>
#include <QTextCodec>
#include <QTransform>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>

#include "kiv.pxlt/svg/svg2pxlgenerator.h"

namespace kiv::pxlt {

namespace {

// Pictures beyond this size are loaded whole, without reading their texts.
constexpr qint64 kMaxSplitBytes = qint64{64} << 20;
constexpr const char* kMarkerPrefix = "kiv-svg-text-";

// What a text inherits from its groups.
struct TextStyle {
    QString family;
    double size = 16;
    QString weight;
    QString style;
    QString anchor;
    QString fill = QStringLiteral("black");
    double fillOpacity = 1;
    double opacity = 1;   // not inherited: the product of the group opacities
    bool hidden = false;  // inside a definition
};

// The leading number of a length ("12", "12px", "9pt", "1e1"); false when there is none.
bool leadingNumber(const QString& text, double& value) {
    static const QRegularExpression number(
        QStringLiteral(R"(^\s*([-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?)\s*([a-zA-Z%]*))"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch()) return false;
    bool ok = false;
    value = match.captured(1).toDouble(&ok);
    if (!ok || !std::isfinite(value)) return false;
    // A point is 4/3 of a pixel, so "9pt" gives 12; a number with another unit is taken as it
    // stands.
    if (match.captured(2) == QLatin1String("pt")) value *= 4.0 / 3.0;
    return true;
}

// The first number of a coordinate list ("10 20 30" or "10,20"); 0 when there is none.
double firstCoordinate(const QString& list) {
    double value = 0;
    return leadingNumber(list, value) ? value : 0;
}

// A fill colour: names, #rgb, #rrggbb and rgb(r, g, b); "none" no colour (the text is not
// painted); anything else (a paint server) black.
QColor colorOf(const QString& fill) {
    // The invalid colour is the sign by which split() drops the text.
    if (fill == QLatin1String("none")) return QColor();
    static const QRegularExpression rgb(
        QStringLiteral(R"(^\s*rgb\(\s*(\d+)\s*,\s*(\d+)\s*,\s*(\d+)\s*\)\s*$)"));
    const QRegularExpressionMatch match = rgb.match(fill);
    if (match.hasMatch()) {
        // Values above 255 are cut, as QColor takes such a colour as invalid: rgb(300, 0, 0)
        // becomes plain red.
        return QColor(std::min(255, match.captured(1).toInt()),
                      std::min(255, match.captured(2).toInt()),
                      std::min(255, match.captured(3).toInt()));
    }
    const QColor named(fill.trimmed());
    return named.isValid() ? named : QColor(Qt::black);
}

double unitInterval(const QString& text, double fallback) {
    double value = 0;
    if (!leadingNumber(text, value)) return fallback;
    return std::clamp(value, 0.0, 1.0);
}

// A value that can't be read leaves the inherited one in place, as does a font size of 0 or less.
// Names not listed here are ignored.
void applyProperty(TextStyle& s, const QString& name, const QString& value) {
    double number = 0;
    if (name == QLatin1String("font-family")) {
        // Only the first family of a list is used, without its quotes: "'Open Sans', Arial" gives
        // Open Sans.
        QString first = value.section(QLatin1Char(','), 0, 0).trimmed();
        first.remove(QLatin1Char('\'')).remove(QLatin1Char('"'));
        if (!first.isEmpty()) s.family = first;
    } else if (name == QLatin1String("font-size")) {
        if (leadingNumber(value, number) && number > 0) s.size = number;
    } else if (name == QLatin1String("font-weight")) {
        s.weight = value.trimmed();
    } else if (name == QLatin1String("font-style")) {
        s.style = value.trimmed();
    } else if (name == QLatin1String("text-anchor")) {
        s.anchor = value.trimmed();
    } else if (name == QLatin1String("fill")) {
        s.fill = value.trimmed();
    } else if (name == QLatin1String("fill-opacity")) {
        s.fillOpacity = unitInterval(value, s.fillOpacity);
    } else if (name == QLatin1String("opacity")) {
        // Multiplied and not replaced: a text at 0.5 in a group at 0.5 ends at 0.25.
        s.opacity *= unitInterval(value, 1);
    }
}

// The element's presentation attributes, then its style declarations, over the inherited style.
TextStyle styleOf(const QXmlStreamAttributes& attributes, TextStyle s) {
    for (const QXmlStreamAttribute& a : attributes) {
        if (a.namespaceUri().isEmpty()) applyProperty(s, a.name().toString(), a.value().toString());
    }
    // Read after the attributes, so that a fill in the style declaration wins over a fill
    // attribute.
    const QString declarations = attributes.value(QLatin1String("style")).toString();
    for (const QString& declaration : declarations.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int colon = declaration.indexOf(QLatin1Char(':'));
        if (colon > 0) {
            applyProperty(s, declaration.left(colon).trimmed(),
                          declaration.mid(colon + 1).trimmed());
        }
    }
    return s;
}

bool isDefinition(const QStringRef& name) {
    static const QStringList definitions = {"defs", "symbol",  "clipPath",
                                            "mask", "pattern", "marker"};
    return definitions.contains(name.toString());
}

SvgText textOf(const QXmlStreamAttributes& attributes, const TextStyle& s, const QString& text,
               const QString& marker) {
    SvgText t;
    t.text = text.simplified();
    if (!s.family.isEmpty()) t.font.setFamily(s.family);
    // A weight given as a word converts to 0, so the numeric test matters for values such as "700"
    // only.
    t.font.setBold(s.weight == QLatin1String("bold") || s.weight == QLatin1String("bolder") ||
                   s.weight.toInt() >= 600);
    t.font.setItalic(s.style == QLatin1String("italic") || s.style == QLatin1String("oblique"));
    t.size = s.size;
    t.color = colorOf(s.fill);
    t.opacity = s.fillOpacity * s.opacity;
    t.anchor = s.anchor == QLatin1String("middle") ? 1 : (s.anchor == QLatin1String("end") ? 2 : 0);
    t.position = QPointF(firstCoordinate(attributes.value(QLatin1String("x")).toString()),
                         firstCoordinate(attributes.value(QLatin1String("y")).toString()));
    t.marker = marker;
    return t;
}

// The viewBox mapped onto the target as the renderer maps it.
QTransform viewBoxTransform(const QRectF& source, const QRectF& target) {
    if (source.isEmpty() || source == target) return QTransform();
    const double sx = target.width() / source.width();
    const double sy = target.height() / source.height();
    // Scales first, then shifts the source corner onto the target corner. For a source of 100 by
    // 50 at (10,0) and a target of 200 by 100 at the origin, the scale is 2 and the shift -20, so
    // (10,0) lands on (0,0).
    return QTransform::fromScale(sx, sy) *
           QTransform::fromTranslate(target.x() - source.x() * sx, target.y() - source.y() * sy);
}

}  // namespace

// Works in two passes: the first walks the XML and notes which character ranges to cut, the second
// joins the pieces between them. The cuts stay apart from the result until the whole document has
// parsed, so a false return leaves the input as the document and no texts.
bool SvgTextSplit::split(const QByteArray& svg) {
    document_ = svg;
    texts_.clear();
    if (svg.size() > kMaxSplitBytes) return false;
    QTextCodec::ConverterState state;
    // Decoded up front because the cuts are positions in this string, the same one that the reader
    // walks.
    const QString text =
        QTextCodec::codecForName("UTF-8")->toUnicode(svg.constData(), svg.size(), &state);
    if (state.invalidChars > 0) return false;

    struct Cut {
        qint64 begin;
        qint64 end;
        QString replacement;
    };
    std::vector<Cut> cuts;
    std::vector<SvgText> found;
    std::vector<TextStyle> styles;
    QXmlStreamReader xml(text);
    while (!xml.atEnd()) {
        // Read before readNext(), so it is the position where the coming token begins.
        const qint64 begin = xml.characterOffset();
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            // The stack holds one style for each open element. A text that is cut out neither
            // pushes nor pops, because readElementText() also consumes its end tag.
            if (!styles.empty()) styles.pop_back();
            continue;
        }
        if (token != QXmlStreamReader::StartElement) continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        TextStyle style = styleOf(attributes, styles.empty() ? TextStyle() : styles.back());
        if (isDefinition(xml.name())) style.hidden = true;
        if (xml.name() != QLatin1String("text") || style.hidden) {
            styles.push_back(style);
            continue;
        }
        const QString own = attributes.value(QLatin1String("transform")).toString();
        // Text in child elements such as tspan is joined into one string, under the style of the
        // text element.
        const QString characters = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        if (xml.hasError()) break;
        const QString marker = QLatin1String(kMarkerPrefix) + QString::number(found.size());
        QString replacement = QStringLiteral("<g id=\"%1\"/>").arg(marker);
        if (!own.isEmpty()) {
            // transformForElement() covers the parents of an element but not its own transform.
            // The text's transform therefore goes on a group around the marker, where it counts as
            // a parent's.
            replacement =
                QStringLiteral("<g transform=\"%1\">%2</g>").arg(own.toHtmlEscaped(), replacement);
        }
        cuts.push_back({begin, xml.characterOffset(), replacement});
        found.push_back(textOf(attributes, style, characters, marker));
    }
    if (xml.hasError()) return false;

    QString rest;
    rest.reserve(text.size());
    qint64 at = 0;
    for (const Cut& cut : cuts) {
        // The int casts hold because the size limit also bounds the number of characters.
        rest += text.mid(static_cast<int>(at), static_cast<int>(cut.begin - at));
        rest += cut.replacement;
        at = cut.end;
    }
    rest += text.mid(static_cast<int>(at));
    document_ = rest.toUtf8();
    // Texts that would paint nothing are dropped only now, after the markers were numbered. Their
    // empty groups stay in the document and do no harm to the numbering of the others.
    for (SvgText& t : found) {
        if (!t.text.isEmpty() && t.color.isValid() && t.color.alpha() > 0 && t.opacity > 0) {
            texts_.push_back(std::move(t));
        }
    }
    return true;
}

bool loadSvgForImport(const QString& path, QSvgRenderer& renderer, std::vector<SvgText>& texts) {
    texts.clear();
    QFile file(path);
    // A file that can't be opened or is too large goes to the renderer by its path, whose answer
    // is then the result, with no texts.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxSplitBytes) {
        return renderer.load(path);
    }
    const QByteArray bytes = file.readAll();
    // Compressed pictures (gzip) are for the renderer alone.
    if (bytes.startsWith("\x1f\x8b")) return renderer.load(path);
    SvgTextSplit split;
    if (!split.split(bytes)) return renderer.load(path);
    if (!renderer.load(split.document())) return false;
    // Handed over only once the renderer has taken the changed document, since the markers exist
    // in that document alone.
    texts = split.texts();
    return true;
}

void renderSvgForImport(QSvgRenderer& renderer, const std::vector<SvgText>& texts,
                        Svg2PxlGenerator& generator) {
    const QRectF target(QPointF(0, 0), QSizeF(renderer.defaultSize()));
    {
        // The painter ends with this block. The texts come after it because begin() clears the
        // tree, and so they follow the painted entities in the set or tree.
        QPainter painter(&generator);
        painter.setPen(QPen(Qt::NoPen));
        renderer.render(&painter, target);
    }
    const QTransform toTarget = viewBoxTransform(renderer.viewBoxF(), target);
    for (const SvgText& t : texts) {
        // Goes from the text's own coordinates through its groups to the viewBox, then from there
        // to the drawing.
        const QTransform toDrawing = renderer.transformForElement(t.marker) * toTarget;
        // The root of the determinant is the mean scale, unchanged by rotation or mirroring. A
        // scale of 2 by 3 gives 2.45, so a size of 16 becomes 39 pixels.
        const double scale = std::sqrt(std::abs(toDrawing.determinant()));
        QFont font = t.font;
        // Pixel sizes are whole numbers and Qt refuses 0, so very small texts are kept at 1.
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(t.size * scale))));
        generator.addText(t.text, font, t.color, t.anchor, toDrawing.map(t.position), t.opacity);
    }
}

}  // namespace kiv::pxlt
