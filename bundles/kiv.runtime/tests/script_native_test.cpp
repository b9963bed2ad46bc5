#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "kiv/base/bytearray.h"
#include "kiv/runtime/logcomponent.h"
#include "kiv/script/lualock.h"
#include "kiv/script/luascriptimpl.h"
#include "kiv/script/scriptfacade.h"
#include "log_testkit.h"
#include "precompiledchunk.h"
#include "tempdir.h"

using kiv::ScriptRunable;
using kiv::ScriptValue;

namespace {

struct Journal;

// A native object; objects stay alive with the journal, so a second release is only counted.
class Widget : public kiv::IScriptObject {
public:
    Widget(Journal& journal, const char* className) : journal_(journal), className_(className) {}
    virtual ~Widget() = default;

    const char* className() override { return className_; }
    kiv::IScriptObject* create(ScriptRunable* args) override;
    void release() override;
    bool call(ScriptRunable& r) override;
    bool set(ScriptRunable& r) override;
    bool get(ScriptRunable& r) override;
    void methods(std::vector<std::string>& out) override {
        out.insert(out.end(), {"add", "three", "echo", "give", "giveTwice", "giveHost", "sum",
                               "boom", "who", "custom", "pick", "add"});
    }
    void attributes(std::vector<kiv::ScriptAttribute>& out) override {
        out.emplace_back("value", true, true);
        out.emplace_back("label", true, false);
        out.emplace_back("secret", false, true);
        out.emplace_back("pair", true, false);
        out.emplace_back("none", true, false);
        out.emplace_back("broken", true, true);
    }

    long long value = 0;

private:
    Journal& journal_;
    const char* className_;
};

struct Journal {
    Widget* make(const char* className) {
        made.push_back(std::make_unique<Widget>(*this, className));
        return made.back().get();
    }
    int releasesOf(kiv::IScriptObject* object) const {
        auto it = releases.find(object);
        return it == releases.end() ? 0 : it->second;
    }
    int totalReleases() const {
        int n = 0;
        for (const auto& entry : releases) n += entry.second;
        return n;
    }

    std::vector<std::unique_ptr<Widget>> made;
    std::map<kiv::IScriptObject*, int> releases;
    std::vector<std::string> calls;        // "name#index"
    std::vector<std::string> initialised;  // what create read of its arguments
    std::function<bool(ScriptRunable&)> custom;
    kiv::IScriptObject* host = nullptr;
    bool makesInstances = true;
};

kiv::IScriptObject* Widget::create(ScriptRunable* args) {
    if (!args) return journal_.makesInstances ? journal_.make(className_) : nullptr;
    long long first = 0;
    std::string second;
    bool flag = false;
    std::string entry = "init:";
    entry += args->read(0, first) ? std::to_string(first) : "-";
    entry += args->read(1, second) ? "," + second : ",-";
    entry += args->read(2, flag) ? (flag ? ",true" : ",false") : ",-";
    entry += args->read(4, first) ? ",4" : ",-";
    journal_.initialised.push_back(entry);
    return nullptr;
}

void Widget::release() {
    ++journal_.releases[this];
}

bool Widget::call(ScriptRunable& r) {
    journal_.calls.push_back(r.name() + "#" + std::to_string(r.index()));
    const std::string& name = r.name();
    if (name == "add") {
        long long n = 0;
        r.read(0, n);
        value += n;
        r.write(value);
    } else if (name == "three") {
        r.write(1LL);
        r.write("two");
        r.write(true);
    } else if (name == "echo") {
        std::string text;
        r.read(0, text);
        r.write(text);
    } else if (name == "give") {
        r.write(journal_.make("Widget"));
    } else if (name == "giveTwice") {
        Widget* w = journal_.make("Widget");
        r.write(w);
        r.write(w);
    } else if (name == "giveHost") {
        r.write(journal_.host);
    } else if (name == "sum") {
        std::vector<ScriptValue> values;
        r.read(0, values);
        double sum = 0;
        for (const ScriptValue& v : values) sum += v.toDouble();
        r.write(sum);
        r.write(static_cast<long long>(values.size()));
    } else if (name == "boom") {
        throw std::runtime_error("native failure");
    } else if (name == "pick") {
        r.write(std::vector<ScriptValue>{ScriptValue(1LL), ScriptValue(),
                                         ScriptValue(static_cast<const char*>(nullptr)),
                                         ScriptValue("x"), ScriptValue(journal_.make("Widget"))});
    } else if (name == "custom") {
        return journal_.custom && journal_.custom(r);
    } else {
        return false;
    }
    return true;
}

bool Widget::set(ScriptRunable& r) {
    if (r.name() != "value" && r.name() != "secret") return false;
    long long n = 0;
    r.read(0, n);
    value = n;
    return true;
}

bool Widget::get(ScriptRunable& r) {
    const std::string& name = r.name();
    if (name == "value") {
        r.write(value);
    } else if (name == "label") {
        r.write("lbl");
    } else if (name == "pair") {
        r.write(1LL);
        r.write(2LL);
    } else if (name == "none") {
        r.writenil();
    } else {
        return false;
    }
    return true;
}

// The host: a widget itself, with its classes and globals.
class Host : public kiv::IScriptContext {
public:
    explicit Host(Journal& journal) : self_(journal, "Host") { journal.host = this; }

