// The script machine of a graphic class: set-up, binding, hooks, methods, and its safety limits.

#include <gtest/gtest.h>

#include <QPointF>

#include <memory>
#include <string>
#include <vector>

#include "classdef_testsupport.h"
#include "kx/base/datetime.h"
#include "kx/data/data.h"
#include "kx/init.h"
#include "kx/model/blockref.h"
#include "kx/object/classdefine.h"
#include "kx/value/values.h"
#include "kx/value/variable.h"
#include "log_testsupport.h"
#include "lua/luavm.h"
#include "script_snippet_support.h"

namespace {

using basetest::LogCatcher;

using Type = kx::ParameterTable::Type;

// The tests rely on how these entries differ: the results of m and who land in b and o, arr takes
// a list but refuses a single number, and del is refused although a script function of that name
// exists. The slot s is reached from outside as _on_lamp_click, made of its sender and its signal.
const char* const kInterface = R"d(r{
    interface{
      properties{ level{ type="int" } pts{ type="point"; access=47 } }
      services{
        m{ a{ type="int" } b{ type="int"; access=1 } }
        arr{ xs{ type="int"; access=32 } }
        nothing{}
        del{ delegate=true; dx{ type="real" } }
        who{ o{ type="object"; access=1 } }
      }
    }
    script{ signalslots{ s{ code="x()"; sender="lamp"; signal="click" } } } })d";

// A class with properties and methods, two drawings of it and one of another class; the machine
// under test is made for the class and bound to the first drawing around each call.
class ScriptVm : public ::testing::Test {
protected:
    // The machine only learns its class here. It has no state until a text is loaded and no object
    // until one is bound, and two tests start from exactly that condition.
    ScriptVm()
        : class_(classdeftest::makeClass("svt.drawing", "", kInterface)),
          otherClass_(classdeftest::makeClass("svt.other", "", "")),
          first_(class_.get()),
          second_(class_.get()),
          other_(otherClass_.get()) {
        vm_.init(class_.get());
    }

    // Loads code; the machine stays bound to the first drawing.
    void load(const std::string& code) {
        // A failed ASSERT returns from this helper only, so the drawing is then left unbound while
        // the calling test goes on.
        ASSERT_TRUE(vm_.load(code)) << code;
        vm_.bindObject(&first_);
    }

    // A global of the state as text (tostring).
    std::string global(const char* name) {
        // A global that was never set reads as "nil", which is how the tests show that a piece of
        // script did not run.
        return scripttest::Snippets::globalText(vm_.state(), name);
    }

    // Searches for a part of the text in every line caught so far, so a hit says nothing about how
    // many lines there are or in which order they came. Tests that care about the number check
    // lines().size() as well.
    static bool contains(const LogCatcher& log, const std::wstring& text) {
        for (const LogCatcher::Line& line : log.lines())
            if (line.text.find(text) != std::wstring::npos) return true;
        return false;
    }

    // The order of the members matters: the drawings are built from the raw pointers of the two
    // classes, so the classes must come first. Destruction runs backwards, so the machine goes
    // first, while its class and the bound drawing still exist.
    std::unique_ptr<kx::ClassDefine> class_;
    std::unique_ptr<kx::ClassDefine> otherClass_;
    kx::BlockRef first_;
    kx::BlockRef second_;
    kx::BlockRef other_;
    lua::PxlVM vm_;
};

TEST_F(ScriptVm, CreateVmMakesALuaMachineOfTheClass) {
    std::unique_ptr<kx::IVM> vm(kx::createVM(kx::VM_LUA, class_.get()));
    // The factory answers with the general interface; the cast proves the concrete type. A new
    // machine knows its class but has neither state nor object.
    auto* machine = dynamic_cast<lua::PxlVM*>(vm.get());
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->classDefine(), class_.get());
    EXPECT_EQ(machine->state(), nullptr);
    EXPECT_EQ(machine->object(), nullptr);
}

