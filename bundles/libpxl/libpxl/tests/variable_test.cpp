/*
 * Checks how a Variable stores, converts, shares and replaces the value object behind it. Two ways
 * of changing a value run through the tests: copying writes into the existing value object, which
 * other holders then see, while the typed setters put a new object in place and leave the other
 * holders with the old one. Getters report success by their result and hand the value out through
 * a reference argument. Each test builds its own variables, so the tests can run in any order; the
 * shared nil variable must ignore every write for that to hold.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "kx/data/data.h"
#include "kx/value/attributes.h"
#include "kx/value/variable.h"
#include "value_testsupport.h"

using kx::ParameterTable;
using kx::Variable;

namespace {

TEST(VariableTest, NumberGettersConvertAmongIntRealAndBool) {
    // One source value and, for each of the four getters, whether it succeeds and what it then
    // delivers. Where a got-flag is false, the value beside it is a filler.
    struct Row {
        Variable v;
        bool gotInt;
        long long i;
        bool gotReal;
        double r;
        bool gotBool;
        bool b;
        bool gotText;
        std::string text;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Reals lose their fraction towards zero (-2.7 gives -2), and 1e30 saturates at the largest
    // long long. Text is read as far as it makes a number: " -2.5 V" gives -2.5, while "1e3" is 1
    // as an integer, because that reading stops at the e, but 1000 as a real. Text becomes a bool
    // for "1" and "false" but not for "12".
    const std::vector<Row> rows = {
        {Variable(-5LL), true, -5, true, -5.0, true, true, true, "-5"},
        {Variable(5000000000LL), true, 5000000000LL, true, 5e9, true, true, true, "5000000000"},
        {Variable(1.5), true, 1, true, 1.5, true, true, true, "1.500000"},
        {Variable(-2.7), true, -2, true, -2.7, true, true, true, "-2.700000"},
        {Variable(0.0), true, 0, true, 0.0, true, false, true, "0.000000"},
        {Variable(nan), true, 0, true, nan, true, true, true, "nan"},
        {Variable(1e30), true, std::numeric_limits<long long>::max(), true, 1e30, true, true, false,
         ""},
        {Variable(true), true, 1, true, 1.0, true, true, true, "1"},
        {Variable(false), true, 0, true, 0.0, true, false, true, "0"},
        {Variable("12"), true, 12, true, 12.0, false, false, true, "12"},
        {Variable(" -2.5 V"), true, -2, true, -2.5, false, false, true, " -2.5 V"},
        {Variable("1e3"), true, 1, true, 1000.0, false, false, true, "1e3"},
        {Variable("1"), true, 1, true, 1.0, true, true, true, "1"},
        {Variable("false"), false, 0, false, 0, true, false, true, "false"},
        {Variable("abc"), false, 0, false, 0, false, false, true, "abc"},
        {Variable(""), false, 0, false, 0, false, false, true, ""},
        {Variable(std::vector<std::string>{"5"}), false, 0, false, 0, false, false, false, ""},
        {Variable(std::vector<long long>{1}), false, 0, false, 0, false, false, false, ""},
        {Variable(QPointF(1, 2)), false, 0, false, 0, false, false, false, ""},
        {Variable(), false, 0, false, 0, false, false, false, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text + " / type " + std::to_string(row.v.type()));
        // The start values are sentinels: after a failed get, 77 and "untouched" must still be
        // there, which proves that a failing getter leaves its argument alone.
        long long i = 77;
        double r = 77;
        bool b = false;
        std::string text = "untouched";
        EXPECT_EQ(row.v.get(i), row.gotInt);
        EXPECT_EQ(i, row.gotInt ? row.i : 77);
        EXPECT_EQ(row.v.get(r), row.gotReal);
        // NaN compares unequal even to itself, so EXPECT_EQ would fail on a correct result; it
        // needs a test of its own.
        if (row.gotReal && std::isnan(row.r)) {
            EXPECT_TRUE(std::isnan(r));
        } else {
            EXPECT_EQ(r, row.gotReal ? row.r : 77);
        }
        EXPECT_EQ(row.v.get(b), row.gotBool);
        EXPECT_EQ(b, row.gotBool && row.b);
        // Rows that expect no text (1e30, the arrays, the point and the empty variable) end here
        // without calling the text getter.
        if (row.text.empty() && !row.gotText) continue;
        EXPECT_EQ(row.v.get(text), row.gotText);
        EXPECT_EQ(text, row.gotText ? row.text : "untouched");
    }
}

TEST(VariableTest, ExactGettersNeedTheSameTypeAndForm) {
    // Unlike the number getters, those for colours and lists do not convert. A refused get must
    // leave the old colour or list in place, which is why both start with a recognisable value.
    Variable number(12LL);
    kx::KxColor color(Qt::red);
    EXPECT_FALSE(number.get(color));
    EXPECT_EQ(color.color(), QColor(Qt::red));
    EXPECT_FALSE(Variable("12").get(color));

    std::vector<long long> list = {9};
    EXPECT_FALSE(number.get(list));
    EXPECT_EQ(list, std::vector<long long>({9}));
    long long scalar = 0;
    EXPECT_FALSE(Variable(std::vector<long long>{1, 2}).get(scalar));
    // The list held 9 before; getting {1, 2} replaces the contents and does not append to them.
    EXPECT_TRUE(Variable(std::vector<long long>{1, 2}).get(list));
    EXPECT_EQ(list, std::vector<long long>({1, 2}));

    kx::Data tree("t");
    tree.setValue("p", 1LL);
    // The target starts with another keyword and a child, so the checks below show that get
    // replaces the whole tree: the stale child is gone and the keyword is taken over.
    kx::Data out("old");
    out.push("stale");
    ASSERT_TRUE(Variable(tree).get(out));
    EXPECT_EQ(out.keyword(), "t");
    EXPECT_EQ(out.count(), 0);
    EXPECT_EQ(out.getInt("p", 0), 1);
}

TEST(VariableTest, OutputArgumentWritesThroughCopyButNotThroughSetters) {
    long long x = 0;
    {
        Variable out(&x);
        EXPECT_TRUE(out.isOutput());
        EXPECT_FALSE(out.setOutput(false));  // bound to the caller's storage
        // Copying a value of the same type writes into the bound storage, so x becomes 7. The set
        // with false, meaning without conversion, takes the same path and makes it 8.
        EXPECT_TRUE(out.copy(Variable(7LL)));
        EXPECT_EQ(x, 7);
        EXPECT_TRUE(out.set(Variable(8LL), false));
        EXPECT_EQ(x, 8);
        // The typed setter puts a new value object into the variable and thereby drops the
        // binding; x keeps 8.
        out.set(9LL);
        EXPECT_EQ(x, 8);
    }
    EXPECT_EQ(x, 8);  // the variable's end leaves the caller's storage alone

    // A copy of a real into an int output replaces the value object: the caller sees nothing.
    Variable out(&x);
    EXPECT_TRUE(out.copy(Variable(2.5)));
    EXPECT_EQ(out.type(), ParameterTable::TypeReal);
    EXPECT_EQ(x, 8);
}

TEST(VariableTest, AssignmentSharesAndSettersReplace) {
    Variable a(1LL);
    Variable b;
    b = a;
    // Both variables hold the same value object after the assignment, not two equal ones. The rest
    // of the test depends on this.
    ASSERT_EQ(a.value(), b.value());
    EXPECT_TRUE(b.copy(Variable(2LL)));
    long long v = 0;
    a.get(v);
    EXPECT_EQ(v, 2);  // written in place: both see it
    // The setter gives b an object of its own, so a still reads 2 and the two pointers differ from
    // here on.
    b.set(3LL);
    a.get(v);
    EXPECT_EQ(v, 2);
    EXPECT_NE(a.value(), b.value());
}

TEST(VariableTest, CopyFromEmptyOrOtherFormFails) {
    Variable target(5LL);
    // A failed copy can still change its target: copying from an empty variable returns false and
    // empties the target too.
    EXPECT_FALSE(target.copy(Variable()));
    EXPECT_EQ(target.type(), ParameterTable::TypeNone);

    Variable scalar(5LL);
    // Here the failure leaves the target alone: an array does not go into a scalar, and the 5
    // survives.
    EXPECT_FALSE(scalar.copy(Variable(std::vector<long long>{1})));
    EXPECT_FALSE(scalar.isArray());
    long long v = 0;
    EXPECT_TRUE(scalar.get(v));
    EXPECT_EQ(v, 5);

    Variable text("old");
    // A differing type alone is no obstacle when both sides are scalars; the text variable simply
    // becomes a point.
    EXPECT_TRUE(text.copy(Variable(QPointF(1, 2))));
    EXPECT_EQ(text.type(), ParameterTable::TypePoint);
}

TEST(VariableTest, SetWithConversion) {
    Variable three(3LL);
    struct Row {
        Variable target;
        bool result;
        ParameterTable::Type type;
    };
    // Each target receives the integer 3 with conversion switched on. Number and bool targets keep
    // their own type, an empty one takes the type of the source, and text refuses. The last target
    // was copied from the source itself and reports false.
    std::vector<Row> rows;
    rows.push_back({Variable(0.5), true, ParameterTable::TypeReal});
    rows.push_back({Variable(false), true, ParameterTable::TypeBool});
    rows.push_back({Variable(9LL), true, ParameterTable::TypeInt});
    rows.push_back({Variable("text"), false, ParameterTable::TypeString});
    rows.push_back({Variable(), true, ParameterTable::TypeInt});
    rows.push_back({Variable(three), false, ParameterTable::TypeInt});
    for (Row& row : rows) {
        SCOPED_TRACE(row.type);
        EXPECT_EQ(row.target.set(three, true), row.result);
        EXPECT_EQ(row.target.type(), row.type);
    }
    double r = 0;
    // The real target now holds 3.0 and the refused text still reads "text", so a failed
    // conversion costs nothing.
    rows[0].target.get(r);
    EXPECT_EQ(r, 3.0);
    std::string text;
    rows[3].target.get(text);
    EXPECT_EQ(text, "text");

    // A conversion replaces the value object, so a bound variable stops writing through.
    double bound = 1;
    Variable out(&bound);
    EXPECT_TRUE(out.set(three, true));
    EXPECT_EQ(bound, 1);
    EXPECT_FALSE(out.isOutput());

    // A text converts to the number it holds, and to nothing when it holds none.
    Variable number(1LL);
    EXPECT_TRUE(number.set(Variable("5"), true));
    long long five = 0;
    EXPECT_TRUE(number.get(five));
    EXPECT_EQ(five, 5);
    // "five" holds no number, so the set fails and the 5 from the previous step stays readable.
    EXPECT_FALSE(number.set(Variable("five"), true));
    EXPECT_TRUE(number.get(five));
    EXPECT_EQ(five, 5);
}

TEST(VariableTest, InitKeepsAMatchingTypeAndReadKeepsItsFreshValue) {
    Variable v(9LL);
    // The type already matches, so init succeeds without making a new value and the 9 is kept. The
    // second call passes true and still keeps the scalar, as isArray shows.
    ASSERT_TRUE(v.init(ParameterTable::TypeInt, false));
    long long i = 0;
    v.get(i);
    EXPECT_EQ(i, 9);
    EXPECT_TRUE(v.init(ParameterTable::TypeInt, true));
    EXPECT_FALSE(v.isArray());

    // A failing init does not restore what was there: the integer is gone and the variable is
    // empty.
    EXPECT_FALSE(v.init(ParameterTable::TypeData, true));
    EXPECT_EQ(v.type(), ParameterTable::TypeNone);
    EXPECT_FALSE(v.init(static_cast<ParameterTable::Type>(19), false));
    EXPECT_TRUE(v.init(ParameterTable::TypeSize, false));
    // The size starts out valid, so the invalid result must come from the fresh value that init
    // made. Such a value counts as output although no caller storage is bound to it.
    QSizeF size(5, 5);
    v.get(size);
    EXPECT_FALSE(size.isValid());
    EXPECT_TRUE(v.isOutput());

    kx::Data tree;
    // A tree cannot be read as an integer, but the variable has become an integer by then and
    // holds a fresh 0. Callers must look at the result, not at the type.
    EXPECT_FALSE(v.read(ParameterTable::TypeInt, kx::DataVar(tree), false));
    EXPECT_EQ(v.type(), ParameterTable::TypeInt);
    v.get(i);
    EXPECT_EQ(i, 0);

    // With true as the last argument the text is split at the comma, so "1,2.5" becomes a list of
    // two reals.
    EXPECT_TRUE(v.read(ParameterTable::TypeReal, kx::DataVar("1,2.5"), true));
    std::vector<double> reals;
    EXPECT_TRUE(v.get(reals));
    EXPECT_EQ(reals, std::vector<double>({1, 2.5}));
}

TEST(VariableTest, ConstructionFromADataVariant) {
    kx::DataVar point;
    kx::ValuePoint2d::write(point, QPointF(3, 4));
    Variable p(ParameterTable::TypePoint, &point);
    QPointF got;
    ASSERT_TRUE(p.get(got));
    EXPECT_EQ(got, QPointF(3, 4));

    // A null variant still gives a value of the requested type, whereas point data requested as a
    // colour leaves the variable empty.
    EXPECT_EQ(Variable(ParameterTable::TypePoint, nullptr).type(), ParameterTable::TypePoint);
    EXPECT_EQ(Variable(ParameterTable::TypeColor, &point).type(), ParameterTable::TypeNone);
    kx::DataVar empty;
    empty.init(kx::DT_DATA);
    EXPECT_EQ(Variable(ParameterTable::TypePen, &empty).type(), ParameterTable::TypePen);
}

TEST(VariableTest, NilVariableNeverChanges) {
    // none() returns a reference to a shared object, so a write that got through would be seen by
    // its other users. The test therefore tries the setters, assignment, init, read, copy and swap
    // in turn.
    Variable& nil = Variable::none();
    Variable other(4LL);
    nil.set(1LL);
    nil.set("x");
    nil.set(QRectF(1, 1, 1, 1));
    nil.set(other.value());
    nil = other;
    EXPECT_FALSE(nil.init(ParameterTable::TypeInt, false));
    EXPECT_FALSE(nil.read(ParameterTable::TypeInt, kx::DataVar(1LL), false));
    EXPECT_FALSE(nil.copy(other));
    EXPECT_FALSE(nil.set(other, true));
    kx::AttrInt attr(3);
    EXPECT_FALSE(nil.set(&attr, true));
    EXPECT_FALSE(nil.swap(other));
    EXPECT_FALSE(other.swap(nil));
    EXPECT_EQ(nil.type(), ParameterTable::TypeNone);
    EXPECT_FALSE(nil.isValid());
    EXPECT_EQ(other.type(), ParameterTable::TypeInt);
    // A count of one shows that none of the attempts above left the nil variable holding a share
    // of this value.
    EXPECT_EQ(other.value()->refCount(), 1u);

    // An ordinary empty variable is valid although it has no type; isValid separates it from the
    // nil one. A list of curves is not a supported value and gives an empty variable.
    Variable empty;
    EXPECT_TRUE(empty.isValid());
    EXPECT_EQ(Variable(std::vector<kx::Curve>{kx::Curve()}).type(), ParameterTable::TypeNone);
}

TEST(VariableTest, EqualityAndCompatibility) {
    // Two empty variables are not equal, and values of different types never match here, as with 2
    // and 2.0. Reals are compared without tolerance: 0.1 + 0.2 is slightly more than 0.3.
    EXPECT_FALSE(Variable().equal(Variable()));
    EXPECT_TRUE(Variable(2LL).equal(Variable(2LL)));
    EXPECT_FALSE(Variable(2LL).equal(Variable(2.0)));
    EXPECT_FALSE(Variable(0.1 + 0.2).equal(Variable(0.3)));
    kx::Data tree;
    Variable data(tree);
    EXPECT_TRUE(data.equal(data));  // the same value object
    // Trees are not compared by content: two variables made from the same tree differ, because
    // each has its own value object.
    EXPECT_FALSE(data.equal(Variable(tree)));

    EXPECT_TRUE(Variable(1.0).isCompatible(ParameterTable::TypeBool));
    EXPECT_FALSE(Variable("s").isCompatible(ParameterTable::TypeBool));
    EXPECT_FALSE(Variable().isCompatible(ParameterTable::TypeNone));
}

TEST(VariableTest, ObjectSetterKeepsAWeakReference) {
    Variable v;
    // The cast selects the object overload for a null pointer. The variable then has the object
    // type even though its reference is invalid.
    v.set(static_cast<const kx::DbObject*>(nullptr));
    EXPECT_EQ(v.type(), ParameterTable::TypeObject);
    kx::DbObjectReader ref;
    ASSERT_TRUE(v.get(ref));
    EXPECT_FALSE(ref.isValid());

    auto* object = new valuetest::PlainObject;
    v.set(object);
    v.get(ref);
    EXPECT_TRUE(ref.is(object));
    // The variable does not own the object. After the deletion, a reference read from it again is
    // invalid and equals null instead of pointing at freed memory.
    delete object;
    v.get(ref);
    EXPECT_FALSE(ref.isValid());
    EXPECT_TRUE(ref.is(nullptr));
}

TEST(VariableTest, SharingWithAttributes) {
    auto* attr = new kx::AttrInt(5);
    Variable shared;
    // The variable takes the attribute's own value object, so the copy of 6 below shows up in the
    // attribute as well.
    ASSERT_TRUE(shared.set(attr, true));
    EXPECT_EQ(shared.value(), attr->IAttribute::value());
    EXPECT_TRUE(shared.copy(Variable(6LL)));
    EXPECT_EQ(static_cast<long long>(*attr), 6);
    delete attr;
    long long v = 0;
    ASSERT_TRUE(shared.get(v));
    EXPECT_EQ(v, 6);  // the value object outlives the attribute

    kx::AttrInt source(5);
    // With the snapshot flag, set takes a separate value object, so writing 8 leaves the source at
    // 5. The flag belongs to this one variable: a copy constructed from it has flags 0.
    Variable snapshot(Variable::SnapshotFlag);
    ASSERT_TRUE(snapshot.set(&source, true));
    EXPECT_NE(snapshot.value(), source.IAttribute::value());
    snapshot.copy(Variable(8LL));
    EXPECT_EQ(static_cast<long long>(source), 5);
    Variable copied(snapshot);
    EXPECT_EQ(copied.flags(), 0);

    // Writing into an attribute: by copy, or by handing the value object over.
    kx::AttrInt target;
    // With false the value is copied into the attribute, which needs the same type: the integer 11
    // is accepted and the real 1.5 refused.
    EXPECT_TRUE(Variable(11LL).get(&target, false));
    EXPECT_EQ(static_cast<long long>(target), 11);
    EXPECT_FALSE(Variable(1.5).get(&target, false));
    Variable twelve(12LL);
    // With true the attribute drops its own value object and shares this one, hence the count of
    // two.
    EXPECT_TRUE(twelve.get(&target, true));
    EXPECT_EQ(target.IAttribute::value(), twelve.value());
    EXPECT_EQ(twelve.value()->refCount(), 2u);
    // A value of another class would break the attribute's typed accessors: refused.
    EXPECT_FALSE(Variable(1.5).get(&target, true));
    EXPECT_EQ(static_cast<long long>(target), 12);
}

}  // namespace
