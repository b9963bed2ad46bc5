#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "component_testkit.h"
#include "kiv/base/bytearray.h"
#include "kiv/base/datetime.h"
#include "kiv/component/component.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/componentservices.h"
#include "kiv/component/feature.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/script/lua/componentvalue.h"
#include "kiv/script/lua/dateboxes.h"
#include "kiv/script/lua/luaboxes.h"
#include "kiv/script/lua/luavalue.h"
#include "kiv/script/lua/storeboxes.h"
#include "kiv/script/lualock.h"
#include "kiv/script/luamethods.h"
#include "kiv/script/runables.h"
#include "kiv/store/btable.h"
#include "kiv/store/btree.h"

namespace {

using kiv::Date;
using kiv::DateTime;
using kiv::Time;

// A bare state with the value types opened, as the machine opens them.
class ScriptValueTest : public ::testing::Test {
protected:
    void SetUp() override {
        L = luaL_newstate();
        luaL_openlibs(L);
        const std::pair<const char*, const char*> kTypes[] = {
            {"bytearray", "kiv.bytearray"}, {"record", "kiv.record"}, {"btable", "kiv.table"},
            {"bobject", "kiv.object"},      {"btree", "kiv.tree"},    {"bfield", "kiv.field"},
            {"date", "kiv.date"},           {"time", "kiv.time"},     {"datetime", "kiv.datetime"}};
        for (const auto& type : kTypes) {
            lua_CFunction open = kiv::lua::typeOpener(type.second);
            ASSERT_NE(open, nullptr) << type.second;
            luaL_requiref(L, type.first, open, 1);
            lua_pop(L, 1);
        }
    }
    void TearDown() override { lua_close(L); }

    // Runs the chunk with the values on the stack as its arguments; its results stay.
    void run(const std::string& chunk, int arguments, int results) {
        ASSERT_EQ(luaL_loadstring(L, chunk.c_str()), LUA_OK) << lua_tostring(L, -1);
        lua_insert(L, -1 - arguments);
        ASSERT_EQ(lua_pcall(L, arguments, results, 0), LUA_OK) << lua_tostring(L, -1);
    }
    // The error text of a chunk that must fail.
    std::string failure(const std::string& chunk, int arguments) {
        EXPECT_EQ(luaL_loadstring(L, chunk.c_str()), LUA_OK);
        lua_insert(L, -1 - arguments);
        EXPECT_NE(lua_pcall(L, arguments, 1, 0), LUA_OK);
        std::string text = lua_tostring(L, -1) ? lua_tostring(L, -1) : "";
        lua_pop(L, 1);
        return text;
    }
    std::string topText() {
        std::string text = luaL_tolstring(L, -1, nullptr);
        lua_pop(L, 2);
        return text;
    }