TEST_F(ScriptVm, WithoutAStateEveryHookGivesItsUnavailableAnswer) {
    // An empty text creates no state, so everything below runs on a machine that is bound but not
    // loaded.
    EXPECT_FALSE(vm_.load(""));
    vm_.bindObject(&first_);
    EXPECT_EQ(vm_.state(), nullptr);
    kx::Variable value(1LL), result;
    std::vector<kx::Variable> results;
    EXPECT_EQ(vm_.requestCommand("m", {}), kx::RES_UNDEFINE_COMMAND);
    EXPECT_EQ(vm_.requestSet("level", value, result, kx::PropertyWriteReason{}),
              kx::RES_UNDEFINE_PROPERTY);
    EXPECT_EQ(vm_.requestGet("level", result, kx::PropertyReadReason{}), kx::RES_UNDEFINE_PROPERTY);
    EXPECT_FALSE(vm_.requestCreate());
    EXPECT_FALSE(vm_.requestRun());
    // Of the hooks called here, this is the one that answers true without a state; the others
    // report that they are undefined or failed.
    EXPECT_TRUE(vm_.requestInit());
    EXPECT_FALSE(vm_.callCommand("f", {}, results));
    EXPECT_FALSE(vm_.onDataChanged("f", value, kx::DateTime(), 0, ""));
}

TEST_F(ScriptVm, ASyntaxErrorIsLoggedOnceAndAGoodTextLoadsLater) {
    LogCatcher log;
    // The text does not compile. The failed load must leave no half-made state behind, and it must
    // log a single line.
    EXPECT_FALSE(vm_.load("function ("));
    EXPECT_EQ(vm_.state(), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].category, L"LuaVM");
    EXPECT_EQ(log.lines()[0].level, 2);
    // Position 0 means that the line starts with this source tag; the class name is looked for
    // anywhere after it.
    EXPECT_EQ(log.lines()[0].text.find(L"[bundles/libpxl/libpxl/LuaVM , "), 0u)
        << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find(L"svt.drawing : "), std::wstring::npos)
        << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find(L"?"), std::wstring::npos) << log.lines()[0].text;

    // The same machine object takes a correct text after the failure, without a new init.
    // requestCreate then runs the script's onInit.
    load("function onInit() created = true end");
    EXPECT_TRUE(vm_.requestCreate());
    EXPECT_EQ(global("created"), "true");
}

TEST_F(ScriptVm, ATopLevelErrorLeavesTheMachineUnloaded) {
    LogCatcher log;
    // This text compiles but fails while it runs. Loading includes running the top level, so the
    // error counts as a failed load and the state is dropped, just as for a syntax error.
    EXPECT_FALSE(vm_.load("error('boom')"));
    EXPECT_EQ(vm_.state(), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find(L"boom"), std::wstring::npos);
}

TEST_F(ScriptVm, GlobalsAreSharedByTheDrawingsOfTheClass) {
    // The assignment count = 0 runs once, when the text is loaded, and not once per drawing. Two
    // drawings running onInit in one state therefore give 2; with a state for each drawing the
    // last one would show 1.
    load("count = 0 function onInit() count = count + 1 seen = tostring(this) end");
    EXPECT_TRUE(vm_.requestCreate());
    vm_.bindObject(&second_);
    EXPECT_TRUE(vm_.requestCreate());
    EXPECT_EQ(global("count"), "2");
}

