#include "kx/value/variable.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "kx/data/data.h"
#include "kx/data/number_text.h"
#include "kx/value/attributes.h"
#include "kx/value/valuearrays.h"
#include "kx/value/values.h"

namespace kx {

namespace {

// A real truncated toward zero; NaN gives 0 and values beyond the 64-bit range saturate.
long long truncateToInt64(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 9223372036854775807.0) return std::numeric_limits<long long>::max();
    if (v <= -9223372036854775808.0) return std::numeric_limits<long long>::min();
    return static_cast<long long>(v);
}

}  // namespace

// ---- construction

Variable::Variable(unsigned char flags) : flags_(flags) {}

Variable::Variable(const Variable& other) : value_(other.value_) {
    if (value_) value_->inc();
}

Variable::Variable(IValue* value) : value_(value) {
    if (value_) value_->inc();
}

Variable::~Variable() {
    if (value_) value_->dec();
}

#define KX_VARIABLE_FORMS(Class, Arg, Pointer)               \
    Variable::Variable(Arg v) : value_(new Class(v)) {}      \
    Variable::Variable(Pointer* p) : value_(new Class(p)) {} \
    void Variable::set(Arg v) {                              \
        if (isValid()) hold(new Class(v));                   \
    }

KX_VARIABLE_FORMS(ValueReal, double, double)
KX_VARIABLE_FORMS(ValueInt, long long, long long)
KX_VARIABLE_FORMS(ValueBool, bool, bool)
KX_VARIABLE_FORMS(ValueString, const std::string&, std::string)
KX_VARIABLE_FORMS(ValueCurve, const Curve&, Curve)
KX_VARIABLE_FORMS(ValueData, const Data&, Data)
KX_VARIABLE_FORMS(ValueDate, const Date&, Date)
KX_VARIABLE_FORMS(ValueTime, const Time&, Time)
KX_VARIABLE_FORMS(ValueDateTime, const DateTime&, DateTime)
KX_VARIABLE_FORMS(ValueColor, const KxColor&, KxColor)
KX_VARIABLE_FORMS(ValuePen, const KxPen&, KxPen)
KX_VARIABLE_FORMS(ValueBrush, const KxBrush&, KxBrush)
KX_VARIABLE_FORMS(ValueFont, const QFont&, QFont)
KX_VARIABLE_FORMS(ValuePoint2d, const QPointF&, QPointF)
KX_VARIABLE_FORMS(ValueSize, const QSizeF&, QSizeF)
KX_VARIABLE_FORMS(ValueRect, const QRectF&, QRectF)
KX_VARIABLE_FORMS(ValueIntArray, const std::vector<long long>&, std::vector<long long>)
KX_VARIABLE_FORMS(ValueRealArray, const std::vector<double>&, std::vector<double>)
KX_VARIABLE_FORMS(ValueBoolArray, const std::vector<bool>&, std::vector<bool>)
KX_VARIABLE_FORMS(ValueStringArray, const std::vector<std::string>&, std::vector<std::string>)
KX_VARIABLE_FORMS(ValueColorArray, const std::vector<KxColor>&, std::vector<KxColor>)
KX_VARIABLE_FORMS(ValuePenArray, const std::vector<KxPen>&, std::vector<KxPen>)
KX_VARIABLE_FORMS(ValueBrushArray, const std::vector<KxBrush>&, std::vector<KxBrush>)
KX_VARIABLE_FORMS(ValueFontArray, const std::vector<QFont>&, std::vector<QFont>)
KX_VARIABLE_FORMS(ValuePointArray, const std::vector<QPointF>&, std::vector<QPointF>)
KX_VARIABLE_FORMS(ValueSizeArray, const std::vector<QSizeF>&, std::vector<QSizeF>)
KX_VARIABLE_FORMS(ValueRectArray, const std::vector<QRectF>&, std::vector<QRectF>)
KX_VARIABLE_FORMS(ValueTimeArray, const std::vector<Time>&, std::vector<Time>)
KX_VARIABLE_FORMS(ValueDateArray, const std::vector<Date>&, std::vector<Date>)
KX_VARIABLE_FORMS(ValueDateTimeArray, const std::vector<DateTime>&, std::vector<DateTime>)
KX_VARIABLE_FORMS(ValueObjectArray, const std::vector<DbObjectReader>&, std::vector<DbObjectReader>)

#undef KX_VARIABLE_FORMS

// Null C strings count as empty texts.
Variable::Variable(const char* v) : value_(new ValueString(v)) {}
void Variable::set(const char* v) {
    if (isValid()) hold(new ValueString(v));
}

Variable::Variable(const DbObjectReader& v) : value_(new ValueObject(v)) {}
Variable::Variable(DbObjectReader* p) : value_(new ValueObject(p)) {}
void Variable::set(const DbObject* v) {
    if (isValid()) hold(new ValueObject(DbObjectReader(v)));
}