    kiv::lua::ScriptLockGuard hold;
    lua_State* L = nullptr;
};

// Runs a native function with the argument array that invokeKpc built.
class FunctionRunable : public kiv::lua::IRunable {
public:
    explicit FunctionRunable(std::function<kiv::RESULT(void**)> work) : work_(std::move(work)) {}
    const std::string& name() const override { return name_; }
    kiv::RESULT run(void** args) override { return work_(args); }
    bool hasResult() const override { return true; }

private:
    std::function<kiv::RESULT(void**)> work_;
    std::string name_ = "work";
};

template <class T>
T& arg(void** args, int i) {
    return *static_cast<T*>(args[i + 1]);
}

TEST_F(ScriptValueTest, ArrayArgumentsFollowTheNumberAndTextRules) {
    std::vector<int> ints;
    std::vector<unsigned long long> bigs;
    std::vector<std::string> texts;
    std::vector<Time> times;
    std::vector<DateTime> stamps;
    FunctionRunable work([&](void** args) {
        ints = arg<std::vector<int>>(args, 0);
        bigs = arg<std::vector<unsigned long long>>(args, 1);
        texts = arg<std::vector<std::string>>(args, 2);
        times = arg<std::vector<Time>>(args, 3);
        stamps = arg<std::vector<DateTime>>(args, 4);
        return kiv::RESULT_OK;
    });
    run("return {3.9, -3.9, '7', 'x', 1e12}, {2^63}, {'a', 1, true}, {-5}, {1700000000, "
        "20240102030405006}",
        0, 5);
    ASSERT_EQ(kiv::lua::invokeKpc(L, 1, "*l *o *B ^K ^I", work), 1);
    EXPECT_EQ(lua_tointeger(L, -1), kiv::RESULT_OK);
    EXPECT_EQ(ints, (std::vector<int>{3, -3, 7, 0, INT32_MIN}));
    EXPECT_EQ(bigs, (std::vector<unsigned long long>{9223372036854775808ULL}));
    EXPECT_EQ(texts, (std::vector<std::string>{"a", "1"}));
    ASSERT_EQ(times.size(), 1u);
    EXPECT_EQ(times[0].value(), 5);
    ASSERT_EQ(stamps.size(), 2u);
    EXPECT_EQ(stamps[0].value(), 1700000000000LL);  // seconds are taken as milliseconds
    EXPECT_EQ(stamps[1].value(), 20240102030405006LL);
}

TEST_F(ScriptValueTest, StringArrayThatIsNoTablePassesAnEmptyArray) {
    size_t count = 99;
    FunctionRunable work([&](void** args) {
        count = arg<std::vector<std::wstring>>(args, 0).size();
        return kiv::RESULT_OK;
    });
    lua_pushinteger(L, 5);
    ASSERT_EQ(kiv::lua::invokeKpc(L, 1, "*C", work), 1);
    EXPECT_EQ(count, 0u);
}

TEST_F(ScriptValueTest, OutputsComeBackAsTablesAndBoxes) {
    FunctionRunable work([&](void** args) {
        arg<std::vector<std::string>>(args, 0) = {"x", "y"};
        arg<Date>(args, 1) = Date(20240102);
        arg<kiv::ByteArray>(args, 2).write(int32_t(7));
        arg<kiv::data::Record>(args, 3).setValueByName("n", 4);
        arg<std::vector<Time>>(args, 4).push_back(Time(10203004));
        return kiv::RESULT_OK;
    });
    // Nil outputs get fresh placeholders that the procedure fills.
    run("return {'old'}, nil, nil, nil, nil", 0, 5);
    ASSERT_EQ(kiv::lua::invokeKpc(L, 1, "+B )L )A )x +K", work), 6);
    kiv::ByteArray* bytes = kiv::lua::toByteArray(L, -3);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes->getLength(), 4u);
    kiv::data::Record* record = kiv::lua::toRecord(L, -2);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->getValueByName("n").toInt32(), 4);
    lua_remove(L, -3);
    lua_remove(L, -2);
    run("local code, list, d, times = ...\n"
        "return table.concat({code, table.concat(list, ','), tostring(d), #times,\n"
        "                     tostring(times[1])}, ' ')",
        4, 1);
    EXPECT_EQ(std::string(lua_tostring(L, -1)), "3 x,y 2024年1月2日 1 1时2分3秒4毫秒");
}

// A script passing components where a procedure takes features: the procedure gets feature
// handles over them (it read a component pointer as a handle), and an output handle's component
// comes back to the script.
TEST_F(ScriptValueTest, FeatureParametersGetFeatureHandles) {
    kivtest::ServicesGuard guard;
    kivtest::WidgetClasses classes;
    static const char known = 0;  // stands for the one feature definition the test knows
    auto& services = kiv::componentServices();
    services.findFeatureDefine = [](const std::string& type) -> const kiv::FeatureDefine* {
        return type == "kiv.test.feature.Any" ? reinterpret_cast<const kiv::FeatureDefine*>(&known)
                                              : nullptr;
    };
    services.matchFeature = [](const kiv::FeatureDefine&, const kiv::MetaObject*, bool, bool) {
        return true;
    };
    services.featureName = [](const kiv::FeatureDefine&) {
        return std::string("kiv.test.feature.Any");
    };
    kiv::Component given(kiv::createComponent(kivtest::kWidgetClass, nullptr));
    kiv::Component answer(kiv::createComponent(kivtest::kWidgetClass, nullptr));
    ASSERT_NE(given.component(), nullptr);
    kiv::IComponent* seen = nullptr;
    FunctionRunable work([&](void** args) {
        seen = arg<kiv::Feature>(args, 0).component();
        arg<kiv::Feature>(args, 1).____attach("kiv.test.feature.Any", answer.component());
        return kiv::RESULT_OK;
    });
    kiv::lua::pushComponent(L, given.component());
    lua_pushnil(L);
    ASSERT_EQ(kiv::lua::invokeKpc(L, 1, "#ZCkiv.test.feature.Any )ZCkiv.test.feature.Any", work),
              2);
    EXPECT_EQ(seen, given.component());
    // The output handed back in again reaches the procedure as the answer's component.
    lua_copy(L, -1, 1);
    lua_settop(L, 1);
    seen = nullptr;
    FunctionRunable read([&](void** args) {
        seen = arg<kiv::Feature>(args, 0).component();
        return kiv::RESULT_OK;
    });
    ASSERT_EQ(kiv::lua::invokeKpc(L, 1, "#ZCkiv.test.feature.Any", read), 1);
    EXPECT_EQ(seen, answer.component());
    lua_settop(L, 0);
}