TEST_F(ScriptVm, BindingChecksTheClassAndRestoreDoesNot) {
    load("function onRun() ran = (ran or 0) + 1 end");
    // bindObject returns the object bound before, here the one bound by load, so that a caller can
    // put it back after its own call.
    EXPECT_EQ(vm_.bindObject(&second_), &first_);
    EXPECT_EQ(vm_.object(), &second_);
    // The value object of the machine has to follow each change of binding, otherwise it would
    // still refer to the earlier drawing.
    EXPECT_EQ(vm_.objectValue()->value().object(), &second_);

    // A drawing of another class is not accepted: the machine ends up with no object at all rather
    // than keeping second_. The earlier object is still returned, so the caller can restore it.
    kx::BlockRef* before = vm_.bindObject(&other_);
    EXPECT_EQ(before, &second_);
    EXPECT_EQ(vm_.object(), nullptr);
    EXPECT_EQ(vm_.objectValue()->value().object(), nullptr);
    // With nothing bound the hook is not run at all, as the counter in the next check is still
    // nil.
    EXPECT_FALSE(vm_.requestRun());
    EXPECT_EQ(global("ran"), "nil");

    // Restoring takes the pointer that the refused binding returned, which makes the hook callable
    // again; the counter goes from nil to 1.
    vm_.restoreObject(before);
    EXPECT_EQ(vm_.object(), &second_);
    EXPECT_TRUE(vm_.requestRun());
    EXPECT_EQ(global("ran"), "1");

    // Without a class the machine takes the first object's.
    lua::PxlVM fresh;
    // With a null class there is nothing to compare the first object with, so other_ is accepted,
    // and its class becomes the class of the machine.
    fresh.init(nullptr);
    EXPECT_EQ(fresh.bindObject(&other_), nullptr);
    EXPECT_EQ(fresh.classDefine(), otherClass_.get());
    EXPECT_EQ(fresh.object(), &other_);
}

TEST_F(ScriptVm, EventHooksAnswerByTheirResults) {
    // The first row has hooks that return nothing: for onDataChanged this counts as true, for the
    // other two as false. In the second row the results decide, and `1, true` from onDataInit
    // counts as true. The third row defines no hooks, and every answer is false.
    struct Case {
        const char* code;
        bool dataInit;
        bool dataChanged;
        bool dataQuery;
    } cases[] = {
        {"function onDataInit() end function onDataChanged() end function onDataQuery() end", false,
         true, false},
        {"function onDataInit() return 1, true end function onDataChanged() return false end "
         "function onDataQuery() return nil end",
         true, false, false},
        {"", false, false, false},
    };
    kx::IDataSource::Field field;
    kx::Data query;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The leading assignment keeps the text from being empty in the last row, because an empty
        // text does not load.
        load(std::string("x = 1 ") + c.code);
        EXPECT_EQ(vm_.onDataInit("f", field), c.dataInit);
        EXPECT_EQ(vm_.onDataChanged("f", kx::Variable(1LL), kx::DateTime(), 0, ""), c.dataChanged);
        EXPECT_EQ(vm_.onDataQuery(query), c.dataQuery);
    }
}

TEST_F(ScriptVm, DataChangedReceivesItsSixArguments) {
    // The hook joins its arguments into one string, so a single comparison covers their values and
    // their order. The value goes through tostring because table.concat raises an error on nil.
    load(R"(function onDataChanged(field, value, vtype, dt, alarm, vformat)
                got = table.concat({field, tostring(value), vtype, getmetatable(dt).__name,
                                    alarm, vformat}, '|')
                return true
            end
            function onViewVisibleChanged(visible) shown = visible end)");
    // The alarm is a char of -1 and has to reach the script as the number -1, not as 255.
    EXPECT_TRUE(vm_.onDataChanged("tank.level", kx::Variable(2.5), kx::DateTime(),
                                  static_cast<char>(-1), "%.1f"));
    EXPECT_EQ(global("got"), "tank.level|2.5|2|Datetime|-1|%.1f");

    // A value without a script form is passed as nil; the others keep their places.
    EXPECT_TRUE(vm_.onDataChanged("f", kx::Variable(), kx::DateTime(), 3, "x"));
    // The nil stands in the second place and its type reads 0; had the value been left out
    // instead, the type and the date would have moved forward by one.
    EXPECT_EQ(global("got"), "f|nil|0|Datetime|3|x");

    vm_.onViewVisibleChanged(false);
    EXPECT_EQ(global("shown"), "false");
    vm_.onViewVisibleChanged(true);
    EXPECT_EQ(global("shown"), "true");
}

