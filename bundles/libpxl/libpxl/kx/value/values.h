#pragma once
// The scalar value classes, one per value type.

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <string>

#include "kivcommon/api.h"
#include "kx/base/datetime.h"
#include "kx/data/data.h"
#include "kx/value/curve.h"
#include "kx/value/objectref.h"
#include "kx/value/themecolor.h"
#include "kx/value/valuebase.h"

namespace kx {

class ValueInt;
class ValueReal;
class ValueBool;
class ValueString;
class ValueData;
class ValueDataRef;
class ValueColor;
class ValuePen;
class ValueBrush;
class ValueFont;
class ValuePoint2d;
class ValueSize;
class ValueRect;
class ValueCurve;
class ValueTime;
class ValueDate;
class ValueDateTime;
class ValueObject;

extern template class KIV_API ScalarValue<long long, ParameterTable::TypeInt, ValueInt>;
extern template class KIV_API ScalarValue<double, ParameterTable::TypeReal, ValueReal>;
extern template class KIV_API ScalarValue<bool, ParameterTable::TypeBool, ValueBool>;
extern template class KIV_API ScalarValue<std::string, ParameterTable::TypeString, ValueString>;
extern template class KIV_API ScalarValue<Data, ParameterTable::TypeData, ValueData>;
extern template class KIV_API ScalarValue<DataRef, ParameterTable::TypeDataRef, ValueDataRef>;
extern template class KIV_API ScalarValue<KxColor, ParameterTable::TypeColor, ValueColor>;
extern template class KIV_API ScalarValue<KxPen, ParameterTable::TypePen, ValuePen>;
extern template class KIV_API ScalarValue<KxBrush, ParameterTable::TypeBrush, ValueBrush>;
extern template class KIV_API ScalarValue<QFont, ParameterTable::TypeFont, ValueFont>;
extern template class KIV_API ScalarValue<QPointF, ParameterTable::TypePoint, ValuePoint2d>;
extern template class KIV_API ScalarValue<QSizeF, ParameterTable::TypeSize, ValueSize>;
extern template class KIV_API ScalarValue<QRectF, ParameterTable::TypeRect, ValueRect>;
extern template class KIV_API ScalarValue<Curve, ParameterTable::TypeCurve, ValueCurve>;
extern template class KIV_API ScalarValue<Time, ParameterTable::TypeTime, ValueTime>;
extern template class KIV_API ScalarValue<Date, ParameterTable::TypeDate, ValueDate>;
extern template class KIV_API ScalarValue<DateTime, ParameterTable::TypeDateTime, ValueDateTime>;
extern template class KIV_API ScalarValue<DbObjectReader, ParameterTable::TypeObject, ValueObject>;

// A signed 64-bit integer value.
class KIV_API ValueInt final : public ScalarValue<long long, ParameterTable::TypeInt, ValueInt> {
public:
    explicit ValueInt(long long value);
    explicit ValueInt(long long* target);

    void write(DataVar& var) const override;
    Variable::ReadResult read(const DataVar& var) override;

    long long value() const { return payload(); }

    static void write(DataVar& var, long long value);
    static Variable::ReadResult read(const DataVar& var, long long& value);
};

// A double value.
class KIV_API ValueReal final : public ScalarValue<double, ParameterTable::TypeReal, ValueReal> {
public:
    explicit ValueReal(double value);
    explicit ValueReal(double* target);

    void write(DataVar& var) const override;
    Variable::ReadResult read(const DataVar& var) override;

    double value() const { return payload(); }

    static void write(DataVar& var, double value);
    static Variable::ReadResult read(const DataVar& var, double& value);
};

// A bool value.
class KIV_API ValueBool final : public ScalarValue<bool, ParameterTable::TypeBool, ValueBool> {
public:
    explicit ValueBool(bool value);
    explicit ValueBool(bool* target);

    void write(DataVar& var) const override;
    Variable::ReadResult read(const DataVar& var) override;

    bool value() const { return payload(); }

