// Conversion between variables and Lua values.

#include <gtest/gtest.h>

#include <QPointF>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "kx/value/values.h"
#include "kx/value/variable.h"
#include "log_testsupport.h"
#include "lua/luaio.h"
#include "script_snippet_support.h"

namespace {

using basetest::LogCatcher;

using Type = kx::ParameterTable::Type;

// Evaluates an expression onto the stack of the snippet state; the stack holds it alone.
void evaluate(lua_State* state, const std::string& expression) {
    // Drops what the previous expression left behind, so the new value lands at index 1.
    lua_settop(state, 0);
    ASSERT_EQ(luaL_dostring(state, ("return " + expression).c_str()), LUA_OK)
        << lua_tostring(state, -1);
    // Cuts several results down to the first one and fills in nil when there was none, so index 1
    // can be read either way.
    lua_settop(state, 1);
}

TEST(ScriptIo, ToVariableReadsScalarsByKind) {
    // Fractions are cut toward zero: 2.5 gives 2 and -2.5 gives -2. The integer range is uneven,
    // so -2^63 is accepted while 2^63 is refused. Numeric strings convert to numbers and numbers
    // to strings, but booleans convert to neither and numbers do not become booleans. The text
    // with an embedded zero byte needs its length of 3 spelled out, or the expected string would
    // end after "a".
    struct Case {
        const char* expression;
        Type type;
        bool accepted;
        std::string expected;  // the stored value as text
    } cases[] = {
        {"2.5", Type::TypeInt, true, "2"},
        {"-2.5", Type::TypeInt, true, "-2"},
        {"'12'", Type::TypeInt, true, "12"},
        {"'12'", Type::TypeReal, true, "12"},
        {"7", Type::TypeString, true, "7"},
        {"'a\\0b'", Type::TypeString, true, std::string("a\0b", 3)},
        {"true", Type::TypeBool, true, "1"},
        {"math.maxinteger", Type::TypeInt, true, "9223372036854775807"},
        {"-2^63", Type::TypeInt, true, "-9223372036854775808"},
        // Refused: the variable keeps its old value.
        {"true", Type::TypeString, false, ""},
        {"1", Type::TypeBool, false, ""},
        {"true", Type::TypeInt, false, ""},
        {"false", Type::TypeReal, false, ""},
        {"0/0", Type::TypeInt, false, ""},
        {"math.huge", Type::TypeInt, false, ""},
        {"-math.huge", Type::TypeInt, false, ""},
        {"2^63", Type::TypeInt, false, ""},
        {"1e300", Type::TypeInt, false, ""},
        {"'abc'", Type::TypeInt, false, ""},
        {"nil", Type::TypeInt, false, ""},
        {"{}", Type::TypeString, false, ""},
        {"Point.new(1, 2)", Type::TypeInt, false, ""},
        {"1", Type::TypeDataRef, false, ""},
        {"1", Type::TypeNone, false, ""},
        {"1", static_cast<Type>(19), false, ""},
    };
    scripttest::Snippets lua;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.expression) + " as kind " + std::to_string(c.type));
        evaluate(lua.state(), c.expression);
        // The old text serves as a marker: after a refused conversion it must still be readable.
        kx::Variable variable(std::string("old"));
        EXPECT_EQ(lua::toVariable(lua.state(), 1, false, c.type, false, variable), c.accepted);
        // The conversion must leave the stack balanced, whether it succeeds or not.
        EXPECT_EQ(lua_gettop(lua.state()), 1);
        std::string text;
        if (!c.accepted) {
            ASSERT_TRUE(variable.get(text));
            EXPECT_EQ(text, "old");
            continue;
        }
        EXPECT_EQ(variable.type(), c.type);
        if (c.type == Type::TypeString) {
            ASSERT_TRUE(variable.get(text));
            EXPECT_EQ(text, c.expected);
        } else if (c.type == Type::TypeReal) {
            // Reals are compared through their whole part, which is enough because the only
            // accepted real case is '12'.
            double number = 0;
            ASSERT_TRUE(variable.get(number));
            EXPECT_EQ(std::to_string(static_cast<long long>(number)), c.expected);
        } else {
            // Booleans are read as integers too, so true is expected as "1".
            long long number = 0;
            ASSERT_TRUE(variable.get(number));
            EXPECT_EQ(std::to_string(number), c.expected);
        }
    }
}