TEST_F(ScriptVm, HookErrorsAreLoggedAndAnswered) {
    // Each hook here fails with a text of its own, so the log shows which error was reported and
    // how much of it.
    load(R"(function onInit() error('init failed') end
            function onDataQuery() error('secret detail') end
            function _on_set_level(v) error('set failed') end
            function _on_get_level() error('get failed') end)");
    // Caught only from here on, so the line counts below cover the hooks and not the loading.
    LogCatcher log;
    EXPECT_FALSE(vm_.requestCreate());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, 2);
    EXPECT_NE(log.lines()[0].text.find(L"svt.drawing : "), std::wstring::npos);
    EXPECT_NE(log.lines()[0].text.find(L"init failed"), std::wstring::npos);

    // A failure in this hook is reported differently from one in onInit: at level 3 instead of 2,
    // and with the name of the hook but without the message of the script.
    EXPECT_FALSE(vm_.onDataQuery(kx::Data()));
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[1].level, 3);
    EXPECT_NE(log.lines()[1].text.find(L"svt.drawing : onDataQuery"), std::wstring::npos);
    EXPECT_EQ(log.lines()[1].text.find(L"secret detail"), std::wstring::npos);

    kx::Variable value(1LL), result;
    // A hook that fails gives the same answer as a hook that does not exist, so the caller cannot
    // tell the two apart by the result; the log line makes the difference.
    EXPECT_EQ(vm_.requestSet("level", value, result, kx::PropertyWriteReason{}),
              kx::RES_UNDEFINE_PROPERTY);
    EXPECT_TRUE(contains(log, L"on_set_level, "));
    EXPECT_EQ(vm_.requestGet("level", result, kx::PropertyReadReason{}), kx::RES_UNDEFINE_PROPERTY);
    EXPECT_TRUE(contains(log, L"get failed"));
}

TEST_F(ScriptVm, PropertyHooks) {
    // The hooks are found by name, _on_set_ or _on_get_ followed by the property. The setter
    // returns a value only above 10, which gives one case without a result and one with it.
    load(R"(function _on_set_level(v) if v > 10 then return v * 2 end end
            function _on_get_level() return '42' end
            function _on_get_nope() called = true return 1 end
            function _on_get_pts() return PointVector.new() end)");
    kx::Variable result;
    // 3 is not above 10, so the hook returns nothing. That is an error here, not a silent
    // acceptance of the value.
    EXPECT_EQ(vm_.requestSet("level", kx::Variable(3LL), result, kx::PropertyWriteReason{}),
              kx::RES_ERROR);
    // 20 is above 10, so the hook answers 20 * 2 = 40, and this is what result holds, marked as
    // output.
    EXPECT_EQ(vm_.requestSet("level", kx::Variable(20LL), result, kx::PropertyWriteReason{}),
              kx::RES_SUCCESS);
    long long number = 0;
    ASSERT_TRUE(result.get(number));
    EXPECT_EQ(number, 40);
    EXPECT_TRUE(result.isOutput());
    EXPECT_EQ(vm_.requestSet("other", kx::Variable(1LL), result, kx::PropertyWriteReason{}),
              kx::RES_UNDEFINE_PROPERTY);

    LogCatcher log;
    // The hook exists, but an empty variable cannot be passed to it. The answer is therefore
    // RES_ERROR, in contrast to RES_UNDEFINE_PROPERTY for a property without a hook.
    EXPECT_EQ(vm_.requestSet("level", kx::Variable(), result, kx::PropertyWriteReason{}),
              kx::RES_ERROR);
    EXPECT_TRUE(contains(log, L"invalid property param level"));

    kx::Variable value;
    // The script returns the text '42'; the declared type of the property decides, so the caller
    // receives the integer 42.
    EXPECT_EQ(vm_.requestGet("level", value, kx::PropertyReadReason{}), kx::RES_SUCCESS);
    ASSERT_TRUE(value.get(number));
    EXPECT_EQ(number, 42);
    EXPECT_EQ(value.type(), Type::TypeInt);
    // The script defines a getter for this name, but the class declares no such property, and the
    // getter is not even called.
    EXPECT_EQ(vm_.requestGet("nope", value, kx::PropertyReadReason{}), kx::RES_UNDEFINE_PROPERTY);
    EXPECT_EQ(global("called"), "nil");
    kx::Variable points;
    EXPECT_EQ(vm_.requestGet("pts", points, kx::PropertyReadReason{}), kx::RES_SUCCESS);
    EXPECT_TRUE(points.isArray());
}

