/*
 * Checks the variant value that holds an integer, real, boolean, text, code, an owned subtree or a
 * reference to a node. Tables of cases cover parsing, conversion, text output and comparison,
 * while the other tests follow the payload through setters, copy, attach, detach and clear. The
 * to... calls answer a value directly, whereas get reports by its result whether the conversion
 * was possible. Stored addresses are compared to tell a moved payload from a copied one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "kx/data/data.h"

using kx::Data;
using kx::DataRef;
using kx::DataType;
using kx::DataVar;

TEST(DataVar, FromStringPerType) {
    // Parsing skips leading blanks and stops at the first character that does not fit: " -12abc"
    // gives -12, and "1e+20" read as an integer gives 1. A leading # means hexadecimal, so #ff8000
    // is 16744448. Empty text counts as integer 0, but a lone # is refused.
    struct Case {
        const char* text;
        DataType type;
        bool accepted;
        DataType resultType;
        double number;  // the resulting value as a number, where it has one
    } cases[] = {
        {"#ff8000", kx::DT_INT, true, kx::DT_INT, 16744448},
        {"#FFFFFFFF", kx::DT_INT, true, kx::DT_INT, 4294967295.0},
        {"#", kx::DT_INT, false, kx::DT_STRING, 0},
        {"", kx::DT_INT, true, kx::DT_INT, 0},
        {" -12abc", kx::DT_INT, true, kx::DT_INT, -12},
        {"+7", kx::DT_INT, true, kx::DT_INT, 7},
        {"abc", kx::DT_INT, false, kx::DT_STRING, 0},
        {"1e+20", kx::DT_INT, true, kx::DT_INT, 1},
        {"5000000000", kx::DT_INT, true, kx::DT_INT, 5000000000.0},
        {"99999999999999999999", kx::DT_INT, false, kx::DT_STRING, 0},
        {"TRUE", kx::DT_BOOL, true, kx::DT_BOOL, 0},
        {"1", kx::DT_BOOL, true, kx::DT_BOOL, 1},
        {"true", kx::DT_BOOL, true, kx::DT_BOOL, 1},
        {" 1.5x", kx::DT_REAL, true, kx::DT_REAL, 1.5},
        {".5", kx::DT_REAL, true, kx::DT_REAL, 0.5},
        {"1e-05", kx::DT_REAL, true, kx::DT_REAL, 1e-05},
        {"nan", kx::DT_REAL, false, kx::DT_STRING, 0},
        {"inf", kx::DT_REAL, false, kx::DT_STRING, 0},
        {"1e999", kx::DT_REAL, false, kx::DT_STRING, 0},
        {"x", kx::DT_REAL, false, kx::DT_STRING, 0},
        {"x", kx::DT_DATA, false, kx::DT_STRING, 0},
    };
    for (const Case& c : cases) {
        // Starting from a text makes a refusal visible: both the kind and the text "before" must
        // survive it.
        DataVar v("before");
        EXPECT_EQ(v.fromString(c.text, c.type), c.accepted) << c.text;
        ASSERT_EQ(v.type(), c.resultType) << c.text;
        if (!c.accepted) {
            EXPECT_EQ(v.toString(), "before") << c.text;
        } else {
            EXPECT_EQ(v.toReal(), c.number) << c.text;
        }
    }
}

TEST(DataVar, ConversionsBetweenKinds) {
    // toInt on text is clamped to the 32-bit range, although fromString accepts the same digits in
    // full. A real is clamped to the 64-bit range instead, as 1e300 shows, and is cut toward zero:
    // -2.9 gives -2.
    EXPECT_EQ(DataVar("5000000000").toInt(), 2147483647);
    EXPECT_EQ(DataVar("-5000000000").toInt(), -2147483648LL);
    EXPECT_EQ(DataVar(" 42px").toInt(), 42);
    EXPECT_EQ(DataVar(-2.9).toInt(), -2);
    EXPECT_EQ(DataVar(1e300).toInt(), 9223372036854775807LL);
    EXPECT_EQ(DataVar("2.5e1").toReal(), 25.0);
    EXPECT_EQ(DataVar("code", true).toInt(), 0);

    // toBool and get differ for reals: -2.0 is false for the first and true for the second, so one
    // cannot simply replace the other.
    EXPECT_FALSE(DataVar(-2.0).toBool());
    bool b = false;
    EXPECT_TRUE(DataVar(-2.0).get(b));
    EXPECT_TRUE(b);
    EXPECT_TRUE(DataVar(std::nan("")).get(b));
    EXPECT_TRUE(b);

    struct BoolText {
        const char* text;
        bool ok;
        bool value;
    } texts[] = {{"true", true, true},
                 {"1", true, true},
                 {"false", true, false},
                 {"0", true, false},
                 {"yes", false, false}};
    for (const BoolText& t : texts) {
        // The output starts as the opposite of the expected value, so a get that reports success
        // without writing would fail.
        bool out = !t.value;
        EXPECT_EQ(DataVar(t.text).get(out), t.ok) << t.text;
        if (t.ok) {
            EXPECT_EQ(out, t.value) << t.text;
        }
    }
    EXPECT_TRUE(DataVar("1").toBool());
    EXPECT_FALSE(DataVar("yes").toBool());
}

TEST(DataVar, TextOfEachKind) {
    // Reals are written with six decimals, so 0.5 becomes "0.500000", and booleans become 1 or 0.
    // An empty value and a subtree have no text: get refuses and leaves the output as it was.
    struct Case {
        DataVar value;
        bool ok;
        std::string text;
    } cases[] = {
        {DataVar(0.5), true, "0.500000"},
        {DataVar(-1234.5678912), true, "-1234.567891"},
        {DataVar(true), true, "1"},
        {DataVar(false), true, "0"},
        {DataVar(-7LL), true, "-7"},
        {DataVar("text"), true, "text"},
        {DataVar("return 1", true), true, "return 1"},
        {DataVar(), false, "unchanged"},
        {DataVar(Data("node")), false, "unchanged"},
    };
    for (const Case& c : cases) {
        std::string out = "unchanged";
        EXPECT_EQ(c.value.get(out), c.ok) << c.text;
        EXPECT_EQ(out, c.text);
    }
    std::wstring wide;
    EXPECT_TRUE(DataVar("\xE4\xB8\xAD").get(wide));
    EXPECT_EQ(wide, L"\u4E2D");
    std::string code;
    // getCode accepts the code kind alone, while get into a string takes both plain text and code.
    EXPECT_FALSE(DataVar("text").getCode(code));
    EXPECT_TRUE(DataVar("x=1", true).getCode(code));
    EXPECT_EQ(code, "x=1");
}

TEST(DataVar, Compare) {
    Data a("n");
    a.setValue("p", 1);
    Data same("n");
    same.setValue("p", 1);
    Data other("m");
    // Two integers yield their difference, 10 and 3 giving 7. An integer and a real are compared
    // as numbers with a small tolerance. Values of unlike kinds, unequal nodes and even two empty
    // values answer -1, so -1 does not prove that the left side is smaller.
    struct Case {
        DataVar left;
        DataVar right;
        long long expected;
    } cases[] = {
        {DataVar(3LL), DataVar(3.000000000001), 0},
        {DataVar(3LL), DataVar(3.1), -1},
        {DataVar(3.1), DataVar(3LL), 1},
        {DataVar(10LL), DataVar(3LL), 7},
        {DataVar(true), DataVar(false), 1},
        {DataVar(), DataVar(), -1},
        {DataVar(3LL), DataVar("3"), -1},
        {DataVar("abc"), DataVar("abc"), 0},
        {DataVar("code", true), DataVar("code"), -1},
        {DataVar(a), DataVar(same), 0},
        {DataVar(a), DataVar(other), -1},
        {DataVar(DataRef(a)), DataVar(DataRef(same)), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.left.compare(c.right), c.expected);
    EXPECT_LT(DataVar("abc").compare(DataVar("abd")), 0);
    // The true difference does not fit into 64 bits; a plain subtraction would overflow, so the
    // sign is what has to be right.
    EXPECT_GT(DataVar(9223372036854775807LL).compare(DataVar(-1LL)), 0);
}

TEST(DataVar, SettersSwitchKindAndReuseText) {
    DataVar v("script", true);
    // Text and code share one string object, so switching between them must keep its address. Once
    // the integer is set the string is gone and this pointer must not be read.
    const std::string* storage = v.toStringPtr();
    v.set(std::string("plain"));
    EXPECT_EQ(v.type(), kx::DT_STRING);
    EXPECT_EQ(v.toStringPtr(), storage);
    v.setCode("again");
    EXPECT_EQ(v.type(), kx::DT_CODE);
    EXPECT_EQ(v.toStringPtr(), storage);
    v.set(static_cast<const char*>(nullptr));
    EXPECT_EQ(v.toString(), "");
    v.set(5LL);
    EXPECT_EQ(v.toStringPtr(), nullptr);

    v.init(kx::DT_DATA);
    ASSERT_NE(v.toDataPtr(), nullptr);
    EXPECT_FALSE(v.toDataPtr()->empty());
    v.init(kx::DT_STRING);
    EXPECT_EQ(v.type(), kx::DT_STRING);
    EXPECT_EQ(v.toString(), "");
}

TEST(DataVar, AttachAndDetachMoveSubtreeWithoutCopy) {
    Data node("tree");
    node.push("child");
    DataVar source(node);
    Data* subtree = source.toDataPtr();

    DataVar target(1LL);
    target.attach(source);
    // After attach both values point at the same subtree. The source has to give it up here, or
    // both would free it.
    source.detach();
    EXPECT_EQ(source.type(), kx::DT_NONE);
    EXPECT_EQ(target.toDataPtr(), subtree);

    DataVar third("old text");
    target.detach(third);
    EXPECT_EQ(target.type(), kx::DT_NONE);
    EXPECT_EQ(third.toDataPtr(), subtree);

    third.detach(DataVar::none());  // the payload is freed, not leaked
    EXPECT_EQ(third.type(), kx::DT_NONE);

    DataVar x(1LL), y("y");
    x.swap(y);
    EXPECT_EQ(x.toString(), "y");
    EXPECT_EQ(y.toInt(), 1);
}

TEST(DataVar, ClearLeavesNothingToFreeTwice) {
    DataVar text("owned");
    text.clear();
    EXPECT_EQ(text.type(), kx::DT_NONE);
    DataVar tree(Data("owned"));
    tree.clear();
    tree.set(2.0);  // a setter after clear must not free the old payload again
    EXPECT_EQ(tree.toReal(), 2.0);
}

TEST(DataVar, CopyFromValueInsideOwnSubtree) {
    Data node("outer");
    node.setValue("inner", 5);
    DataVar v(node);
    // This conversion answers the owned subtree itself and not a copy, so inner really lies inside
    // v. Both references are dangling after the assignment below.
    Data& owned = v;
    DataVar& inner = owned.getValue("inner");
    v = inner;  // the source lives in the subtree being replaced
    EXPECT_EQ(v.type(), kx::DT_INT);
    EXPECT_EQ(v.toInt(), 5);

    DataVar w(node);
    w.set(static_cast<Data&>(w));  // set from its own subtree
    EXPECT_EQ(static_cast<Data&>(w).keyword(), "outer");
}

TEST(DataVar, ReferencesToValues) {
    Data node("n");
    DataVar owned(node);
    DataRef ref;
    EXPECT_TRUE(owned.get(ref));
    EXPECT_TRUE(ref.data().is(*owned.toDataPtr()));
    // Replacing the value destroys its subtree, and the reference taken from it must then answer
    // nil.
    owned.set(1LL);
    EXPECT_FALSE(ref.data().isValid());

    // Without the extra parentheses this line would declare a function instead of a variable.
    DataVar address((DataRef(node)));
    EXPECT_EQ(address.type(), kx::DT_DATAREF);
    DataRef viaAddress = address;
    EXPECT_TRUE(viaAddress.data().is(node));
    Data copy;
    EXPECT_FALSE(address.get(copy));  // only owned subtrees copy out

    DataVar nullAddress((DataRef()));
    DataRef cleared(node);
    // Success here means that the value is a reference, not that a node stands behind it: the
    // output, which pointed at node, is overwritten with null.
    EXPECT_TRUE(nullAddress.get(cleared));
    EXPECT_FALSE(cleared.data().isValid());
}

TEST(DataVar, NilValueNeverChanges) {
    DataVar& nil = DataVar::none();
    nil.set(5LL);
    nil.set("x");
    nil.setCode("y");
    nil.init(kx::DT_DATA);
    DataVar other(3LL);
    // Calls that take a second value must leave that one alone too, so other still holds 3 at the
    // end.
    EXPECT_FALSE(nil.copy(other));
    nil.attach(other);
    nil.swap(other);
    // The result says that the text could be parsed, even though nil stores nothing.
    EXPECT_TRUE(nil.fromString("12", kx::DT_INT));
    EXPECT_EQ(nil.type(), kx::DT_NONE);
    EXPECT_FALSE(nil.isValid());
    EXPECT_EQ(other.toInt(), 3);
}
