// Encodings of the plain scalar values in data variants: numbers, texts, subtrees, references,
// dates and times, curves, points, sizes and rectangles.

#include <cstdint>

#include "kx/data/data.h"
#include "kx/value/values.h"
#include "kx/value/valuetext.h"

namespace kx {

using valuetext::hasKey;

// The virtual codecs apply the static pair to the payload.
#define KX_FORWARD_CODEC(Class)                            \
    void Class::write(DataVar& var) const {                \
        write(var, payload());                             \
    }                                                      \
    Variable::ReadResult Class::read(const DataVar& var) { \
        return read(var, payload());                       \
    }

// The two-argument calls inside the macro pick the static overloads, so each class listed needs
// such a pair for its payload type. For a bound value payload() is the caller's object, which
// read() then fills directly.
KX_FORWARD_CODEC(ValueBool)
KX_FORWARD_CODEC(ValueInt)
KX_FORWARD_CODEC(ValueReal)
KX_FORWARD_CODEC(ValueString)
KX_FORWARD_CODEC(ValueData)
KX_FORWARD_CODEC(ValueDataRef)
KX_FORWARD_CODEC(ValueTime)
KX_FORWARD_CODEC(ValueDate)
KX_FORWARD_CODEC(ValueDateTime)
KX_FORWARD_CODEC(ValueCurve)
KX_FORWARD_CODEC(ValuePoint2d)
KX_FORWARD_CODEC(ValueSize)
KX_FORWARD_CODEC(ValueRect)
KX_FORWARD_CODEC(ValueColor)
KX_FORWARD_CODEC(ValuePen)
KX_FORWARD_CODEC(ValueBrush)
KX_FORWARD_CODEC(ValueFont)

#undef KX_FORWARD_CODEC

namespace {

template <class T>
Variable::ReadResult readAs(const DataVar& var, T& value) {
    // Reading into a local first leaves the caller's value untouched when the variant cannot
    // supply a T.
    T v{};
    if (!var.get(v)) return Variable::ReadFailed;
    value = v;
    return Variable::ReadOk;
}

// The low 32 bits of a packed date or time.
int low32(long long v) {
    // Going through uint32_t drops the high half, and the cast to int32_t restores the sign:
    // 4294967297 becomes 1, while 4294967295 and -1 both become -1.
    return static_cast<int32_t>(static_cast<uint32_t>(v));
}

}  // namespace

// ---- variant kinds

void ValueBool::write(DataVar& var, bool value) {
    var.set(value);
}
Variable::ReadResult ValueBool::read(const DataVar& var, bool& value) {
    return readAs(var, value);
}

void ValueInt::write(DataVar& var, long long value) {
    var.set(value);
}
Variable::ReadResult ValueInt::read(const DataVar& var, long long& value) {
    return readAs(var, value);
}

void ValueReal::write(DataVar& var, double value) {
    var.set(value);
}
Variable::ReadResult ValueReal::read(const DataVar& var, double& value) {
    return readAs(var, value);
}

void ValueString::write(DataVar& var, const std::string& value) {
    var.set(value);
}
Variable::ReadResult ValueString::read(const DataVar& var, std::string& value) {
    return var.get(value) ? Variable::ReadOk : Variable::ReadFailed;
}

void ValueData::write(DataVar& var, const Data& value) {
    var.set(value);
}
Variable::ReadResult ValueData::read(const DataVar& var, Data& value) {
    return var.get(value) ? Variable::ReadOk : Variable::ReadFailed;
}

void ValueDataRef::write(DataVar& var, const DataRef& value) {
    var.set(value);
}
Variable::ReadResult ValueDataRef::read(const DataVar& var, DataRef& value) {
    return var.get(value) ? Variable::ReadOk : Variable::ReadFailed;
}

// ---- dates and times: packed integers

void ValueTime::write(DataVar& var, const Time& value) {
    var.set(static_cast<long long>(value.value()));
}
Variable::ReadResult ValueTime::read(const DataVar& var, Time& value) {
    long long v = 0;
    if (!var.get(v)) return Variable::ReadFailed;
    // The integer is stored as 64 bits but Time is built from 32, so only the low half counts.
    // ValueDate does the same.
    value = Time(low32(v));
    return Variable::ReadOk;
}

void ValueDate::write(DataVar& var, const Date& value) {
    var.set(static_cast<long long>(value.value()));
}
Variable::ReadResult ValueDate::read(const DataVar& var, Date& value) {
    long long v = 0;
    if (!var.get(v)) return Variable::ReadFailed;
    value = Date(low32(v));
    return Variable::ReadOk;
}

void ValueDateTime::write(DataVar& var, const DateTime& value) {
    var.set(value.value());
}
Variable::ReadResult ValueDateTime::read(const DataVar& var, DateTime& value) {
    long long v = 0;
    if (!var.get(v)) return Variable::ReadFailed;
    // A date-time uses the whole 64-bit integer, so it must not pass through low32().
    value = DateTime(v);
    return Variable::ReadOk;
}

// ---- curve: "M0,0L10.5,20B1e-05,3"

void ValueCurve::write(DataVar& var, const Curve& value) {
    std::string text;
    for (const Curve::Node& node : value.nodes) {
        switch (node.kind) {
            case Curve::MoveTo:
                text += 'M';
                break;
            case Curve::LineTo:
                text += 'L';
                break;
            case Curve::CurveTo1:
                text += 'B';
                break;
            default:
                text += 'C';
                break;
        }
        // No separator follows a node, since the next kind letter ends the number. An exponent as
        // in 1e-05 does not clash, because the reader treats only the capitals M, L, B and C as
        // kinds.
        text += valuetext::general(node.x, 8);
        text += ',';
        text += valuetext::general(node.y, 8);
    }
    var.set(text);
}

// Parses letter, x, comma, y. A node is stored when the next letter or the end of the text
// completes its y. In "M0,0L10.5,20" the L stores the move to (0,0), and the end stores the line
// to (10.5,20). Empty text gives an empty curve and ReadOk.
Variable::ReadResult ValueCurve::read(const DataVar& var, Curve& value) {
    std::string text;
    if (!var.get(text)) return Variable::ReadFailed;
    // A variant without text fails before this point and leaves the curve as it was. A misplaced
    // comma fails later, when the old nodes are gone and some new ones may be in, so the curve is
    // not to be used after ReadFailed.
    value.nodes.clear();

    enum State { Start, X, Y } state = Start;
    int kind = Curve::MoveTo;
    double x = 0;
    std::string buffer;
    for (char c : text) {
        int letterKind = -1;
        switch (c) {
            case 'M':
                letterKind = Curve::MoveTo;
                break;
            case 'L':
                letterKind = Curve::LineTo;
                break;
            case 'B':
                letterKind = Curve::CurveTo1;
                break;
            case 'C':
                letterKind = Curve::CurveTo2;
                break;
            default:
                break;
        }
        if (letterKind >= 0) {
            // Only a node whose comma has been seen is stored: in "M5L1,2" the M part has no y and
            // is skipped.
            if (state == Y) value.nodes.push_back({kind, x, valuetext::streamNumber(buffer)});
            kind = letterKind;
            state = X;
            buffer.clear();
        } else if (c == ',') {
            // A comma is valid only after an x, so one before the first letter, or a second one as
            // in "M1,2,3", fails the whole read.
            if (state != X) return Variable::ReadFailed;
            x = valuetext::streamNumber(buffer);
            state = Y;
            buffer.clear();
        } else {
            buffer += c;
        }
    }
    // A trailing MoveTo carries no segment and is dropped.
    if (state == Y && kind != Curve::MoveTo && !buffer.empty()) {
        value.nodes.push_back({kind, x, valuetext::streamNumber(buffer)});
    }
    return Variable::ReadOk;
}

// ---- point, size and rectangle: subtrees of reals

void ValuePoint2d::write(DataVar& var, const QPointF& value) {
    // The variant has to become a subtree before it is taken as Data&, so that the keys have a
    // node to go into.
    var.init(DT_DATA);
    Data& node = var;
    node.setValue("x", value.x());
    node.setValue("y", value.y());
}

Variable::ReadResult ValuePoint2d::read(const DataVar& var, QPointF& value) {
    const Data& node = var;
    if (!node.isValid()) return Variable::ReadFailed;
    // One key is enough and the other then counts as 0: a node with only x = 3 reads as (3,0).
    // ReadFailed means there is no valid subtree, ReadNoParts a subtree with neither key; both
    // leave the point unchanged.
    if (!hasKey(node, "x") && !hasKey(node, "y")) return Variable::ReadNoParts;
    value.setX(node.getReal("x", 0));
    value.setY(node.getReal("y", 0));
    return Variable::ReadOk;
}

void ValueSize::write(DataVar& var, const QSizeF& value) {
    var.init(DT_DATA);
    Data& node = var;
    node.setValue("w", value.width());
    node.setValue("h", value.height());
}

Variable::ReadResult ValueSize::read(const DataVar& var, QSizeF& value) {
    const Data& node = var;
    if (!node.isValid()) return Variable::ReadFailed;
    // As with points, one of the two keys is enough: only w = 3 reads as 3 by 0.
    if (!hasKey(node, "w") && !hasKey(node, "h")) return Variable::ReadNoParts;
    value.setWidth(node.getReal("w", 0));
    value.setHeight(node.getReal("h", 0));
    return Variable::ReadOk;
}

void ValueRect::write(DataVar& var, const QRectF& value) {
    var.init(DT_DATA);
    Data& node = var;
    // A zero origin is left out and the reader fills it in: a rectangle at (0,5) sized 10 by 20 is
    // stored as y, w and h, and reads back with x = 0.
    if (value.x() != 0) node.setValue("x", value.x());
    if (value.y() != 0) node.setValue("y", value.y());
    node.setValue("w", value.width());
    node.setValue("h", value.height());
}

Variable::ReadResult ValueRect::read(const DataVar& var, QRectF& value) {
    const Data& node = var;
    if (!node.isValid()) return Variable::ReadFailed;
    // Unlike a size, a rectangle needs both w and h. These are written even when zero, while x and
    // y may be absent.
    if (!hasKey(node, "w") || !hasKey(node, "h")) return Variable::ReadNoParts;
    value.setRect(node.getReal("x", 0), node.getReal("y", 0), node.getReal("w", 0),
                  node.getReal("h", 0));
    return Variable::ReadOk;
}

// ---- object references have no encoding

void ValueObject::write(DataVar&) const {}
// Leaves the payload alone and reports failure for any variant. The write above likewise leaves
// its variant unchanged, and with no static pair to forward to, both are written by hand instead
// of through the macro.
Variable::ReadResult ValueObject::read(const DataVar&) {
    return Variable::ReadFailed;
}

}  // namespace kx