    const char* className() override { return hostClassName; }
    kiv::IScriptObject* create(ScriptRunable* args) override { return nullptr; }
    void release() override { ++releases; }
    bool call(ScriptRunable& r) override { return self_.call(r); }
    bool set(ScriptRunable& r) override { return self_.set(r); }
    bool get(ScriptRunable& r) override { return self_.get(r); }
    void methods(std::vector<std::string>& out) override { self_.methods(out); }
    void attributes(std::vector<kiv::ScriptAttribute>& out) override { self_.attributes(out); }
    const std::string selfName() override { return "host"; }
    void classes(std::vector<kiv::IScriptObject*>& out) override {
        out.insert(out.end(), classList.begin(), classList.end());
    }
    void globals(std::vector<kiv::ScriptGlobal>& out) override {
        out.insert(out.end(), globalList.begin(), globalList.end());
    }

    const char* hostClassName = "Host";
    std::vector<kiv::IScriptObject*> classList;
    std::vector<kiv::ScriptGlobal> globalList;
    int releases = 0;

private:
    Widget self_;
};

struct TryCase {
    const char* code;
    const char* expected;
    bool partial = false;
};

class ScriptNativeTest : public ::testing::Test {
protected:
    ScriptNativeTest() : listener(kiv::Log::instance()), host(journal) {
        widgetClass = journal.make("Widget");
        host.classList = {widgetClass, journal.make("Widget")};  // the second is ignored
        globalObject = journal.make("Widget");
        host.globalList = {kiv::ScriptGlobal("shared", globalObject)};
        EXPECT_TRUE(listener.connectAll());
    }

    kiv::Script makeScript() { return kiv::createScript("lua", &host); }

    bool load(kiv::Script& script, const std::string& text) {
        return script.loadBuffer(reinterpret_cast<const unsigned char*>(text.data()),
                                 static_cast<int>(text.size()));
    }

    // Runs the function and gives its results as texts ("nil" for a non-text).
    std::vector<std::string> run(kiv::Script& script, const char* function,
                                 const std::vector<ScriptValue>& args = {}) {
        std::vector<ScriptValue> results;
        EXPECT_TRUE(script.run(function, args, results)) << function;
        std::vector<std::string> out;
        for (const ScriptValue& v : results) out.push_back(v.toString() ? v.toString() : "nil");
        return out;
    }

    std::vector<std::wstring> logged() const {
        std::vector<std::wstring> out;
        for (const auto& event : listener.events) {
            if (event.kind == "add" && event.channel == L"LuaScript") out.push_back(event.text);
        }
        return out;
    }