// There is no curve list.
Variable::Variable(const std::vector<Curve>&) {}
Variable::Variable(std::vector<Curve>*) {}
void Variable::set(const std::vector<Curve>&) {
    clear();
}

Variable::Variable(ParameterTable::Type type, const DataVar* var) {
    init(type, false);
    if (value_ && var && value_->read(*var) == ReadFailed) clear();
}

Variable& Variable::operator=(const Variable& other) {
    set(other.value_);
    return *this;
}

void Variable::set(IValue* value) {
    if (!isValid() || value == value_) return;
    if (value) value->inc();
    hold(value);
}

void Variable::hold(IValue* value) {
    if (value_) value_->dec();
    value_ = value;
}

Variable& Variable::none() {
    static Variable nil;
    return nil;
}

// ---- getters

bool Variable::get(long long& out) const {
    if (!value_ || value_->isArray()) return false;
    switch (value_->type()) {
        case ParameterTable::TypeInt:
            out = static_cast<const ValueInt*>(value_)->value();
            break;
        case ParameterTable::TypeReal:
            out = truncateToInt64(static_cast<const ValueReal*>(value_)->value());
            break;
        case ParameterTable::TypeBool:
            out = static_cast<const ValueBool*>(value_)->value();
            break;
        case ParameterTable::TypeString: {
            // The number the text starts with, as the text forms read one.
            const std::string& text = static_cast<const ValueString*>(value_)->value();
            long long number = 0;
            if (!numtext::readInt64(text.data(), text.data() + text.size(), number)) return false;
            out = number;
            break;
        }
        default:
            return false;
    }
    return true;
}

bool Variable::get(double& out) const {
    if (!value_ || value_->isArray()) return false;
    switch (value_->type()) {
        case ParameterTable::TypeInt:
            out = static_cast<double>(static_cast<const ValueInt*>(value_)->value());
            break;
        case ParameterTable::TypeReal:
            out = static_cast<const ValueReal*>(value_)->value();
            break;
        case ParameterTable::TypeBool:
            out = static_cast<const ValueBool*>(value_)->value() ? 1.0 : 0.0;
            break;
        case ParameterTable::TypeString: {
            const std::string& text = static_cast<const ValueString*>(value_)->value();
            double number = 0;
            if (!numtext::readReal(text.data(), text.data() + text.size(), number)) return false;
            out = number;
            break;
        }
        default:
            return false;
    }
    return true;
}

bool Variable::get(bool& out) const {
    if (!value_ || value_->isArray()) return false;
    switch (value_->type()) {
        case ParameterTable::TypeInt:
            out = static_cast<const ValueInt*>(value_)->value() != 0;
            break;
        case ParameterTable::TypeReal:
            out = static_cast<const ValueReal*>(value_)->value() != 0.0;
            break;
        case ParameterTable::TypeBool:
            out = static_cast<const ValueBool*>(value_)->value();
            break;
        case ParameterTable::TypeString: {
            const std::string& text = static_cast<const ValueString*>(value_)->value();
            if (text != "true" && text != "1" && text != "false" && text != "0") return false;
            out = text == "true" || text == "1";
            break;
        }
        default:
            return false;
    }
    return true;
}

bool Variable::get(std::string& out) const {
    if (!value_ || value_->isArray()) return false;
    switch (value_->type()) {
        case ParameterTable::TypeInt:
            out = std::to_string(static_cast<const ValueInt*>(value_)->value());
            break;
        case ParameterTable::TypeReal:
            out = numtext::formatFixed(static_cast<const ValueReal*>(value_)->value());
            break;
        case ParameterTable::TypeBool:
            out = static_cast<const ValueBool*>(value_)->value() ? "1" : "0";
            break;
        case ParameterTable::TypeString:
            out = static_cast<const ValueString*>(value_)->value();
            break;
        default:
            return false;
    }
    return true;
}

template <class V, class P>
bool Variable::getExact(P& out) const {
    const V* held = dynamic_cast<const V*>(value_);
    if (!held) return false;
    out = held->payload();
    return true;
}

bool Variable::get(Data& out) const {
    const ValueData* held = dynamic_cast<const ValueData*>(value_);
    if (!held) return false;
    out.copyFrom(held->payload(), true);
    return true;
}

#define KX_EXACT_GETTER(Class, Type)      \
    bool Variable::get(Type& out) const { \
        return getExact<Class>(out);      \
    }

