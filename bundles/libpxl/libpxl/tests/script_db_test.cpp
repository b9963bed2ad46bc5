// Curves, data-source fields and the db table of class scripts.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "kx/value/values.h"
#include "lua/luacurve.h"
#include "lua/luafield.h"
#include "lua/luaobject.h"
#include "script_snippet_support.h"
#include "source_testsupport.h"

namespace {

using scripttest::Snippets;
using ::testing::HasSubstr;

using Case = scripttest::SnippetCase;

// Positions start at 0, and at returns the kind, x and y of a point. Sizes come back as reals,
// hence "2.0". insert needs the position of an existing point: with three points, position 3 is
// ignored, and so is position 0 on an empty curve, which means only push_back can add the first
// point. Positions given as strings are not converted: at('1') gives nil and remove('0') changes
// nothing.
TEST(ScriptCurve, PointsAreEditedInPlace) {
    Snippets lua;
    const Case cases[] = {
        {"return Curve.new().size(), tostring(Curve.new())", "0.0, kx::Curve size:0"},
        {"local c = Curve.new() c.push_back(Curve.MoveTo, 0, 0) c.push_back(Curve.LineTo, 10, 5) "
         "return c.size(), c.at(1)",
         "2.0, 1, 10.0, 5.0"},
        {"local c = Curve.new() c.push_back(0, 0, 0) c.push_back(1, 10, 5) "
         "c.insert(0, Curve.LineTo, 3, 4) return c.size(), c.at(0)",
         "3.0, 1, 3.0, 4.0"},
        {"local c = Curve.new() c.push_back(0, 0, 0) c.push_back(1, 1, 1) c.push_back(1, 2, 2) "
         "c.insert(3, 1, 9, 9) c.insert(-1, 1, 9, 9) return c.size(), c.at(5), c.at('1')",
         "3.0, nil, nil"},
        {"local c = Curve.new() c.pop_back() c.insert(0, 1, 1, 1) return c.size()", "0.0"},
        {"local c = Curve.new() c.push_back(2, 1, 1) c.push_back(3, 2, 2) c.remove(0) "
         "c.remove(7) c.remove('0') return c.size(), c.at(0)",
         "1.0, 3, 2.0, 2.0"},
        {"return Curve.MoveTo, Curve.LineTo, Curve.CurveTo1, Curve.CurveTo2", "0, 1, 2, 3"},
        {"local c = Curve.new() c.push_back(1, 1, 1) c.push_back(1, 2, 2) c.push_back(1, 3, 3) "
         "return tostring(c)",
         "kx::Curve size:3"},
        {"return getmetatable(Curve.new()).__index(5, 'size')", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(lua.run(c.code), c.expected) << c.code;
    EXPECT_THAT(lua.run("return Curve.new().length"), HasSubstr("invalid function Curve.length"));
    // Indexing with a number raises an error about the key type, before any lookup by name.
    EXPECT_THAT(lua.run("return Curve.new()[1]"), HasSubstr("string expected"));
}

TEST(ScriptCurve, SharedCurveValueChangesTheVariable) {
    Snippets lua;
    kx::Curve curve;
    // Built from a pointer, the value works on the local curve. It must therefore not be used
    // after curve goes out of scope.
    auto* value = new kx::ValueCurve(&curve);
    lua::pushCurveValue(lua.state(), value, true);
    lua_setglobal(lua.state(), "shared");
    lua.run("shared.push_back(Curve.LineTo, 1.5, 2.5)");
    ASSERT_EQ(curve.nodes.size(), 1u);
    EXPECT_EQ(curve.nodes[0].kind, 1);
    EXPECT_EQ(curve.nodes[0].y, 2.5);
    lua.run("shared = nil");
    // The script's reference goes only when the userdata is collected; after that the test holds
    // the last one.
    lua.collect();
    EXPECT_EQ(value->refCount(), 1u);
    value->dec();

    auto* point = new kx::ValuePoint2d(QPointF(1, 2));
    // A value that is not a curve becomes nil and is not taken over, so the test releases it
    // itself.
    lua::pushCurveValue(lua.state(), point, true);
    EXPECT_TRUE(lua_isnil(lua.state(), -1));
    lua_pop(lua.state(), 1);
    point->dec();
}

TEST(ScriptField, MembersReadAsFields) {
    Snippets lua;
    auto* field = new kx::IDataSource::Field;
    // The percent sign checks that tostring treats the name as plain text and not as a format
    // pattern.
    field->name = "day%s";
    field->label = "Day";
    field->type = kx::ParameterTable::TypeDate;
    field->minValue = -1.5;
    field->array = true;
    // The test does not delete field after this call, because the userdata is responsible for it
    // from here on.
    lua::pushField(lua.state(), field);
    lua_setglobal(lua.state(), "f");
    const Case cases[] = {
        {"return f.name, f.label, f.type == Field.TYPE_DATE, f.isArray, f.minValue, f.desc",
         "day%s, Day, true, true, -1.5, "},
        {"return f[1], f[true]", "nil, nil"},
        {"return tostring(f)", "DataSource::Field day%s"},
        {"return Field.TYPE_UNKNOW, Field.TYPE_STR, Field.TYPE_DATETIME, Field.new",
         "0, 4, 17, nil"},
    };
    for (const Case& c : cases) EXPECT_EQ(lua.run(c.code), c.expected) << c.code;
    EXPECT_THAT(lua.run("return f.unit"), HasSubstr("invalid function Field.unit"));
    // Member names must match in full: 'nam' is refused although it is the start of 'name'.
    EXPECT_THAT(lua.run("return f.nam"), HasSubstr("invalid function Field.nam"));
    EXPECT_THAT(lua.run("return getmetatable(f).__index({}, 'name')"), HasSubstr("Field expected"));
    lua.run("f = nil");
    lua.collect();  // the copy goes with the userdata; the leak checker watches
}

// Gives each test a recording source registered as "dev" with two fields: level accepts 0 to 100,
// and free has equal limits of 0, which means no range. The source notes the writes and queries
// that reach it, so tests can tell a refused call from a forwarded one.
class ScriptDb : public sourcetest::SourceTest {
protected:
    void SetUp() override {
        // The base fixture is set up first, so the source is registered on top of its state.
        SourceTest::SetUp();
        source_.withField("level", 0, 100).withField("free", 0, 0);
        ASSERT_TRUE(kx::registerDataSource("dev", &source_));
    }

    sourcetest::RecordingSource source_{"dev"};
};

TEST_F(ScriptDb, HasGetAndAdd) {
    Snippets lua;
    sourcetest::RecordingSubscriber subscriber;
    ASSERT_TRUE(kx::subscribeData("dev", "level", &subscriber, "value", ""));
    ASSERT_TRUE(kx::setData("dev", "level", kx::Variable(42LL), 0, 0));
    const Case cases[] = {
        {"return db.has('dev'), db.has('dev', 'level'), db.has('dev', 'nope'), db.has('dev', 5)",
         "true, true, false, true"},
        {"return db.has('nosuch'), db.has()", "false, false"},
        {"return db.get('dev', 'level')", "42, true"},
        {"return db.get('dev', 'free')", "nil, false"},
        {"return db.get('nosuch', 'level')", "nil, false"},
        {"return db.get('dev', 5)", "nil, false"},
        {"return db.add('dev', 'x'), db.has('dev', 'x')", "false, false"},
    };
    for (const Case& c : cases) EXPECT_EQ(lua.run(c.code), c.expected) << c.code;
}

// Numeric text is converted before the range check, so '60' is accepted and 'x' is not. 0/0 is
// NaN, for which comparisons with the limits are false, so it needs a refusal of its own.
TEST_F(ScriptDb, SetConvertsChecksLimitsAndReachesTheSource) {
    Snippets lua;
    const Case cases[] = {
        {"return db.set('dev', 'level', 50)", "true"},
        {"return db.set('dev', 'level', '60')", "true"},
        {"return db.set('dev', 'level', 101)", "false"},
        {"return db.set('dev', 'level', -1)", "false"},
        {"return db.set('dev', 'level', 0/0)", "false"},
        {"return db.set('dev', 'level', 'x')", "false"},
        {"return db.set('dev', 'level', Point.new())", "false"},
        {"return db.set('dev', 'nope', 1)", "false"},
        {"return db.set('nosuch', 'level', 1)", "false"},
        // A field without a range takes any finite number.
        {"return db.set('dev', 'free', 1e9), db.set('dev', 'free', math.huge)", "true, false"},
    };
    for (const Case& c : cases) EXPECT_EQ(lua.run(c.code), c.expected) << c.code;
    // Only 50, '60' and 1e9 were accepted. A count of three shows that refused values did not
    // reach the source.
    ASSERT_EQ(source_.writes.size(), 3u);
    EXPECT_EQ(source_.writes[0].field, "level");
    EXPECT_EQ(source_.writes[0].value, 50);
    EXPECT_EQ(source_.writes[1].value, 60);
    EXPECT_EQ(source_.writes[2].field, "free");
}

TEST_F(ScriptDb, RefusingCallbackKeepsTheCachedValue) {
    Snippets lua;
    sourcetest::RecordingSubscriber subscriber;
    ASSERT_TRUE(kx::subscribeData("dev", "level", &subscriber, "value", ""));
    ASSERT_TRUE(kx::setData("dev", "level", kx::Variable(7LL), 0, 0));
    // The callback decides before anything changes: when it returns false, the cache keeps 7 and
    // the source sees no write.
    kx::setDataSetCallback(
        [](const QString&, const QString&, const kx::Variable&, long long, bool) { return false; });
    EXPECT_EQ(lua.run("return db.set('dev', 'level', 9)"), "false");
    EXPECT_EQ(cachedInt("dev", "level"), 7);
    EXPECT_TRUE(source_.writes.empty());
}

TEST_F(ScriptDb, QueryNeedsASubscriberANonEmptyListAndAUsableSource) {
    Snippets lua;
    sourcetest::RecordingSubscriber subscriber;
    sourcetest::PlainObject plain;
    // Both objects are pushed the same way; db.query itself has to tell a subscriber from an
    // object that cannot receive data.
    lua::pushObject(lua.state(), kx::DbObjectReader(&subscriber));
    lua_setglobal(lua.state(), "sub");
    lua::pushObject(lua.state(), kx::DbObjectReader(&plain));
    lua_setglobal(lua.state(), "plain");
    // The first argument is checked before the list. With 5 as the object the call returns false
    // and the string in the list position raises no error, whereas a valid subscriber with an
    // IntVector does raise one.
    const Case cases[] = {
        {"return db.query(sub, 'dev', StringVector.new('level'), 5, 9)", "true"},
        {"return db.query(sub, 'dev', StringVector.new(), 5, 9)", "false"},
        {"return db.query(sub, 'nosuch', StringVector.new('level'))", "false"},
        {"return db.query(plain, 'dev', StringVector.new('level'))", "false"},
        {"return db.query(5, 'dev', 'not checked')", "false"},
    };
    for (const Case& c : cases) EXPECT_EQ(lua.run(c.code), c.expected) << c.code;
    EXPECT_THAT(lua.run("return db.query(sub, 'dev', IntVector.new(1))"),
                HasSubstr("StringVector expected"));
    // Only the first case got through to the source; the refused calls left no query behind.
    ASSERT_EQ(source_.queries.size(), 1u);
    EXPECT_EQ(source_.queries[0].second, std::vector<std::string>{"level"});
}

// The definition's name property names the source and each child describes a field. Creating the
// same name twice fails the second time, as do an empty name, a missing name, a name already
// registered from C++ and a field type outside the known kinds.
TEST_F(ScriptDb, CreateRegistersANewSimpleSourceOnce) {
    Snippets lua;
    const Case cases[] = {
        {"local d = Data.new('def') d.setString('name', 'made') "
         "d.push('f').setString('name', 'on').setInt('type', 3) "
         "return db.create(d), db.has('made', 'on'), db.create(d)",
         "true, true, false"},
        {"local d = Data.new() d.setString('name', '') return db.create(d), db.create(Data.new())",
         "false, false"},
        {"local d = Data.new() d.setString('name', 'dev') return db.create(d)", "false"},
        {"local d = Data.new() d.setString('name', 'bad') d.push('f').setInt('type', 99) "
         "return db.create(d)",
         "false"},
    };
    for (const Case& c : cases) EXPECT_EQ(lua.run(c.code), c.expected) << c.code;
    // A wrong argument type raises an error, unlike an unusable definition, which returns false.
    EXPECT_THAT(lua.run("return db.create(5)"), HasSubstr("Data expected"));
    // The refused create for 'dev' must not have replaced the source registered by the fixture.
    EXPECT_EQ(kx::findDataCache("dev")->source().object(), &source_);
}

}  // namespace