    // Runs each code protected through the script's "try"; expects "ok:<result>" or the error
    // text (exactly, or containing it when partial).
    void expectTries(kiv::Script& script, const std::vector<TryCase>& cases) {
        for (const TryCase& c : cases) {
            const std::vector<std::string> out = run(script, "try", {ScriptValue(c.code)});
            ASSERT_EQ(out.size(), 1u) << c.code;
            if (c.partial) {
                EXPECT_NE(out[0].find(c.expected), std::string::npos) << c.code << ": " << out[0];
            } else {
                EXPECT_EQ(out[0], c.expected) << c.code;
            }
        }
    }

    // Runs a code text protected and gives "ok:<result>" or the error text.
    static constexpr const char* kTry =
        "function try(code)\n"
        "  local ok, e = pcall(load(code))\n"
        "  if ok then return 'ok:' .. tostring(e) end\n"
        "  return tostring(e)\n"
        "end\n";

    kivtest::LogListener listener;
    Journal journal;
    Host host;
    Widget* widgetClass = nullptr;
    Widget* globalObject = nullptr;
};

}  // namespace

TEST_F(ScriptNativeTest, PublishesHostClassesAndGlobals) {
    kiv::Script script = makeScript();
    ASSERT_TRUE(load(script, std::string(kTry) +
                                 "function kinds() return tostring(host), tostring(Widget), "
                                 "tostring(shared), type(_CLASS_), type(_OBJECT_) end"));
    EXPECT_EQ(run(script, "kinds"),
              (std::vector<std::string>{"Host", "Widget", "Widget", "table", "table"}));
    EXPECT_TRUE(logged().empty());
}

TEST_F(ScriptNativeTest, HostWithoutClassNameIsNotPublished) {
    host.hostClassName = nullptr;
    kiv::Script script = makeScript();
    ASSERT_TRUE(load(script,
                     "function kinds() return type(host), tostring(Widget), "
                     "tostring(shared) end"));
    EXPECT_EQ(run(script, "kinds"), (std::vector<std::string>{"nil", "Widget", "Widget"}));
}

TEST_F(ScriptNativeTest, BadGlobalsAreLoggedAndLeftOut) {
    Widget* stranger = journal.make("Stranger");
    host.globalList.emplace_back("Widget", globalObject);
    host.globalList.emplace_back("shared", globalObject);
    host.globalList.emplace_back("lost", stranger);
    kiv::Script script = makeScript();
    ASSERT_TRUE(load(script,
                     "function kinds() return tostring(Widget), tostring(shared), "
                     "type(lost) end"));
    EXPECT_EQ(run(script, "kinds"), (std::vector<std::string>{"Widget", "Widget", "nil"}));
    EXPECT_EQ(logged(), (std::vector<std::wstring>{L"全局对象名称不能与类型重名: Widget",
                                                   L"全局对象名称重名: shared",
                                                   L"未定义类型的全局对象: lost"}));
}

TEST_F(ScriptNativeTest, PrecompiledChunksAreRefusedWithALogLine) {
    kiv::Script script = makeScript();
    EXPECT_FALSE(load(script, kivtest::precompiledChunk("function f() return 'ran' end")));
    bool refused = false;
    for (const std::wstring& line : logged()) {
        refused = refused || line.find(L"attempt to load a binary chunk") != std::wstring::npos;
    }
    EXPECT_TRUE(refused);
    EXPECT_TRUE(load(script, "function f() return 'ran' end"));  // its source still loads
}

