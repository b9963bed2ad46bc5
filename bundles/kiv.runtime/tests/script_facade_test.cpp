#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/runtime/logcomponent.h"
#include "kiv/script/luascriptimpl.h"
#include "kiv/script/scriptfacade.h"
#include "kivtest/runname.h"
#include "log_testkit.h"

using kiv::ScriptValue;

namespace {

// An engine that counts its live instances and answers from fixed values.
class CountingImpl : public kiv::IScriptImpl {
public:
    explicit CountingImpl(kiv::IScriptContext* context) : IScriptImpl(context) { ++live; }
    ~CountingImpl() override { --live; }
    bool run(const char* function, const std::vector<ScriptValue>&,
             std::vector<ScriptValue>& results) override {
        results.emplace_back(function);
        return true;
    }
    bool loadFile(const std::wstring&) override { return true; }
    bool loadBuffer(const unsigned char*, int) override { return true; }

    static int live;
};
int CountingImpl::live = 0;

kiv::IScriptImpl* makeCounting(kiv::IScriptContext* context) {
    return new CountingImpl(context);
}

kiv::IScriptImpl* makeNothing(kiv::IScriptContext*) {
    return nullptr;
}

std::vector<std::wstring> channelTexts(const kivtest::LogListener& listener,
                                       const std::wstring& channel) {
    std::vector<std::wstring> out;
    for (const auto& event : listener.events) {
        if (event.kind == "add" && event.channel == channel) out.push_back(event.text);
    }
    return out;
}

}  // namespace

TEST(ScriptFacadeTest, LuaIsRegisteredOnceAndKeepsItsFactory) {
    kivtest::LogListener listener(kiv::Log::instance());
    ASSERT_TRUE(listener.connectAll());
    EXPECT_FALSE(kiv::registerScript("lua", &makeCounting));
    EXPECT_EQ(
        channelTexts(listener, L"script"),
        std::vector<std::wstring>{L"[bundles/kiv.runtime/script , 26] 已经登记过脚本类型:lua"});

    kiv::Script script = kiv::createScript("lua", nullptr);
    ASSERT_TRUE(script.isValid());
    EXPECT_NE(dynamic_cast<kiv::lua::LuaScriptImpl*>(script.impl()), nullptr);
    EXPECT_EQ(CountingImpl::live, 0);
    EXPECT_FALSE(kiv::registerScript("test.null.factory", nullptr));
}

TEST(ScriptFacadeTest, UnknownKindOrEmptyFactoryGivesAnEmptyHandle) {
    const std::string nothing = kivtest::nameOfThisRun("test.facade.nothing");
    ASSERT_TRUE(kiv::registerScript(nothing, &makeNothing));
    for (const std::string& kind : {std::string("test.facade.unregistered"), nothing}) {
        SCOPED_TRACE(kind);
        kiv::Script script = kiv::createScript(kind, nullptr);
        EXPECT_FALSE(script.isValid());
        std::vector<ScriptValue> results;
        EXPECT_FALSE(script.run("f", {}, results));
        EXPECT_FALSE(script.loadFile(L"/nonexistent.lua"));
        const unsigned char text[] = "x = 1";
        EXPECT_FALSE(script.loadBuffer(text, 5));
        EXPECT_TRUE(results.empty());
    }
}

TEST(ScriptFacadeTest, HandlesShareOneImplementationDeletedWithTheLast) {
    const std::string counting = kivtest::nameOfThisRun("test.facade.counting");
    ASSERT_TRUE(kiv::registerScript(counting, &makeCounting));
    EXPECT_FALSE(kiv::registerScript(counting, &makeNothing));
    {
        kiv::Script first = kiv::createScript(counting, nullptr);
        ASSERT_TRUE(first.isValid());
        EXPECT_EQ(first.impl()->refCount(), 1);
        std::optional<kiv::Script> second(first);
        std::optional<kiv::Script> third(kiv::Script{});
        *third = *second;
        EXPECT_EQ(first.impl()->refCount(), 3);
        first = first;  // self-assignment keeps it alive
        EXPECT_EQ(CountingImpl::live, 1);
        second.reset();
        first = kiv::Script();
        EXPECT_EQ(CountingImpl::live, 1);
        std::vector<ScriptValue> results;
        EXPECT_TRUE(third->run("hello", {}, results));
        ASSERT_EQ(results.size(), 1u);
        EXPECT_STREQ(results[0].toString(), "hello");
        third.reset();
        EXPECT_EQ(CountingImpl::live, 0);
    }
    EXPECT_EQ(CountingImpl::live, 0);
}

