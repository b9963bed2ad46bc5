#include <gtest/gtest.h>

#include <QLinearGradient>

#include "entity_testsupport.h"
#include "kx/value/values.h"
#include "lua/luabrush.h"
#include "lua/luacolor.h"
#include "lua/luafont.h"
#include "lua/luapen.h"
#include "script_values_support.h"

namespace {

using scripttest::ScriptState;

TEST(ScriptColor, ConstructionAndComponents) {
    ScriptState lua;
    scripttest::expectCases(
        lua,
        {
            {"local c = Color.new(255, 0, 0) return c.red, c.green, c.blue, c.alpha, tostring(c)",
             "255|0|0|255|QColor(255,0,0)[255]"},
            {"return tostring(Color.new(1, 2, 3, 4))", "QColor(1,2,3)[4]"},
            {"return tostring(Color.new(1, 2, 3, 'x'))", "QColor(1,2,3)[255]"},
            {"return tostring(Color.new(255))", "QColor(0,0,255)[255]"},
            {"return tostring(Color.new(0x102030))", "QColor(16,32,48)[255]"},
            {"return tostring(Color.new())", "QColor(0,0,0)[255]"},
            {"return tostring(Color.new('1', '2', '3'))", "QColor(0,0,0)[255]"},
            {"local c = Color.new(9, 8, 7) local d = Color.new(c) d.setRed(1) return c.red, d.red",
             "9|1"},
            {"return Color.new(Point.new())", "error~ Color expected"},
            {"return Color.new(255, 255, 255).lightness, Color.new(0, 0, 0).lightness", "255|0"},
            {"local c = Color.new(1, 2, 3) c.setRed(10) c.setGreen(20) c.setBlue(30) "
             "c.setAlpha(40) "
             "return tostring(c)",
             "QColor(10,20,30)[40]"},
            {"local c = Color.new(1, 2, 3) c.setRed('10') c.setGreen(true) return tostring(c)",
             "QColor(1,2,3)[255]"},
        });
}

TEST(ScriptColor, SetRgbTextAndNumbers) {
    ScriptState lua;
    scripttest::expectCases(
        lua, {
                 {"local c = Color.new(1, 1, 1, 1) c.setRgb('10,20,30') return tostring(c)",
                  "QColor(10,20,30)[255]"},
                 {"local c = Color.new() c.setRgb('10,20,30,0') return tostring(c)",
                  "QColor(10,20,30)[0]"},
                 {"local c = Color.new(1, 2, 3) c.setRgb('10,20') return tostring(c)",
                  "QColor(1,2,3)[255]"},
                 {"local c = Color.new(1, 2, 3) c.setRgb('10,x,30') return tostring(c)",
                  "QColor(1,2,3)[255]"},
                 {"local c = Color.new(1, 2, 3) c.setRgb('10,20,30,40,50') return tostring(c)",
                  "QColor(1,2,3)[255]"},
                 {"local c = Color.new(1, 2, 3) c.setRgb('10,,30') return tostring(c)",
                  "QColor(1,2,3)[255]"},
                 {"local c = Color.new(1, 2, 3) c.setRgb(7, 8, 9) return tostring(c)",
                  "QColor(7,8,9)[255]"},
                 {"local c = Color.new(1, 2, 3) c.setRgb(7, 8, 9, 10) return tostring(c)",
                  "QColor(7,8,9)[10]"},
                 {"local c = Color.new(1, 2, 3) c.setRgb(7, 8) return tostring(c)",
                  "QColor(1,2,3)[255]"},
             });
}

TEST(ScriptColor, LighterDarkerReturnNewColours) {
    ScriptState lua;
    scripttest::expectCases(
        lua, {
                 {"local c = Color.new(100, 50, 50) local l = c.lighter() "
                  "return tostring(l) == tostring(c.lighter(150)), tostring(c)",
                  "true|QColor(100,50,50)[255]"},
                 {"local c = Color.new(100, 50, 50) return tostring(c.darker()) == "
                  "tostring(c.darker(200)), "
                  "tostring(c.darker()) ~= tostring(c)",
                  "true|true"},
                 {"return tostring(Color.new(0, 0, 0).lighter(0))", "QColor(0,0,0)[255]"},
             });
}

TEST(ScriptColor, NamesAndSharedValues) {
    kx::ValueColor value(kx::KxColor("zzNoSuchThemeEntry", QColor(10, 20, 30)));
    ScriptState lua;
    lua::pushColorValue(lua.state(), &value, true);
    lua.setGlobal("c");
    scripttest::expectCases(lua,
                            {
                                {"return c.name", "zzNoSuchThemeEntry"},
                                {"c.setRgb(1, 2, 3) return c.name, tostring(c)",
                                 "zzNoSuchThemeEntry|QColor(1,2,3)[255]"},
                                {"c.setAlpha(9) c.setName('zzNoSuchThemeEntry') return tostring(c)",
                                 "QColor(1,2,3)[255]"},
                                {"c.setName('') return c.name, c.red, c.green, c.blue", "|0|0|0"},
                                {"c.setName('zzOther') return c.name, c.red", "zzOther|0"},
                                {"c.setName(12) return c.name", "12"},
                                {"c.setName({}) return c.name", "12"},
                            });
    EXPECT_EQ(value.value().name(), "12");
}

TEST(ScriptColor, IndexErrors) {
    ScriptState lua;
    scripttest::expectCases(lua,
                            {
                                {"return Color.new()[1]", "error~ string expected"},
                                {"return Color.new().hue", "error: invalid function Color.hue"},
                                {"return getmetatable(Color.new()).__index(Pen.new(), 'red')",
                                 "error~ must be a Color."},
                            });
}

TEST(ScriptBrush, ConstructionStyleAndText) {
    ScriptState lua;
    scripttest::expectCases(
        lua, {
                 {"return Brush.SolidPattern, Brush.TexturePattern, Brush.ConicalGradientPattern",
                  "1|24|17"},
                 {"return tostring(Brush.new())", "QBursh: Color(0,0,0)[255], NoBrush"},
                 {"local b = Brush.new(Color.new(255, 0, 0)) return b.style", "0"},
                 {"return tostring(Brush.new(Color.new(255, 0, 0), Brush.SolidPattern))",
                  "QBursh: Color(255,0,0)[255], SolidPattern"},
                 {"return tostring(Brush.new(4))", "QBursh: Color(0,0,0)[255], Dense3Pattern"},
                 {"return tostring(Brush.new(20))", "QBursh: Color(0,0,0)[255], "},
                 {"local b = Brush.new(1) b.setStyle(14) return b.style", "14"},
                 {"local b = Brush.new(1) b.setStyle('3') b.setStyle(1000) b.setStyle(-1) return "
                  "b.style",
                  "1"},
                 {"local b = Brush.new(Color.new(1, 2, 3), 1) local c = Brush.new(b) c.setStyle(2) "
                  "return b.style, c.style, tostring(c.color)",
                  "1|2|QColor(1,2,3)[255]"},
                 {"return Brush.new(Pen.new())", "error~ Brush expected"},
                 {"return Brush.new().SolidPattern", "error: invalid function Brush.SolidPattern"},
                 {"return Brush.new()[1]", "error: invalid brush"},
                 {"return getmetatable(Brush.new()).__index(Color.new(), 'style')",
                  "error~ must be a Brush."},
             });
}

TEST(ScriptBrush, SetColorByNumbersOrColour) {
    ScriptState lua;
    scripttest::expectCases(
        lua, {
                 // Numbers change only the Qt brush's colour, not the named colour.
                 {"local b = Brush.new(Color.new(1, 2, 3), 1) b.setColor(10, 20, 30) "
                  "return tostring(b), tostring(b.color)",
                  "QBursh: Color(10,20,30)[255], SolidPattern|QColor(1,2,3)[255]"},
                 {"local b = Brush.new(1) b.setColor(10, 20, 30, 40) return tostring(b)",
                  "QBursh: Color(10,20,30)[40], SolidPattern"},
                 {"local b = Brush.new(1) b.setColor(Color.new(5, 6, 7)) return tostring(b), "
                  "tostring(b.color)",
                  "QBursh: Color(5,6,7)[255], SolidPattern|QColor(5,6,7)[255]"},
                 {"Brush.new(1).setColor(1, 2)", "error~ Color expected"},
                 {"local b = Brush.new(1) local c = b.color c.setRed(99) return tostring(b.color)",
                  "QColor(0,0,0)[255]"},
             });
}

TEST(ScriptBrush, GradientStops) {
    QLinearGradient gradient(0, 0, 1, 1);
    gradient.setColorAt(0, Qt::red);
    gradient.setColorAt(1, Qt::blue);
    kx::KxBrush gradientBrush{QBrush(gradient)};
    kx::ValueBrush value(gradientBrush);
    ScriptState lua;
    lua::pushBrushValue(lua.state(), &value, true);
    lua.setGlobal("g");
    scripttest::expectCases(
        lua, {
                 {"return Brush.new(1).colorStop()", "nil|nil"},
                 {"return Brush.new(1).setColorStop(1, 2)", "false"},
                 {"local p, c = g.colorStop() return p.size(), p.at(0), p.at(1), tostring(c.at(1))",
                  "2|0.0|1.0|QColor(0,0,255)[255]"},
                 {"local p, c = g.colorStop() p.push_back(0.5) return g.colorStop().size()", "2"},
                 {"local p = DoubleVector.new() p.push_back(0) p.push_back(0.25) p.push_back(1) "
                  "local c = ColorVector.new() c.push_back(Color.new(1, 2, 3)) "
                  "c.push_back(Color.new(4, 5, 6)) "
                  "return g.setColorStop(p, c)",
                  "true"},
                 {"local p, c = g.colorStop() return p.size(), p.at(1), tostring(c.at(1))",
                  "2|0.25|QColor(4,5,6)[255]"},
                 {"return g.setColorStop(Color.new(), ColorVector.new())", "error~ DoubleVector"},
                 // A colour given to a gradient brush is named but leaves the Qt brush's colour.
                 {"local before = tostring(g) g.setColor(Color.new(9, 9, 9)) "
                  "return tostring(g) == before, tostring(g.color)",
                  "true|QColor(9,9,9)[255]"},
             });
    ASSERT_NE(value.value().brush().gradient(), nullptr);
    EXPECT_EQ(value.value().brush().style(), Qt::LinearGradientPattern);
    EXPECT_EQ(value.value().brush().gradient()->stops().size(), 2);
}

TEST(ScriptBrush, SetObjectIgnoresOtherValues) {
    kx::ValueBrush value{kx::KxBrush()};
    ScriptState lua;
    lua::pushBrushValue(lua.state(), &value, true);
    lua.setGlobal("b");
    EXPECT_EQ(lua.run("b.setObject(5) b.setObject(Point.new()) return 'ok'"), "ok");
    EXPECT_EQ(value.value().object().object(), nullptr);
}

TEST(ScriptPen, ConstructionAndText) {
    ScriptState lua;
    scripttest::expectCases(
        lua,
        {
            {"return Pen.RoundCap, Pen.SvgMiterJoin, Pen.DashLine, Pen.BevelJoin", "32|256|2|64"},
            {"local p = Pen.new() return tostring(p), p.capStyle, p.joinStyle, p.width",
             "QPen(w:1, style:1)|16|64|1.0"},
            {"local p = Pen.new(Brush.new(Color.new(1, 2, 3), 1), 2) "
             "return tostring(p), p.capStyle, p.joinStyle, tostring(p.color)",
             "QPen(w:2, style:1)|16|64|QColor(1,2,3)[255]"},
            {"local p = Pen.new(Brush.new(1), '2.5', Pen.DotLine, Pen.RoundCap, Pen.RoundJoin) "
             "return tostring(p), p.capStyle, p.joinStyle",
             "QPen(w:2.5, style:3)|32|128"},
            // Cap and join are read only after a style.
            {"local p = Pen.new(Brush.new(1), 2, 'x', Pen.RoundCap) return p.style, p.capStyle",
             "1|16"},
            {"return Pen.new(Color.new(), 2)", "error~ Brush expected"},
            {"local p = Pen.new(Color.new(1, 2, 3)) return tostring(p), tostring(p.color)",
             "QPen(w:1, style:1)|QColor(1,2,3)[255]"},
            {"return tostring(Pen.new(2)), tostring(Pen.new('3'))",
             "QPen(w:1, style:2)|QPen(w:1, style:3)"},
            {"return Pen.new(Point.new())", "error~ Pen expected"},
        });
}

TEST(ScriptPen, CopyTakesOnlyTheQtPen) {
    kx::KxPen named;
    named.setPen(QPen(Qt::red), kx::KxColor("zzNamed", QColor(Qt::red)));
    kx::ValuePen value(named);
    ScriptState lua;
    lua::pushPenValue(lua.state(), &value, true);
    lua.setGlobal("named");
    scripttest::expectCases(lua,
                            {
                                {"return named.color.name", "zzNamed"},
                                {"local p = Pen.new(named) return p.color.name, tostring(p.color)",
                                 "|QColor(255,0,0)[255]"},
                            });
}

TEST(ScriptPen, Setters) {
    ScriptState lua;
    scripttest::expectCases(
        lua, {
                 {"local p = Pen.new() p.setWidth(3.5) return p.width", "3.5"},
                 {"local p = Pen.new() p.setWidth('abc') return p.width", "0.0"},
                 {"local p = Pen.new() p.setWidth('4') return p.width", "4.0"},
                 {"local p = Pen.new() p.setStyle(2) p.setCapStyle(32) p.setJoinStyle(128) "
                  "return p.style, p.capStyle, p.joinStyle",
                  "2|32|128"},
                 {"local p = Pen.new() p.setStyle('2') p.setCapStyle(true) p.setJoinStyle(1e9) "
                  "return p.style, p.capStyle, p.joinStyle",
                  "1|16|64"},
                 {"local p = Pen.new() p.setColor(Color.new(4, 5, 6)) return tostring(p.color)",
                  "QColor(4,5,6)[255]"},
                 {"Pen.new().setColor(4)", "error~ Color expected"},
                 {"return Pen.new()[1]", "nil"},
                 {"return Pen.new()[true]", "nil"},
                 {"return Pen.new().thickness", "error: invalid function Pen.thickness"},
             });
}

class ScriptFont : public ::testing::Test {
protected:
    static void SetUpTestSuite() { entitytest::ensureGuiApplication(); }
};

TEST_F(ScriptFont, ConstructionAndText) {
    ScriptState lua;
    scripttest::expectCases(
        lua,
        {
            {"local f = Font.new('Sans', 12) return tostring(f), f.pixelSize",
             "QFont(family:Sans, size:12)|-1"},
            {"local f = Font.new('Sans', 12, 75, true) return f.bold, f.italic", "true|true"},
            {"local f = Font.new('Sans', 12, 'x', true) return f.bold, f.italic", "false|false"},
            {"local f = Font.new('Sans', 12, 30, 1) return f.italic", "false"},
            {"local f = Font.new('字体') return f.family", "字体"},
            {"local f = Font.new('Sans', 9) local g = Font.new(f) g.setPixelSize(20) "
             "return f.pixelSize, g.pixelSize",
             "-1|20"},
            {"return Font.new(Point.new())", "error~ Font expected"},
            {"return Font.new()[1]", "error: invalid function Font.1"},
            {"return Font.new()[true]", "error: invalid Font"},
            {"return getmetatable(Font.new()).__index(Pen.new(), 'bold')",
             "error~ must be a Font."},
        });
}

TEST_F(ScriptFont, Setters) {
    ScriptState lua;
    scripttest::expectCases(
        lua, {
                 {"local f = Font.new('Sans', 12) f.setPixelSize(0) f.setPixelSize(-3) return "
                  "f.pixelSize",
                  "-1"},
                 {"local f = Font.new('Sans', 12) f.setPixelSize(15) return f.pixelSize", "15"},
                 {"local f = Font.new('Sans', 12) f.setBold(1) return f.bold", "false"},
                 {"local f = Font.new('Sans', 12) f.setBold(true) f.setItalic(true) "
                  "f.setUnderline(true) "
                  "f.setStrikeOut(true) return f.bold, f.italic, f.underline, f.strikeOut",
                  "true|true|true|true"},
                 {"local f = Font.new('Sans', 12, 75, true) f.setBold(false) f.setItalic(false) "
                  "return f.bold, f.italic",
                  "false|false"},
                 {"local f = Font.new('Sans', 12) f.setFamily('Serif') f.setFamily(true) return "
                  "f.family",
                  "Serif"},
                 {"local f = Font.new('Sans', 12) f.setFamily('%2 x') return tostring(f)",
                  "QFont(family:%2 x, size:12)"},
             });
}

}  // namespace