TEST_F(ScriptNativeTest, NewCallsCreateOnlyWithArguments) {
    kiv::Script script = makeScript();
    ASSERT_TRUE(load(script,
                     "function make(...) local w = Widget:new(...) return tostring(w) end\n"
                     "function bad() return Widget.new(5) end"));
    EXPECT_EQ(run(script, "make"), std::vector<std::string>{"Widget"});
    EXPECT_TRUE(journal.initialised.empty());
    run(script, "make", {ScriptValue(7LL), ScriptValue("seven")});
    run(script, "make", {ScriptValue(8LL)});
    run(script, "make", {ScriptValue("9"), ScriptValue(3LL), ScriptValue(true)});
    EXPECT_EQ(journal.initialised,
              (std::vector<std::string>{"init:7,seven,-,-", "init:8,-,-,-", "init:9,3,true,-"}));
    EXPECT_TRUE(run(script, "bad").empty());
    EXPECT_EQ(logged(),
              std::vector<std::wstring>{L"ERROR:create method must be look like type:new()"});

    journal.makesInstances = false;
    EXPECT_TRUE(run(script, "make").size() == 1);
    EXPECT_EQ(run(script, "make")[0], "nil");
}

TEST_F(ScriptNativeTest, MemberMisuseRaisesItsText) {
    kiv::Script script = makeScript();
    ASSERT_TRUE(load(script, kTry));
    expectTries(script,
                {
                    {"return host.nope", "ERROR: invalid function or attribute Host.nope"},
                    {"host.nope = 1", "ERROR: invalid attribute Host.nope"},
                    {"host.add = 1", "ERROR: invalid attribute Host.add"},
                    {"return host.secret", "ERROR: attribute unreadable Host.secret"},
                    {"host.label = 1", "ERROR: attribute unwriteable Host.label"},
                    {"return host.pair", "ERROR: integer 不支持多值属性: pair"},
                    {"return host.broken", "ERROR: read attribute Host.broken"},
                    {"host.broken = 1", "ERROR: write attribute Host.broken"},
                    {"return shared.nope", "ERROR: invalid function or attribute Widget.nope"},
                    {"return host.none", "ok:nil"},
                    {"return host.label", "ok:lbl"},
                    {"host.value = 41 return host.value + 1", "ok:42"},
                    {"host.secret = 5 return host.value", "ok:5"},
                    {"local f = host.echo return f(shared, 'x')", "ok:x"},
                    {"return host[1]", "string expected", true},
                });
}

TEST_F(ScriptNativeTest, MethodResultsAndArguments) {
    kiv::Script script = makeScript();
    ASSERT_TRUE(load(script,
                     "function three() return host:three() end\n"
                     "function sum() return host:sum({1, 2.5, '3', true, {}, print}) end\n"
                     "function boom() local r = {host:boom()} return #r, host:echo('after') end\n"
                     "function pick() local t = shared:pick() return tostring(t[1]) .. ',' .. "
                     "tostring(t[2]) .. ',' .. tostring(t[3]) .. ',' .. t[4] .. ',' .. "
                     "tostring(t[5]) end"));
    std::vector<ScriptValue> results;
    ASSERT_TRUE(script.run("three", {}, results));
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].toInt(), 1);
    EXPECT_STREQ(results[1].toString(), "two");
    EXPECT_EQ(results[2].type(), ScriptValue::Boolean);

    results.clear();
    ASSERT_TRUE(script.run("sum", {}, results));
    ASSERT_EQ(results.size(), 2u);
    EXPECT_DOUBLE_EQ(results[0].toDouble(), 7.5);  // 1 + 2.5 + "3" + true
    EXPECT_EQ(results[1].toInt(), 4);

    results.clear();
    ASSERT_TRUE(script.run("boom", {}, results));
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].toInt(), 0);
    EXPECT_STREQ(results[1].toString(), "after");

    // Keys 2 and 3 (nil and a null text) stay unset; the object is boxed.
    EXPECT_EQ(run(script, "pick"), std::vector<std::string>{"1,nil,nil,x,Widget"});
}