TEST(ScriptIo, ToVariableKeepsTheStackAndMarksOutput) {
    scripttest::Snippets lua;
    evaluate(lua.state(), "42");
    kx::Variable variable;
    ASSERT_TRUE(lua::toVariable(lua.state(), 1, true, Type::TypeString, false, variable));
    // The number on the stack is still a number.
    EXPECT_EQ(lua_type(lua.state(), 1), LUA_TNUMBER);
    EXPECT_TRUE(variable.isOutput());
    // An index above the top is an absent value.
    EXPECT_FALSE(lua::toVariable(lua.state(), 2, false, Type::TypeInt, false, variable));
}

TEST(ScriptIo, PushVariableGivesScalarsTheirLuaTypes) {
    // The requested kind decides the Lua type, not the stored one: the integer 3 becomes a float
    // when asked for as a real. math.type is needed to see this, since 3 == 3.0 holds in Lua.
    struct Case {
        kx::Variable variable;
        Type type;
        const char* check;  // evaluated with the pushed value as v
    } cases[] = {
        {kx::Variable(3LL), Type::TypeInt, "return math.type(v) == 'integer' and v == 3"},
        {kx::Variable(3LL), Type::TypeReal, "return math.type(v) == 'float' and v == 3"},
        {kx::Variable(2.5), Type::TypeReal, "return v == 2.5"},
        {kx::Variable(true), Type::TypeBool, "return v == true"},
        {kx::Variable(std::string("a\0b", 3)), Type::TypeString, "return v == 'a\\0b'"},
        {kx::Variable(QPointF(1, 2)), Type::TypePoint, "return v.x == 1 and v.y == 2"},
    };
    scripttest::Snippets lua;
    for (Case& c : cases) {
        SCOPED_TRACE(c.check);
        lua_settop(lua.state(), 0);
        ASSERT_TRUE(lua::pushVariable(lua.state(), c.type, false, c.variable));
        // Pops the pushed value into the global v, where the check expression can read it.
        lua_setglobal(lua.state(), "v");
        ASSERT_EQ(luaL_dostring(lua.state(), c.check), LUA_OK) << lua_tostring(lua.state(), -1);
        EXPECT_TRUE(lua_toboolean(lua.state(), -1));
    }
}

TEST(ScriptIo, PushVariableRefusesWhatHasNoScriptForm) {
    // Refusals come from an empty variable, a kind without a script form, a stored value that does
    // not fit the kind, or an array flag that disagrees with the value. Data and curves have no
    // list form at all.
    struct Case {
        const char* title;
        kx::Variable variable;
        Type type;
        bool array;
    } cases[] = {
        {"empty", kx::Variable(), Type::TypeInt, false},
        {"kind none", kx::Variable(1LL), Type::TypeNone, false},
        {"kind out of range", kx::Variable(1LL), static_cast<Type>(19), false},
        {"dataref", kx::Variable(1LL), Type::TypeDataRef, false},
        {"text as int", kx::Variable(std::string("x")), Type::TypeInt, false},
        {"point as colour", kx::Variable(QPointF(1, 2)), Type::TypeColor, false},
        {"scalar as list", kx::Variable(QPointF(1, 2)), Type::TypePoint, true},
        {"list as scalar", kx::Variable(std::vector<long long>{1}), Type::TypeInt, false},
        {"list of data", kx::Variable(kx::Data()), Type::TypeData, true},
        {"list of curves", kx::Variable(kx::Curve()), Type::TypeCurve, true},
    };
    scripttest::Snippets lua;
    for (Case& c : cases) {
        SCOPED_TRACE(c.title);
        lua_settop(lua.state(), 0);
        EXPECT_FALSE(lua::pushVariable(lua.state(), c.type, c.array, c.variable));
        // A refused push leaves nothing on the stack, not even nil, so a caller must not pop after
        // false.
        EXPECT_EQ(lua_gettop(lua.state()), 0);
    }
}