KX_EXACT_GETTER(ValueCurve, Curve)
KX_EXACT_GETTER(ValueDate, Date)
KX_EXACT_GETTER(ValueTime, Time)
KX_EXACT_GETTER(ValueDateTime, DateTime)
KX_EXACT_GETTER(ValueObject, DbObjectReader)
KX_EXACT_GETTER(ValueColor, KxColor)
KX_EXACT_GETTER(ValuePen, KxPen)
KX_EXACT_GETTER(ValueBrush, KxBrush)
KX_EXACT_GETTER(ValueFont, QFont)
KX_EXACT_GETTER(ValuePoint2d, QPointF)
KX_EXACT_GETTER(ValueSize, QSizeF)
KX_EXACT_GETTER(ValueRect, QRectF)
KX_EXACT_GETTER(ValueIntArray, std::vector<long long>)
KX_EXACT_GETTER(ValueRealArray, std::vector<double>)
KX_EXACT_GETTER(ValueBoolArray, std::vector<bool>)
KX_EXACT_GETTER(ValueStringArray, std::vector<std::string>)
KX_EXACT_GETTER(ValueColorArray, std::vector<KxColor>)
KX_EXACT_GETTER(ValuePenArray, std::vector<KxPen>)
KX_EXACT_GETTER(ValueBrushArray, std::vector<KxBrush>)
KX_EXACT_GETTER(ValueFontArray, std::vector<QFont>)
KX_EXACT_GETTER(ValuePointArray, std::vector<QPointF>)
KX_EXACT_GETTER(ValueSizeArray, std::vector<QSizeF>)
KX_EXACT_GETTER(ValueRectArray, std::vector<QRectF>)
KX_EXACT_GETTER(ValueTimeArray, std::vector<Time>)
KX_EXACT_GETTER(ValueDateArray, std::vector<Date>)
KX_EXACT_GETTER(ValueDateTimeArray, std::vector<DateTime>)
KX_EXACT_GETTER(ValueObjectArray, std::vector<DbObjectReader>)

#undef KX_EXACT_GETTER

// ---- state

ParameterTable::Type Variable::type() const {
    return value_ ? value_->type() : ParameterTable::TypeNone;
}

bool Variable::isArray() const {
    return value_ && value_->isArray();
}

bool Variable::isCompatible(ParameterTable::Type type) const {
    return value_ && ParameterTable::isTypeCompatible(type, value_->type());
}

bool Variable::isOutput() const {
    return value_ && value_->status(ValueOutput);
}

bool Variable::setOutput(bool output) {
    return value_ && value_->setOutput(output);
}

void Variable::clear() {
    hold(nullptr);
}

bool Variable::swap(Variable& other) {
    if (!isValid() || !other.isValid()) return false;
    std::swap(value_, other.value_);
    return true;
}

bool Variable::equal(const Variable& other) const {
    if (!value_) return false;
    if (value_ == other.value_) return true;
    return other.value_ && value_->equal(other.value_);
}

// ---- typed initialisation, reading and copying

bool Variable::init(ParameterTable::Type type, bool array) {
    if (!isValid()) return false;
    if (value_ && value_->type() == type) return true;
    hold(newDefaultValue(type, array));
    return value_ != nullptr;
}

bool Variable::read(ParameterTable::Type type, const DataVar& var, bool array) {
    if (!isValid()) return false;
    hold(newDefaultValue(type, array));
    return value_ && value_->read(var) != ReadFailed;
}

bool Variable::copy(const Variable& other) {
    if (!init(other.type(), other.isArray())) return false;
    return value_->copy(other.value_);
}

bool Variable::set(const Variable& other, bool convert) {
    if (!isValid() || value_ == other.value_) return false;
    if (!value_ || !convert) return copy(other);
    if (other.type() == value_->type()) return value_->copy(other.value_);
    switch (value_->type()) {
        case ParameterTable::TypeInt: {
            long long v = 0;
            if (!other.get(v)) return false;
            set(v);
            return true;
        }
        case ParameterTable::TypeReal: {
            double v = 0;
            if (!other.get(v)) return false;
            set(v);
            return true;
        }
        case ParameterTable::TypeBool: {
            bool v = false;
            if (!other.get(v)) return false;
            set(v);
            return true;
        }
        default:
            return false;
    }
}

bool Variable::set(const IAttribute* attribute, bool share) {
    if (!isValid() || !attribute || !attribute->value_) return false;
    IValue* shared = attribute->value_;
    if (shared == value_) return true;
    if (!share || (flags_ & SnapshotFlag)) {
        if (!init(shared->type(), shared->isArray())) return false;
        return value_->copy(shared);
    }
    set(shared);
    return true;
}

bool Variable::get(IAttribute* attribute, bool share) const {
    if (!attribute) return false;
    if (share) {
        if (!value_ || attribute->value_ == value_) return true;
        return attribute->reset(value_);
    }
    return value_ && attribute->value_->copy(value_);
}

}  // namespace kx
