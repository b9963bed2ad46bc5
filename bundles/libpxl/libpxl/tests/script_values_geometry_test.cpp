#include <gtest/gtest.h>

#include <cstdlib>

#include "kx/value/values.h"
#include "lua/luageometry.h"
#include "lua/scriptlibrary.h"
#include "script_values_support.h"

namespace {

using scripttest::Case;
using scripttest::ScriptState;

TEST(ScriptGeometry, PointConstructionPropertiesAndText) {
    ScriptState lua;
    scripttest::expectCases(
        lua,
        {
            {"return tostring(Point.new())", "QPoint(0,0)"},
            {"local p = Point.new(1.5, 2) return p.x, p.y, tostring(p)", "1.5|2.0|QPoint(1.5,2)"},
            {"return tostring(Point.new(5))", "QPoint(0,0)"},
            {"return tostring(Point.new('1', '2'))", "QPoint(0,0)"},
            {"return tostring(Point.new(Point.new(3, 4)))", "QPoint(0,0)"},
            {"local p = Point.new(1, 2) p.setX('7') return p.x", "7.0"},
            {"local p = Point.new(1, 2) p.setX('abc') return p.x", "0.0"},
            {"local p = Point.new(1, 2) p.setY() return p.y", "0.0"},
            {"local p = Point.new(1, 2) p.setY(-3.25) return tostring(p)", "QPoint(1,-3.25)"},
            // With a colon the point itself is the first argument and reads as 0.
            {"local p = Point.new(3, 4) p:setX(5) return p.x", "0.0"},
            {"return type(Point.new().setX)", "function"},
            {"local p = Point.new() return rawequal(p.setX, p.setX)", "false"},
        });
}

TEST(ScriptGeometry, ValuesAreSharedNotCopied) {
    ScriptState lua;
    scripttest::expectCases(
        lua, {
                 {"local p = Point.new(1, 2) local q = p q.setX(9) return p.x", "9.0"},
                 {"local p = Point.new(1, 2) local set = p.setY p = nil collectgarbage() set(8) "
                  "return 'ok'",
                  "ok"},
             });
}

TEST(ScriptGeometry, SizeConstructionAndSetters) {
    ScriptState lua;
    scripttest::expectCases(
        lua,
        {
            {"return tostring(Size.new())", "QSizeF(w:-1, h:-1)"},
            {"local s = Size.new(3, 4) return s.width, s.height", "3.0|4.0"},
            {"local s = Size.new(3, 4) local t = Size.new(s) t.setWidth(10) return s.width, "
             "t.width",
             "3.0|10.0"},
            {"return tostring(Size.new(3))", "QSizeF(w:-1, h:-1)"},
            {"local s = Size.new(1, 1) s.setWidth('12') return s.width", "12.0"},
            {"local s = Size.new(1, 1) s.setWidth(true) s.setHeight('x') return s.width, s.height",
             "1.0|1.0"},
            {"return Size.new(Point.new())", "error~ Size expected"},
        });
}

TEST(ScriptGeometry, RectConstruction) {
    ScriptState lua;
    scripttest::expectCases(
        lua, {
                 {"return tostring(Rect.new())", "QRect(x:0,y:0, w:0, h:0)"},
                 {"return tostring(Rect.new(0, 0, 1234567, 0.5))",
                  "QRect(x:0,y:0, w:1.23457e+06, h:0.5)"},
                 {"return tostring(Rect.new(Point.new(1, 2), Size.new(3, 4)))",
                  "QRect(x:1,y:2, w:3, h:4)"},
                 {"return tostring(Rect.new(Point.new(1, 2), Point.new(4, 6)))",
                  "QRect(x:1,y:2, w:3, h:4)"},
                 {"return tostring(Rect.new(1, 2, 3))", "QRect(x:0,y:0, w:0, h:0)"},
                 {"return tostring(Rect.new(Point.new(1, 2), 5))", "QRect(x:0,y:0, w:0, h:0)"},
                 {"return Rect.new(Size.new(1, 1), Point.new())", "error~ Point expected"},
                 {"return Rect.new(Point.new(), Rect.new())", "error~ Point expected"},
             });
}

TEST(ScriptGeometry, RectPropertiesAndSetters) {
    ScriptState lua;
    scripttest::expectCases(
        lua,
        {
            {"local r = Rect.new(1, 2, 3, 4) return r.x, r.y, r.width, r.height, r.left, r.bottom",
             "1.0|2.0|3.0|4.0|1.0|6.0"},
            {"local r = Rect.new(1, 2, 3, 4) return tostring(r.bottomLeft), "
             "tostring(r.bottomRight), "
             "tostring(r.center), tostring(r.size)",
             "QPoint(1,6)|QPoint(4,6)|QPoint(2.5,4)|QSizeF(w:3, h:4)"},
            {"local r = Rect.new(1, 2, 3, 4) local p = r.bottomLeft p.setX(100) return r.x", "1.0"},
            {"return Rect.new(0, 0, 1, 1).isValid(), Rect.new(0, 0, 0, 1).isValid()", "true|false"},
            {"local r = Rect.new(0, 0, 10, 10) r.setLeft(2) return tostring(r)",
             "QRect(x:2,y:0, w:8, h:10)"},
            {"local r = Rect.new(0, 0, 10, 10) r.setRight(20) r.setTop('4') return tostring(r)",
             "QRect(x:0,y:4, w:20, h:6)"},
            {"local r = Rect.new(0, 0, 10, 10) r.setBottom(5) r.setX(1) r.setY(1) return "
             "tostring(r)",
             "QRect(x:1,y:1, w:9, h:4)"},
            {"local r = Rect.new(5, 5, 10, 10) r.setWidth('12') r.setHeight(true) return "
             "tostring(r)",
             "QRect(x:5,y:5, w:12, h:10)"},
            {"local r = Rect.new() r.setRect(1, 2, 3, '4') return tostring(r)",
             "QRect(x:1,y:2, w:3, h:4)"},
            {"local r = Rect.new() r.setRect(1, 2, 3) r.setCoords(1, 2, 'x', 4) return tostring(r)",
             "QRect(x:0,y:0, w:0, h:0)"},
            {"local r = Rect.new() r.setCoords(1, 2, 4, 6) return tostring(r)",
             "QRect(x:1,y:2, w:3, h:4)"},
            {"local r = Rect.new(0, 0, 10, 10) r.setSize(Size.new(2, 3)) return tostring(r)",
             "QRect(x:0,y:0, w:2, h:3)"},
            {"local r = Rect.new(0, 0, 10, 10) r.setTopLeft(Point.new(4, 5)) return tostring(r)",
             "QRect(x:4,y:5, w:6, h:5)"},
            {"local r = Rect.new(0, 0, 10, 10) r.setTopRight(Point.new(4, 5)) return tostring(r)",
             "QRect(x:0,y:5, w:4, h:5)"},
            {"local r = Rect.new(0, 0, 10, 10) r.setBottomLeft(Point.new(4, 5)) return tostring(r)",
             "QRect(x:4,y:0, w:6, h:5)"},
            {"local r = Rect.new(0, 0, 10, 10) r.setTopLeft(5) r.setSize('x') return tostring(r)",
             "QRect(x:0,y:0, w:10, h:10)"},
            {"Rect.new().setTopLeft(Size.new())", "error~ Point expected"},
            {"Rect.new().setSize(Point.new())", "error~ Size expected"},
            {"return Rect.new().top", "error: invalid function Rect.top"},
        });
}

TEST(ScriptGeometry, IndexErrors) {
    ScriptState lua;
    scripttest::expectCases(
        lua,
        {
            {"return Point.new().z", "error: invalid function Point.z"},
            {"return Point.new()[1]", "error~ string expected"},
            {"return Point.new()[true]", "error: invalid Point"},
            {"return Size.new()[1]", "error: invalid function Size.1"},
            {"return Size.new()[{}]", "error: invalid Size"},
            {"return Rect.new()[2]", "error~ string expected"},
            {"return Rect.new()[false]", "error: invalid Rect"},
            {"return getmetatable(Point.new()).__index(Size.new(), 'x')",
             "error~ must be a Point."},
            {"return getmetatable(Rect.new()).__index(Point.new(), 'x')", "error~ must be a Rect."},
            // An error leaves the value as it was.
            {"local p = Point.new(1, 2) pcall(function() return p.z end) return tostring(p)",
             "QPoint(1,2)"},
        });
}

TEST(ScriptGeometry, ModuleTablesAreGlobalsAndLoadedPackages) {
    ScriptState lua;
    scripttest::expectCases(
        lua, {
                 {"return package.loaded.Point == Point, package.loaded.Rect == Rect", "true|true"},
                 {"return type(Size.new), Point.x", "function|nil"},
             });
    lua_State* L = lua.state();
    EXPECT_EQ(luaL_getmetatable(L, lua::kPointType), LUA_TTABLE);
    lua_pop(L, 1);
}

TEST(ScriptGeometry, SharedValueIsChangedInPlaceAndReleased) {
    kx::ValuePoint2d value(QPointF(1, 2));
    {
        ScriptState lua;
        lua::pushPointValue(lua.state(), &value, true);
        lua.setGlobal("p");
        EXPECT_EQ(value.refCount(), 2u);
        EXPECT_EQ(lua.run("p.setX(42) local q = p q.setY(7) return p.x"), "42.0");
        EXPECT_EQ(value.value(), QPointF(42, 7));
    }
    EXPECT_EQ(value.refCount(), 1u);
}

TEST(ScriptGeometry, SharedPushOfAnotherClassGivesNilAndTakesNoReference) {
    kx::ValueSize size(QSizeF(1, 2));
    ScriptState lua;
    lua::pushPointValue(lua.state(), &size, true);
    EXPECT_TRUE(lua_isnil(lua.state(), -1));
    lua::pushRectValue(lua.state(), nullptr, true);
    EXPECT_TRUE(lua_isnil(lua.state(), -1));
    lua_settop(lua.state(), 0);
    EXPECT_EQ(size.refCount(), 1u);
    // The same value pushed by its own type is shared.
    lua::pushSizeValue(lua.state(), &size, true);
    lua.setGlobal("s");
    EXPECT_EQ(lua.run("s.setWidth(5) return tostring(s)"), "QSizeF(w:5, h:2)");
    lua.close();
    EXPECT_EQ(size.value(), QSizeF(5, 2));
    EXPECT_EQ(size.refCount(), 1u);
}

TEST(ScriptGeometry, PushWithoutAddRefTakesOverTheCallersReference) {
    kx::ValueRect value(QRectF(0, 0, 1, 1));
    value.inc();  // the reference handed over
    {
        ScriptState lua;
        lua::pushRectValue(lua.state(), &value, false);
        EXPECT_EQ(value.refCount(), 2u);
    }
    EXPECT_EQ(value.refCount(), 1u);
}

TEST(ScriptGeometry, CheckRaisesTheArgumentErrorAndCopiesOwnTheirPayload) {
    ScriptState lua;
    lua_State* L = lua.state();
    lua_pushcfunction(L, [](lua_State* state) -> int {
        QPointF* p = lua::checkPoint(state, 1);
        lua_pushnumber(state, p->y());
        return 1;
    });
    lua.setGlobal("pointY");
    EXPECT_EQ(lua.run("return pointY(Point.new(1, 6))"), "6.0");
    EXPECT_NE(lua.run("return pointY(Size.new())").find("Point expected"), std::string::npos);
    EXPECT_NE(lua.run("return pointY(3)").find("Point expected"), std::string::npos);

    lua::pushRect(L, QRectF(1, 2, 3, 4));
    QRectF* payload = lua::checkRect(L, -1);
    ASSERT_NE(payload, nullptr);
    EXPECT_EQ(*payload, QRectF(1, 2, 3, 4));
    lua.setGlobal("r");
    EXPECT_EQ(lua.run("r.setWidth(9) return r.width"), "9.0");
    EXPECT_EQ(payload->width(), 9);
}

// An allocator that fails on request, to run out of memory at a chosen point.
struct FailingAllocator {
    bool fail = false;
    static void* allocate(void* self, void* block, size_t, size_t size) {
        if (size == 0) {
            std::free(block);
            return nullptr;
        }
        if (static_cast<FailingAllocator*>(self)->fail) return nullptr;
        return std::realloc(block, size);
    }
};

TEST(ScriptLibrary, OutOfMemoryWhilePushingDropsTheHandedOverReference) {
    FailingAllocator allocator;
    lua_State* L = lua_newstate(&FailingAllocator::allocate, &allocator);
    ASSERT_NE(L, nullptr);
    luaL_openlibs(L);
    lua::openScriptLibraries(L);
    kx::ValuePoint2d value(QPointF(1, 1));
    value.inc();  // the reference that pushPointValue takes over
    lua_pushcfunction(L, [](lua_State* state) -> int {
        auto* v = static_cast<kx::IValue*>(lua_touserdata(state, 1));
        auto* a = static_cast<FailingAllocator*>(lua_touserdata(state, 2));
        a->fail = true;
        lua::pushPointValue(state, v, false);
        return 1;
    });
    lua_pushlightuserdata(L, &value);
    lua_pushlightuserdata(L, &allocator);
    EXPECT_EQ(lua_pcall(L, 2, 1, 0), LUA_ERRMEM);
    allocator.fail = false;
    EXPECT_EQ(value.refCount(), 1u);
    lua_close(L);
    EXPECT_EQ(value.refCount(), 1u);
}

int answerOne(lua_State* state) {
    lua_createtable(state, 0, 1);
    lua_pushinteger(state, 1);
    lua_setfield(state, -2, "answer");
    return 1;
}

int answerTwo(lua_State* state) {
    lua_createtable(state, 0, 1);
    lua_pushinteger(state, 2);
    lua_setfield(state, -2, "answer");
    return 1;
}

TEST(ScriptLibrary, RegisteringANameAgainReplacesItsOpener) {
    lua::registerScriptLibrary("zzScriptLibraryTest", answerOne);
    lua::registerScriptLibrary("zzScriptLibraryTest", answerTwo);
    int entries = 0;
    std::string previous;
    for (const auto& library : lua::scriptLibraries()) {
        EXPECT_LT(previous, library.first);  // bytewise order
        previous = library.first;
        if (library.first == "zzScriptLibraryTest") {
            ++entries;
            EXPECT_EQ(library.second, &answerTwo);
        }
    }
    EXPECT_EQ(entries, 1);
    ScriptState lua;
    EXPECT_EQ(lua.run("return zzScriptLibraryTest.answer"), "2");
}

TEST(ScriptLibrary, MethodTableAddsReplacesAndFindsBytewise) {
    lua::ScriptMethodTable table("T");
    table.add("x", answerOne, true);
    table.add("x", answerTwo, false);
    ASSERT_NE(table.find("x"), nullptr);
    EXPECT_EQ(table.find("x")->function, &answerTwo);
    EXPECT_FALSE(table.find("x")->isProperty);
    EXPECT_EQ(table.find("X"), nullptr);
    EXPECT_EQ(table.methods().size(), 1u);
    EXPECT_EQ(table.typeName(), "T");
}

}  // namespace