    static void write(DataVar& var, bool value);
    static Variable::ReadResult read(const DataVar& var, bool& value);
};

// An 8-bit string value.
class KIV_API ValueString final
    : public ScalarValue<std::string, ParameterTable::TypeString, ValueString> {
public:
    explicit ValueString(const std::string& value);
    explicit ValueString(const char* value);
    explicit ValueString(std::string* target);

    void write(DataVar& var) const override;
    Variable::ReadResult read(const DataVar& var) override;

    static void write(DataVar& var, const std::string& value);
    static Variable::ReadResult read(const DataVar& var, std::string& value);
};

// A data subtree value; two data values never compare equal.
class KIV_API ValueData final : public ScalarValue<Data, ParameterTable::TypeData, ValueData> {
public:
    explicit ValueData(const Data& value);
    explicit ValueData(Data* target);

    void write(DataVar& var) const override;
    Variable::ReadResult read(const DataVar& var) override;

    using ScalarValue::value;
    Data& value() { return payload(); }

    static void write(DataVar& var, const Data& value);
    static Variable::ReadResult read(const DataVar& var, Data& value);
};

// A reference to a data tree node.
class KIV_API ValueDataRef final
    : public ScalarValue<DataRef, ParameterTable::TypeDataRef, ValueDataRef> {
public:
    // A new reference to the node.
    explicit ValueDataRef(const Data& node);
    // Owns its reference: to the node, or empty for null.
    explicit ValueDataRef(Data* node);

    void write(DataVar& var) const override;
    Variable::ReadResult read(const DataVar& var) override;

    // The referenced node, or the nil node.
    Data& value() const;

    static void write(DataVar& var, const DataRef& value);
    static Variable::ReadResult read(const DataVar& var, DataRef& value);
};

// A theme-aware colour value.
class KIV_API ValueColor final
    : public ScalarValue<KxColor, ParameterTable::TypeColor, ValueColor> {
public:
    explicit ValueColor(const KxColor& value);
    explicit ValueColor(KxColor* target);

    void write(DataVar& var) const override;
    Variable::ReadResult read(const DataVar& var) override;

    static void write(DataVar& var, const KxColor& value);
    static Variable::ReadResult read(const DataVar& var, KxColor& value);
};

// A theme-aware pen value.
class KIV_API ValuePen final : public ScalarValue<KxPen, ParameterTable::TypePen, ValuePen> {
public:
    explicit ValuePen(const KxPen& value);
    explicit ValuePen(KxPen* target);

    void write(DataVar& var) const override;
    Variable::ReadResult read(const DataVar& var) override;

    static void write(DataVar& var, const KxPen& value);
    static Variable::ReadResult read(const DataVar& var, KxPen& value);
};

// A theme-aware brush value.
class KIV_API ValueBrush final
    : public ScalarValue<KxBrush, ParameterTable::TypeBrush, ValueBrush> {
public:
    explicit ValueBrush(const KxBrush& value);
    explicit ValueBrush(KxBrush* target);

    void write(DataVar& var) const override;
    Variable::ReadResult read(const DataVar& var) override;

    static void write(DataVar& var, const KxBrush& value);
    static Variable::ReadResult read(const DataVar& var, KxBrush& value);
};

// A font value.
class KIV_API ValueFont final : public ScalarValue<QFont, ParameterTable::TypeFont, ValueFont> {
public:
    explicit ValueFont(const QFont& value);
    explicit ValueFont(QFont* target);

    void write(DataVar& var) const override;
    Variable::ReadResult read(const DataVar& var) override;

