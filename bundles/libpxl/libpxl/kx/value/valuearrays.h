/*
 * Declares one concrete list class per element type on top of the ListValue frame, which supplies
 * storage, type code, copying, cloning and comparison. Each class adds two constructors and its
 * own encoding to and from a data variant. The constructor chosen settles who owns the vector: a
 * reference is copied into owned storage, a pointer binds the value to the caller's vector. Each
 * frame instantiation is declared extern, so files including this header use it without
 * instantiating it themselves.
 */
#pragma once
// The list value classes: a std::vector of a scalar payload, for every type but data, dataref
// and curve.

#include "kivcommon/api.h"
#include "kx/value/values.h"

namespace kx {

// The extern template lines below pass each class to its own base as Self, before the class is
// defined, so the names have to be declared first.
class ValueIntArray;
class ValueRealArray;
class ValueBoolArray;
class ValueStringArray;
class ValueColorArray;
class ValuePenArray;
class ValueBrushArray;
class ValueFontArray;
class ValuePointArray;
class ValueSizeArray;
class ValueRectArray;
class ValueTimeArray;
class ValueDateArray;
class ValueDateTimeArray;
class ValueObjectArray;

// Each line needs one matching explicit instantiation definition in the program, or the frame's
// members fail to link. The payload, type code and Self here must match the base named by the
// class below; a differing argument names another instantiation, which this line does not cover. A
// new list type therefore needs a forward declaration, a line here and a class.
extern template class KIV_API ListValue<long long, ParameterTable::TypeInt, ValueIntArray>;
extern template class KIV_API ListValue<double, ParameterTable::TypeReal, ValueRealArray>;
extern template class KIV_API ListValue<bool, ParameterTable::TypeBool, ValueBoolArray>;
extern template class KIV_API ListValue<std::string, ParameterTable::TypeString, ValueStringArray>;
extern template class KIV_API ListValue<KxColor, ParameterTable::TypeColor, ValueColorArray>;
extern template class KIV_API ListValue<KxPen, ParameterTable::TypePen, ValuePenArray>;
extern template class KIV_API ListValue<KxBrush, ParameterTable::TypeBrush, ValueBrushArray>;
extern template class KIV_API ListValue<QFont, ParameterTable::TypeFont, ValueFontArray>;
extern template class KIV_API ListValue<QPointF, ParameterTable::TypePoint, ValuePointArray>;
extern template class KIV_API ListValue<QSizeF, ParameterTable::TypeSize, ValueSizeArray>;
extern template class KIV_API ListValue<QRectF, ParameterTable::TypeRect, ValueRectArray>;
// Time, Date and DateTime are separate payload types with separate type codes, so each gets its
// own frame.
extern template class KIV_API ListValue<Time, ParameterTable::TypeTime, ValueTimeArray>;
extern template class KIV_API ListValue<Date, ParameterTable::TypeDate, ValueDateArray>;
extern template class KIV_API ListValue<DateTime, ParameterTable::TypeDateTime, ValueDateTimeArray>;
extern template class KIV_API
    ListValue<DbObjectReader, ParameterTable::TypeObject, ValueObjectArray>;

// A list of signed 64-bit integers.
class KIV_API ValueIntArray final
    : public ListValue<long long, ParameterTable::TypeInt, ValueIntArray> {
public:
    // Copies the vector, so later changes to the caller's list do not show in this value. The copy
    // is deleted with the value.
    explicit ValueIntArray(const std::vector<long long>& value);
    // Binds to the caller's vector without copying or owning it, so the vector must outlive this
    // value, and whatever is stored through payload() appears in it. A null pointer gives an empty
    // vector that the value owns. The pointer constructors of the other lists follow the same
    // rule.
    explicit ValueIntArray(std::vector<long long>* target);

    void write(DataVar& var) const override;
    Variable::ReadResult read(const DataVar& var) override;
};

// A list of doubles.
class KIV_API ValueRealArray final
    : public ListValue<double, ParameterTable::TypeReal, ValueRealArray> {
public:
    // Being explicit, neither constructor lets a vector or a pointer turn into a list value
    // unnoticed.
    explicit ValueRealArray(const std::vector<double>& value);
    explicit ValueRealArray(std::vector<double>* target);

    void write(DataVar& var) const override;
    Variable::ReadResult read(const DataVar& var) override;
};

// A list of bools.
class KIV_API ValueBoolArray final
    : public ListValue<bool, ParameterTable::TypeBool, ValueBoolArray> {
public:
    explicit ValueBoolArray(const std::vector<bool>& value);
    explicit ValueBoolArray(std::vector<bool>* target);

    void write(DataVar& var) const override;
    // Elements of std::vector<bool> are proxies, not bools, so they cannot bind to the bool& that
    // ValueBool::read fills; decoding an element that way needs a local bool.
    Variable::ReadResult read(const DataVar& var) override;
};

// A list of 8-bit strings.
class KIV_API ValueStringArray final
    : public ListValue<std::string, ParameterTable::TypeString, ValueStringArray> {
public:
    explicit ValueStringArray(const std::vector<std::string>& value);
    explicit ValueStringArray(std::vector<std::string>* target);

    void write(DataVar& var) const override;
    Variable::ReadResult read(const DataVar& var) override;
};

// A list of theme-aware colours.
class KIV_API ValueColorArray final
    : public ListValue<KxColor, ParameterTable::TypeColor, ValueColorArray> {
public:
    // Copied colours keep both their theme name and the RGB resolved earlier; copying does not
    // consult the theme again.
    explicit ValueColorArray(const std::vector<KxColor>& value);
    explicit ValueColorArray(std::vector<KxColor>* target);

    void write(DataVar& var) const override;
    Variable::ReadResult read(const DataVar& var) override;
};

// A list of theme-aware pens.
class KIV_API ValuePenArray final
    : public ListValue<KxPen, ParameterTable::TypePen, ValuePenArray> {
public:
    explicit ValuePenArray(const std::vector<KxPen>& value);
    explicit ValuePenArray(std::vector<KxPen>* target);

    void write(DataVar& var) const override;
    Variable::ReadResult read(const DataVar& var) override;
};

// A list of theme-aware brushes.
class KIV_API ValueBrushArray final
    : public ListValue<KxBrush, ParameterTable::TypeBrush, ValueBrushArray> {
public:
    // The vector is built with KxBrush's copy constructor, so each valid object binding is
    // duplicated for the copy. Assigning one brush to another does not carry the binding over.
    explicit ValueBrushArray(const std::vector<KxBrush>& value);
    explicit ValueBrushArray(std::vector<KxBrush>* target);

    void write(DataVar& var) const override;
    Variable::ReadResult read(const DataVar& var) override;
};

// A list of fonts.
class KIV_API ValueFontArray final
    : public ListValue<QFont, ParameterTable::TypeFont, ValueFontArray> {
public:
    explicit ValueFontArray(const std::vector<QFont>& value);
    explicit ValueFontArray(std::vector<QFont>* target);

    void write(DataVar& var) const override;
    Variable::ReadResult read(const DataVar& var) override;
};

// A list of points.
class KIV_API ValuePointArray final
    : public ListValue<QPointF, ParameterTable::TypePoint, ValuePointArray> {
public:
    // Points are held as QPointF, so fractional coordinates such as 10.5 are not rounded.
    explicit ValuePointArray(const std::vector<QPointF>& value);
    explicit ValuePointArray(std::vector<QPointF>* target);

    void write(DataVar& var) const override;
    Variable::ReadResult read(const DataVar& var) override;
};

// A list of sizes.
class KIV_API ValueSizeArray final
    : public ListValue<QSizeF, ParameterTable::TypeSize, ValueSizeArray> {
public:
    explicit ValueSizeArray(const std::vector<QSizeF>& value);
    explicit ValueSizeArray(std::vector<QSizeF>* target);

    void write(DataVar& var) const override;
    Variable::ReadResult read(const DataVar& var) override;
};

// A list of rectangles.
class KIV_API ValueRectArray final
    : public ListValue<QRectF, ParameterTable::TypeRect, ValueRectArray> {
public:
    explicit ValueRectArray(const std::vector<QRectF>& value);
    explicit ValueRectArray(std::vector<QRectF>* target);

    void write(DataVar& var) const override;
    Variable::ReadResult read(const DataVar& var) override;
};

// A list of times of day.
class KIV_API ValueTimeArray final
    : public ListValue<Time, ParameterTable::TypeTime, ValueTimeArray> {
public:
    explicit ValueTimeArray(const std::vector<Time>& value);
    explicit ValueTimeArray(std::vector<Time>* target);

    void write(DataVar& var) const override;
    Variable::ReadResult read(const DataVar& var) override;
};

// A list of dates.
class KIV_API ValueDateArray final
    : public ListValue<Date, ParameterTable::TypeDate, ValueDateArray> {
public:
    explicit ValueDateArray(const std::vector<Date>& value);
    explicit ValueDateArray(std::vector<Date>* target);

    void write(DataVar& var) const override;
    Variable::ReadResult read(const DataVar& var) override;
};

// A list of date-times.
class KIV_API ValueDateTimeArray final
    : public ListValue<DateTime, ParameterTable::TypeDateTime, ValueDateTimeArray> {
public:
    explicit ValueDateTimeArray(const std::vector<DateTime>& value);
    explicit ValueDateTimeArray(std::vector<DateTime>* target);

    void write(DataVar& var) const override;
    Variable::ReadResult read(const DataVar& var) override;
};

// A list of drawing object references; it has no encoding.
class KIV_API ValueObjectArray final
    : public ListValue<DbObjectReader, ParameterTable::TypeObject, ValueObjectArray> {
public:
    // Copies the references, each element through the copy constructor of DbObjectReader.
    explicit ValueObjectArray(const std::vector<DbObjectReader>& value);
    explicit ValueObjectArray(std::vector<DbObjectReader>* target);

    void write(DataVar& var) const override;
    Variable::ReadResult read(const DataVar& var) override;
};

}  // namespace kx
