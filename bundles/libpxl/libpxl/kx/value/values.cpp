#include "kx/value/values.h"

#include <cmath>
#include <typeinfo>

#include "kx/data/data.h"
#include "kx/value/valuearrays.h"

namespace kx {

// ---- IValue

bool IValue::setOutput(bool output) {
    if (!status(ValueOwnStorage)) return false;
    if (output) {
        if (!status(ValueOutput)) status_ = ValueOutput | ValueOwnStorage;
    } else {
        if (!status(ValueInput)) status_ = ValueInput | ValueOwnStorage;
    }
    return true;
}

bool IValue::sameClass(const IValue* other) const {
    return other && typeid(*other) == typeid(*this);
}

namespace {

// ---- payload assignment, cloning and equality, per payload type

template <class P>
void assignPayload(P& target, const P& source) {
    target = source;
}

void assignPayload(Data& target, const Data& source) {
    target.copyFrom(source, true);
}

template <class Self, class P>
IValue* clonePayload(const P& payload) {
    return new Self(payload);
}

template <>
IValue* clonePayload<ValueDataRef, DataRef>(const DataRef& payload) {
    return new ValueDataRef(payload.data());
}

template <class P>
bool payloadEqual(const P& a, const P& b) {
    return a == b;
}

bool payloadEqual(const std::string& a, const std::string& b) {
    return a == b;
}

// Two data values are never equal.
bool payloadEqual(const Data&, const Data&) {
    return false;
}

bool payloadEqual(const DataRef& a, const DataRef& b) {
    return &a.data() == &b.data();
}

bool payloadEqual(const DbObjectReader& a, const DbObjectReader& b) {
    return a.object() == b.object();
}

bool payloadEqual(const Curve& a, const Curve& b) {
    if (a.nodes.size() != b.nodes.size()) return false;
    for (size_t i = 0; i < a.nodes.size(); ++i) {
        const Curve::Node& x = a.nodes[i];
        const Curve::Node& y = b.nodes[i];
        if (x.kind != y.kind || x.x != y.x || x.y != y.y) return false;
    }
    return true;
}

// Coordinates of points: near zero an absolute tolerance, elsewhere a relative one.
bool coordinateEqual(double a, double b) {
    if (a == 0 || b == 0) return std::fabs(a - b) <= 1e-12;
    return std::fabs(a - b) * 1000000000000.0 <= std::min(std::fabs(a), std::fabs(b));
}

// Extents of sizes and rectangles: a relative tolerance only, so 0 matches only 0.
bool extentEqual(double a, double b) {
    return std::fabs(a - b) * 1000000000000.0 <= std::min(std::fabs(a), std::fabs(b));
}

bool payloadEqual(const QPointF& a, const QPointF& b) {
    return coordinateEqual(a.x(), b.x()) && coordinateEqual(a.y(), b.y());
}

bool payloadEqual(const QSizeF& a, const QSizeF& b) {
    return extentEqual(a.width(), b.width()) && extentEqual(a.height(), b.height());
}

bool payloadEqual(const QRectF& a, const QRectF& b) {
    return extentEqual(a.x(), b.x()) && extentEqual(a.y(), b.y()) &&
           extentEqual(a.width(), b.width()) && extentEqual(a.height(), b.height());
}

}  // namespace

// ---- the frames

template <class P, ParameterTable::Type Code, class Self>
const char* ScalarValue<P, Code, Self>::typeName() const {
    return ParameterTable::getValueTypeName(Code);
}

template <class P, ParameterTable::Type Code, class Self>
bool ScalarValue<P, Code, Self>::copy(const IValue* source) {
    if (!this->sameClass(source)) return false;
    assignPayload(this->payload(), static_cast<const Self*>(source)->payload());
    return true;
}

template <class P, ParameterTable::Type Code, class Self>
IValue* ScalarValue<P, Code, Self>::clone() const {
    return clonePayload<Self>(this->payload());
}

template <class P, ParameterTable::Type Code, class Self>
bool ScalarValue<P, Code, Self>::equal(const IValue* other) const {
    if (!this->sameClass(other)) return false;
    return payloadEqual(this->payload(), static_cast<const Self*>(other)->payload());
}

template <class P, ParameterTable::Type Code, class Self>
const char* ListValue<P, Code, Self>::typeName() const {
    return ParameterTable::getValueTypeName(Code);
}

template <class P, ParameterTable::Type Code, class Self>
bool ListValue<P, Code, Self>::copy(const IValue* source) {
    if (!this->sameClass(source)) return false;
    const std::vector<P>& from = static_cast<const Self*>(source)->payload();
    if (&from != &this->payload()) this->payload() = from;
    return true;
}

template <class P, ParameterTable::Type Code, class Self>
IValue* ListValue<P, Code, Self>::clone() const {
    Self* list = new Self(static_cast<std::vector<P>*>(nullptr));
    list->copy(this);
    return list;
}

template <class P, ParameterTable::Type Code, class Self>
bool ListValue<P, Code, Self>::equal(const IValue* other) const {
    if (!this->sameClass(other)) return false;
    const std::vector<P>& a = this->payload();
    const std::vector<P>& b = static_cast<const Self*>(other)->payload();
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (!payloadEqual(static_cast<const P&>(a[i]), static_cast<const P&>(b[i]))) return false;
    }
    return true;
}

