#pragma once
// Typed member slots of drawing objects, views and entities, kept in shared value objects so
// that a variable can read and write the member itself.

#include "kivcommon/api.h"
#include "kx/value/valuearrays.h"
#include "kx/value/values.h"

namespace kx {

// The untyped base of attributes: holds one reference to a value object that is never null.
class KIV_API IAttribute {
public:
    // Takes over the reference that the caller hands along.
    explicit IAttribute(IValue* value) : value_(value) {}
    virtual ~IAttribute();
    IAttribute(const IAttribute&) = delete;
    IAttribute& operator=(const IAttribute&) = delete;

    IValue* value() { return value_; }
    const IValue* value() const { return value_; }
    bool isValid() const { return value_ != nullptr; }

protected:
    // Shares value (one more reference) in place of the held one. Null, the held value and a
    // value of another class than the held one are refused: false, nothing changes.
    bool reset(IValue* value);

private:
    friend class Variable;
    IValue* value_;
};

// The frame of a typed attribute whose value class is V: default storage of V, payload access.
template <class V>
class AttrOf : public IAttribute {
public:
    using Payload = typename V::Payload;

    AttrOf() : IAttribute(newOwnedDefault<V>()) {}

protected:
    Payload& payload() const { return static_cast<const V*>(IAttribute::value())->payload(); }
    // Writes the other's payload into this one; nothing when both hold the same payload.
    void assign(const AttrOf& other) {
        if (&payload() != &other.payload()) payload() = other.payload();
    }
};

// An attribute class whose payload is assigned, converted and reached as it is.
#define KX_PLAIN_ATTRIBUTE(Name, ValueClass, accessor)                     \
    class Name final : public AttrOf<ValueClass> {                         \
    public:                                                                \
        Name() = default;                                                  \
        Name(const Payload& v) { payload() = v; } /* NOLINT */             \
        Name& operator=(const Name& other) {                               \
            assign(other);                                                 \
            return *this;                                                  \
        }                                                                  \
        Name& operator=(const Payload& v) {                                \
            payload() = v;                                                 \
            return *this;                                                  \
        }                                                                  \
        operator const Payload&() const { return payload(); } /* NOLINT */ \
        Payload* operator->() { return &payload(); }                       \
        const Payload* operator->() const { return &payload(); }           \
        Payload& accessor() { return payload(); }                          \
        const Payload& accessor() const { return payload(); }              \
    };

KX_PLAIN_ATTRIBUTE(AttrFont, ValueFont, font)
KX_PLAIN_ATTRIBUTE(AttrPoint, ValuePoint2d, point)
KX_PLAIN_ATTRIBUTE(AttrSize, ValueSize, size)
KX_PLAIN_ATTRIBUTE(AttrRect, ValueRect, rect)
KX_PLAIN_ATTRIBUTE(AttrCurve, ValueCurve, curve)
KX_PLAIN_ATTRIBUTE(AttrTime, ValueTime, time)
KX_PLAIN_ATTRIBUTE(AttrDate, ValueDate, date)
KX_PLAIN_ATTRIBUTE(AttrDateTime, ValueDateTime, datetime)
KX_PLAIN_ATTRIBUTE(AttrObject, ValueObject, valueObject)
KX_PLAIN_ATTRIBUTE(AttrIntArray, ValueIntArray, value)
KX_PLAIN_ATTRIBUTE(AttrRealArray, ValueRealArray, value)
KX_PLAIN_ATTRIBUTE(AttrBoolArray, ValueBoolArray, value)
KX_PLAIN_ATTRIBUTE(AttrStringArray, ValueStringArray, value)
KX_PLAIN_ATTRIBUTE(AttrColorArray, ValueColorArray, value)
KX_PLAIN_ATTRIBUTE(AttrPenArray, ValuePenArray, value)
KX_PLAIN_ATTRIBUTE(AttrBrushArray, ValueBrushArray, value)
KX_PLAIN_ATTRIBUTE(AttrFontArray, ValueFontArray, value)
KX_PLAIN_ATTRIBUTE(AttrPointArray, ValuePointArray, value)
KX_PLAIN_ATTRIBUTE(AttrSizeArray, ValueSizeArray, value)
KX_PLAIN_ATTRIBUTE(AttrRectArray, ValueRectArray, value)
KX_PLAIN_ATTRIBUTE(AttrTimeArray, ValueTimeArray, value)
KX_PLAIN_ATTRIBUTE(AttrDateArray, ValueDateArray, value)
KX_PLAIN_ATTRIBUTE(AttrDateTimeArray, ValueDateTimeArray, value)
KX_PLAIN_ATTRIBUTE(AttrObjectArray, ValueObjectArray, value)

#undef KX_PLAIN_ATTRIBUTE

// An integer member.
class AttrInt final : public AttrOf<ValueInt> {
public:
    AttrInt() = default;
    AttrInt(long long v) { payload() = v; }  // NOLINT
    AttrInt& operator=(const AttrInt& other) {
        assign(other);
        return *this;
    }
    AttrInt& operator=(long long v) {
        payload() = v;
        return *this;
    }
    operator long long() const { return payload(); }  // NOLINT
    // Modifiable although the attribute is const.
    long long& value() const { return payload(); }
};

// A real member.
class AttrReal final : public AttrOf<ValueReal> {
public:
    AttrReal() = default;
    AttrReal(double v) { payload() = v; }  // NOLINT
    AttrReal& operator=(const AttrReal& other) {
        assign(other);
        return *this;
    }
    AttrReal& operator=(double v) {
        payload() = v;
        return *this;
    }
    operator double() const { return payload(); }  // NOLINT
    // Modifiable although the attribute is const.
    double& value() const { return payload(); }
};

// A theme-aware colour member, read as its Qt colour.
class AttrColor final : public AttrOf<ValueColor> {
public:
    AttrColor() = default;
    AttrColor(const KxColor& v) { payload() = v; }  // NOLINT
    AttrColor(int red, int green, int blue, int alpha) {
        payload().setColor(QColor(red, green, blue, alpha));
    }
    AttrColor& operator=(const AttrColor& other) {
        assign(other);
        return *this;
    }
    AttrColor& operator=(const KxColor& v) {
        payload() = v;
        return *this;
    }
    AttrColor& operator=(const QColor& v) {
        payload().setColor(v);
        return *this;
    }
    operator const QColor&() const { return payload().color(); }  // NOLINT
    QColor* operator->() { return &payload().color(); }
    const QColor* operator->() const { return &payload().color(); }
    KxColor& color() { return payload(); }
    const KxColor& color() const { return payload(); }
};

// A theme-aware pen member, read as its Qt pen.
class AttrPen final : public AttrOf<ValuePen> {
public:
    AttrPen() = default;
    AttrPen(const KxPen& v) { payload() = v; }       // NOLINT
    AttrPen(const QPen& v) { payload().setPen(v); }  // NOLINT
    AttrPen& operator=(const AttrPen& other) {
        assign(other);
        return *this;
    }
    AttrPen& operator=(const KxPen& v) {
        payload() = v;
        return *this;
    }
    AttrPen& operator=(const QPen& v) {
        payload().setPen(v);
        return *this;
    }
    operator const QPen&() const { return payload().pen(); }  // NOLINT
    QPen* operator->() { return &payload().pen(); }
    const QPen* operator->() const { return &payload().pen(); }
    KxPen& pen() { return payload(); }
    const KxPen& pen() const { return payload(); }
};

// A theme-aware brush member, read as its Qt brush; may be bound to its owning object.
class AttrBrush final : public AttrOf<ValueBrush> {
public:
    AttrBrush() = default;
    AttrBrush(const KxBrush& v) { payload() = v; }  // NOLINT
    AttrBrush(const QBrush& brush, const DbObject* object) {
        payload().setBrush(brush);
        payload().setObject(object);
    }
    AttrBrush& operator=(const AttrBrush& other) {
        assign(other);
        return *this;
    }
    AttrBrush& operator=(const KxBrush& v) {
        payload() = v;
        return *this;
    }
    AttrBrush& operator=(const QBrush& v) {
        payload().setBrush(v);
        return *this;
    }
    // Assigns a plain brush made from the Qt brush (the colour name is dropped).
    void set(const QBrush& brush) { payload() = KxBrush(brush); }
    operator QBrush&() { return payload().brush(); }              // NOLINT
    operator const QBrush&() const { return payload().brush(); }  // NOLINT
    QBrush* operator->() { return &payload().brush(); }
    const QBrush* operator->() const { return &payload().brush(); }
    KxBrush& brush() { return payload(); }
    const KxBrush& brush() const { return payload(); }
};

// A data subtree member; assignments copy the subtree with its keyword.
class KIV_API AttrData final : public AttrOf<ValueData> {
public:
    AttrData() = default;
    AttrData(const Data& v);  // NOLINT
    AttrData& operator=(const AttrData& other);
    AttrData& operator=(const Data& v);
    operator const Data&() const { return payload(); }  // NOLINT
    Data* operator->() { return &payload(); }
    const Data* operator->() const { return &payload(); }
    Data& data() { return payload(); }
    const Data& data() const { return payload(); }
};

// A reference to a data tree node.
class AttrDataRef final : public AttrOf<ValueDataRef> {
public:
    AttrDataRef() = default;
    AttrDataRef(Data& node) { payload() = node; }  // NOLINT
    AttrDataRef& operator=(const AttrDataRef& other) {
        assign(other);
        return *this;
    }
    AttrDataRef& operator=(const DataRef& v) {
        payload() = v;
        return *this;
    }
    operator const DataRef&() const { return payload(); }  // NOLINT
    DataRef* operator->() { return &payload(); }
    const DataRef* operator->() const { return &payload(); }
    DataRef& dataref() { return payload(); }
    const DataRef& dataref() const { return payload(); }
};

}  // namespace kx
