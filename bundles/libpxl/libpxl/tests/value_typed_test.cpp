/*
 * Exercises the typed values behind the IValue interface: who owns the payload, which status bits
 * result, and how copy, clone and equal behave for each kind. A value either holds its own payload
 * or writes through to a variable of the caller, and clone produces a value with storage of its
 * own. Lifetime is by reference count, so a value made with new or clone is given up with dec
 * rather than delete. The final cases walk the numeric type codes to check the default values and
 * the type names built on them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "kx/data/data.h"
#include "kx/value/valuearrays.h"
#include "kx/value/values.h"
#include "value_testsupport.h"

using kx::IValue;
using kx::ParameterTable;

namespace {

// A value made on the caller's variable writes into it and leaves it alive when it dies.
TEST(ValueTest, BoundValueWritesTheCallersStorageAndNeverFreesIt) {
    // The bound value keeps the address of x, so x must outlive it.
    long long x = 0;
    IValue* bound = new kx::ValueInt(&x);
    EXPECT_TRUE(bound->status(kx::ValueOutput));
    EXPECT_FALSE(bound->status(kx::ValueOwnStorage));
    kx::ValueInt seven(7LL);
    ASSERT_TRUE(bound->copy(&seven));
    EXPECT_EQ(x, 7);

    // Cloning a bound scalar breaks the tie to the caller: the clone owns its payload and is an
    // input, which is why copying 9 into it leaves x at 7.
    IValue* clone = bound->clone();
    EXPECT_TRUE(clone->status(kx::ValueInput));
    EXPECT_TRUE(clone->status(kx::ValueOwnStorage));
    kx::ValueInt nine(9LL);
    clone->copy(&nine);
    EXPECT_EQ(x, 7);
    clone->dec();
    bound->dec();  // with ASan, a free of &x would abort here
    EXPECT_EQ(x, 7);
}

TEST(ValueTest, StatusWordsOfTheThreeWaysToHoldAPayload) {
    std::string text;
    kx::ValueString owned("a");
    kx::ValueString bound(&text);
    // A null pointer does not mean unbound use: the value allocates its own payload and is still
    // marked as output. The cast selects the pointer constructor.
    kx::ValueString fresh(static_cast<std::string*>(nullptr));
    EXPECT_TRUE(owned.status(kx::ValueInput) && owned.status(kx::ValueOwnStorage));
    EXPECT_FALSE(owned.status(kx::ValueOutput));
    EXPECT_TRUE(bound.status(kx::ValueOutput));
    EXPECT_FALSE(bound.status(kx::ValueInput | kx::ValueOwnStorage));
    EXPECT_TRUE(fresh.status(kx::ValueOutput) && fresh.status(kx::ValueOwnStorage));

    // A value bound to a caller's variable has to stay an output, so the switch is refused and its
    // status is unchanged. An owning value may change direction either way, and input and output
    // replace each other.
    EXPECT_FALSE(bound.setOutput(false));
    EXPECT_TRUE(bound.status(kx::ValueOutput));
    EXPECT_TRUE(owned.setOutput(true));
    EXPECT_TRUE(owned.status(kx::ValueOutput));
    EXPECT_FALSE(owned.status(kx::ValueInput));
    EXPECT_TRUE(owned.setOutput(false));
    EXPECT_TRUE(owned.status(kx::ValueInput));
    EXPECT_FALSE(owned.status(kx::ValueOutput));
}

TEST(ValueTest, CopyAndEqualOnlyBetweenObjectsOfTheSameClass) {
    kx::ValueInt i(3LL);
    kx::ValueReal r(3.0);
    kx::ValueIntArray list(std::vector<long long>{3});
    // A refused copy returns false and leaves the target alone, which the checks on 3 and {3}
    // below confirm. The same refusal covers a scalar against a list of the same element type, and
    // a null source.
    EXPECT_FALSE(i.copy(&r));
    EXPECT_FALSE(list.copy(&i));
    EXPECT_FALSE(i.copy(&list));
    EXPECT_FALSE(i.copy(nullptr));
    EXPECT_FALSE(i.equal(&r));
    EXPECT_FALSE(i.equal(&list));
    EXPECT_EQ(i.value(), 3);
    EXPECT_EQ(list.value(), std::vector<long long>({3}));
    // Scalar and list report the same type and differ in form.
    EXPECT_EQ(list.type(), ParameterTable::TypeInt);
    EXPECT_STREQ(list.typeName(), "int");
    EXPECT_TRUE(list.isArray());
    EXPECT_FALSE(i.isArray());
}

TEST(ValueTest, CloneOfAListOwnsDefaultStorageAndCopiesElements) {
    std::vector<QPointF> points = {{1, 2}, {3, 4}};
    kx::ValuePointArray bound(&points);
    // A cloned list reports output, whereas the cloned scalar in the first test reports input.
    // Code that reads the direction of a clone has to allow for both.
    IValue* clone = bound.clone();
    EXPECT_TRUE(clone->status(kx::ValueOutput));
    EXPECT_TRUE(clone->status(kx::ValueOwnStorage));
    EXPECT_TRUE(clone->equal(&bound));
    // The bound value reads the caller's vector directly, so it now has three points while the
    // clone keeps the two it copied.
    points.push_back({5, 6});
    EXPECT_FALSE(clone->equal(&bound));
    clone->dec();
}

TEST(ValueTest, EqualityRules) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each row holds one reference to both values, given back in the loop below.
    struct Row {
        const char* name;
        IValue* a;
        IValue* b;
        bool equal;
    };
    // Declared before the rows because the data references point into this tree; the pushed child
    // serves as the other node.
    kx::Data tree;
    tree.push("x");
    // Tolerance depends on the type. Reals compare exactly, so 0.1 + 0.2 differs from 0.3, and NaN
    // differs from itself. Points accept tiny differences, both near zero (1e-13) and relative to
    // size (1e-7 on 1e6), and point lists inherit this per element. Sizes and rectangles do not
    // accept 1e-13 against zero. Strings compare past an embedded null byte. Both date forms
    // encode 2024 * 10000 + 1 * 100 + 1 = 20240101.
    std::vector<Row> rows = {
        {"nan", new kx::ValueReal(nan), new kx::ValueReal(nan), false},
        {"0.1+0.2", new kx::ValueReal(0.1 + 0.2), new kx::ValueReal(0.3), false},
        {"point near zero", new kx::ValuePoint2d(QPointF(0, 0)),
         new kx::ValuePoint2d(QPointF(1e-13, 0)), true},
        {"point relative", new kx::ValuePoint2d(QPointF(1e6, 1)),
         new kx::ValuePoint2d(QPointF(1e6 + 1e-7, 1)), true},
        {"point apart", new kx::ValuePoint2d(QPointF(1, 1)),
         new kx::ValuePoint2d(QPointF(1.001, 1)), false},
        {"size zero", new kx::ValueSize(QSizeF(0, 1)), new kx::ValueSize(QSizeF(1e-13, 1)), false},
        {"rect", new kx::ValueRect(QRectF(1, 2, 3, 4)), new kx::ValueRect(QRectF(1, 2, 3, 4)),
         true},
        {"rect zero origin", new kx::ValueRect(QRectF(0, 0, 3, 4)),
         new kx::ValueRect(QRectF(1e-13, 0, 3, 4)), false},
        {"data", new kx::ValueData(tree), new kx::ValueData(tree), false},
        {"dataref same node", new kx::ValueDataRef(tree), new kx::ValueDataRef(tree), true},
        {"dataref other node", new kx::ValueDataRef(tree), new kx::ValueDataRef(tree[0]), false},
        {"empty datarefs", new kx::ValueDataRef(static_cast<kx::Data*>(nullptr)),
         new kx::ValueDataRef(kx::Data::none()), true},
        {"string bytes", new kx::ValueString(std::string("a\0b", 3)),
         new kx::ValueString(std::string("a\0c", 3)), false},
        {"curve", new kx::ValueCurve(kx::Curve{{{1, 0, 0}}}),
         new kx::ValueCurve(kx::Curve{{{1, 0, 0}}}), true},
        {"curve kind", new kx::ValueCurve(kx::Curve{{{1, 0, 0}}}),
         new kx::ValueCurve(kx::Curve{{{2, 0, 0}}}), false},
        {"list elementwise", new kx::ValuePointArray({{0, 0}}),
         new kx::ValuePointArray({{1e-13, 0}}), true},
        {"list length", new kx::ValueRealArray({1}), new kx::ValueRealArray({1, 1}), false},
        {"date", new kx::ValueDate(kx::Date(2024, 1, 1)), new kx::ValueDate(kx::Date(20240101)),
         true},
    };
    for (Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Checked in both directions because equality has to be symmetric whichever side is asked.
        EXPECT_EQ(row.a->equal(row.b), row.equal);
        EXPECT_EQ(row.b->equal(row.a), row.equal);
        row.a->dec();
        row.b->dec();
    }
    // Subtree values never compare equal here, not even to themselves, so equal cannot be used to
    // detect an unchanged subtree.
    kx::ValueData data(tree);
    EXPECT_FALSE(data.equal(&data));
}

TEST(ValueTest, ObjectReferencesCompareByObject) {
    valuetest::PlainObject one, two;
    // Two separately built readers of one object match, so what counts is the object's identity
    // and not the reader.
    kx::ValueObject a{kx::DbObjectReader(&one)};
    kx::ValueObject b{kx::DbObjectReader(&one)};
    kx::ValueObject c{kx::DbObjectReader(&two)};
    EXPECT_TRUE(a.equal(&b));
    EXPECT_FALSE(a.equal(&c));
    IValue* clone = a.clone();
    EXPECT_TRUE(clone->equal(&a));
    clone->dec();
}

TEST(ValueTest, DataValuesCopyTheSubtreeWithItsKeyword) {
    kx::Data tree("source");
    tree.setValue("k", "v");
    kx::ValueData value(tree);
    // The value took a copy at construction, so this later change to the source must not show up
    // in it.
    tree.setValue("k", "changed");
    EXPECT_EQ(value.value().keyword(), "source");
    EXPECT_EQ(value.value().getString("k", ""), "v");

    kx::Data target("target");
    kx::ValueData bound(&target);
    // Copying into a bound value replaces the caller's whole node, keyword included: "target"
    // becomes "source".
    ASSERT_TRUE(bound.copy(&value));
    EXPECT_EQ(target.keyword(), "source");
    EXPECT_EQ(target.getString("k", ""), "v");

    IValue* clone = value.clone();
    // The clone has a node of its own; sharing one would let an edit through either value reach
    // the other.
    EXPECT_NE(&static_cast<kx::ValueData*>(clone)->value(), &value.value());
    EXPECT_EQ(static_cast<kx::ValueData*>(clone)->value().keyword(), "source");
    clone->dec();
}

TEST(ValueTest, DataRefFollowsItsNode) {
    // Created on the heap so that the node can be released while references to it remain.
    auto* node = new kx::Data("n");
    kx::ValueDataRef ref(*node);
    kx::ValueDataRef other(static_cast<kx::Data*>(nullptr));
    // Copies the reference and not the node, so both values name the same node and both become
    // invalid once it is released.
    ASSERT_TRUE(other.copy(&ref));
    EXPECT_TRUE(other.value().is(*node));
    kx::Data::release(node);
    EXPECT_FALSE(ref.value().isValid());
    EXPECT_FALSE(other.value().isValid());
}

TEST(ValueTest, ReferenceCounting) {
    IValue* v = new kx::ValueBool(true);
    // A new value starts with one reference held by its creator, so inc must be matched by one
    // dec, and the creator's own dec is the one that deletes.
    EXPECT_EQ(v->refCount(), 1u);
    v->inc();
    v->dec();
    EXPECT_EQ(v->refCount(), 1u);
    v->dec();  // deletes; ASan reports a leak otherwise
}

TEST(ValueTest, DefaultValuesByTypeCode) {
    // The range runs one past each end of the valid codes 1 to 18, so 0 and 19 must both give
    // null. Codes 5, 6 and 14 exist as scalars only, and asking for their list form also gives
    // null.
    for (int code = 0; code <= 19; ++code) {
        for (bool array : {false, true}) {
            SCOPED_TRACE(std::to_string(code) + (array ? " list" : ""));
            IValue* v = kx::newDefaultValue(static_cast<ParameterTable::Type>(code), array);
            const bool exists =
                code >= 1 && code <= 18 && !(array && (code == 5 || code == 6 || code == 14));
            // This must stop the test on a mismatch, because the lines below dereference v
            // whenever it is not null.
            ASSERT_EQ(v != nullptr, exists);
            if (!v) continue;
            EXPECT_EQ(v->type(), code);
            EXPECT_EQ(v->isArray(), array);
            EXPECT_STREQ(v->typeName(),
                         ParameterTable::getValueTypeName(static_cast<ParameterTable::Type>(code)));
            EXPECT_TRUE(v->status(kx::ValueOutput));
            EXPECT_TRUE(v->status(kx::ValueOwnStorage));
            v->dec();
        }
    }
    kx::ValueDate date(static_cast<kx::Date*>(nullptr));
    // The default is year 0, month 1, day 1: 0 * 10000 + 1 * 100 + 1 = 101. The date-time default
    // is the same number followed by nine zero digits for the time. The default size is Qt's
    // invalid (-1, -1), not an empty (0, 0).
    EXPECT_EQ(date.value().value(), 101);
    kx::ValueDateTime dateTime(static_cast<kx::DateTime*>(nullptr));
    EXPECT_EQ(dateTime.value().value(), 101000000000LL);
    kx::ValueSize size(static_cast<QSizeF*>(nullptr));
    EXPECT_EQ(size.value(), QSizeF(-1, -1));
}

TEST(ValueTest, TypeNames) {
    EXPECT_EQ(ParameterTable::getValueType("DateTime"), ParameterTable::TypeDateTime);
    EXPECT_EQ(ParameterTable::getValueType("none"), ParameterTable::TypeNone);
    // An unknown name gives the same result as "none", so the caller cannot tell the two apart
    // from the return value.
    EXPECT_EQ(ParameterTable::getValueType("integer"), ParameterTable::TypeNone);
    EXPECT_STREQ(ParameterTable::getValueTypeName(ParameterTable::TypeNone), "none");
    // Compatibility is looser than equality of types: int accepts bool but not string.
    EXPECT_TRUE(
        ParameterTable::isTypeCompatible(ParameterTable::TypeInt, ParameterTable::TypeBool));
    EXPECT_FALSE(
        ParameterTable::isTypeCompatible(ParameterTable::TypeInt, ParameterTable::TypeString));
}

}  // namespace