template class ScalarValue<long long, ParameterTable::TypeInt, ValueInt>;
template class ScalarValue<double, ParameterTable::TypeReal, ValueReal>;
template class ScalarValue<bool, ParameterTable::TypeBool, ValueBool>;
template class ScalarValue<std::string, ParameterTable::TypeString, ValueString>;
template class ScalarValue<Data, ParameterTable::TypeData, ValueData>;
template class ScalarValue<DataRef, ParameterTable::TypeDataRef, ValueDataRef>;
template class ScalarValue<KxColor, ParameterTable::TypeColor, ValueColor>;
template class ScalarValue<KxPen, ParameterTable::TypePen, ValuePen>;
template class ScalarValue<KxBrush, ParameterTable::TypeBrush, ValueBrush>;
template class ScalarValue<QFont, ParameterTable::TypeFont, ValueFont>;
template class ScalarValue<QPointF, ParameterTable::TypePoint, ValuePoint2d>;
template class ScalarValue<QSizeF, ParameterTable::TypeSize, ValueSize>;
template class ScalarValue<QRectF, ParameterTable::TypeRect, ValueRect>;
template class ScalarValue<Curve, ParameterTable::TypeCurve, ValueCurve>;
template class ScalarValue<Time, ParameterTable::TypeTime, ValueTime>;
template class ScalarValue<Date, ParameterTable::TypeDate, ValueDate>;
template class ScalarValue<DateTime, ParameterTable::TypeDateTime, ValueDateTime>;
template class ScalarValue<DbObjectReader, ParameterTable::TypeObject, ValueObject>;

template class ListValue<long long, ParameterTable::TypeInt, ValueIntArray>;
template class ListValue<double, ParameterTable::TypeReal, ValueRealArray>;
template class ListValue<bool, ParameterTable::TypeBool, ValueBoolArray>;
template class ListValue<std::string, ParameterTable::TypeString, ValueStringArray>;
template class ListValue<KxColor, ParameterTable::TypeColor, ValueColorArray>;
template class ListValue<KxPen, ParameterTable::TypePen, ValuePenArray>;
template class ListValue<KxBrush, ParameterTable::TypeBrush, ValueBrushArray>;
template class ListValue<QFont, ParameterTable::TypeFont, ValueFontArray>;
template class ListValue<QPointF, ParameterTable::TypePoint, ValuePointArray>;
template class ListValue<QSizeF, ParameterTable::TypeSize, ValueSizeArray>;
template class ListValue<QRectF, ParameterTable::TypeRect, ValueRectArray>;
template class ListValue<Time, ParameterTable::TypeTime, ValueTimeArray>;
template class ListValue<Date, ParameterTable::TypeDate, ValueDateArray>;
template class ListValue<DateTime, ParameterTable::TypeDateTime, ValueDateTimeArray>;
template class ListValue<DbObjectReader, ParameterTable::TypeObject, ValueObjectArray>;

// ---- constructors

#define KX_VALUE_CONSTRUCTORS(Class, Arg)           \
    Class::Class(Arg value) : ScalarValue(value) {} \
    Class::Class(Payload* target) : ScalarValue(target) {}

KX_VALUE_CONSTRUCTORS(ValueInt, long long)
KX_VALUE_CONSTRUCTORS(ValueReal, double)
KX_VALUE_CONSTRUCTORS(ValueBool, bool)
KX_VALUE_CONSTRUCTORS(ValueString, const std::string&)
KX_VALUE_CONSTRUCTORS(ValueColor, const KxColor&)
KX_VALUE_CONSTRUCTORS(ValuePen, const KxPen&)
KX_VALUE_CONSTRUCTORS(ValueBrush, const KxBrush&)
KX_VALUE_CONSTRUCTORS(ValueFont, const QFont&)
KX_VALUE_CONSTRUCTORS(ValuePoint2d, const QPointF&)
KX_VALUE_CONSTRUCTORS(ValueSize, const QSizeF&)
KX_VALUE_CONSTRUCTORS(ValueRect, const QRectF&)
KX_VALUE_CONSTRUCTORS(ValueCurve, const Curve&)
KX_VALUE_CONSTRUCTORS(ValueTime, const Time&)
KX_VALUE_CONSTRUCTORS(ValueDate, const Date&)
KX_VALUE_CONSTRUCTORS(ValueDateTime, const DateTime&)
KX_VALUE_CONSTRUCTORS(ValueObject, const DbObjectReader&)

#undef KX_VALUE_CONSTRUCTORS

ValueString::ValueString(const char* value) : ScalarValue(std::string(value ? value : "")) {}

ValueData::ValueData(const Data& value) : ScalarValue(ValueInput | ValueOwnStorage, new Data()) {
    payload().copyFrom(value, true);
}

ValueData::ValueData(Data* target) : ScalarValue(target) {}