TEST(ScriptFacadeTest, ValueConversions) {
    struct Case {
        ScriptValue value;
        long long asInt;
        bool asBool;
        double asDouble;
    };
    const Case cases[] = {
        {ScriptValue(7LL), 7, true, 7},
        {ScriptValue(-2LL), -2, false, -2},
        {ScriptValue(-2.75), -2, false, -2.75},
        {ScriptValue(0.5), 0, true, 0.5},
        {ScriptValue(true), 1, true, 1},
        {ScriptValue(false), 0, false, 0},
        {ScriptValue("12abc"), 12, true, 12},
        {ScriptValue("-3.5e1x"), -3, false, -35},
        {ScriptValue("abc"), 0, false, 0},
        {ScriptValue(static_cast<const char*>(nullptr)), 0, false, 0},
        {ScriptValue(), 0, false, 0},
        {ScriptValue(static_cast<kiv::IScriptObject*>(nullptr)), 0, false, 0},
    };
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cases[i].value.toInt(), cases[i].asInt);
        EXPECT_EQ(cases[i].value.toBool(), cases[i].asBool);
        EXPECT_DOUBLE_EQ(cases[i].value.toDouble(), cases[i].asDouble);
    }
    EXPECT_EQ(ScriptValue().type(), ScriptValue::Nil);
    EXPECT_EQ(ScriptValue(1e300).toInt(), INT64_MAX);
    EXPECT_EQ(ScriptValue(2LL).toString(), nullptr);
    EXPECT_EQ(ScriptValue("x").toObject(), nullptr);
}

TEST(ScriptFacadeTest, ValueTextsAreBorrowedOrOwnedCopies) {
    const std::string narrow = "plain";
    ScriptValue borrowed(narrow);
    EXPECT_TRUE(borrowed.isBorrowed());
    EXPECT_EQ(borrowed.toString(), narrow.c_str());

    kiv::data::Variant narrowVariant(std::string("narrow"));
    ScriptValue fromNarrow(narrowVariant);
    EXPECT_TRUE(fromNarrow.isBorrowed());
    EXPECT_EQ(fromNarrow.toString(), narrowVariant.toString().c_str());

    auto* wide = new kiv::data::Variant(std::wstring(L"温度 ok"));
    ScriptValue owned(*wide);
    EXPECT_FALSE(owned.isBorrowed());
    wide->set(std::wstring(L"changed"));
    delete wide;
    EXPECT_STREQ(owned.toString(), "温度 ok");

    ScriptValue copy(owned);
    EXPECT_FALSE(copy.isBorrowed());
    EXPECT_NE(copy.toString(), owned.toString());
    EXPECT_STREQ(copy.toString(), "温度 ok");
    ScriptValue assigned;
    assigned = copy;
    copy.reset(5LL);  // frees the copy's text only
    EXPECT_STREQ(assigned.toString(), "温度 ok");
    EXPECT_STREQ(owned.toString(), "温度 ok");
    std::vector<ScriptValue> many(3, owned);
    many.push_back(owned);
    for (const ScriptValue& v : many) EXPECT_STREQ(v.toString(), "温度 ok");

    owned.init(ScriptValue::Boolean);
    EXPECT_TRUE(owned.isBorrowed());
    EXPECT_EQ(owned.type(), ScriptValue::Boolean);
    EXPECT_FALSE(owned.toBool());
}