TEST_F(ScriptNativeTest, StrictAndLooseArgumentReads) {
    journal.custom = [](ScriptRunable& r) {
        std::string kind;
        long long index = 0;
        r.read(0, kind);
        r.read(1, index);
        const int at = static_cast<int>(index);
        if (kind == "integer") {
            long long v = -1;
            r.read(at, v);
            r.write(std::to_string(v));
        } else if (kind == "double") {
            double v = -1;
            r.read(at, v);
            r.write(std::to_string(v));
        } else if (kind == "bool") {
            bool v = true;
            r.read(at, v);
            r.write(v ? "true" : "false");
        } else if (kind == "string") {
            std::string v;
            r.read(at, v);
            r.write(v);
        } else if (kind == "object") {
            kiv::IScriptObject* v = nullptr;
            r.read(at, v);
            r.write(v ? v->className() : "null");
        } else if (kind == "array") {
            std::vector<ScriptValue> v;
            r.read(at, v);
            r.write(std::to_string(v.size()));
        }
        return true;
    };
    kiv::Script script = makeScript();
    ASSERT_TRUE(load(script, kTry));
    expectTries(
        script,
        {
            {"return host:custom('integer', 2, '42')", "ok:42"},
            {"return host:custom('integer', 2, 2.0)", "ok:2"},
            {"return host:custom('integer', 2, 2.5)", "ok:0"},
            {"return host:custom('integer', 2, {})", "ok:0"},
            {"return host:custom('integer', 3)", "ok:0"},  // past the arguments: no value
            {"return host:custom('integer', 9)", "ERROR: 方法 custom 读integer参数错误"},
            {"return host:custom('integer', -1)", "ERROR: 方法 custom 读integer参数错误"},
            {"return host:custom('double', 2, '1.5')", "ok:1.500000"},
            {"return host:custom('double', 9)", "ERROR: 方法 custom 读double参数错误"},
            {"return host:custom('bool', 2, 0)", "ok:true"},
            {"return host:custom('bool', 2, nil)", "ok:false"},
            {"return host:custom('bool', 9)", "ERROR: 方法 custom 读bool参数错误"},
            {"return host:custom('string', 2, 'abc')", "ok:abc"},
            {"return host:custom('object', 2, shared)", "ok:Widget"},
            {"return host:custom('object', 2, 5)", "ERROR: 方法 custom 读object参数错误"},
            {"return host:custom('object', 2, io.stdout)", "ERROR: 方法 custom 读object参数错误"},
            {"return host:custom('array', 2, {1, 'a', {}})", "ok:2"},
            {"return host:custom('array', 2, 'x')", "ERROR: 方法 custom 读array参数错误"},
            {"return host:custom('string', 2, 5)", "string expected", true},
        });
}

TEST_F(ScriptNativeTest, MemberReadInsideMethodArgumentsKeepsTheMethod) {
    kiv::Script script = makeScript();
    ASSERT_TRUE(load(script, "function f() host.value = 2 return host:add(host.value) end"));
    EXPECT_EQ(run(script, "f"), std::vector<std::string>{"nil"});
    std::vector<ScriptValue> results;
    ASSERT_TRUE(script.run("f", {}, results));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].toInt(), 4);
    // "add" is listed twice: the later position is its index.
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"add#11", "add#11"}));
}