TEST_F(ScriptValueTest, VectorsAndArraysArePushedAsNumberedTables) {
    struct Row {
        std::string code;
        std::function<void(const std::function<void(void*)>&)> withValue;
        std::string expected;
        bool output;
    };
    std::vector<Row> rows = {
        {"+l",
         [](auto f) {
             std::vector<int> v{1, -2};
             f(&v);
         },
         "1,-2", true},
        {"*7",
         [](auto f) {
             std::vector<bool> v{true, false};
             f(&v);
         },
         "true,false", false},
        {"^C",
         [](auto f) {
             std::vector<std::wstring> v{L"中", L"b"};
             f(&v);
         },
         "中,b", false},
        {"*L",
         [](auto f) {
             std::vector<Date> v{Date(20200229)};
             f(&v);
         },
         "2020年2月29日", false},
        {"*s",
         [](auto f) {
             std::vector<float> v{0.5f};
             f(&v);
         },
         "0.5", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        bool output = false;
        row.withValue([&](void* value) {
            ASSERT_TRUE(kiv::lua::pushKpcArgument(L, row.code, value, output));
        });
        EXPECT_EQ(output, row.output);
        run("local t = ... local out = {} for i = 1, #t do out[i] = tostring(t[i]) end\n"
            "return table.concat(out, ',')",
            1, 1);
        EXPECT_EQ(std::string(lua_tostring(L, -1)), row.expected);
        lua_pop(L, 1);
    }
    // An input array leaves the output flag as the caller set it.
    std::vector<int> none;
    bool flag = true;
    ASSERT_TRUE(kiv::lua::pushKpcArgument(L, "*l", &none, flag));
    EXPECT_TRUE(flag);
    lua_pop(L, 1);
}

TEST_F(ScriptValueTest, ResultsAreReadByTheirKinds) {
    // Array results are appended, the table's values read by the element rules.
    std::vector<long long> longs{9};
    run("return {1, 2.5, 'z'}", 0, 1);
    EXPECT_TRUE(kiv::lua::readKpcResult(L, -1, "+n", &longs));
    EXPECT_EQ(longs, (std::vector<long long>{9, 1, 2, 0}));
    std::vector<std::string> texts;
    EXPECT_TRUE(kiv::lua::readKpcResult(L, -1, "+B", &texts));
    EXPECT_EQ(texts, (std::vector<std::string>{"1", "2.5", "z"}));
    lua_pop(L, 1);
    lua_pushinteger(L, 4);
    EXPECT_FALSE(kiv::lua::readKpcResult(L, -1, "+n", &longs));
    lua_pop(L, 1);

    // Calendar results: a value of the kind is copied, nil leaves the output, others fail.
    DateTime stamp(static_cast<int64_t>(101000000000LL));
    kiv::lua::pushDateTime(L, DateTime(2021, 5, 6, 7, 8, 9, 10));
    EXPECT_TRUE(kiv::lua::readKpcResult(L, -1, ")I", &stamp));
    EXPECT_EQ(stamp.value(), DateTime(2021, 5, 6, 7, 8, 9, 10).value());
    lua_pop(L, 1);
    lua_pushnil(L);
    EXPECT_TRUE(kiv::lua::readKpcResult(L, -1, ")I", &stamp));
    EXPECT_EQ(stamp.value(), DateTime(2021, 5, 6, 7, 8, 9, 10).value());
    lua_pop(L, 1);
    Date date(101);
    kiv::lua::pushTime(L, Time(5));
    EXPECT_FALSE(kiv::lua::readKpcResult(L, -1, ")L", &date));
    lua_pop(L, 1);
    lua_pushinteger(L, 20200101);
    EXPECT_FALSE(kiv::lua::readKpcResult(L, -1, ")L", &date));
    lua_pop(L, 1);
    EXPECT_EQ(date.value(), 101);
}

TEST_F(ScriptValueTest, TableValuesFollowTheTableTheyShare) {
    auto* owner = new kiv::BTable;
    ASSERT_TRUE(owner->create(kiv::BTABLE_BASE));
    bool output = true;
    ASSERT_TRUE(kiv::lua::pushKpcArgument(L, "!P", owner, output));
    EXPECT_FALSE(output);
    kiv::BTable* held = kiv::lua::checkTable(L, -1);
    ASSERT_NE(held, nullptr);
    EXPECT_NE(held, owner);
    EXPECT_TRUE(held->is(*owner));

    // A result attaches the output handle to the script's table.
    kiv::BTable result;
    EXPECT_TRUE(kiv::lua::readKpcResult(L, -1, ")P", &result));
    EXPECT_TRUE(result.is(*owner));

    // The property form shares the table too.
    kiv::data::Record record;
    EXPECT_TRUE(kiv::lua::readToRecord(L, -1, ")P", "t", record));
    kiv::BTable* stored = record.getValueByName("t").toTable();
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(stored->is(*owner));

    // Once the owner lets go, the script's handle holds no table instead of a dangling one.
    delete owner;
    EXPECT_FALSE(held->hasData());
    EXPECT_FALSE(result.hasData());
    lua_pop(L, 1);
    lua_gc(L, LUA_GCCOLLECT, 0);
}

TEST_F(ScriptValueTest, TreeValuesIndexTheirChildren) {
    kiv::BTree tree;
    ASSERT_TRUE(tree.create());
    kiv::ByteArray bytes;
    // A root with two leaves, in the tree's binary form.
    bytes.write(static_cast<unsigned char>(1));
    bytes.write(static_cast<int32_t>(2));
    for (int i = 0; i < 2; ++i) {
        bytes.write(static_cast<unsigned char>(1));
        bytes.write(static_cast<int32_t>(0));
    }
    bytes.setPosition(0);
    ASSERT_TRUE(tree.read(bytes));
    ASSERT_EQ(tree.count(), 2u);

    kiv::data::Variant value(tree);
    ASSERT_TRUE(kiv::lua::pushVariant(L, "#y", value));
    run("local t = ...\n"
        "return t[0] ~= nil, t[1] ~= nil, t[2] == nil, t[-1] == nil, t[0.0] == nil, t[true] == nil",
        1, 6);
    for (int i = 1; i <= 6; ++i) EXPECT_TRUE(lua_toboolean(L, -7 + i)) << i;
    lua_pop(L, 6);

    ASSERT_TRUE(kiv::lua::pushVariant(L, "#y", value));
    run("local t = ... return t[0]", 1, 1);
    kiv::BTree child;
    EXPECT_TRUE(kiv::lua::readKpcResult(L, -1, ")y", &child));
    EXPECT_TRUE(child.is(tree.at(0)));
    lua_pop(L, 1);

    ASSERT_TRUE(kiv::lua::pushVariant(L, "#y", value));
    EXPECT_EQ(failure("local t = ... return t.x", 1), "invalid function btree.x");
}

TEST_F(ScriptValueTest, CalendarValuesIndexAndPrint) {
    struct Row {
        std::string chunk;
        std::string expected;
    };
    const Row rows[] = {
        {"local d = ... return d[true] == nil", "true"},
        {"local d = ... return tostring(d)", "1999年12月31日"},
    };
    for (const Row& row : rows) {
        kiv::lua::pushDate(L, Date(19991231));
        run(row.chunk, 1, 1);
        EXPECT_EQ(topText(), row.expected) << row.chunk;
    }
    kiv::lua::pushDate(L, Date(19991231));
    EXPECT_EQ(failure("local d = ... return d.foo", 1), "invalid function kdate.foo");
    kiv::lua::pushDate(L, Date(19991231));
    EXPECT_NE(failure("local d = ... return d[1]", 1).find("string expected"), std::string::npos);
    kiv::lua::pushTime(L, Time(0));
    EXPECT_EQ(failure("local d = ... return d.bar", 1), "invalid function ktime.bar");

    // A registered method is handed out bound to its value.
    kiv::lua::methodTable("kiv.datetime")["valueOfTest"] = [](lua_State* S) -> int {
        DateTime* self = kiv::lua::checkDateTime(S, lua_upvalueindex(1));
        lua_pushinteger(S, self ? self->value() : -1);
        return 1;
    };
    kiv::lua::pushDateTime(L, DateTime(static_cast<int64_t>(5)));
    run("local d = ... local f = d.valueOfTest d = nil collectgarbage() return f()", 1, 1);
    EXPECT_EQ(lua_tointeger(L, -1), 5000);
    lua_pop(L, 1);
    kiv::lua::methodTable("kiv.datetime").erase("valueOfTest");
}

TEST_F(ScriptValueTest, UnsignedVariantsArriveUnsigned) {
    const struct {
        const char* code;
        kiv::data::Variant value;
        const char* expected;
    } rows[] = {
        {"!k", kiv::data::Variant(static_cast<unsigned short>(40000)), "40000"},
        {"!a", kiv::data::Variant(static_cast<unsigned short>(65535)), "65535"},
        {"!m", kiv::data::Variant(4000000000u), "4000000000"},
        {"!t", kiv::data::Variant(4294967295u), "4294967295"},
        {"!l", kiv::data::Variant(-5), "-5"},
    };
    for (const auto& row : rows) {
        ASSERT_TRUE(kiv::lua::pushVariant(L, row.code, row.value)) << row.code;
        EXPECT_EQ(topText(), row.expected) << row.code;
    }
}

TEST_F(ScriptValueTest, VariantsAndRecordPropertiesCarryCalendarValues) {
    ASSERT_TRUE(kiv::lua::pushVariant(L, "!K", kiv::data::Variant(Time(235959999))));
    EXPECT_EQ(topText(), "23时59分59秒999毫秒");
    ASSERT_TRUE(
        kiv::lua::pushVariant(L, "!I", kiv::data::Variant(DateTime(2000, 1, 2, 3, 4, 5, 6))));
    EXPECT_EQ(topText(), "2000年1月2日3时4分5秒6毫秒");

    kiv::data::Record record;
    struct Row {
        std::string code;
        std::function<void()> push;
        int64_t expected;
    };
    const Row rows[] = {
        {")L", [&] { kiv::lua::pushDate(L, Date(20010203)); }, 20010203},
        {")L", [&] { kiv::lua::pushTime(L, Time(5)); }, 101},  // another kind: the default
        {")K", [&] { kiv::lua::pushTime(L, Time(5)); }, 5},
        {")I", [&] { kiv::lua::pushDate(L, Date(20010203)); }, 101000000000LL},
    };
    for (const Row& row : rows) {
        row.push();
        EXPECT_TRUE(kiv::lua::readToRecord(L, -1, row.code, "v", record)) << row.code;
        lua_pop(L, 1);
        const kiv::data::Variant& stored = record.getValueByName("v");
        int64_t value = row.code == ")L"   ? stored.toDate().value()
                        : row.code == ")K" ? stored.toTime().value()
                                           : stored.toDateTime().value();
        EXPECT_EQ(value, row.expected) << row.code;
    }
    lua_pushinteger(L, 3);
    EXPECT_FALSE(kiv::lua::readToRecord(L, -1, ")L", "w", record));
    lua_pop(L, 1);
    EXPECT_EQ(record.getValueByName("w").type(), kiv::type::TYPE_UNKNOW);
}

}  // namespace