    static void write(DataVar& var, const QFont& value);
    static Variable::ReadResult read(const DataVar& var, QFont& value);
};

// A point value.
class KIV_API ValuePoint2d final
    : public ScalarValue<QPointF, ParameterTable::TypePoint, ValuePoint2d> {
public:
    explicit ValuePoint2d(const QPointF& value);
    explicit ValuePoint2d(QPointF* target);

    void write(DataVar& var) const override;
    Variable::ReadResult read(const DataVar& var) override;

    static void write(DataVar& var, const QPointF& value);
    static Variable::ReadResult read(const DataVar& var, QPointF& value);
};

// A size value.
class KIV_API ValueSize final : public ScalarValue<QSizeF, ParameterTable::TypeSize, ValueSize> {
public:
    explicit ValueSize(const QSizeF& value);
    explicit ValueSize(QSizeF* target);

    void write(DataVar& var) const override;
    Variable::ReadResult read(const DataVar& var) override;

    static void write(DataVar& var, const QSizeF& value);
    static Variable::ReadResult read(const DataVar& var, QSizeF& value);
};

// A rectangle value.
class KIV_API ValueRect final : public ScalarValue<QRectF, ParameterTable::TypeRect, ValueRect> {
public:
    explicit ValueRect(const QRectF& value);
    explicit ValueRect(QRectF* target);

    void write(DataVar& var) const override;
    Variable::ReadResult read(const DataVar& var) override;

    static void write(DataVar& var, const QRectF& value);
    static Variable::ReadResult read(const DataVar& var, QRectF& value);
};

// A curve value.
class KIV_API ValueCurve final : public ScalarValue<Curve, ParameterTable::TypeCurve, ValueCurve> {
public:
    explicit ValueCurve(const Curve& value);
    explicit ValueCurve(Curve* target);

    void write(DataVar& var) const override;
    Variable::ReadResult read(const DataVar& var) override;

    static void write(DataVar& var, const Curve& value);
    static Variable::ReadResult read(const DataVar& var, Curve& value);
};

// A time-of-day value.
class KIV_API ValueTime final : public ScalarValue<Time, ParameterTable::TypeTime, ValueTime> {
public:
    explicit ValueTime(const Time& value);
    explicit ValueTime(Time* target);

    void write(DataVar& var) const override;
    Variable::ReadResult read(const DataVar& var) override;

    static void write(DataVar& var, const Time& value);
    static Variable::ReadResult read(const DataVar& var, Time& value);
};

// A date value.
class KIV_API ValueDate final : public ScalarValue<Date, ParameterTable::TypeDate, ValueDate> {
public:
    explicit ValueDate(const Date& value);
    explicit ValueDate(Date* target);

    void write(DataVar& var) const override;
    Variable::ReadResult read(const DataVar& var) override;

    static void write(DataVar& var, const Date& value);
    static Variable::ReadResult read(const DataVar& var, Date& value);
};

// A date-time value.
class KIV_API ValueDateTime final
    : public ScalarValue<DateTime, ParameterTable::TypeDateTime, ValueDateTime> {
public:
    explicit ValueDateTime(const DateTime& value);
    explicit ValueDateTime(DateTime* target);

    void write(DataVar& var) const override;
    Variable::ReadResult read(const DataVar& var) override;

    static void write(DataVar& var, const DateTime& value);
    static Variable::ReadResult read(const DataVar& var, DateTime& value);
};

// A weak reference to a drawing object; it has no encoding.
class KIV_API ValueObject final
    : public ScalarValue<DbObjectReader, ParameterTable::TypeObject, ValueObject> {
public:
    explicit ValueObject(const DbObjectReader& value);
    explicit ValueObject(DbObjectReader* target);

    void write(DataVar& var) const override;
    Variable::ReadResult read(const DataVar& var) override;
};

// A new value of class V that owns default storage.
template <class V>
IValue* newOwnedDefault() {
    return new V(static_cast<typename V::Payload*>(nullptr));
}
template <>
inline IValue* newOwnedDefault<ValueDataRef>() {
    return new ValueDataRef(static_cast<Data*>(nullptr));
}

// A new value of that type and form that owns default storage (output status), or null when
// no such value exists (none, a code out of range, a list of data, dataref or curve).
KIV_API IValue* newDefaultValue(ParameterTable::Type type, bool array);

}  // namespace kx
