/*
 * Decides whether a selection agrees on a property. commonVariable reads the property from each
 * object and holds it against the first object's value with sameValue, which picks the comparison
 * by the variable's type. commonValue builds on that answer and converts the agreed variable
 * through the property row template, so its result matches what a row would show.
 */
#include "kiv.pxlt/properties/commonvalues.h"

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <algorithm>
#include <cmath>

#include "kiv.pxlt/properties/propertytemplates.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kx/base/datetime.h"
#include "kx/object/dbobject.h"
#include "kx/value/objectref.h"
#include "kx/value/parametertable.h"
#include "kx/value/themecolor.h"
#include "kx/value/variable.h"

namespace kiv::pxlt {

namespace {

using kx::ParameterTable;

constexpr double kRelativeTolerance = 1e12;

// Qt's relative comparison of sizes: equal within one part in 10^12 of the smaller.
bool nearlyEqual(double a, double b) {
    // Multiplying instead of dividing avoids a division by zero. 1000000 and 1000000.0000001 are
    // equal, as 1e-7 * 1e12 = 1e5 is below 1e6. Against zero the right side is 0, so only an exact
    // zero matches.
    return std::abs(a - b) * kRelativeTolerance <= std::min(std::abs(a), std::abs(b));
}

template <class Value, class Equal>
bool sameAs(const kx::Variable& first, const kx::Variable& other, Equal equal) {
    Value a;
    Value b;
    // A value that cannot be taken out as this C++ type counts as different.
    return first.get(a) && other.get(b) && equal(a, b);
}

template <class Value>
bool sameExactly(const kx::Variable& first, const kx::Variable& other) {
    return sameAs<Value>(first, other, [](const Value& a, const Value& b) { return a == b; });
}

bool readValue(const kx::DbObjectReader& reader, const std::string& name, kx::Variable& out) {
    const kx::DbObject* object = reader.object();
    return object != nullptr && object->get(name, out) == kx::RES_SUCCESS;
}

}  // namespace

bool sameValue(const kx::Variable& first, const kx::Variable& other) {
    // Types are not converted: an integer 1 and a real 1.0 differ. Arrays differ even from an
    // identical array.
    if (first.type() != other.type() || first.isArray() || other.isArray()) return false;
    switch (first.type()) {
        case ParameterTable::TypeInt:
            return sameExactly<long long>(first, other);
        case ParameterTable::TypeReal:
            // A NaN compares unequal to everything, itself included.
            return sameExactly<double>(first, other);
        case ParameterTable::TypeBool:
            return sameExactly<bool>(first, other);
        case ParameterTable::TypeString:
            return sameExactly<std::string>(first, other);
        case ParameterTable::TypeColor:
            return sameExactly<kx::KxColor>(first, other);
        case ParameterTable::TypePen:
            return sameExactly<kx::KxPen>(first, other);
        case ParameterTable::TypeBrush:
            return sameExactly<kx::KxBrush>(first, other);
        case ParameterTable::TypeFont:
            return sameExactly<QFont>(first, other);
        case ParameterTable::TypePoint:
            return sameAs<QPointF>(first, other, [](const QPointF& a, const QPointF& b) {
                return nearlyEqual(a.x(), b.x()) && nearlyEqual(a.y(), b.y());
            });
        case ParameterTable::TypeSize:
            return sameAs<QSizeF>(first, other, [](const QSizeF& a, const QSizeF& b) {
                return nearlyEqual(a.width(), b.width()) && nearlyEqual(a.height(), b.height());
            });
        case ParameterTable::TypeRect:
            return sameAs<QRectF>(first, other, [](const QRectF& a, const QRectF& b) {
                return nearlyEqual(a.x(), b.x()) && nearlyEqual(a.y(), b.y()) &&
                       nearlyEqual(a.width(), b.width()) && nearlyEqual(a.height(), b.height());
            });
        case ParameterTable::TypeTime:
            return sameAs<kx::Time>(first, other, [](const kx::Time& a, const kx::Time& b) {
                return a.value() == b.value();
            });
        case ParameterTable::TypeDate:
            return sameAs<kx::Date>(first, other, [](const kx::Date& a, const kx::Date& b) {
                return a.value() == b.value();
            });
        case ParameterTable::TypeDateTime:
            return sameAs<kx::DateTime>(first, other,
                                        [](const kx::DateTime& a, const kx::DateTime& b) {
                                            return a.value() == b.value();
                                        });
        // Types without a case differ even when both variables hold the same thing, so several
        // objects never share such a value.
        default:
            return false;
    }
}

bool commonVariable(const std::vector<kx::DbObjectReader>& objects, const std::string& name,
                    kx::Variable& out) {
    if (objects.empty()) return true;
    out.clear();
    // The result of the read is not looked at: for a single object the answer is true even if the
    // property does not read, so callers check the variable's type themselves.
    readValue(objects.front(), name, out);
    for (std::size_t i = 1; i < objects.size(); ++i) {
        kx::Variable other;
        readValue(objects[i], name, other);
        // Each object is compared with the first, not with its neighbour, so small differences
        // within the tolerance cannot add up along the selection.
        if (!sameValue(out, other)) return false;
    }
    return true;
}

bool commonValue(const std::vector<kx::DbObjectReader>& objects, const std::string& name,
                 data::Variant& out) {
    kx::Variable candidate;
    if (!commonVariable(objects, name, candidate)) return false;
    data::Record row;
    // True here means only that the objects agree; a caller sees from the untouched out that there
    // was nothing to convert.
    if (objects.empty() || !PropertyTemplates::fillValueRow(row, candidate, std::string())) {
        return true;
    }
    const data::Variant& value = row.getValueByName("value");
    // A nil in the row does not overwrite what the caller had in out.
    if (value.isValueValid()) out = value;
    return true;
}

}  // namespace kiv::pxlt
