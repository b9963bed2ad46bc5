#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "log_testsupport.h"
#include "script_object_support.h"

using scriptobjecttest::Drawing;
using scriptobjecttest::runIn;
using scriptobjecttest::ScriptFixture;

namespace {

class ScriptThis : public ScriptFixture {
protected:
    ScriptThis() {
        drawing_->handlers["ping"] = [this](const std::vector<kx::Variable*>& args) {
            ++pings;
            args.at(0)->set(static_cast<long long>(pings));
            return kx::RES_SUCCESS;
        };
        drawing_->handlers["add"] = [](const std::vector<kx::Variable*>&) { return kx::RES_ERROR; };
    }
    int pings = 0;
};

}  // namespace

TEST_F(ScriptThis, PropertiesOfTheClassAreReadAndWritten) {
    EXPECT_SNIPPETS(
        {"return tostring(this)", "PXL : [sot.drawing]"}, {"this.level = 4 return this.level", "4"},
        {"this.level = '7' return this.level", "7"}, {"this.note = 12 return this.note", "12"},
        {"this.level = {}", "error: lua_this: set property pxl.level failed"},
        // Other names are ignored on write and unknown on read.
        {"this.nothing = 1", ""},
        {"return this.nothing", "error: lua_this: invalid function nothing"},
        {"return this[true]", "nil"});
    EXPECT_NE(run("return this[1]").find("string expected"), std::string::npos);
    EXPECT_NE(run("this[1] = 2").find("string expected"), std::string::npos);
    EXPECT_EQ(runUnbound("return tostring(this)"), "PXL : []");
    EXPECT_EQ(runUnbound("return this.level"), "error: lua_this: get property pxl.level failed");
    EXPECT_EQ(runUnbound("this.level = 1"), "error: lua_this: set property pxl.level failed");
}

TEST_F(ScriptThis, MethodsRunOnTheDrawingBoundAtCallTime) {
    EXPECT_SNIPPETS({"return this.ping()", "1, 1"}, {"return this.add(1, 2)", "0"},
                    {"return this.add({}, 2)", "false"});
    EXPECT_EQ(run("ping = this.ping return 1"), "1");
    Drawing second(drawingClass_.get());
    int secondPings = 0;
    second.handlers["ping"] = [&secondPings](const std::vector<kx::Variable*>& args) {
        args.at(0)->set(100LL + ++secondPings);
        return kx::RES_SUCCESS;
    };
    EXPECT_EQ(runBound(&second, "return ping()"), "1, 101");
    EXPECT_EQ(runUnbound("return ping()"), "0");
    // A drawing of a class without the method.
    Drawing other(otherClass_.get());
    kx::BlockRef* before = vm_.bindObject(drawing_.get());
    vm_.restoreObject(&other);
    EXPECT_EQ(runIn(vm_.state(), "return ping()"), "4");
    vm_.restoreObject(before);
    EXPECT_EQ(pings, 1);
}

TEST_F(ScriptThis, BuiltInsFailWithoutADrawingOrAView) {
    EXPECT_SNIPPETS({"return this.submit('level', 3), this.level", "true, 3"},
                    {"return this.submit()", "false"},
                    {"return this.showTooltip(Point.new(1, 1), 'tip')", "false"},
                    {"return this.hideTooltip()", "false"},
                    {"return this.connectSignal('changed', 3, 'slot')", "false"},
                    {"return this.sendSignal()", "false"},
                    {"return this.subscribeData('source')", "false"},
                    {"this.redraw() return 1", "1"});
    EXPECT_NE(run("return this.showTooltip(1, 'tip')").find("Point expected"), std::string::npos);
    EXPECT_EQ(runUnbound("return this.submit('level', 3), this.sendSignal('changed'),"
                         " this.subscribeData('source', 'v', 'level')"),
              "false, false, false");
}

TEST_F(ScriptThis, ThisStandsForTheBoundDrawingAsAnObject) {
    EXPECT_EQ(run("vars.me = this return vars.me.className"), "sot.drawing");
    EXPECT_EQ(run("return member.s1.setDelegate('only', this, 'ping'), member.s1.only()"),
              "true, 1, 1");
    EXPECT_EQ(pings, 1);
}

TEST_F(ScriptThis, VarsStoreValuesOfAnyScriptType) {
    EXPECT_SNIPPETS({"return tostring(vars)", "PXL : [sot.drawing]"},
                    {"vars.n = 3 return vars.n, math.type(vars.n)", "3.0, float"},
                    {"vars.s = 'x' vars.b = true return vars.s, vars.b", "x, true"},
                    {"return vars:has('n'), vars:has('zz'), vars:has({})", "true, false, false"},
                    {"local p = Point.new(1, 2) vars.p = p p.setX(5) return vars.p.x", "5.0"},
                    {"vars.p.setY(9) return vars.p.y", "9.0"},
                    {"vars.n = nil", "error: set vars custom property: n failed"},
                    {"vars.t = {}", "error: set vars custom property: t failed"},
                    {"return vars.n", "3.0"});
    EXPECT_NE(run("return vars.has('n')").find("_vars expected"), std::string::npos);
    EXPECT_NE(run("vars[1] = 2").find("string expected"), std::string::npos);
    EXPECT_EQ(run("vars.has = 1 return vars.has"), "1.0");
    Drawing second(drawingClass_.get());
    EXPECT_EQ(runBound(&second, "return vars.n, vars:has('n')"), "nil, false");
}

TEST_F(ScriptThis, MissingVarsAreLoggedOnceAndNumbersQuietly) {
    basetest::LogCatcher log;
    EXPECT_EQ(run("return vars.missing"), "nil");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].category, L"pxl_print");
    EXPECT_EQ(log.lines()[0].level, 3);
    EXPECT_NE(log.lines()[0].text.find(L"[bundles/libpxl/libpxl/lua_vars , "), std::wstring::npos);
    EXPECT_NE(log.lines()[0].text.find(L"get vars custom property: missing failed"),
              std::wstring::npos);
    EXPECT_EQ(run("return vars[1]"), "nil");
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(ScriptThis, VarsWithoutADrawingStoreNothing) {
    EXPECT_EQ(runUnbound("vars.x = 1"), "error: set vars custom property: x failed");
    EXPECT_EQ(runUnbound("return vars:has('x')"), "false");
    EXPECT_FALSE(kx::BlockRef::none().hasCustomVariable("x"));
}

TEST(ScriptThisWithoutClass, WritesAreIgnoredAndReadsFail) {
    lua::PxlVM vm;
    ASSERT_TRUE(vm.load("x = 1"));
    EXPECT_EQ(scriptobjecttest::runIn(
                  vm.state(), "this.level = 1 vars.a = 1 return vars:has('a'), tostring(this)"),
              "false, PXL : []");
    EXPECT_EQ(runIn(vm.state(), "return this.level"), "error: lua_this: invalid function level");
    EXPECT_EQ(runIn(vm.state(), "return this.submit('level', 1)"), "false");
}
