/*
 * Tests how data sources are defined, registered, subscribed to and simulated. The definition and
 * handle tests work on a source directly, while the registry and simulation tests go through the
 * kx functions inside a shared fixture. Deliveries to subscribers are deferred, so a test calls
 * runlater.run() before it looks at recorded changes. Callbacks report through variables at
 * namespace scope, which a test has to reset or set before the callback runs.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "kx/init.h"
#include "source_testsupport.h"

using sourcetest::addFieldDefine;
using sourcetest::RecordingSource;
using sourcetest::RecordingSubscriber;

namespace {

using DataSourceRegistry = sourcetest::SourceTest;
using DataSourceSimulation = sourcetest::SourceTest;

// A source that exposes the protected definition reader.
class DefinedSource : public RecordingSource {
public:
    // The base gets an empty name, so a name seen after loading can only have come from the
    // definition.
    DefinedSource() : RecordingSource("") {}
    using IDataSource::loadDataDefine;
};

// One row of the table below: build adds fields to a definition that already has a name, and
// accepted is the expected result of loading it.
struct DefineCase {
    const char* what;
    void (*build)(kx::Data& definition);
    bool accepted;
    // Names left in the source afterwards, also when loading is refused. They are listed in the
    // map's order, which is alphabetical: "t15" comes before "t2".
    std::vector<std::string> fields;
};

const DefineCase defineCases[] = {
    {"every field type",
     [](kx::Data& d) {
         for (long long type : {1, 2, 3, 4, 15, 16, 17})
             addFieldDefine(d, "t" + std::to_string(type), type);
     },
     true,
     {"t1", "t15", "t16", "t17", "t2", "t3", "t4"}},
    {"third field of type 5 keeps the first two",
     [](kx::Data& d) {
         // Reading stops at "c", so "a" and "b" stay, and "d" is not reached although it would be
         // valid by itself.
         addFieldDefine(d, "a", 1);
         addFieldDefine(d, "b", 3);
         addFieldDefine(d, "c", 5);
         addFieldDefine(d, "d", 1);
     },
     false,
     {"a", "b"}},
    {"real field without maxValue",
     [](kx::Data& d) {
         addFieldDefine(d, "a", 4);
         // Name, type and minValue are all present, so the refusal can only come from the missing
         // maxValue.
         d.push("field").setValue("name", "r").setValue("type", 2LL).setValue("minValue", 0.0);
     },
     false,
     {"a"}},
    {"field without type", [](kx::Data& d) { d.push("field").setValue("name", "x"); }, false, {}},
    {"field without name", [](kx::Data& d) { d.push("field").setValue("type", 3LL); }, false, {}},
    {"a later field of the same name replaces the first",
     [](kx::Data& d) {
         // A repeated name is no error: loading succeeds and one entry remains, as the map is
         // keyed by name.
         addFieldDefine(d, "a", 1);
         addFieldDefine(d, "a", 3);
     },
     true,
     {"a"}},
};

// Loading is not all or nothing. After a refusal the source keeps its name and the fields read so
// far, so a caller has to go by the return value and not by whether the map is empty.
TEST(DataSourceDefinition, ReadsFieldsUntilTheFirstBrokenRule) {
    for (const DefineCase& c : defineCases) {
        SCOPED_TRACE(c.what);
        kx::Data definition("source");
        // Set before the row's own build, because a definition without a name is refused before
        // its fields are read and the row would not reach its own rule.
        definition.setValue("name", "plant");
        c.build(definition);
        DefinedSource source;
        EXPECT_EQ(source.loadDataDefine(definition), c.accepted);
        EXPECT_EQ(source.name(), "plant");
        std::vector<std::string> names;
        for (const auto& entry : source.getFieldMap()) names.push_back(entry.first);
        EXPECT_EQ(names, c.fields);
    }
}

TEST(DataSourceDefinition, FillsEveryMemberWithItsDefaults) {
    kx::Data definition("source");
    definition.setValue("name", "plant");
    // The chained calls add to the new field, not to the definition. Limits of -5 to 5 and a scale
    // of -10 to 10 differ on purpose, so that mixing up the two pairs would show.
    addFieldDefine(definition, "level", 2, -5, 5)
        .setValue("minScale", -10.0)
        .setValue("maxScale", 10.0)
        .setValue("format", "%.2f")
        .setValue("label", "液位")
        .setValue("desc", "tank level")
        .setValue("array", true);
    // Gives no optional members, so the checks on it show the defaults; the label, for one, falls
    // back to the field's name.
    addFieldDefine(definition, "count", 1, 0, 9);
    DefinedSource source;
    ASSERT_TRUE(source.loadDataDefine(definition));

    const kx::IDataSource::Field& level = source.getFieldMap().at("level");
    EXPECT_EQ(level.label, "液位");
    EXPECT_EQ(level.desc, "tank level");
    EXPECT_EQ(level.type, 2);
    EXPECT_EQ(level.minValue, -5);
    EXPECT_EQ(level.maxValue, 5);
    EXPECT_EQ(level.minScale, -10);
    EXPECT_EQ(level.maxScale, 10);
    EXPECT_EQ(level.format, "%.2f");
    EXPECT_TRUE(level.array);

    const kx::IDataSource::Field& count = source.getFieldMap().at("count");
    EXPECT_EQ(count.label, "count");
    EXPECT_EQ(count.format, "");
    EXPECT_EQ(count.minScale, 0);
    EXPECT_FALSE(count.array);
}

// The field itself is valid, so the missing name alone causes the refusal. Unlike a broken field,
// it leaves the map empty.
TEST(DataSourceDefinition, WithoutANameNothingIsRead) {
    kx::Data definition("source");
    addFieldDefine(definition, "a", 1);
    DefinedSource source;
    EXPECT_FALSE(source.loadDataDefine(definition));
    EXPECT_TRUE(source.getFieldMap().empty());
}

// A handle does not keep its source alive. Without one it still answers each call, with an empty
// name, an empty map or false, so callers need no check before using it.
TEST(DataSourceHandle, TurnsInvalidWithItsSourceAndAnswersEmpty) {
    kx::DataSource empty;
    EXPECT_FALSE(empty.isValid());
    EXPECT_EQ(empty.name(), "");
    EXPECT_TRUE(empty.getFieldMap().empty());
    EXPECT_FALSE(empty.subscribe({"a"}));
    EXPECT_FALSE(empty.requestSet("a", kx::Variable(1LL), 0));
    EXPECT_FALSE(empty.simulate());

    // Declared outside the block so that it outlives the source it points to.
    kx::DataSource kept;
    {
        RecordingSource source("plant");
        source.withField("a");
        kept = &source;
        kx::DataSource copy = kept;
        EXPECT_TRUE(copy.is(kept));
        EXPECT_TRUE(copy.is(&source));
        EXPECT_EQ(copy.name(), "plant");
        EXPECT_TRUE(copy.requestSet("a", kx::Variable(7LL), 5));
        ASSERT_EQ(source.writes.size(), 1u);
        EXPECT_EQ(source.writes[0].value, 7);
    }
    // The source was destroyed at the end of the block. The handle was not told by the test, yet
    // it must answer null here and not a dangling pointer.
    EXPECT_FALSE(kept.isValid());
    EXPECT_EQ(kept.object(), nullptr);
    EXPECT_EQ(kept.name(), "");
}

TEST_F(DataSourceRegistry, RegisteringADefinitionNeedsAReadableOne) {
    kx::Data noName("source");
    addFieldDefine(noName, "a", 1);
    EXPECT_FALSE(kx::registerDataSource("plant", noName));

    kx::Data badThird("source");
    badThird.setValue("name", "plant");
    addFieldDefine(badThird, "a", 1);
    addFieldDefine(badThird, "b", 1);
    addFieldDefine(badThird, "c", 5);
    EXPECT_FALSE(kx::registerDataSource("plant", badThird));

    // A refused registration leaves neither source nor cache under the name, even though reading
    // the second definition got past two good fields.
    kx::DataSource found;
    EXPECT_FALSE(kx::findDataSource("plant", found));
    EXPECT_EQ(kx::findDataCache("plant"), nullptr);
}

namespace callbackLog {
// One entry for each callback, such as "plant.flow=3 read"; the part before the dot is the name
// the callback is given, not necessarily the registry name.
std::vector<std::string> calls;
// What record returns; false refuses the value in callback mode.
bool answer = true;
bool record(const QString& source, const QString& field, const kx::Variable& value, long long,
            bool write) {
    long long number = -1;
    value.get(number);
    calls.push_back(source.toStdString() + "." + field.toStdString() + "=" +
                    std::to_string(number) + (write ? " write" : " read"));
    return answer;
}
// The log outlives a single test, so it is cleared here together with setting the next answer.
void reset(bool nextAnswer) {
    calls.clear();
    answer = nextAnswer;
}
}  // namespace callbackLog

// Two names are in play. "plant" is the key for lookups and setData, while the definition's own
// name is what the source reports and what the callback receives; it cannot be used as a key.
TEST_F(DataSourceRegistry, ADefinitionKeepsItsOwnNameInTheSlotOfTheRegistryName) {
    kx::Data definition("source");
    definition.setValue("name", "泵站");
    addFieldDefine(definition, "flow", 1);
    ASSERT_TRUE(kx::registerDataSource("plant", definition));

    kx::DataSource found;
    ASSERT_TRUE(kx::findDataSource("plant", found));
    EXPECT_EQ(found.name(), "泵站");
    EXPECT_FALSE(kx::findDataSource("泵站", found));

    callbackLog::reset(true);
    kx::setDataSetCallback(&callbackLog::record);
    kx::setDataCallbackMode(true);
    EXPECT_TRUE(kx::setData("plant", "flow", kx::Variable(3LL), 0, 0));
    EXPECT_EQ(callbackLog::calls, std::vector<std::string>{"泵站.flow=3 read"});
}

// Registers the source, with its field "flow", as "plant" and subscribes the object to it.
void servePlantFlow(RecordingSource& source, RecordingSubscriber& object,
                    sourcetest::ManualRunlater& runlater) {
    // A failed ASSERT in here only leaves this helper, and the calling test goes on.
    source.withField("flow");
    ASSERT_TRUE(kx::registerDataSource("plant", &source));
    ASSERT_TRUE(kx::subscribeData("plant", "flow", &object, "", ""));
    // Finishes the deferred work of subscribing, so that a later run shows the effects of the
    // test's own values.
    runlater.run();
}

TEST_F(DataSourceRegistry, TheCallbackVetoesIncomingValuesOnlyInCallbackMode) {
    RecordingSource source("plant");
    RecordingSubscriber object;
    servePlantFlow(source, object, runlater);

    // The callback would refuse everything, but callback mode is still off, so 1 is stored without
    // the callback being asked.
    callbackLog::reset(false);
    ASSERT_TRUE(kx::setDataSetCallback(&callbackLog::record));
    EXPECT_TRUE(kx::setData("plant", "flow", kx::Variable(1LL), 0, 0));
    EXPECT_TRUE(callbackLog::calls.empty());

    kx::setDataCallbackMode(true);
    EXPECT_FALSE(kx::setData("plant", "flow", kx::Variable(2LL), 0, 0));
    // Delivers the accepted 1. Had the refused 2 slipped through, it would show as a second change
    // or as the delivered value.
    runlater.run();
    ASSERT_EQ(object.changes.size(), 1u);
    EXPECT_EQ(object.changes[0].value, 1);
    EXPECT_EQ(cachedInt("plant", "flow"), 1);
}

// Lets every value through after dropping the source "plant".
bool dropPlant(const QString&, const QString&, const kx::Variable&, long long, bool) {
    kx::unregisterDataSource("plant");
    return true;
}

// dropPlant answers true, so a false result here is no veto: it comes from the source being gone
// once the callback returns. Both directions are covered, incoming values and writes.
TEST_F(DataSourceRegistry, ACallbackThatDropsTheSourceDropsTheValue) {
    for (const bool write : {false, true}) {
        SCOPED_TRACE(write ? "write" : "incoming value");
        RecordingSource source("plant");
        RecordingSubscriber object;
        servePlantFlow(source, object, runlater);
        ASSERT_TRUE(kx::setDataSetCallback(&dropPlant));
        kx::setDataCallbackMode(true);
        if (write) {
            // The cache is looked up before the call, and the callback then drops that same cache
            // while requestSet is still running.
            EXPECT_FALSE(kx::dataSourceManager()->requestSet(kx::findDataCache("plant"), "flow",
                                                             kx::Variable(2LL), 0));
        } else {
            EXPECT_FALSE(kx::setData("plant", "flow", kx::Variable(2LL), 0, 0));
        }
        runlater.run();
        EXPECT_EQ(kx::findDataCache("plant"), nullptr);
        EXPECT_TRUE(object.changes.empty());
        EXPECT_TRUE(source.writes.empty());
        // Callback mode stays on for the second pass, so a callback left installed could drop
        // "plant" while servePlantFlow is setting it up.
        kx::setDataSetCallback(nullptr);
    }
}

// A bound property written by a user: the write's callback drops the source, so the write is
// refused, and its take-back of the delivered mark must not reach the freed cache.
TEST_F(DataSourceRegistry, AUserWriteWhoseCallbackDropsTheSourceLeavesTheFreedCacheAlone) {
    RecordingSource source("plant");
    RecordingSubscriber object;
    servePlantFlow(source, object, runlater);
    kx::Data definition("bind");
    definition.push("value").setValue("source", "plant").setValue("field", "flow");
    ASSERT_TRUE(kx::bind(&object, definition));
    runlater.run();
    ASSERT_TRUE(kx::setDataSetCallback(&dropPlant));
    // Callback mode is not switched on in this test, yet the callback runs: writes are passed to
    // it regardless, whereas incoming values need the mode.
    EXPECT_EQ(object.set("value", kx::Variable(2LL), kx::PropertyWriteNormal), kx::RESULT_ERROR);
    EXPECT_EQ(kx::findDataCache("plant"), nullptr);
    EXPECT_TRUE(source.writes.empty());
}

// The callback is a plain function and can capture nothing, so the test hands it the second
// subscriber through this pointer before installing it.
RecordingSubscriber* otherObject = nullptr;
// Drops "plant" and subscribes to "other", whose new cache may take the freed one's address.
bool dropPlantForOther(const QString&, const QString&, const kx::Variable&, long long, bool) {
    kx::unregisterDataSource("plant");
    kx::subscribeData("other", "flow", otherObject, "", "");
    return true;
}

// Both sources use the field "flow", so a value stored through a stale cache address would find a
// matching field in the new cache.
TEST_F(DataSourceRegistry, AValueForADroppedSourceDoesNotLandInTheCacheMadeInItsPlace) {
    RecordingSource source("plant");
    RecordingSubscriber object;
    servePlantFlow(source, object, runlater);
    RecordingSubscriber other;
    otherObject = &other;
    ASSERT_TRUE(kx::setDataSetCallback(&dropPlantForOther));
    kx::setDataCallbackMode(true);
    const bool stored = kx::setData("plant", "flow", kx::Variable(2LL), 0, 0);
    runlater.run();
    EXPECT_FALSE(stored);
    EXPECT_EQ(cachedInt("other", "flow"), -1);
}

TEST_F(DataSourceRegistry, SubscribersMayComeBeforeTheirSource) {
    RecordingSubscriber object;
    EXPECT_TRUE(kx::subscribeData("plant", "flow", &object, "", ""));
    kx::DataSource found;
    // Subscribing alone creates the entry, so finding a name does not mean that it has a source;
    // isValid() tells the two apart.
    ASSERT_TRUE(kx::findDataSource("plant", found));
    EXPECT_FALSE(found.isValid());
    runlater.run();
    EXPECT_TRUE(object.inits.empty());

    // A value for a name without a source still reaches the subscriber.
    EXPECT_TRUE(kx::setData("plant", "flow", kx::Variable(4LL), 0, 0));
    runlater.run();
    ASSERT_EQ(object.changes.size(), 1u);

    RecordingSource source("plant");
    source.withField("flow");
    // Registering catches up with waiting subscribers at once, with no runlater.run() in between:
    // the object gets its init and the source is asked for the field already subscribed to.
    ASSERT_TRUE(kx::registerDataSource("plant", &source));
    // Announced under the field's name, as no property is bound.
    ASSERT_EQ(object.inits.size(), 1u);
    EXPECT_EQ(object.inits[0], std::make_pair(std::string("flow"), std::string("flow")));
    EXPECT_EQ(source.subscribed, std::vector<std::vector<std::string>>{{"flow"}});
}

TEST_F(DataSourceRegistry, RefusesWhatItCannotPlace) {
    RecordingSource source("plant");
    sourcetest::PlainObject plain;
    EXPECT_FALSE(kx::registerDataSource("plant", static_cast<kx::IDataSource*>(nullptr)));
    EXPECT_FALSE(kx::subscribeData("plant", "flow", &plain, "", ""));
    EXPECT_FALSE(kx::subscribeData("plant", "flow", nullptr, "", ""));
    // A good subscription would have created a cache for the name, so this shows that the refused
    // ones left nothing behind.
    EXPECT_EQ(kx::findDataCache("plant"), nullptr);
    EXPECT_FALSE(kx::setData("nobody", "flow", kx::Variable(1LL), 0, 0));
    kx::Variable out;
    EXPECT_FALSE(kx::getData("nobody", "flow", out, nullptr, nullptr));
    EXPECT_FALSE(kx::unregisterDataSource("nobody"));
    EXPECT_FALSE(kx::unregisterDataSource(&source));
}

// "First" goes by name and not by time: "b" is registered first, yet "a" is dropped first. Each
// call removes one name, so the third finds nothing.
TEST_F(DataSourceRegistry, UnregisteringByObjectDropsTheFirstNameThatHoldsIt) {
    RecordingSource source("plant");
    ASSERT_TRUE(kx::registerDataSource("b", &source));
    ASSERT_TRUE(kx::registerDataSource("a", &source));
    EXPECT_TRUE(kx::unregisterDataSource(&source));
    EXPECT_EQ(kx::findDataCache("a"), nullptr);
    EXPECT_NE(kx::findDataCache("b"), nullptr);
    EXPECT_TRUE(kx::unregisterDataSource(&source));
    EXPECT_FALSE(kx::unregisterDataSource(&source));
    EXPECT_EQ(source.name(), "plant");  // the host's source lives on
}

TEST_F(DataSourceRegistry, ReplacingADefinitionDeletesTheSourceTheManagerMade) {
    kx::Data first("source");
    first.setValue("name", "old");
    addFieldDefine(first, "a", 1);
    ASSERT_TRUE(kx::registerDataSource("plant", first));
    kx::DataSource before;
    ASSERT_TRUE(kx::findDataSource("plant", before));

    kx::Data second("source");
    second.setValue("name", "new");
    addFieldDefine(second, "b", 1);
    ASSERT_TRUE(kx::registerDataSource("plant", second));
    // The manager made this source from the definition and deletes it on replacement, which turns
    // older handles invalid. A source passed in by pointer is left alive instead.
    EXPECT_FALSE(before.isValid());
    kx::DataSource after;
    ASSERT_TRUE(kx::findDataSource("plant", after));
    EXPECT_EQ(after.name(), "new");

    ASSERT_TRUE(kx::unregisterDataSource("plant"));
    EXPECT_FALSE(after.isValid());
}

TEST_F(DataSourceRegistry, StopEmptiesTheManagerAndItWorksAgainAfterwards) {
    RecordingSource source("plant");
    source.withField("flow");
    RecordingSubscriber object;
    ASSERT_TRUE(kx::registerDataSource("plant", &source));
    ASSERT_TRUE(kx::subscribeData("plant", "flow", &object, "", ""));
    // Deliberately not followed by runlater.run(), so that a delivery is still pending when stop()
    // is called.
    ASSERT_TRUE(kx::setData("plant", "flow", kx::Variable(1LL), 0, 0));

    kx::stop();
    kx::Variable out;
    EXPECT_FALSE(kx::getData("plant", "flow", out, nullptr, nullptr));
    EXPECT_EQ(kx::findDataCache("plant"), nullptr);
    runlater.run();  // the dropped cache's work went with it
    EXPECT_TRUE(object.changes.empty());

    // The source object outlived the stop, so the same one can be registered again once run mode
    // is back on.
    kx::setRunMode(true);
    EXPECT_TRUE(kx::registerDataSource("plant", &source));
    EXPECT_TRUE(kx::subscribeData("plant", "flow", &object, "", ""));
}

// ---- simulation

namespace simulated {
// Values by field name, in order of arrival; the source's name is ignored. Shared by the
// simulation tests, so each clears it first.
std::map<std::string, std::vector<double>> values;
bool record(const QString&, const QString& field, const kx::Variable& value, long long, bool) {
    double number = 0;
    EXPECT_TRUE(value.get(number));
    values[field.toStdString()].push_back(number);
    return true;
}
}  // namespace simulated

// The fields sit at the edges of what can be drawn. "flat" has no room to vary, "between" holds no
// whole number between 0.2 and 0.8 although type 1 takes whole ones, and "text" is not simulated;
// these three get no values at all.
TEST_F(DataSourceSimulation, ValuesCoverTheWholeRange) {
    kx::Data definition("source");
    definition.setValue("name", "sim");
    addFieldDefine(definition, "bit", 1, 0, 1);
    addFieldDefine(definition, "wide", 1, 0, 1000000);
    addFieldDefine(definition, "real", 2, -2.5, 2.5);
    addFieldDefine(definition, "tiny", 2, 0, 0.005);
    addFieldDefine(definition, "flat", 1, 7, 7);
    addFieldDefine(definition, "between", 1, 0.2, 0.8);
    addFieldDefine(definition, "switch", 3);
    addFieldDefine(definition, "text", 4);
    ASSERT_TRUE(kx::registerDataSource("sim", definition));
    kx::DataSource source;
    ASSERT_TRUE(kx::findDataSource("sim", source));

    simulated::values.clear();
    kx::setDataSetCallback(&simulated::record);
    // Simulated values arrive as incoming ones, so the callback sees them only in this mode.
    kx::setDataCallbackMode(true);
    const int draws = 400;
    for (int i = 0; i < draws; ++i) ASSERT_TRUE(source.simulate());

    auto& values = simulated::values;
    EXPECT_EQ(values.count("flat"), 0u);
    EXPECT_EQ(values.count("between"), 0u);
    EXPECT_EQ(values.count("text"), 0u);
    // Each simulate() call gives each of these fields exactly one value. The index operator
    // creates an empty list for a missing name, so the ASSERT also keeps the min and max lookups
    // below from dereferencing the end of an empty list.
    for (const char* name : {"bit", "wide", "real", "tiny", "switch"})
        ASSERT_EQ(values[name].size(), static_cast<size_t>(draws)) << name;

    // If both values are equally likely, 400 draws miss one of them with a chance of 2 in 2^400,
    // so the randomness does not make this check flaky.
    std::set<double> bits(values["bit"].begin(), values["bit"].end());
    EXPECT_EQ(bits, (std::set<double>{0, 1}));
    std::set<double> switches(values["switch"].begin(), values["switch"].end());
    EXPECT_EQ(switches, (std::set<double>{0, 1}));

    const auto& wide = values["wide"];
    EXPECT_GE(*std::min_element(wide.begin(), wide.end()), 0);
    EXPECT_LE(*std::max_element(wide.begin(), wide.end()), 1000000);
    // Catches a generator with too small a reach: one that stops at 32767, the smallest RAND_MAX
    // the standard allows, would need scaling to get here.
    EXPECT_GT(*std::max_element(wide.begin(), wide.end()), 500000);
    // The cast drops any fraction, so the two sides are equal only for whole numbers.
    for (double v : wide) EXPECT_EQ(v, static_cast<long long>(v));

    const auto& real = values["real"];
    EXPECT_GE(*std::min_element(real.begin(), real.end()), -2.5);
    // With an even spread, one draw in five falls below -1.5, so 400 draws all miss it with a
    // chance of 0.8^400, about 2 in 10^39. The upper end works the same way.
    EXPECT_LT(*std::min_element(real.begin(), real.end()), -1.5);
    EXPECT_LE(*std::max_element(real.begin(), real.end()), 2.5);
    EXPECT_GT(*std::max_element(real.begin(), real.end()), 1.5);

    // The whole range is only 0.005 wide, so rounding to two decimals could already push a value
    // out of it, to 0.01.
    for (double v : values["tiny"]) {
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 0.005);
    }
}

// The registry name and the source's own name are both empty. Registration still succeeds, but
// simulating brings no value to the callback.
TEST_F(DataSourceSimulation, ASourceWithoutANameSimulatesNothing) {
    RecordingSource source("");
    source.withField("a");
    ASSERT_TRUE(kx::registerDataSource("", &source));
    simulated::values.clear();
    kx::setDataSetCallback(&simulated::record);
    kx::setDataCallbackMode(true);
    source.simulate();
    EXPECT_TRUE(simulated::values.empty());
}

}  // namespace
