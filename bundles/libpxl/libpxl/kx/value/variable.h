#pragma once
// The typed variant of properties, arguments and data values.

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <string>
#include <vector>

#include "kivcommon/api.h"
#include "kx/base/datetime.h"
#include "kx/value/curve.h"
#include "kx/value/objectref.h"
#include "kx/value/parametertable.h"
#include "kx/value/themecolor.h"

namespace kx {

class Data;
class DataVar;
class IAttribute;
class IValue;

// A small handle on a shared typed value object. Copies share the object, typed setters replace
// it, and copy() writes into it in place, which is how output arguments and shared attributes
// receive values. The shared nil variable never holds a value.
class KIV_API Variable {
public:
    // The answer of a value reader.
    enum ReadResult {
        ReadFailed = 0,
        ReadOk = 1,
        // The encoding was recognised but carried none of the value's parts.
        ReadNoParts = 2,
    };

    // Flag bit: never share an attribute's value object, copy it.
    static constexpr unsigned char SnapshotFlag = 0x01;

    explicit Variable(unsigned char flags = 0);
    Variable(const Variable& other);
    explicit Variable(IValue* value);
    ~Variable();

    // Values held in a new owning value object.
    explicit Variable(double v);
    explicit Variable(long long v);
    explicit Variable(bool v);
    explicit Variable(const char* v);
    explicit Variable(const std::string& v);
    explicit Variable(const Curve& v);
    explicit Variable(const Data& v);
    explicit Variable(const Date& v);
    explicit Variable(const Time& v);
    explicit Variable(const DateTime& v);
    explicit Variable(const DbObjectReader& v);
    explicit Variable(const KxColor& v);
    explicit Variable(const KxPen& v);
    explicit Variable(const KxBrush& v);
    explicit Variable(const QFont& v);
    explicit Variable(const QPointF& v);
    explicit Variable(const QSizeF& v);
    explicit Variable(const QRectF& v);
    explicit Variable(const std::vector<long long>& v);
    explicit Variable(const std::vector<double>& v);
    explicit Variable(const std::vector<bool>& v);
    explicit Variable(const std::vector<std::string>& v);
    explicit Variable(const std::vector<KxColor>& v);
    explicit Variable(const std::vector<KxPen>& v);
    explicit Variable(const std::vector<KxBrush>& v);
    explicit Variable(const std::vector<QFont>& v);
    explicit Variable(const std::vector<QPointF>& v);
    explicit Variable(const std::vector<QSizeF>& v);
    explicit Variable(const std::vector<QRectF>& v);
    explicit Variable(const std::vector<Time>& v);
    explicit Variable(const std::vector<Date>& v);
    explicit Variable(const std::vector<DateTime>& v);
    explicit Variable(const std::vector<DbObjectReader>& v);
    // There is no curve list: the variable stays empty.
    explicit Variable(const std::vector<Curve>& v);

    // Output arguments: bound to the caller's storage; null gives owned default storage.
    explicit Variable(double* p);
    explicit Variable(long long* p);
    explicit Variable(bool* p);
    explicit Variable(std::string* p);
    explicit Variable(Curve* p);
    explicit Variable(Data* p);
    explicit Variable(Date* p);
    explicit Variable(Time* p);
    explicit Variable(DateTime* p);
    explicit Variable(DbObjectReader* p);
    explicit Variable(KxColor* p);
    explicit Variable(KxPen* p);
    explicit Variable(KxBrush* p);
    explicit Variable(QFont* p);
    explicit Variable(QPointF* p);
    explicit Variable(QSizeF* p);
    explicit Variable(QRectF* p);
    explicit Variable(std::vector<long long>* p);
    explicit Variable(std::vector<double>* p);
    explicit Variable(std::vector<bool>* p);
    explicit Variable(std::vector<std::string>* p);
    explicit Variable(std::vector<KxColor>* p);
    explicit Variable(std::vector<KxPen>* p);
    explicit Variable(std::vector<KxBrush>* p);
    explicit Variable(std::vector<QFont>* p);
    explicit Variable(std::vector<QPointF>* p);
    explicit Variable(std::vector<QSizeF>* p);
    explicit Variable(std::vector<QRectF>* p);
    explicit Variable(std::vector<Time>* p);
    explicit Variable(std::vector<Date>* p);
    explicit Variable(std::vector<DateTime>* p);
    explicit Variable(std::vector<DbObjectReader>* p);
    explicit Variable(std::vector<Curve>* p);

    // A scalar of that type read from a data variant; empty when it cannot be read.
    Variable(ParameterTable::Type type, const DataVar* var);