TEST_F(ScriptNativeTest, ObjectsWrittenTwiceAreReleasedOnce) {
    kiv::Script script = makeScript();
    ASSERT_TRUE(load(script,
                     "kept = {}\n"
                     "function f()\n"
                     "  local a, b = host:giveTwice()\n"
                     "  local h = host:giveHost()\n"
                     "  local s = Widget:new()\n"
                     "  kept[#kept + 1] = a\n"
                     "  a.value = 3\n"
                     "  return tostring(b.value), h.label, tostring(s)\n"
                     "end\n"
                     "function drop() kept = {} collectgarbage() collectgarbage() end\n"
                     "function forceGc() local w = host:give() getmetatable(w).__gc(w) "
                     "return tostring(w.value) end"));
    EXPECT_EQ(run(script, "f"), (std::vector<std::string>{"3", "lbl", "Widget"}));
    run(script, "drop");
    const size_t before = journal.made.size();
    EXPECT_EQ(run(script, "forceGc"), std::vector<std::string>{"nil"});
    run(script, "drop");
    ASSERT_EQ(journal.made.size(), before + 1);
    EXPECT_EQ(journal.releasesOf(journal.made.back().get()), 1);
    script = kiv::Script();  // closes the state
    for (const auto& w : journal.made) EXPECT_LE(journal.releasesOf(w.get()), 1);
    // The pair, the "new" instance and the forced one; never the host, a class or a global.
    EXPECT_EQ(journal.totalReleases(), 3);
    EXPECT_EQ(host.releases, 0);
    EXPECT_EQ(journal.releasesOf(globalObject), 0);
    EXPECT_EQ(journal.releasesOf(widgetClass), 0);
}

TEST_F(ScriptNativeTest, RunConvertsArgumentsAndResults) {
    kiv::Script script = makeScript();
    ASSERT_TRUE(load(script,
                     "function mixed() return 1, 2.5, 'three', true, {}, nil end\n"
                     "function same(a, b) return a, b end\n"
                     "function kinds(...) local n = select('#', ...) local t = {}\n"
                     "  for i = 1, n do t[i] = math.type(select(i, ...)) or "
                     "type(select(i, ...)) end\n"
                     "  return n, table.concat(t, ',') end\n"
                     "function count(...) return select('#', ...) end\n"
                     "function fail() error('bad run') end\n"
                     "function strict() setmetatable(_G, {__index = function(_, k) "
                     "error('no global ' .. k) end}) end"));
    std::vector<ScriptValue> results;
    ASSERT_TRUE(script.run("mixed", {}, results));
    ASSERT_EQ(results.size(), 4u);
    EXPECT_EQ(results[0].type(), ScriptValue::Integer);
    EXPECT_EQ(results[1].type(), ScriptValue::Double);
    EXPECT_STREQ(results[2].toString(), "three");
    EXPECT_TRUE(results[2].isBorrowed());
    EXPECT_EQ(results[3].type(), ScriptValue::Boolean);
    EXPECT_EQ(logged(), std::vector<std::wstring>{
                            L"[bundles/kiv.runtime/LuaScriptImpl , 799] unsupported feature: "
                            L"return lua table"});

    std::vector<ScriptValue> pair;
    ASSERT_TRUE(script.run("same", {ScriptValue(-4LL), ScriptValue("x")}, pair));
    ASSERT_EQ(pair.size(), 2u);
    EXPECT_EQ(pair[0].toInt(), -4);
    EXPECT_STREQ(pair[1].toString(), "x");

    EXPECT_EQ(run(script, "kinds",
                  {ScriptValue(1LL), ScriptValue(1.0), ScriptValue(false),
                   ScriptValue(static_cast<const char*>(nullptr)), ScriptValue(),
                   ScriptValue(static_cast<kiv::IScriptObject*>(globalObject))}),
              (std::vector<std::string>{"nil", "integer,float,boolean,nil,nil,userdata"}));

    std::vector<ScriptValue> none;
    EXPECT_FALSE(script.run("fail", {}, none));
    EXPECT_FALSE(script.run("absent", {}, none));
    EXPECT_FALSE(script.run(nullptr, {}, none));
    EXPECT_TRUE(none.empty());
    const std::vector<std::wstring> texts = logged();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_NE(texts[1].find(L"bad run"), std::wstring::npos);
    EXPECT_EQ(texts[2], L"不存在方法 absent");

    std::vector<ScriptValue> many(100000, ScriptValue(1LL));
    ASSERT_TRUE(script.run("count", many, none));
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0].toInt(), 100000);
    many.resize(1000000, ScriptValue(2LL));  // beyond what a Lua stack can take
    EXPECT_FALSE(script.run("count", many, none));
    EXPECT_EQ(none.size(), 1u);

    // A globals table whose look-up raises: a failed run, not an unprotected error.
    ASSERT_TRUE(script.run("strict", {}, none));
    EXPECT_FALSE(script.run("undefined", {}, none));
    EXPECT_NE(logged().back().find(L"no global undefined"), std::wstring::npos);
    EXPECT_TRUE(script.run("count", {}, none));
}