TEST(ScriptIo, ReferenceKindsAreSharedBothWays) {
    scripttest::Snippets lua;
    kx::Variable point(QPointF(1, 2));
    // The counts below are relative to this one: the pushed userdata adds one, and the second
    // variable adds another until the script lets go.
    const unsigned before = point.value()->refCount();
    ASSERT_TRUE(lua::pushVariable(lua.state(), Type::TypePoint, false, point));
    EXPECT_EQ(point.value()->refCount(), before + 1);
    lua_setglobal(lua.state(), "p");
    // The script changes the shared point, so the C++ variable reads (5, 2) afterwards without a
    // new conversion.
    EXPECT_EQ(lua.run("p.setX(5) return p.x"), "5.0");
    QPointF out;
    ASSERT_TRUE(point.get(out));
    EXPECT_EQ(out, QPointF(5, 2));

    // Back into another variable: the same value object, no copy.
    lua_getglobal(lua.state(), "p");
    kx::Variable stored;
    ASSERT_TRUE(lua::toVariable(lua.state(), -1, false, Type::TypePoint, false, stored));
    EXPECT_EQ(stored.value(), point.value());
    // The stack slot also keeps the userdata alive. Without clearing it, the collection below
    // could not release the script's reference.
    lua_settop(lua.state(), 0);

    // The script's reference goes with the collection.
    ASSERT_EQ(luaL_dostring(lua.state(), "p = nil"), LUA_OK);
    lua.collect();
    EXPECT_EQ(point.value()->refCount(), before + 1);  // point and stored
}

TEST(ScriptIo, AnInnerNodeBecomesACopyThatOutlivesTheNode) {
    scripttest::Snippets lua;
    // inner belongs to the tree of d, so sharing it would tie the variable to a node that d can
    // remove. The variable therefore gets its own copy.
    ASSERT_EQ(lua.run("d = Data.new() d.push('a').setInt('x', 3) inner = d.at('a')"), "");
    lua_getglobal(lua.state(), "inner");
    kx::Variable stored;
    ASSERT_TRUE(lua::toVariable(lua.state(), -1, false, Type::TypeData, false, stored));
    lua_settop(lua.state(), 0);
    // Removes the node and then the globals that reach the tree, so after the collection x = 3 can
    // only come from the copy.
    EXPECT_EQ(lua.run("d.remove(0) d = nil inner = nil"), "");
    lua.collect();
    kx::Data copy;
    ASSERT_TRUE(stored.get(copy));
    long long x = 0;
    EXPECT_TRUE(copy.getValue("x", x));
    EXPECT_EQ(x, 3);
}

TEST(ScriptIo, ListsNeedTheArrayFlagAndTheirVectorType) {
    scripttest::Snippets lua;
    evaluate(lua.state(), "ObjectVector.new()");
    kx::Variable variable;
    EXPECT_FALSE(lua::toVariable(lua.state(), 1, false, Type::TypeObject, false, variable));
    // The array flag must match the value: the same ObjectVector is refused without it and
    // accepted with it.
    ASSERT_TRUE(lua::toVariable(lua.state(), 1, false, Type::TypeObject, true, variable));
    EXPECT_TRUE(variable.isArray());
    // The same pointer on both sides shows that the list is shared with the script and not copied.
    EXPECT_EQ(variable.value(), lua::testValue(lua.state(), 1, "ObjectVector"));
    // A vector of another element kind, and kinds without a list form, are refused.
    EXPECT_FALSE(lua::toVariable(lua.state(), 1, false, Type::TypeInt, true, variable));
    evaluate(lua.state(), "Data.new()");
    EXPECT_FALSE(lua::toVariable(lua.state(), 1, false, Type::TypeData, true, variable));

    kx::Variable numbers(std::vector<long long>{4, 5});
    lua_settop(lua.state(), 0);
    ASSERT_TRUE(lua::pushVariable(lua.state(), Type::TypeInt, true, numbers));
    // Checks the metatable name, so the list arrives as an IntVector userdata and not as a plain
    // table.
    EXPECT_NE(luaL_testudata(lua.state(), 1, "IntVector"), nullptr);
}

TEST(ScriptIo, CurvesConvertByKindButNotByTheirOwnType) {
    scripttest::Snippets lua;
    evaluate(lua.state(), "Curve.new()");
    kx::Variable variable;
    EXPECT_TRUE(lua::toVariable(lua.state(), 1, false, Type::TypeCurve, false, variable));
    EXPECT_EQ(variable.type(), Type::TypeCurve);
    std::vector<kx::Variable> list;
    // With an explicit kind a curve converts, but appendVariable has to find the kind from the
    // value and has none for curves. It returns false and still appends an empty variable, so the
    // list grows to one entry.
    EXPECT_FALSE(lua::appendVariable(lua.state(), 1, list));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].type(), Type::TypeNone);
}

