// Vector types of class scripts: constructors, the seven list methods with each type's value
// rules, key handling, text forms and sharing with variables.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kx/value/valuearrays.h"
#include "lua/luaobject.h"
#include "lua/luavectors.h"
#include "script_snippet_support.h"
#include "source_testsupport.h"

namespace {

using scripttest::Snippets;
using ::testing::HasSubstr;

using Case = scripttest::SnippetCase;

struct ListCase {
    std::string code;
    const char* expected;
};

// Prints the elements of v after running code; text elements through tostring.
std::string listing(const char* type, const char* code) {
    return std::string("local v = ") + type + ".new() " + code +
           " local t = {} for i = 0, v.size() - 1 do t[#t + 1] = tostring(v.at(i)) end "
           "return table.concat(t, ' ')";
}

TEST(ScriptVectors, NewTakesLeadingArgumentsOfTheElementKind) {
    Snippets lua;
    const Case cases[] = {
        {"local v = BoolVector.new(true, false, 1, true) return v.size(), v.at(0), v.at(1)",
         "2, true, false"},
        {"local v = IntVector.new(1, 2.9, '3', -2.9) "
         "return v.size(), v.at(0), v.at(1), v.at(2), v.at(3)",
         "4, 1, 2, 3, -2"},
        {"local v = DoubleVector.new(1, 'x', 2) return v.size(), v.at(0)", "1, 1.0"},
        {"local v = StringVector.new('a', 5, nil, 'b') return v.size(), v.at(0), v.at(1)",
         "2, a, 5"},
        {"return PointVector.new(Point.new(1, 2)).size()", "0"},
        // Reals without a 64-bit integer value end the list instead of converting.
        {"return IntVector.new(1, 0/0, 2).size()", "1"},
        {"return IntVector.new(1, math.huge).size()", "1"},
        {"return IntVector.new(1e300).size()", "0"},
        {"local v = IntVector.new(-9.2e18) return v.at(0)", "-9200000000000000000"},
    };
    for (const Case& c : cases) EXPECT_EQ(lua.run(c.code), c.expected) << c.code;
}

TEST(ScriptVectors, IndexesOutsideTheListGiveNil) {
    Snippets lua;
    const char* types[] = {"BoolVector.new(true)", "IntVector.new(4)", "DoubleVector.new(4)",
                           "StringVector.new('x')"};
    for (const char* make : types) {
        const std::string code = std::string("local v = ") + make +
                                 " return v.at(v.size()), v.at(-1), v.at(1.5) ~= nil, v.at()";
        EXPECT_EQ(lua.run(code), "nil, nil, true, nil") << make;
    }
    // Only the colour vector reads any argument as an index.
    EXPECT_EQ(lua.run("local v = ColorVector.new() v.push_back(Color.new()) "
                      "return v.at() ~= nil, v.at('0') ~= nil, v.at(1)"),
              "true, true, nil");
    // The index is the low 32 bits of the Lua integer.
    EXPECT_EQ(lua.run("local v = IntVector.new(7, 8) return v.at(4294967297)"), "8");
}

TEST(ScriptVectors, ValueRulesOfIntDoubleStringAndBoolVectors) {
    Snippets lua;
    const ListCase lists[] = {
        // IntVector: setAt converts integers, push_back takes anything, insert numbers only.
        {listing("IntVector", "v.push_back(5) v.setAt(0, '7')"), "7"},
        {listing("IntVector", "v.push_back(5) v.setAt(0, 0)"), "0"},
        {listing("IntVector", "v.push_back(5) v.setAt(0, 'x') v.setAt(0, 2.5)"), "5"},
        {listing("IntVector", "v.push_back(2.5) v.push_back() v.push_back(1 / 0)"), "0 0 0"},
        {listing("IntVector", "v.push_back(1) v.insert(0, 2.5) v.insert(0, '3')"), "0 1"},
        // DoubleVector.
        {listing("DoubleVector", "v.push_back('abc') v.push_back('1.5') v.push_back()"),
         "0.0 1.5 0.0"},
        {listing("DoubleVector", "v.push_back(1) v.insert(0, '2') v.setAt(1, '9')"), "2.0 1.0"},
        // StringVector.
        {listing("StringVector", "v.push_back('a') v.setAt(0, 5) v.push_back(true)"), "5"},
        {listing("StringVector", "v.push_back('a\\0b')"), "a"},
        // BoolVector.
        {listing("BoolVector", "v.push_back(1) v.push_back(false) v.setAt(0, 1)"), "false"},
    };
    for (const ListCase& c : lists) EXPECT_EQ(lua.run(c.code), c.expected) << c.code;
    const Case results[] = {
        {"local v = IntVector.new(1) return v.setAt(0, 0), v.setAt(0, 'x'), v.setAt(0, 2.5)",
         "true, false, false"},
        {"local v = IntVector.new(1) return v.setAt(0, 2^63)", "false"},
        {"local v = DoubleVector.new(1) return v.setAt(0, '2'), v.setAt(0, 3)", "false, true"},
        {"local v = StringVector.new('a') return v.setAt(0, 5), v.setAt(0, {})", "true, false"},
        {"local v = BoolVector.new(true) return v.setAt(0, 1), v.setAt(0, false)", "false, true"},
        {"local v = IntVector.new(1, 2, 3) return v.setAt(5, 9), v.at(0), v.at(1), v.at(2)",
         "false, 1, 2, 3"},
    };
    for (const Case& c : results) EXPECT_EQ(lua.run(c.code), c.expected) << c.code;
}

TEST(ScriptVectors, InsertNeverAppendsAndRemoveMovesLaterElements) {
    Snippets lua;
    const ListCase cases[] = {
        {listing("IntVector", "v.insert(0, 1)"), ""},
        {listing("IntVector", "v.push_back(1) v.push_back(2) v.insert(2, 3) v.insert(-1, 3)"),
         "1 2"},
        {listing("IntVector", "v.push_back(1) v.push_back(2) v.insert(1, 9)"), "1 9 2"},
        {listing("IntVector",
                 "v.push_back(1) v.push_back(2) v.push_back(3) v.remove(0) "
                 "v.remove(5) v.remove('1')"),
         "2 3"},
        {listing("IntVector", "v.pop_back() v.push_back(1) v.pop_back() v.pop_back()"), ""},
    };
    for (const ListCase& c : cases) EXPECT_EQ(lua.run(c.code), c.expected) << c.code;
}

TEST(ScriptVectors, ElementVectorsCheckTheirElementType) {
    Snippets lua;
    const Case cases[] = {
        {"local v = PointVector.new() v.push_back(5)", "Point expected"},
        {"local v = PointVector.new() v.push_back()", "Point expected"},
        {"local v = PointVector.new() v:push_back(Point.new())", "Point expected"},
        {"local v = BrushVector.new() v.push_back(Pen.new())", "Brush expected"},
        {"local v = ColorVector.new() v.push_back(Color.new()) v.setAt(0, 5)", "Color expected"},
        // A userdata of another type raises even when the index is not valid.
        {"local v = SizeVector.new() v.setAt(3, Point.new())", "Size expected"},
    };
    for (const Case& c : cases) EXPECT_THAT(lua.run(c.code), HasSubstr(c.expected)) << c.code;
    const Case quiet[] = {
        {"local v = BrushVector.new() v.push_back(5) v.push_back() return v.size()", "0"},
        {"local v = BrushVector.new() v.push_back(Brush.new()) return v.setAt(0, 5), v.size()",
         "false, 1"},
        {"local v = PointVector.new() v.push_back(Point.new(1, 2)) "
         "v.insert(0, 7) return v.size(), v.setAt(0, 'x')",
         "1, false"},
        // An invalid index is refused before the value is read.
        {"local v = PointVector.new() v.insert(0, Size.new()) return v.size()", "0"},
    };
    for (const Case& c : quiet) EXPECT_EQ(lua.run(c.code), c.expected) << c.code;
}

TEST(ScriptVectors, ElementsAreCopiedInAndOut) {
    Snippets lua;
    EXPECT_EQ(lua.run("local pts = PointVector.new() local p = Point.new(1, 2) "
                      "pts.push_back(p) p.setX(9) "
                      "local q = pts.at(0) q.setY(8) "
                      "return pts.at(0).x, pts.at(0).y"),
              "1.0, 2.0");
    EXPECT_EQ(lua.run("local pts = PointVector.new() pts.push_back(Point.new(1, 2)) "
                      "local ok = pts.setAt(0, Point.new(3, 4)) "
                      "return ok, pts.at(0).x, pts.at(0).y"),
              "true, 3.0, 4.0");
    EXPECT_EQ(lua.run("local v = TimeVector.new() v.push_back(Time.new()) "
                      "v.insert(0, Time.new()) return v.size(), tostring(v)"),
              "2, vector<Time> size:2");
}

TEST(ScriptVectors, EveryElementTypeRoundTrips) {
    Snippets lua;
    const Case cases[] = {
        {"BrushVector", "Brush"},       {"ColorVector", "Color"}, {"DateVector", "Date"},
        {"DateTimeVector", "Datetime"}, {"FontVector", "Font"},   {"PenVector", "Pen"},
        {"PointVector", "Point"},       {"RectVector", "Rect"},   {"SizeVector", "Size"},
        {"TimeVector", "Time"},
    };
    for (const Case& c : cases) {
        const std::string vector = c.code;
        const std::string element = c.expected;
        const std::string code = "local v = " + vector + ".new() v.push_back(" + element +
                                 ".new()) v.push_back(" + element + ".new()) v.insert(1, " +
                                 element + ".new()) v.setAt(0, " + element +
                                 ".new()) v.remove(2) local e = v.at(1) "
                                 "return v.size(), getmetatable(e) == getmetatable(" +
                                 element + ".new())";
        EXPECT_EQ(lua.run(code), "2, true") << vector;
    }
    for (const std::string name :
         {"BoolVector", "BrushVector", "ColorVector", "DateVector", "DateTimeVector",
          "DoubleVector", "FontVector", "IntVector", "ObjectVector", "PenVector", "PointVector",
          "RectVector", "SizeVector", "StringVector", "TimeVector"}) {
        EXPECT_EQ(lua.run("local v = " + name + ".new() return v.size(), v.at(0), " +
                          "package.loaded['" + name + "'] == " + name),
                  "0, nil, true")
            << name;
    }
}

TEST(ScriptVectors, ObjectVectorHoldsReferencesToObjects) {
    Snippets lua;
    auto* object = new sourcetest::PlainObject;
    lua::pushObject(lua.state(), kx::DbObjectReader(object));
    lua_setglobal(lua.state(), "o");
    EXPECT_EQ(lua.run("objects = ObjectVector.new() objects.push_back(Point.new()) "
                      "objects.push_back(5) objects.push_back(o) objects.insert(0, o) "
                      "local ok = objects.setAt(1, Point.new()) "
                      "return objects.size(), ok, getmetatable(objects.at(0)) == getmetatable(o)"),
              "2, false, true");
    lua_getglobal(lua.state(), "objects");
    auto* list = static_cast<lua::ValueUserdata*>(lua_touserdata(lua.state(), -1));
    lua_pop(lua.state(), 1);
    auto& references = static_cast<kx::ValueObjectArray*>(list->value)->payload();
    ASSERT_EQ(references.size(), 2u);
    EXPECT_TRUE(references[0].is(object));
    delete object;
    EXPECT_FALSE(references[1].isValid());
    EXPECT_EQ(lua.run("return objects.size()"), "2");
}

TEST(ScriptVectors, KeysAndTextForms) {
    Snippets lua;
    const Case cases[] = {
        {"return tostring(BoolVector.new(true, false, true))", "vector<bool> size:3"},
        {"return tostring(DoubleVector.new())", "vector<kx::Real> size:0"},
        {"return tostring(IntVector.new(1))", "vector<kx::Int> size:1"},
        {"return tostring(ObjectVector.new())", "vector<kx::DbObject> size:0"},
        {"local v = BrushVector.new() return v[true]", "nil"},
        {"local v = IntVector.new(1) return v:size(), v:at(0)", "1, nil"},
        {"local v = BoolVector.new() v:push_back(true) return v.size()", "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(lua.run(c.code), c.expected) << c.code;
    const Case errors[] = {
        {"local v = IntVector.new() return v[0]", "string expected"},
        {"local v = IntVector.new() return v.length", "invalid function IntVector.length"},
        {"local v = PointVector.new() return v.count", "invalid function PointVector.count"},
        {"local v = IntVector.new() return v[true]", "invalid IntVector"},
        {"local v = DoubleVector.new() return v[true]", "invalid RealVector"},
        {"return getmetatable(IntVector.new()).__index(5, 'size')", "must be a vector<kx::Int>."},
        {"return #IntVector.new()", "attempt to get length"},
        {"local v = IntVector.new() v.x = 1", "attempt to index"},
    };
    for (const Case& c : errors) EXPECT_THAT(lua.run(c.code), HasSubstr(c.expected)) << c.code;
}

TEST(ScriptVectors, SharedValueChangesTheVariablesList) {
    Snippets lua;
    std::vector<long long> list = {1, 2};
    auto* value = new kx::ValueIntArray(&list);
    lua::pushIntVectorValue(lua.state(), value, true);
    lua_setglobal(lua.state(), "shared");
    EXPECT_EQ(lua.run("shared.push_back(3) shared.setAt(0, 10) return shared.size()"), "3");
    EXPECT_EQ(list, (std::vector<long long>{10, 2, 3}));
    EXPECT_EQ(value->refCount(), 2u);
    lua.run("shared = nil");
    lua.collect();
    EXPECT_EQ(value->refCount(), 1u);
    value->dec();
}

TEST(ScriptVectors, PushValueRefusesOtherClassesAndChecksReadLists) {
    Snippets lua;
    lua_State* state = lua.state();
    auto* reals = new kx::ValueRealArray(static_cast<std::vector<double>*>(nullptr));
    lua::pushIntVectorValue(state, reals, true);
    EXPECT_TRUE(lua_isnil(state, -1));
    lua_pop(state, 1);
    lua::pushIntVectorValue(state, nullptr, true);
    EXPECT_TRUE(lua_isnil(state, -1));
    lua_pop(state, 1);
    EXPECT_EQ(reals->refCount(), 1u);
    reals->payload() = {1.5, 2.5};
    lua::pushDoubleVectorValue(state, reals, false);  // takes over the reference
    std::vector<double>* list = lua::checkDoubleVector(state, -1);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->size(), 2u);
    lua_pop(state, 1);
    lua.collect();

    lua_pushcfunction(state, [](lua_State* s) {
        lua::checkStringVector(s, 1);
        return 0;
    });
    lua_pushinteger(state, 3);
    EXPECT_NE(lua_pcall(state, 1, 0, 0), LUA_OK);
    EXPECT_THAT(lua_tostring(state, -1), HasSubstr("StringVector expected"));
    lua_pop(state, 1);
}

}  // namespace