TEST_F(ScriptNativeTest, LoadingReplacesTheStateAndKeepsTheRegistry) {
    kiv::Script script = makeScript();
    auto* impl = static_cast<kiv::lua::LuaScriptImpl*>(script.impl());
    ASSERT_TRUE(load(script, "held = host:give() function one() return 1 end"));
    EXPECT_EQ(journal.totalReleases(), 0);
    EXPECT_FALSE(script.loadBuffer(reinterpret_cast<const unsigned char*>("x"), 0));
    EXPECT_FALSE(script.loadBuffer(nullptr, 5));
    EXPECT_EQ(run(script, "one").size(), 1u);  // the state stayed

    ASSERT_TRUE(load(script, "function two() return tostring(shared), tostring(host) end"));
    EXPECT_EQ(journal.totalReleases(), 1);  // the first state's object
    EXPECT_EQ(run(script, "two"), (std::vector<std::string>{"Widget", "Host"}));
    std::vector<ScriptValue> none;
    EXPECT_FALSE(script.run("one", {}, none));
    EXPECT_EQ(impl->registry().ownedCount(), 0u);

    EXPECT_FALSE(load(script, "x = = 1"));
    EXPECT_EQ(impl->state(), nullptr);
    EXPECT_FALSE(script.run("two", {}, none));
    EXPECT_FALSE(load(script, "error('at load')"));
    const std::vector<std::wstring> texts = logged();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_NE(texts[1].find(L"[string \"?\"]:1:"), std::wstring::npos) << texts[1];
    EXPECT_NE(texts[2].find(L"at load"), std::wstring::npos) << texts[2];
    EXPECT_FALSE(load(script, "error({})"));
    EXPECT_EQ(logged().size(), 4u);
}

TEST_F(ScriptNativeTest, LoadFileReadsTheWholeFile) {
    kivtest::TempDir dir;
    const std::wstring path = dir.wfile("script.lua");
    kiv::ByteArray bytes;
    const std::string text = "function f() return host:echo('from file') end";
    bytes.create(reinterpret_cast<const unsigned char*>(text.data()),
                 static_cast<unsigned>(text.size()));
    ASSERT_TRUE(bytes.writeToFile(path));
    kiv::Script script = makeScript();
    EXPECT_FALSE(script.loadFile(dir.wfile("missing.lua")));
    ASSERT_TRUE(script.loadFile(path));
    EXPECT_EQ(run(script, "f"), std::vector<std::string>{"from file"});
}

TEST_F(ScriptNativeTest, NativeMethodsRunOutsideTheScriptLock) {
    int depthInCall = -1;
    bool otherThreadEntered = false;
    journal.custom = [&](ScriptRunable& r) {
        depthInCall = kiv::lua::ScriptLock::instance().depth();
        // Another thread can enter Lua meanwhile (it would block while the lock was held).
        std::thread other([&] {
            kiv::lua::ScriptLockGuard hold;
            otherThreadEntered = true;
        });
        other.join();
        long long n = 0;
        r.read(0, n);  // reads take the lock back for themselves
        r.write(n + 1);
        return true;
    };
    kiv::Script script = makeScript();
    ASSERT_TRUE(load(script, "function f() return host:custom(41) end"));
    std::vector<ScriptValue> results;
    ASSERT_TRUE(script.run("f", {}, results));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].toInt(), 42);
    EXPECT_EQ(depthInCall, 0);
    EXPECT_TRUE(otherThreadEntered);
    EXPECT_EQ(kiv::lua::ScriptLock::instance().depth(), 0);
}