TEST(ScriptIo, AppendVariableTakesTheValuesOwnType) {
    // No kind is given here, so the value alone decides it. Plain numbers come out as reals, even
    // the integer 3, while vector userdata set the array flag along with their element kind.
    struct Case {
        const char* expression;
        Type type;
        bool array;
    } cases[] = {
        {"3", Type::TypeReal, false},
        {"true", Type::TypeBool, false},
        {"'x'", Type::TypeString, false},
        {"Point.new(1, 2)", Type::TypePoint, false},
        {"Color.new()", Type::TypeColor, false},
        {"Data.new()", Type::TypeData, false},
        {"IntVector.new()", Type::TypeInt, true},
        {"StringVector.new()", Type::TypeString, true},
    };
    scripttest::Snippets lua;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        evaluate(lua.state(), c.expression);
        std::vector<kx::Variable> list;
        ASSERT_TRUE(lua::appendVariable(lua.state(), 1, list));
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].type(), c.type);
        EXPECT_EQ(list[0].isArray(), c.array);
    }
    // A userdata's value is shared, not copied.
    evaluate(lua.state(), "Point.new(1, 2)");
    std::vector<kx::Variable> shared;
    ASSERT_TRUE(lua::appendVariable(lua.state(), 1, shared));
    // An equal pointer means that later changes by the script would show in the variable.
    EXPECT_EQ(shared[0].value(), lua::testValue(lua.state(), 1, "Point"));

    // An integer becomes a real.
    evaluate(lua.state(), "3");
    std::vector<kx::Variable> list;
    ASSERT_TRUE(lua::appendVariable(lua.state(), 1, list));
    double number = 0;
    ASSERT_TRUE(list[0].get(number));
    EXPECT_EQ(number, 3.0);
}

TEST(ScriptIo, AppendVariablesSkipsPlainValuesAndLogsRefusedUserdata) {
    scripttest::Snippets lua;
    LogCatcher log;
    lua_settop(lua.state(), 0);
    // Seven values are on the stack. nil, the table and the function are skipped without a
    // placeholder, so positions in the list do not match stack positions. The curve at position 6
    // leaves an empty entry, and false after it is still appended, giving four entries: 1, 's',
    // empty, false.
    ASSERT_EQ(luaL_dostring(lua.state(), "return 1, nil, 's', {}, print, Curve.new(), false"),
              LUA_OK);
    std::vector<kx::Variable> list;
    // One refused userdata makes the whole result false, but it does not stop the values after it.
    EXPECT_FALSE(lua::appendVariables(lua.state(), 1, list));
    ASSERT_EQ(list.size(), 4u);
    double number = 0;
    ASSERT_TRUE(list[0].get(number));
    EXPECT_EQ(number, 1.0);
    std::string text;
    ASSERT_TRUE(list[1].get(text));
    EXPECT_EQ(text, "s");
    EXPECT_EQ(list[2].type(), Type::TypeNone);
    EXPECT_EQ(list[3].type(), Type::TypeBool);
    // Only the refused curve is logged, not the skipped values, and the message names its stack
    // position, 6.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].category, L"lua_io");
    EXPECT_EQ(log.lines()[0].level, 3);
    EXPECT_NE(log.lines()[0].text.find(L"lua_io , "), std::wstring::npos) << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find(L"输出变量 6 失败"), std::wstring::npos)
        << log.lines()[0].text;

    // A first index above the top leaves the list alone.
    EXPECT_TRUE(lua::appendVariables(lua.state(), 8, list));
    EXPECT_EQ(list.size(), 4u);
}

TEST(ScriptIo, NumberToIntegerRefusesWhatHasNoInteger) {
    long long out = 7;
    EXPECT_TRUE(lua::numberToInteger(-2.9, out));
    EXPECT_EQ(out, -2);
    // -2^63 can be held exactly as a double and is the smallest long long, so the lower limit
    // itself is accepted.
    EXPECT_TRUE(lua::numberToInteger(-9223372036854775808.0, out));
    EXPECT_EQ(out, LLONG_MIN);
    // 2^63 is one above LLONG_MAX. LLONG_MAX has no exact double and rounds up to 2^63, so a check
    // written as "at most LLONG_MAX" would let this value through to an undefined cast.
    for (double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL, 9223372036854775808.0, -1e19}) {
        out = 7;
        EXPECT_FALSE(lua::numberToInteger(bad, out));
        // A refused number leaves the output untouched, so a caller can preset a default.
        EXPECT_EQ(out, 7);
    }
}

}  // namespace