TEST(ScriptFacadeTest, ValueFromVariantKinds) {
    kiv::data::Variant i32(int(-5));
    kiv::data::Variant u64(static_cast<unsigned long long>(9));
    kiv::data::Variant f(1.5f);
    kiv::data::Variant b(true);
    kiv::data::Variant emptyWide(kiv::type::TYPE_WSTR, true);
    kiv::data::Variant record(kiv::data::Record("r"));

    ScriptValue v(i32);
    EXPECT_EQ(v.type(), ScriptValue::Integer);
    EXPECT_EQ(v.toInt(), -5);
    v.reset(u64);
    EXPECT_EQ(v.toInt(), 9);
    v.reset(f);
    EXPECT_EQ(v.type(), ScriptValue::Double);
    EXPECT_DOUBLE_EQ(v.toDouble(), 1.5);
    v.reset(b);
    EXPECT_EQ(v.type(), ScriptValue::Boolean);
    EXPECT_TRUE(v.toBool());
    v.reset(record);  // not convertible: unchanged
    EXPECT_EQ(v.type(), ScriptValue::Boolean);
    EXPECT_TRUE(v.toBool());
    EXPECT_EQ(ScriptValue(record).type(), ScriptValue::Nil);

    ScriptValue text(emptyWide);  // a wide variant without text
    EXPECT_EQ(text.type(), ScriptValue::String);
    EXPECT_EQ(text.toString(), nullptr);
}

TEST(ScriptFacadeTest, ValueToVariant) {
    kiv::data::Variant out;
    ASSERT_TRUE(ScriptValue("abc").toVariant(out));
    EXPECT_EQ(out.type(), kiv::type::TYPE_STR);
    EXPECT_EQ(out.toString(), "abc");
    ASSERT_TRUE(ScriptValue(static_cast<const char*>(nullptr)).toVariant(out));
    EXPECT_EQ(out.toString(), "");
    ASSERT_TRUE(ScriptValue(42LL).toVariant(out));
    EXPECT_EQ(out.type(), kiv::type::TYPE_INT64);
    EXPECT_EQ(out.toInt64(), 42);
    ASSERT_TRUE(ScriptValue(2.5).toVariant(out));
    EXPECT_EQ(out.type(), kiv::type::TYPE_DOUBLE);
    ASSERT_TRUE(ScriptValue(true).toVariant(out));
    EXPECT_EQ(out.type(), kiv::type::TYPE_BOOL);

    EXPECT_FALSE(ScriptValue().toVariant(out));
    EXPECT_FALSE(ScriptValue(static_cast<kiv::IScriptObject*>(nullptr)).toVariant(out));
    EXPECT_EQ(out.type(), kiv::type::TYPE_BOOL);  // unchanged

    EXPECT_TRUE(ScriptValue("x").toVariant(kiv::data::Variant::nil()));
    EXPECT_FALSE(kiv::data::Variant::nil().isValueValid());
}

TEST(ScriptFacadeTest, RunableHandleWithoutRunableDoesNothing) {
    kiv::ScriptRunable handle;
    EXPECT_EQ(handle.name(), "");
    EXPECT_EQ(handle.index(), -1);
    long long i = 3;
    bool b = true;
    double d = 1;
    std::string s = "keep";
    kiv::IScriptObject* o = nullptr;
    std::vector<ScriptValue> a;
    EXPECT_FALSE(handle.read(0, i));
    EXPECT_FALSE(handle.read(0, b));
    EXPECT_FALSE(handle.read(0, d));
    EXPECT_FALSE(handle.read(0, s));
    EXPECT_FALSE(handle.read(0, o));
    EXPECT_FALSE(handle.read(0, a));
    EXPECT_EQ(i, 3);
    EXPECT_EQ(s, "keep");
    handle.write(i);
    handle.write("text");
    handle.writenil();
    handle.error("ignored");
}