    Variable& operator=(const Variable& other);

    // Typed setters: the variable leaves its value object and holds a new owning one.
    void set(double v);
    void set(long long v);
    void set(bool v);
    void set(const char* v);
    void set(const std::string& v);
    void set(const Curve& v);
    void set(const Data& v);
    void set(const Date& v);
    void set(const Time& v);
    void set(const DateTime& v);
    void set(const DbObject* v);
    void set(const KxColor& v);
    void set(const KxPen& v);
    void set(const KxBrush& v);
    void set(const QFont& v);
    void set(const QPointF& v);
    void set(const QSizeF& v);
    void set(const QRectF& v);
    void set(const std::vector<long long>& v);
    void set(const std::vector<double>& v);
    void set(const std::vector<bool>& v);
    void set(const std::vector<std::string>& v);
    void set(const std::vector<KxColor>& v);
    void set(const std::vector<KxPen>& v);
    void set(const std::vector<KxBrush>& v);
    void set(const std::vector<QFont>& v);
    void set(const std::vector<QPointF>& v);
    void set(const std::vector<QSizeF>& v);
    void set(const std::vector<QRectF>& v);
    void set(const std::vector<Time>& v);
    void set(const std::vector<Date>& v);
    void set(const std::vector<DateTime>& v);
    void set(const std::vector<DbObjectReader>& v);
    void set(const std::vector<Curve>& v);
    // Shares the given value object (null empties the variable).
    void set(IValue* value);

    // Getters: false, and the argument untouched, when the held value cannot be read so.
    // Numbers convert among int, real and bool, and those three to text. A text gives the number
    // it starts with (blanks, a sign and the longest number, as the text forms read one; false
    // when none starts it) and the bool of "true"/"1" or "false"/"0". Nothing else converts.
    bool get(double& out) const;
    bool get(long long& out) const;
    bool get(bool& out) const;
    bool get(std::string& out) const;
    bool get(Curve& out) const;
    bool get(Data& out) const;
    bool get(Date& out) const;
    bool get(Time& out) const;
    bool get(DateTime& out) const;
    bool get(DbObjectReader& out) const;
    bool get(KxColor& out) const;
    bool get(KxPen& out) const;
    bool get(KxBrush& out) const;
    bool get(QFont& out) const;
    bool get(QPointF& out) const;
    bool get(QSizeF& out) const;
    bool get(QRectF& out) const;
    bool get(std::vector<long long>& out) const;
    bool get(std::vector<double>& out) const;
    bool get(std::vector<bool>& out) const;
    bool get(std::vector<std::string>& out) const;
    bool get(std::vector<KxColor>& out) const;
    bool get(std::vector<KxPen>& out) const;
    bool get(std::vector<KxBrush>& out) const;
    bool get(std::vector<QFont>& out) const;
    bool get(std::vector<QPointF>& out) const;
    bool get(std::vector<QSizeF>& out) const;
    bool get(std::vector<QRectF>& out) const;
    bool get(std::vector<Time>& out) const;
    bool get(std::vector<Date>& out) const;
    bool get(std::vector<DateTime>& out) const;
    bool get(std::vector<DbObjectReader>& out) const;

    ParameterTable::Type type() const;
    bool isArray() const;
    bool isCompatible(ParameterTable::Type type) const;
    bool isOutput() const;
    bool setOutput(bool output);

    bool isValid() const { return this != &none(); }
    static Variable& none();

    IValue* value() { return value_; }
    const IValue* value() const { return value_; }
    unsigned char flags() const { return flags_; }

    void clear();
    // Exchanges the held value objects, not the flags.
    bool swap(Variable& other);

    bool equal(const Variable& other) const;
    // Makes the variable an empty value of a type; a held value of that type code stays.
    bool init(ParameterTable::Type type, bool array);
    // Reads a fresh value of a type from a data variant.
    bool read(ParameterTable::Type type, const DataVar& var, bool array);
    // Copies another variable's value, in place when the type code already matches.
    bool copy(const Variable& other);
    // Takes another variable's value; with convert, numbers convert to this variable's type.
    bool set(const Variable& other, bool convert);
    // Fills the variable from an attribute, sharing its value object when share is set.
    bool set(const IAttribute* attribute, bool share);
    // Writes the value into an attribute, which shares it when share is set.
    bool get(IAttribute* attribute, bool share) const;

private:
    // Drops the held reference and holds value, whose reference the variable takes over.
    void hold(IValue* value);
    template <class V, class P>
    bool getExact(P& out) const;

    IValue* value_ = nullptr;
    unsigned char flags_ = 0;
};

}  // namespace kx
