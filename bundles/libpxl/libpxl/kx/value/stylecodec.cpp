// Encodings of colours, pens, brushes and fonts in data variants.

#include <QLineF>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "kx/base/encoding.h"
#include "kx/base/text.h"
#include "kx/data/data.h"
#include "kx/value/values.h"
#include "kx/value/valuetext.h"

namespace kx {

using valuetext::general;
using valuetext::hasKey;
using valuetext::pointText;
using valuetext::streamNumber;

namespace {

// Pens and brushes of this colour are written without a "c" key unless the colour has a name.
// Reading such a form leaves the colour the target already has.
constexpr QRgb kOpaqueBlack = 0xFF000000u;

// Widening the unsigned value keeps it positive: opaque red, 0xFFFF0000, becomes 4294901760 and
// not -65536.
long long unsignedArgb(const QColor& color) {
    return static_cast<long long>(color.rgba());
}

// A long long property, or the default when absent or not a number.
long long intOr(const Data& node, const char* key, long long defaultValue) {
    long long v = defaultValue;
    return node.getValue(key, v) ? v : defaultValue;
}

// Values of a Qt enumeration that a stored form may name; anything else is refused.
bool isPenStyle(long long v) {
    // The pen styles are consecutive, so a range test is enough; cap and join styles are
    // spaced-out bit values and have to be listed one by one.
    return v >= Qt::NoPen && v <= Qt::CustomDashLine;
}
bool isCapStyle(long long v) {
    return v == Qt::FlatCap || v == Qt::SquareCap || v == Qt::RoundCap;
}
bool isJoinStyle(long long v) {
    return v == Qt::MiterJoin || v == Qt::BevelJoin || v == Qt::RoundJoin || v == Qt::SvgMiterJoin;
}
// Plain fill patterns: no fill, solid and the dense and hatch patterns.
bool isPatternStyle(long long v) {
    // Gradient and texture styles lie above this range and are therefore refused here.
    return v >= Qt::NoBrush && v <= Qt::DiagCrossPattern;
}

// A point key: "x,y", used only when it splits into exactly two tokens.
QPointF pointOf(const Data& node, const char* key) {
    std::string text;
    // A missing or malformed point becomes the origin, which is why writeGradient can leave out
    // points at (0, 0).
    if (!node.getValue(key, text)) return QPointF();
    std::vector<std::string> tokens;
    splitString(text, ',', tokens);
    if (tokens.size() != 2) return QPointF();
    return QPointF(streamNumber(tokens[0]), streamNumber(tokens[1]));
}

// The unit vector of a line (a zero-length line stays as it is), moved so that its smallest x
// and smallest y are 0.
QLineF normalisedUnit(const QLineF& line) {
    // A line of length 0 has no direction to scale. Otherwise direction survives and position does
    // not: (8,3)-(2,3) becomes (8,3)-(7,3) and, moved by -7 and -3, ends as (1,0)-(0,0).
    QLineF unit = line.length() > 0 ? line.unitVector() : line;
    return unit.translated(-std::min(unit.x1(), unit.x2()), -std::min(unit.y1(), unit.y2()));
}

// Positions and colours alternate in one flat list, so two stops give four tokens;
// readGradientSettings pairs them up again in the same order.
std::string gradientStops(const QGradient& gradient) {
    std::string text;
    for (const QGradientStop& stop : gradient.stops()) {
        text += formatString(text.empty() ? "%s,%u" : ",%s,%u", general(stop.first, 10).c_str(),
                             static_cast<unsigned>(stop.second.rgba()));
    }
    return text;
}

// The brush must hold a gradient, because the pointer is used unchecked; ValueBrush::write tests
// it first. Settings equal to Qt's defaults are left out. The matrix is stored as "mx" only in
// logical mode, while in the object modes it is worked into the geometry, so it is not applied
// twice.
void writeGradient(Data& node, const QBrush& brush) {
    const QGradient& gradient = *brush.gradient();
    const QTransform& matrix = brush.transform();
    node.setValue("gc", gradientStops(gradient));
    if (gradient.spread() != QGradient::PadSpread) {
        node.setValue("spr", static_cast<long long>(gradient.spread()));
    }
    if (gradient.interpolationMode() != QGradient::ColorInterpolation) {
        node.setValue("im", 1LL);
    }
    if (gradient.coordinateMode() == QGradient::LogicalMode && !matrix.isIdentity()) {
        // The order is that of the six-argument QTransform constructor, which readGradientSettings
        // calls with the tokens as they come.
        const double m[] = {matrix.m11(), matrix.m12(), matrix.m21(),
                            matrix.m22(), matrix.dx(),  matrix.dy()};
        std::string text;
        for (double v : m) {
            if (!text.empty()) text += ',';
            text += general(v, 10);
        }
        node.setValue("mx", text);
    }
    // Geometry in object coordinates is carried through the matrix and normalised.
    const bool normalise =
        gradient.coordinateMode() >= QGradient::ObjectBoundingMode && !matrix.isIdentity();
    auto writePoint = [&node](const char* key, const QPointF& p) {
        if (p.x() != 0 || p.y() != 0) node.setValue(key, pointText(p.x(), p.y()));
    };

    switch (gradient.type()) {
        case QGradient::LinearGradient: {
            const auto& linear = static_cast<const QLinearGradient&>(gradient);
            QPointF start = linear.start(), stop = linear.finalStop();
            if (normalise) {
                const QLineF line = normalisedUnit(matrix.map(QLineF(start, stop)));
                start = line.p1();
                stop = line.p2();
            }
            writePoint("sp", start);
            writePoint("ep", stop);
            break;
        }
        case QGradient::RadialGradient: {
            const auto& radial = static_cast<const QRadialGradient&>(gradient);
            QPointF centre = radial.center(), focal = radial.focalPoint();
            double radius = radial.radius();
            if (normalise) {
                const QLineF line = normalisedUnit(matrix.map(QLineF(centre, focal)));
                centre = line.p1();
                focal = line.p2();
                // The radius is measured along a horizontal line sent through the matrix, so only
                // the scaling of that direction counts: with x scaled by 2 and y by 3, a radius of
                // 10 becomes 20. Using the already normalised centre does no harm, as an affine
                // matrix stretches a line equally wherever it lies.
                radius = matrix.map(QLineF(centre, centre + QPointF(radius, 0))).length();
            }
            writePoint("cp", centre);
            writePoint("fp", focal);
            if (radius != 0) node.setValue("r", general(radius, 10));
            break;
        }
        case QGradient::ConicalGradient: {
            const auto& conical = static_cast<const QConicalGradient&>(gradient);
            QPointF centre = conical.center();
            double angle = conical.angle();
            if (normalise) {
                // The angle is turned into a line from the centre, mapped, and read back from the
                // result. The length of 100 is dropped when the line is made a unit vector.
                // Stretching x by 2 turns 45 degrees into about 26.6.
                const QLineF line =
                    normalisedUnit(matrix.map(QLineF::fromPolar(100, angle).translated(centre)));
                centre = line.p1();
                angle = line.angle();
            }
            writePoint("cp", centre);
            if (angle != 0) node.setValue("a", general(angle, 10));
            break;
        }
        default:
            break;
    }
}

// Builds the gradient of a gradient style from the geometry keys.
QGradient* newGradient(const Data& node, long long style) {
    // The caller owns the result. Any style other than linear and radial falls to the conical
    // case, so callers must make sure beforehand that the style is a gradient, as ValueBrush::read
    // does.
    switch (style) {
        case Qt::LinearGradientPattern:
            return new QLinearGradient(pointOf(node, "sp"), pointOf(node, "ep"));
        case Qt::RadialGradientPattern:
            return new QRadialGradient(pointOf(node, "cp"), node.getReal("r", 0),
                                       pointOf(node, "fp"));
        default:
            return new QConicalGradient(pointOf(node, "cp"), node.getReal("a", 0));
    }
}

// The stops and settings of a gradient; the matrix, when one is given, goes to the brush.
void readGradientSettings(const Data& node, QGradient& gradient, QTransform& matrix,
                          bool& hasMatrix) {
    std::string stops;
    // Without a "gc" entry that is itself a string, the other settings and the matrix are ignored
    // too, and the gradient keeps the geometry and defaults it was built with.
    if (!node.getValue("gc", stops) || node.getValue("gc").type() != DT_STRING) return;
    if (intOr(node, "im", 0) != 0) gradient.setInterpolationMode(QGradient::ComponentInterpolation);

    std::vector<std::string> tokens;
    splitString(stops, ',', tokens);
    // The interpolation mode is already applied at this point; coordinate mode, spread, stops and
    // matrix need at least one position and colour pair.
    if (tokens.size() < 2) return;
    if (hasKey(node, "cm")) {
        const long long mode = intOr(node, "cm", 0);
        if (mode >= QGradient::LogicalMode && mode <= QGradient::ObjectMode) {
            gradient.setCoordinateMode(static_cast<QGradient::CoordinateMode>(mode));
        }
    }
    if (hasKey(node, "spr")) {
        const long long spread = intOr(node, "spr", 0);
        if (spread >= QGradient::PadSpread && spread <= QGradient::RepeatSpread) {
            gradient.setSpread(static_cast<QGradient::Spread>(spread));
        }
    }
    QGradientStops list;
    // An unpaired last token is dropped: five tokens give two stops.
    for (size_t i = 0; i + 1 < tokens.size(); i += 2) {
        const double position = streamNumber(tokens[i]);
        // Truncated toward zero, kept within the 64-bit range, then its low 32 bits.
        const double argb = std::max(std::min(streamNumber(tokens[i + 1]), 9e18), -9e18);
        // Going through a signed 64-bit integer lets both spellings of a colour meet: -65536 and
        // 4294901760 both give 0xFFFF0000. Converting a negative double directly to an unsigned
        // type would be undefined.
        const auto rgba = static_cast<uint32_t>(static_cast<long long>(argb));
        list.append({position, QColor::fromRgba(rgba)});
    }
    gradient.setStops(list);

    std::string mx;
    if (!node.getValue("mx", mx) || node.getValue("mx").type() != DT_STRING) return;
    std::vector<std::string> m;
    splitString(mx, ',', m);
    // With any other number of tokens hasMatrix stays false and the brush gets no transform.
    if (m.size() != 6) return;
    matrix = QTransform(streamNumber(m[0]), streamNumber(m[1]), streamNumber(m[2]),
                        streamNumber(m[3]), streamNumber(m[4]), streamNumber(m[5]));
    hasMatrix = true;
}

}  // namespace

// ---- colour: unsigned ARGB, or "name@signed ARGB"; "r,g,b[,a]" is read too

void ValueColor::write(DataVar& var, const KxColor& value) {
    // The two forms differ in sign as well as in the name: opaque red is stored as the number
    // 4294901760, but as "accent@-65536" when its name is accent.
    if (value.name().empty()) {
        var.set(unsignedArgb(value.color()));
    } else {
        var.set(
            formatString("%s@%d", value.name().c_str(), static_cast<int>(value.color().rgba())));
    }
}

Variable::ReadResult ValueColor::read(const DataVar& var, KxColor& value) {
    // A numeric variant may hold the signed or the unsigned form, since only the low 32 bits are
    // used. On failure the target colour is untouched.
    if (var.type() != DT_STRING) {
        long long argb = 0;
        if (!var.get(argb)) return Variable::ReadFailed;
        value.setColor(QColor::fromRgba(static_cast<uint32_t>(argb)));
        return Variable::ReadOk;
    }
    const std::string& text = var.toString();
    std::vector<std::string> tokens;
    splitString(text, '@', tokens);
    // The named form is tried first; text that does not split into exactly two parts at '@' gets a
    // second chance as a component list.
    if (tokens.size() == 2) {
        value.setColor(tokens[0],
                       QColor::fromRgba(static_cast<uint32_t>(valuetext::decimalInt(tokens[1]))));
        return Variable::ReadOk;
    }
    tokens.clear();
    splitString(text, ',', tokens);
    if (tokens.size() != 3 && tokens.size() != 4) return Variable::ReadFailed;
    // Three components mean full opacity: "255,0,0" is opaque red.
    const int alpha = tokens.size() == 4 ? valuetext::decimalInt(tokens[3]) : 255;
    value.setColor(QColor(valuetext::decimalInt(tokens[0]), valuetext::decimalInt(tokens[1]),
                          valuetext::decimalInt(tokens[2]), alpha));
    return Variable::ReadOk;
}

// ---- pen

void ValuePen::write(DataVar& var, const KxPen& value) {
    // Only departures from the defaults are stored. The defaults for style, cap and join have to
    // match those in read, because a missing key is the sole sign of them.
    var.init(DT_DATA);
    Data& node = var;
    const QPen& pen = value.pen();
    // A named colour is written even when it is opaque black, as its name would be lost otherwise.
    if (!value.kxcolor().name().empty()) {
        ValueColor::write(node("c", true), value.kxcolor());
    } else if (pen.color().rgba() != kOpaqueBlack) {
        node.setValue("c", unsignedArgb(pen.color()));
    }
    if (pen.style() != Qt::SolidLine) node.setValue("s", static_cast<long long>(pen.style()));
    // Qt reports a dash pattern for the built-in dashed styles too; those follow from the style
    // and are not stored.
    if (pen.style() == Qt::CustomDashLine && !pen.dashPattern().isEmpty()) {
        QStringList parts;
        for (qreal v : pen.dashPattern()) parts << QString("%1").arg(v);
        node.setValue("dp", parts.join(',').toStdString());
    }
    if (pen.capStyle() != Qt::SquareCap) {
        node.setValue("cs", static_cast<long long>(pen.capStyle()));
    }
    if (pen.joinStyle() != Qt::BevelJoin) {
        node.setValue("js", static_cast<long long>(pen.joinStyle()));
    }
    if (pen.widthF() != 0) node.setValue("w", pen.widthF());
    if (pen.dashOffset() != 0) node.setValue("o", pen.dashOffset());
    if (pen.isCosmetic()) node.setValue("co", true);
}

Variable::ReadResult ValuePen::read(const DataVar& var, KxPen& value) {
    const Data& node = var;
    if (!node.isValid()) return Variable::ReadFailed;
    QPen& pen = value.pen();
    bool anything = false;

    // Style, cap and join fall back to their defaults when the key is missing or its value
    // unknown, so they overwrite what the pen had. Width and dash offset keep the pen's present
    // value when their key is absent.
    long long style = intOr(node, "s", Qt::SolidLine);
    if (!isPenStyle(style)) style = Qt::SolidLine;
    pen.setStyle(static_cast<Qt::PenStyle>(style));
    // Setting a pattern makes Qt switch the pen to the custom dash style, so "dp" is looked at
    // only when that style was asked for.
    if (hasKey(node, "s") && style == Qt::CustomDashLine) {
        std::string text;
        if (node.getValue("dp", text)) {
            QVector<qreal> pattern;
            for (const QString& part : QString::fromStdString(text).split(',')) {
                bool ok = false;
                const double v = part.toDouble(&ok);
                // Parsing stops at the first token that is not a number and keeps those before it:
                // "4,2,x,1" gives 4 and 2.
                if (!ok) break;
                pattern << v;
            }
            pen.setDashPattern(pattern);
        }
    }
    const long long cap = intOr(node, "cs", Qt::SquareCap);
    pen.setCapStyle(isCapStyle(cap) ? static_cast<Qt::PenCapStyle>(cap) : Qt::SquareCap);
    const long long join = intOr(node, "js", Qt::BevelJoin);
    pen.setJoinStyle(isJoinStyle(join) ? static_cast<Qt::PenJoinStyle>(join) : Qt::BevelJoin);
    // The width comes before the cosmetic test below because Qt treats a pen of width 0 as
    // cosmetic.
    pen.setWidthF(node.getReal("w", pen.widthF()));
    bool cosmetic = false;
    // This key counts as a part only when it changes the pen.
    if (node.getValue("co", cosmetic) && cosmetic != pen.isCosmetic()) {
        pen.setCosmetic(cosmetic);
        anything = true;
    }
    pen.setDashOffset(node.getReal("o", pen.dashOffset()));
    if (hasKey(node, "c")) {
        KxColor color;
        if (ValueColor::read(node.getValue("c"), color) != Variable::ReadFailed) {
            value.setColor(color);
            anything = true;
        }
    }
    // For these keys presence is enough, even if the value was refused and a default took its
    // place. A colour counts only when it could be read, so a node with nothing but a bad "c"
    // gives ReadNoParts.
    for (const char* key : {"s", "cs", "js", "w", "o"}) anything = anything || hasKey(node, key);
    return anything ? Variable::ReadOk : Variable::ReadNoParts;
}

// ---- brush

void ValueBrush::write(DataVar& var, const KxBrush& value) {
    var.init(DT_DATA);
    Data& node = var;
    const QBrush& brush = value.brush();
    const Qt::BrushStyle style = brush.style();
    if (style != Qt::SolidPattern) node.setValue("s", static_cast<long long>(style));
    // An unfilled brush is stored as its style alone, without colour.
    if (style == Qt::NoBrush) return;
    if (!value.kxcolor().name().empty()) {
        ValueColor::write(node("c", true), value.kxcolor());
    } else if (brush.color().rgba() != kOpaqueBlack) {
        node.setValue("c", unsignedArgb(brush.color()));
    }
    // The style test and the null test together meet the precondition of writeGradient.
    if (isGradientStyle(style) && brush.gradient()) writeGradient(node, brush);
}

Variable::ReadResult ValueBrush::read(const DataVar& var, KxBrush& value) {
    const Data& node = var;
    if (!node.isValid()) return Variable::ReadFailed;
    QBrush& brush = value.brush();
    const bool hasStyle = hasKey(node, "s");
    // A style that is neither a gradient nor a plain pattern leaves the brush's style alone, yet
    // its key still makes the result ReadOk.
    const long long style = intOr(node, "s", Qt::SolidPattern);

    if (isGradientStyle(static_cast<Qt::BrushStyle>(style))) {
        QGradient* gradient = newGradient(node, style);
        QTransform matrix;
        bool hasMatrix = false;
        readGradientSettings(node, *gradient, matrix, hasMatrix);
        // QBrush takes its own copy of the gradient, so the original can be deleted. This replaces
        // the whole brush, so the transform and the colour must be applied afterwards or they
        // would be lost.
        brush = QBrush(*gradient);
        if (hasMatrix) brush.setTransform(matrix);
        delete gradient;
    } else if (isPatternStyle(style)) {
        brush.setStyle(static_cast<Qt::BrushStyle>(style));
    }

    bool colorApplied = false;
    if (hasKey(node, "c")) {
        KxColor color;
        if (ValueColor::read(node.getValue("c"), color) != Variable::ReadFailed) {
            value.setColor(color);
            colorApplied = true;
        }
    }
    return hasStyle || colorApplied ? Variable::ReadOk : Variable::ReadNoParts;
}

// ---- font

void ValueFont::write(DataVar& var, const QFont& value) {
    var.init(DT_DATA);
    Data& node = var;
    node.setValue("n", toString(value.family().toStdWString()));
    // Qt reports -1 for a font sized in points. That number is stored as it is, and read passes
    // over sizes that are not positive, leaving the target's size.
    node.setValue("s", static_cast<double>(value.pixelSize()));
    // Weight is reduced to one yes or no: 63 comes back as 75, while 57 comes back as 50.
    if (value.weight() > 57) node.setValue("b", true);
    if (value.style() != QFont::StyleNormal) node.setValue("i", true);
    if (value.underline()) node.setValue("u", true);
    if (value.overline()) node.setValue("o", true);
}

Variable::ReadResult ValueFont::read(const DataVar& var, QFont& value) {
    const Data& node = var;
    if (!node.isValid()) return Variable::ReadFailed;
    bool anything = false;
    // A node with none of the keys leaves the font untouched, but a single key resets the rest to
    // defaults: with just "b", the size becomes 4 and italic, underline and overline are switched
    // off.
    for (const char* key : {"n", "s", "b", "i", "u", "o"}) anything = anything || hasKey(node, key);
    if (!anything) return Variable::ReadNoParts;

    value.setFamily(QString::fromStdWString(toWString(node.getString("n", std::string()))));
    const double size = node.getReal("s", 4.0);
    // Fractions are cut off, so 12.9 gives 12. The bound is needed because converting a double
    // beyond the int range is undefined.
    if (size > 0) value.setPixelSize(size < INT_MAX ? static_cast<int>(size) : INT_MAX);
    value.setWeight(node.getBool("b", false) ? 75 : 50);
    value.setStyle(node.getBool("i", false) ? QFont::StyleItalic : QFont::StyleNormal);
    value.setUnderline(node.getBool("u", false));
    value.setOverline(node.getBool("o", false));
    return Variable::ReadOk;
}

}  // namespace kx