ValueDataRef::ValueDataRef(const Data& node)
    : ScalarValue(ValueInput | ValueOwnStorage, new DataRef(const_cast<Data&>(node))) {}

ValueDataRef::ValueDataRef(Data* node)
    : ScalarValue(ValueOutput | ValueOwnStorage, node ? new DataRef(*node) : new DataRef()) {}

Data& ValueDataRef::value() const {
    return payload().data();
}

#define KX_LIST_CONSTRUCTORS(Class)                                                          \
    Class::Class(const std::vector<Class::Payload::value_type>& value) : ListValue(value) {} \
    Class::Class(Payload* target) : ListValue(target) {}

KX_LIST_CONSTRUCTORS(ValueIntArray)
KX_LIST_CONSTRUCTORS(ValueRealArray)
KX_LIST_CONSTRUCTORS(ValueBoolArray)
KX_LIST_CONSTRUCTORS(ValueStringArray)
KX_LIST_CONSTRUCTORS(ValueColorArray)
KX_LIST_CONSTRUCTORS(ValuePenArray)
KX_LIST_CONSTRUCTORS(ValueBrushArray)
KX_LIST_CONSTRUCTORS(ValueFontArray)
KX_LIST_CONSTRUCTORS(ValuePointArray)
KX_LIST_CONSTRUCTORS(ValueSizeArray)
KX_LIST_CONSTRUCTORS(ValueRectArray)
KX_LIST_CONSTRUCTORS(ValueTimeArray)
KX_LIST_CONSTRUCTORS(ValueDateArray)
KX_LIST_CONSTRUCTORS(ValueDateTimeArray)
KX_LIST_CONSTRUCTORS(ValueObjectArray)

#undef KX_LIST_CONSTRUCTORS

// ---- default values by type code

IValue* newDefaultValue(ParameterTable::Type type, bool array) {
    if (array) {
        switch (type) {
            case ParameterTable::TypeInt:
                return newOwnedDefault<ValueIntArray>();
            case ParameterTable::TypeReal:
                return newOwnedDefault<ValueRealArray>();
            case ParameterTable::TypeBool:
                return newOwnedDefault<ValueBoolArray>();
            case ParameterTable::TypeString:
                return newOwnedDefault<ValueStringArray>();
            case ParameterTable::TypeColor:
                return newOwnedDefault<ValueColorArray>();
            case ParameterTable::TypePen:
                return newOwnedDefault<ValuePenArray>();
            case ParameterTable::TypeBrush:
                return newOwnedDefault<ValueBrushArray>();
            case ParameterTable::TypeFont:
                return newOwnedDefault<ValueFontArray>();
            case ParameterTable::TypePoint:
                return newOwnedDefault<ValuePointArray>();
            case ParameterTable::TypeSize:
                return newOwnedDefault<ValueSizeArray>();
            case ParameterTable::TypeRect:
                return newOwnedDefault<ValueRectArray>();
            case ParameterTable::TypeTime:
                return newOwnedDefault<ValueTimeArray>();
            case ParameterTable::TypeDate:
                return newOwnedDefault<ValueDateArray>();
            case ParameterTable::TypeDateTime:
                return newOwnedDefault<ValueDateTimeArray>();
            case ParameterTable::TypeObject:
                return newOwnedDefault<ValueObjectArray>();
            default:
                return nullptr;
        }
    }
    switch (type) {
        case ParameterTable::TypeInt:
            return newOwnedDefault<ValueInt>();
        case ParameterTable::TypeReal:
            return newOwnedDefault<ValueReal>();
        case ParameterTable::TypeBool:
            return newOwnedDefault<ValueBool>();
        case ParameterTable::TypeString:
            return newOwnedDefault<ValueString>();
        case ParameterTable::TypeData:
            return newOwnedDefault<ValueData>();
        case ParameterTable::TypeDataRef:
            return newOwnedDefault<ValueDataRef>();
        case ParameterTable::TypeColor:
            return newOwnedDefault<ValueColor>();
        case ParameterTable::TypePen:
            return newOwnedDefault<ValuePen>();
        case ParameterTable::TypeBrush:
            return newOwnedDefault<ValueBrush>();
        case ParameterTable::TypeFont:
            return newOwnedDefault<ValueFont>();
        case ParameterTable::TypePoint:
            return newOwnedDefault<ValuePoint2d>();
        case ParameterTable::TypeSize:
            return newOwnedDefault<ValueSize>();
        case ParameterTable::TypeRect:
            return newOwnedDefault<ValueRect>();
        case ParameterTable::TypeCurve:
            return newOwnedDefault<ValueCurve>();
        case ParameterTable::TypeTime:
            return newOwnedDefault<ValueTime>();
        case ParameterTable::TypeDate:
            return newOwnedDefault<ValueDate>();
        case ParameterTable::TypeDateTime:
            return newOwnedDefault<ValueDateTime>();
        case ParameterTable::TypeObject:
            return newOwnedDefault<ValueObject>();
        default:
            return nullptr;
    }
}

}  // namespace kx