TEST_F(ScriptVm, MethodsFillTheirOutputParameters) {
    // Each row is called with a = 7 and b = 10, where b is both an argument and the place for the
    // result. `return a + b` makes b 17, no result leaves it at 10, two results for one output are
    // an error, and the text 'x' does not convert to an int. In the failing rows b must keep its
    // 10.
    struct Case {
        const char* body;  // of m(a, b)
        kx::RESULT answer;
        long long b;  // b afterwards
        const wchar_t* logged;
    } cases[] = {
        {"got = a .. ',' .. b return a + b", kx::RES_SUCCESS, 17, nullptr},
        {"got = a .. ',' .. b", kx::RES_SUCCESS, 10, nullptr},
        {"return 1, 2", kx::RES_ERROR, 10,
         L"call method m  error, out params count is not correct"},
        {"return 'x'", kx::RES_PARAM_ERROR, 10, L"out param invalid，index: 1 is not correct"},
        {"error('bad')", kx::RES_ERROR, 10, L"bad"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // Each load starts a fresh state, so a global left by an earlier row cannot satisfy the
        // check of got.
        load(std::string("function m(a, b) ") + c.body + " end");
        LogCatcher log;
        kx::Variable a(7LL), b(10LL);
        EXPECT_EQ(vm_.requestCommand("m", {&a, &b}), c.answer);
        long long number = 0;
        ASSERT_TRUE(b.get(number));
        EXPECT_EQ(number, c.b);
        if (c.answer == kx::RES_SUCCESS) {
            EXPECT_EQ(global("got"), "7,10");
            // b counts as output only if a result was written to it: true in the row that ends
            // with 17, false in the one that ends with 10.
            EXPECT_EQ(b.isOutput(), c.b != 10);
        }
        if (c.logged) {
            EXPECT_TRUE(contains(log, c.logged));
        }
    }
}

TEST_F(ScriptVm, MethodParameterChecks) {
    load(R"(function m(a, b) return 1 end
            function arr(xs) n = xs.size() end
            function del() end
            function nothing() return 5 end
            function _on_lamp_click(x) clicked = x return 1, 2 end
            function who() return this end)");
    LogCatcher log;
    kx::Variable a(1LL);
    // A call without the declared arguments is refused before any conversion, with RES_ERROR
    // rather than RES_PARAM_ERROR.
    EXPECT_EQ(vm_.requestCommand("m", {}), kx::RES_ERROR);
    EXPECT_TRUE(contains(log, L"] method m invalid param"));
    // One integer does not stand in for a list of one element.
    EXPECT_EQ(vm_.requestCommand("arr", {&a}), kx::RES_PARAM_ERROR);
    EXPECT_TRUE(contains(log, L"method arr invalid param, index: 0"));
    kx::Variable list(std::vector<long long>{1, 2, 3});
    EXPECT_EQ(vm_.requestCommand("arr", {&list}), kx::RES_SUCCESS);
    EXPECT_EQ(global("n"), "3");

    // An input that cannot be pushed is a parameter error.
    kx::Variable empty, b(1LL);
    EXPECT_EQ(vm_.requestCommand("m", {&empty, &b}), kx::RES_PARAM_ERROR);
    // An output that cannot be pushed goes as nil.
    EXPECT_EQ(vm_.requestCommand("m", {&a, &empty}), kx::RES_SUCCESS);
    // Outputs without a variable to receive them are not written.
    EXPECT_EQ(vm_.requestCommand("m", {&a}), kx::RES_PARAM_ERROR);

    // The interface marks del as a delegate, so the function in the script is not used. An
    // undeclared name, as in the next check, gives RES_ERROR and a log line instead.
    EXPECT_EQ(vm_.requestCommand("del", {}), kx::RES_UNDEFINE_COMMAND);
    EXPECT_EQ(vm_.requestCommand("unknown", {}), kx::RES_ERROR);
    EXPECT_TRUE(contains(log, L"svt.drawing : invalid method unknown "));
    // A single result of a method without outputs is dropped.
    EXPECT_EQ(vm_.requestCommand("nothing", {}), kx::RES_SUCCESS);

    // A signal slot is callable; its results are not converted.
    kx::Variable text(std::string("on"));
    // The slot returns two values and the answer is an error, yet the script has run by then:
    // clicked holds the argument that was passed.
    EXPECT_EQ(vm_.requestCommand("_on_lamp_click", {&text}), kx::RES_ERROR);
    EXPECT_EQ(global("clicked"), "on");

    // `this` as an object result stands for the bound drawing.
    kx::Variable object;
    EXPECT_EQ(vm_.requestCommand("who", {&object}), kx::RES_SUCCESS);
    kx::DbObjectReader reference;
    ASSERT_TRUE(object.get(reference));
    EXPECT_EQ(reference.object(), &first_);
}

TEST_F(ScriptVm, InsertFollowsTheInsertOfTheBoundDrawing) {
    kx::BlockRef shown;
    first_.setInsert(&shown);
    // The script reads the global insert when it is called, so the answer follows the binding at
    // that moment without another load.
    load("function who() return insert end");
    kx::Variable object;
    kx::DbObjectReader reference;
    EXPECT_EQ(vm_.requestCommand("who", {&object}), kx::RES_SUCCESS);
    ASSERT_TRUE(object.get(reference));
    EXPECT_EQ(reference.object(), &shown);

    vm_.bindObject(&second_);
    kx::Variable none;
    // A drawing without an insert still gives a successful call; the result is an object value
    // that refers to nothing.
    EXPECT_EQ(vm_.requestCommand("who", {&none}), kx::RES_SUCCESS);
    ASSERT_TRUE(none.get(reference));
    EXPECT_EQ(reference.object(), nullptr);
    // The insert is a local variable and is destroyed before the fixture's drawing, so the pointer
    // to it has to be cleared first.
    first_.setInsert(nullptr);
}

TEST_F(ScriptVm, CallCommandCollectsTextResults) {
    // Of the five results only 'x' and the text of a are collected. The number 1, the nil and the
    // empty b are skipped, which leaves two entries with "y" at index 1.
    load(R"(function f(a, b) return 'x', 1, a, nil, b end)");
    LogCatcher log;
    kx::Variable a(std::string("y")), empty;
    std::vector<kx::Variable> results;
    // An argument that cannot be passed is logged here and the call goes on, whereas
    // requestCommand refuses it. The function also needs no declaration in the interface.
    EXPECT_TRUE(vm_.callCommand("f", {&a, &empty}, results));
    ASSERT_EQ(results.size(), 2u);
    std::string text;
    ASSERT_TRUE(results[1].get(text));
    EXPECT_EQ(text, "y");
    EXPECT_TRUE(contains(log, L"command f invalid param, index: 1"));
    EXPECT_FALSE(vm_.callCommand("g", {}, results));
}

TEST_F(ScriptVm, TheSafeLibrarySetIsOpenByDefault) {
    load("x = 1");
    // The expected texts are those of tostring, so a missing library or function shows as "nil".
    // The last row uses select(2, ...) because load returns nil followed by its message when it
    // fails.
    struct Case {
        const char* expression;
        const char* expected;
    } cases[] = {
        {"io", "nil"},
        {"dofile", "nil"},
        {"loadfile", "nil"},
        {"require", "nil"},
        {"package", "nil"},
        {"debug", "nil"},
        {"os.execute", "nil"},
        {"os.getenv", "nil"},
        {"os.remove", "nil"},
        {"type(os.time())", "number"},
        {"type(os.clock())", "number"},
        {"type(os.date('%Y'))", "string"},
        {"string.upper('a')", "A"},
        {"math.floor(2.5)", "2"},
        {"utf8.char(72)", "H"},
        {"type(coroutine.create(print))", "thread"},
        {"table.concat({1, 2}, '-')", "1-2"},
        {"load('return 5')()", "5"},
        {"select(2, load(string.dump(function() end)))",
         "attempt to load a binary chunk (mode is 't')"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        // Runs directly on the Lua state, past the hooks of the machine; the assignment to a
        // global lets the result be read back like any other.
        ASSERT_EQ(luaL_dostring(vm_.state(),
                                (std::string("probe = tostring(") + c.expression + ")").c_str()),
                  LUA_OK)
            << lua_tostring(vm_.state(), -1);
        EXPECT_EQ(global("probe"), c.expected);
    }
    // These four bytes are the signature that opens a precompiled Lua chunk; the machine's own
    // load refuses them too.
    EXPECT_FALSE(vm_.load(std::string("\x1bLua", 4)));
}

// Sets a value of the configuration node of the machines while it lives.
class ScriptConfig {
public:
    ScriptConfig(const char* name, long long value) {
        kx::config().get(lua::PxlVM::configNode).setValue(name, value);
    }
    // Removes the whole node and not just the one value, so two of these objects must not be alive
    // together: the first to go would take the other's setting with it.
    ~ScriptConfig() { kx::config().remove(kx::config().get(lua::PxlVM::configNode)); }
    ScriptConfig(const ScriptConfig&) = delete;
    ScriptConfig& operator=(const ScriptConfig&) = delete;
};

TEST_F(ScriptVm, TheConfigurationCanAllowEveryLibraryAndSetABudget) {
    {
        // The setting is needed only while the text is loaded. It is gone after the block, but the
        // state made under it keeps the full libraries, as the check of io.open shows.
        ScriptConfig full("fullLibraries", 1);
        load("x = 1");
    }
    ASSERT_EQ(luaL_dostring(vm_.state(), "probe = type(io.open)"), LUA_OK);
    EXPECT_EQ(global("probe"), "function");

    ScriptConfig budget("instructionBudget", 5000);
    // A new machine, created after the budget was configured; it must take the 5000 without a call
    // to setInstructionBudget.
    lua::PxlVM limited;
    limited.init(class_.get());
    ASSERT_TRUE(limited.load("function onRun() while true do end end"));
    EXPECT_EQ(limited.instructionBudget(), 5000);
    limited.bindObject(&first_);
    LogCatcher log;
    EXPECT_FALSE(limited.requestRun());
    EXPECT_TRUE(contains(log, L"instruction budget of 5000 exceeded"));
}

TEST_F(ScriptVm, TheInstructionBudgetStopsEndlessLoops) {
    vm_.setInstructionBudget(200000);
    // onInit catches errors inside an endless loop, so a limit that a pcall could absorb would
    // never end the call.
    load(R"(function onRun() while true do end end
            function onInit() while true do pcall(function() while true do end end) end end
            function f() after = (after or 0) + 1 return 'ok' end)");
    LogCatcher log;
    EXPECT_FALSE(vm_.requestRun());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find(L"instruction budget of 200000 exceeded"),
              std::wstring::npos)
        << log.lines()[0].text;
    // Returning at all is the main point of this check; if the inner pcall could swallow the stop
    // for good, the test would hang.
    EXPECT_FALSE(vm_.requestCreate());

    // The next call starts with the whole budget again.
    std::vector<kx::Variable> results;
    // The state survives both stops: f was defined by the same load and still runs.
    EXPECT_TRUE(vm_.callCommand("f", {}, results));
    EXPECT_EQ(global("after"), "1");
}

// Calls back into the machine from a script, as a class definition regenerating its code would.
int closeMachine(lua_State* state) {
    // Finds the machine that belongs to the running Lua state, so the function needs no global
    // pointer to it.
    lua::PxlVM::fromState(state)->close();
    return 0;
}
int reloadMachine(lua_State* state) {
    // luaL_checkstring raises a Lua error if the script passes no text, so load is reached only
    // with a valid string.
    lua::PxlVM::fromState(state)->load(luaL_checkstring(state, 1));
    return 0;
}

TEST_F(ScriptVm, CloseAndReloadFromInsideAHookWaitForItsEnd) {
    load(R"(function onRun() closeMachine() finished = true end
            function onInit() reloadMachine('function onInit() version = 2 end') version = 1 end)");
    // The functions are registered in the state itself, so each fresh state lacks them; that is
    // why the test registers again after its second load.
    lua_register(vm_.state(), "closeMachine", closeMachine);
    lua_register(vm_.state(), "reloadMachine", reloadMachine);
    EXPECT_EQ(lua::PxlVM::fromState(vm_.state()), &vm_);

    // The hook runs to its end in the old state, where it sets version to 1, and only then is the
    // new text loaded. That is why version is nil afterwards, and the next call runs the new
    // onInit, which sets 2.
    EXPECT_TRUE(vm_.requestCreate());
    EXPECT_EQ(global("version"), "nil");  // a fresh state
    EXPECT_TRUE(vm_.requestCreate());
    EXPECT_EQ(global("version"), "2");

    load(R"(function onRun() closeMachine() finished = true end)");
    lua_register(vm_.state(), "closeMachine", closeMachine);
    // The hook succeeds although it asked for the close in its first statement; freeing the state
    // at that point would pull it away from under the running script.
    EXPECT_TRUE(vm_.requestRun());
    EXPECT_EQ(vm_.state(), nullptr);
}

// Reads "level" through the machine from inside a running hook.
int nestedGet(lua_State* state) {
    // If the read fails, number stays 0, so a wrong answer shows up in the compared string instead
    // of stopping the script.
    kx::Variable value;
    lua::PxlVM::fromState(state)->requestGet("level", value, kx::PropertyReadReason{});
    long long number = 0;
    value.get(number);
    lua_pushinteger(state, number);
    return 1;
}

// Re-enters the machine, then answers its own first argument.
int echoAfterNested(lua_State* state) {
    // Leaves its own integer on the stack. That does no harm, since the argument is addressed from
    // the bottom by index 1 and only the topmost value is returned.
    nestedGet(state);
    lua_pushvalue(state, 1);
    return 1;
}

TEST_F(ScriptVm, NestedHooksLeaveTheirCallersStackAlone) {
    // Inside the coroutine the C functions receive the coroutine's own lua_State, not the main
    // one, so both the lookup of the machine and the nested hook must cope with that. The full
    // collection then checks that nothing still needed was left unreferenced.
    load(R"(function _on_get_level() return 7 end
            function onRun()
              local co = coroutine.create(function(x) return nestedGet(), echoAfterNested(x) end)
              local ok, a, b = coroutine.resume(co, 'kept')
              collectgarbage()
              result = tostring(ok) .. ' ' .. tostring(a) .. ' ' .. tostring(b) .. ' ' ..
                       echoAfterNested('mine')
            end)");
    lua_register(vm_.state(), "nestedGet", nestedGet);
    lua_register(vm_.state(), "echoAfterNested", echoAfterNested);
    EXPECT_TRUE(vm_.requestRun());
    // In order: the resume succeeded, the nested getter gave 7, the argument inside the coroutine
    // survived a nested call, and so did the one in the main script.
    EXPECT_EQ(global("result"), "true 7 kept mine");
}

TEST_F(ScriptVm, AFailingFinalizerIsLoggedNotFatal) {
    // The table is unreachable as soon as it is made, so its finalizer becomes due. Lua marks an
    // object for finalization only if __gc is already in the metatable when it is set, as it is
    // here.
    load(R"(function onRun() setmetatable({}, {__gc = function() error('boom') end}) end)");
    LogCatcher log;
    // The hook itself succeeds, since the error belongs to the finalizer; it must have been logged
    // by the time the call returns.
    EXPECT_TRUE(vm_.requestRun());
    EXPECT_TRUE(contains(log, L"boom"));
    kx::Variable value;
    // Shows that the machine still answers after the failed finalizer; the script has no getter,
    // hence this result.
    EXPECT_EQ(vm_.requestGet("level", value, kx::PropertyReadReason{}), kx::RES_UNDEFINE_PROPERTY);
}

}  // namespace
